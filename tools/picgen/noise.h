// Repeatable pseudo-random numbers and smooth 2-D value noise, the same on every run and
// every machine: the generated pictures are committed and must not change when redrawn.
#pragma once

#include <cstdint>

namespace picgen {

uint64_t Mix64(uint64_t v);

class Noise {
public:
    explicit Noise(uint64_t seed) : seed_(seed) {}
    // Smooth noise in [-1, 1] with features about one unit apart.
    double Value(double x, double y) const;
    // Sum of octaves, each twice as fine and half as strong; still in [-1, 1].
    double Fbm(double x, double y, int octaves) const;

private:
    double Lattice(int64_t ix, int64_t iy) const;
    uint64_t seed_;
};

double Smoothstep(double edge0, double edge1, double x);

}  // namespace picgen

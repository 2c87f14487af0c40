/*
 * Turns a seed and coordinates into repeatable noise: Fbm adds up calls to Value, which blends the
 * four Lattice values around a point, each hashed by Mix64. Nothing is stored between calls, so
 * points may be asked for in whatever order.
 */
#include "noise.h"

#include <cmath>

namespace picgen {

uint64_t Mix64(uint64_t v)
{
    v += 0x9E3779B97F4A7C15ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
}

double Noise::Lattice(int64_t ix, int64_t iy) const
{
    // Hashing y before x is mixed in keeps (1, 2) and (2, 1) apart.
    uint64_t h = Mix64(seed_ ^ Mix64(static_cast<uint64_t>(ix) ^ Mix64(static_cast<uint64_t>(iy))));
    // The top 53 bits fit a double exactly; dividing by 2^52 gives [0, 2), shifted to [-1, 1).
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

static double Fade(double t)
{
    // The slope is zero at 0 and 1, so neighbouring cells join without a crease.
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Noise::Value(double x, double y) const
{
    // A plain cast would round -0.5 to 0; floor gives cell -1 and fraction 0.5.
    double fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    double u = Fade(x - fx), v = Fade(y - fy);
    double a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
    double c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
    double top = a + (b - a) * u, bottom = c + (d - c) * u;
    return top + (bottom - top) * v;
}

double Noise::Fbm(double x, double y, int octaves) const
{
    double sum = 0.0, weight = 1.0, total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so the lattice points of the octaves do not line up.
        sum += weight * Value(x + 31.7 * i, y - 17.3 * i);
        total += weight;
        weight *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    // Needs at least one octave, or this is 0 / 0.
    return sum / total;
}

double Smoothstep(double edge0, double edge1, double x)
{
    // The edges must differ; edge0 above edge1 gives a falling curve.
    double t = (x - edge0) / (edge1 - edge0);
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace picgen

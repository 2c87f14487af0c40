// The program beside its floor in one loop: each iteration runs the program's call and the
// replay of the design's calls for it, in turns first and second, each timed on its own, so
// both meet the same moments of a noisy machine. The benchmark's time is the program's; the
// counters give the floor's time and the ratio, and the calls of both.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace lumbrisa::bench {

template <class Programa, class Piso>
void LadoALado(benchmark::State& state, Programa programa, Piso piso) {
    using Relogio = std::chrono::steady_clock;
    Relogio::duration tPrograma{}, tPiso{};
    uint64_t i = 0;
    for (auto _ : state) {
        const bool pisoAntes = i % 2;
        const auto a = Relogio::now();
        if (pisoAntes) piso(i);
        else programa(i);
        const auto b = Relogio::now();
        if (pisoAntes) programa(i);
        else piso(i);
        const auto c = Relogio::now();
        const auto dPrograma = pisoAntes ? c - b : b - a;
        tPrograma += dPrograma;
        tPiso += pisoAntes ? b - a : c - b;
        state.SetIterationTime(std::chrono::duration<double>(dPrograma).count());
        ++i;
    }
    if (i == 0) return;
    const double piso_us = std::chrono::duration<double, std::micro>(tPiso).count() / static_cast<double>(i);
    state.counters["piso_us"] = piso_us;
    state.counters["razao"] = static_cast<double>(tPrograma.count()) / static_cast<double>(tPiso.count());
}

// The calls of one program call and of the design's, and each kind the program makes more
// of ("fstat+" and so on), all per call.
inline void PoeChamadas(benchmark::State& state, const std::map<std::string, long>& programa,
                        const std::map<std::string, long>& projeto, double chamadas) {
    long total = 0, totalProjeto = 0;
    for (const auto& [tipo, n] : programa) {
        total += n;
        const auto it = projeto.find(tipo);
        const long p = it == projeto.end() ? 0 : it->second;
        if (n != p) state.counters[tipo + "+"] = static_cast<double>(n - p) / chamadas;
    }
    for (const auto& [tipo, n] : projeto) totalProjeto += n;
    state.counters["chamadas"] = static_cast<double>(total) / chamadas;
    state.counters["projeto"] = static_cast<double>(totalProjeto) / chamadas;
}

}  // namespace lumbrisa::bench

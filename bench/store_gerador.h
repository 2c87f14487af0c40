// The large dictionary the store's benchmarks run on: made-up Portuguese-looking words with
// accents and capitals, words with several meanings and keys with several words, written
// with the dictionary writer. The same inputs give the same files.
#pragma once

#include "dicwriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumbrisa::bench {

inline std::string PalavraGerada(uint32_t id) {
    static const char* const silabas[] = {"ba", "ca", "da", "fe", "gi", "lo", "mu", "na", "pe", "ra",
                                          "sa", "ti", "vo", "xa", "ze", "\xE7\xE3o", "\xE9", "qu\xEA", "lh", "nh"};
    std::string w;
    uint32_t resto = id;
    do {
        w += silabas[resto % 20];
        resto /= 20;
    } while (resto);
    if (id % 3 == 0) w[0] = static_cast<char>(w[0] - 'a' + 'A');
    if (id % 11 == 0) w += " de casa";
    return w;
}

// Entry i: about one word in five has a second meaning, and keys repeat as synonyms do.
inline Entrada EntradaGerada(uint32_t i) {
    const uint32_t palavra = static_cast<uint32_t>((static_cast<uint64_t>(i) * 7919u) % 800000u);
    const auto chave = static_cast<int32_t>((static_cast<uint64_t>(i) * 2654435761u) % 700000u) - 350000;
    return {chave, PalavraGerada(palavra), i % 4 ? "" : "m."};
}

inline std::vector<Entrada> EntradasGeradas(uint32_t n) {
    std::vector<Entrada> e;
    e.reserve(n);
    for (uint32_t i = 0; i < n; ++i) e.push_back(EntradaGerada(i));
    return e;
}

constexpr uint32_t kEntradas = 1000000;

}  // namespace lumbrisa::bench

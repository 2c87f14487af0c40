// The large data set of the page benchmarks: 50 languages of 200,000 entries with keys shared
// across languages, a word of eight meanings, and a phrase as long as the input box takes.
// Written once into a folder under TMPDIR and kept there; the same inputs give the same files.
#pragma once

#include "dicwriter.h"
#include "stringlist.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lumbrisa::bench {

constexpr int kIdiomas = 50;
constexpr int kEntradasPorIdioma = 200000;
constexpr int kChavesDaPalavra = 8;  // the word of the word page
constexpr int kVersao = 1;           // bump when the generator changes
inline const char* const kPalavraDaPagina = "multipla";

inline uint64_t Mistura(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A pronounceable word of 3 to 6 syllables; a few carry windows-1252 accents.
inline std::string PalavraDeIdioma(uint64_t semente) {
    static const char* const consoantes[] = {"b", "c", "d", "f", "g", "l", "m", "n", "p", "r",
                                             "s", "t", "v", "ch", "lh", "nh", "qu", "br", "tr"};
    static const char* const vogais[] = {"a", "e", "i", "o", "u", "a", "e", "o", "\xE3", "\xE9", "\xF3"};
    uint64_t h = Mistura(semente);
    const int silabas = 3 + static_cast<int>(h % 4);
    std::string s;
    for (int i = 0; i < silabas; ++i) {
        h = Mistura(h);
        s += consoantes[h % 19];
        s += vogais[(h >> 8) % 11];
    }
    return s;
}

inline std::string CodigoDeIdioma(int i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "l%02d", i);
    return buf;
}

// Key k (1-based) has one entry per language; the last 10,000 entries of each language are
// second words of existing keys (synonyms).
inline std::vector<Entrada> EntradasDoIdioma(int idioma) {
    std::vector<Entrada> e;
    e.reserve(kEntradasPorIdioma);
    constexpr int kChaves = kEntradasPorIdioma - 10000;
    for (int k = 1; k <= kChaves; ++k) {
        const uint64_t s = (static_cast<uint64_t>(idioma) << 32) | static_cast<uint64_t>(k);
        std::string complemento = (k % 7 == 0) ? PalavraDeIdioma(s ^ 0xC0FFEEull) : std::string();
        e.push_back({k, PalavraDeIdioma(s), std::move(complemento)});
    }
    for (int i = 0; i < kEntradasPorIdioma - kChaves; ++i) {
        const uint64_t s = (static_cast<uint64_t>(idioma) << 32) | (0x80000000ull + static_cast<uint64_t>(i));
        const int chave = 1 + static_cast<int>(Mistura(s) % kChaves);
        e.push_back({chave, PalavraDeIdioma(s), std::string()});
    }
    if (idioma == 0) {
        // The word of the word page: several meanings, each a key spread over the key range.
        for (int i = 0; i < kChavesDaPalavra; ++i)
            e[static_cast<size_t>(1000 + i * 20000)].Palavra = kPalavraDaPagina;
    }
    return e;
}

struct DadosPagina {
    std::string pasta;  // ends with "/"; a language's base path is pasta + its code
    TStringList idiomas;
    TStringList mensagens;
    std::string frase;
    int tokens = 0;
};

inline DadosPagina& PreparaPagina() {
    static DadosPagina d = [] {
        namespace fs = std::filesystem;
        DadosPagina d;
        const char* tmp = std::getenv("TMPDIR");
        d.pasta = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumbrisa-bench-pagina-v" + std::to_string(kVersao) + "/";
        const std::string marca = d.pasta + "completo";
        if (!fs::exists(marca)) {
            fs::create_directories(d.pasta);
            std::fprintf(stderr, "Generating %d languages of %d entries in %s ...\n", kIdiomas, kEntradasPorIdioma,
                         d.pasta.c_str());
            for (int i = 0; i < kIdiomas; ++i) EscreveDicionario(d.pasta + CodigoDeIdioma(i), EntradasDoIdioma(i));
            std::ofstream(marca) << "ok\n";
        }
        std::string linhas;
        for (int i = 0; i < kIdiomas; ++i) linhas += CodigoDeIdioma(i) + "=Idioma " + std::to_string(i) + "\r\n";
        d.idiomas.SetText(linhas);
        d.mensagens.SetText(
            "palavratraduzir=Palavra a traduzir\r\nsinonimos=Sin\xF4nimos\r\nnaoencontrada=N\xE3o encontrada\r\n"
            "tradfrase=Tradu\xE7\xE3o de frases\r\npalavrasnaotraduzidas=Em vermelho\r\nfraseem=Frase em\r\n");

        // 1024 characters of source words, some unknown, some with punctuation.
        const std::vector<Entrada> fonte = EntradasDoIdioma(0);
        uint64_t h = 42;
        std::string frase;
        while (frase.size() < 1024) {
            h = Mistura(h);
            std::string w = (h % 8 == 0) ? "xyzw" + std::to_string(h % 1000) : fonte[h % fonte.size()].Palavra;
            if ((h >> 16) % 6 == 0) w += ",";
            if ((h >> 24) % 11 == 0) w = "(" + w + ")";
            if (!frase.empty()) frase += ' ';
            frase += w;
        }
        frase.resize(1024);
        if (static_cast<unsigned char>(frase.back()) <= 32) frase.back() = 'a';
        d.frase = frase;
        for (char c : frase) d.tokens += (c == ' ');
        d.tokens += 1;
        return d;
    }();
    return d;
}

}  // namespace lumbrisa::bench

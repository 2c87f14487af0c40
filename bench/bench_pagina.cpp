// The result page into all languages on a large generated data set: (a) word mode for a
// word with several keys, (b) phrase mode for a phrase as long as the input box takes.
// Dictionary creations and file opens are counted at the link (see page.cmake), so the
// program's code carries no counter.
#include "ansi.h"
#include "dicwriter.h"
#include "lumbrisa_uteis.h"
#include "pagina.h"
#include "stringlist.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace lumbrisa;

// ---------------------------------------------------------------------------------------
// Counters behind the linker's --wrap.

namespace {
std::atomic<long> gCriacoes{0};
std::atomic<long> gAberturas{0};
}  // namespace

extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_open64(const char* path, int flags, ...);
int __real_openat(int dir, const char* path, int flags, ...);

static mode_t ModoDe(int flags, va_list ap) {
    // The mode is there only when open needs one; O_TMPFILE shares its bit with O_DIRECTORY.
    const bool temModo = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
    return temModo ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}
int __wrap_open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t modo = ModoDe(flags, ap);
    va_end(ap);
    ++gAberturas;
    return __real_open(path, flags, modo);
}
int __wrap_open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t modo = ModoDe(flags, ap);
    va_end(ap);
    ++gAberturas;
    return __real_open64(path, flags, modo);
}
int __wrap_openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t modo = ModoDe(flags, ap);
    va_end(ap);
    ++gAberturas;
    return __real_openat(dir, path, flags, modo);
}

// lumbrisa::TDicionario::TDicionario(const std::string&), complete-object constructor.
void __real__ZN8lumbrisa11TDicionarioC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    void* self, const std::string& base);
void __wrap__ZN8lumbrisa11TDicionarioC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    void* self, const std::string& base) {
    ++gCriacoes;
    __real__ZN8lumbrisa11TDicionarioC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(self, base);
}
}

// ---------------------------------------------------------------------------------------
// Generated data: 50 languages of 200,000 entries, keys shared across languages.

namespace {

constexpr int kIdiomas = 50;
constexpr int kEntradas = 200000;
constexpr int kChavesDaPalavra = 8;  // the word of (a)
constexpr int kVersao = 1;           // bump when the generator changes

uint64_t Mistura(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A pronounceable word of 3 to 6 syllables; a few carry windows-1252 accents.
std::string Palavra(uint64_t semente) {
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

std::string Codigo(int i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "l%02d", i);
    return buf;
}

// Key k (1-based) has one entry per language; the last 10,000 entries of each language are
// second words of existing keys (synonyms).
std::vector<Entrada> Entradas(int idioma) {
    std::vector<Entrada> e;
    e.reserve(kEntradas);
    constexpr int kChaves = kEntradas - 10000;
    for (int k = 1; k <= kChaves; ++k) {
        const uint64_t s = (static_cast<uint64_t>(idioma) << 32) | static_cast<uint64_t>(k);
        std::string complemento = (k % 7 == 0) ? Palavra(s ^ 0xC0FFEEull) : std::string();
        e.push_back({k, Palavra(s), std::move(complemento)});
    }
    for (int i = 0; i < kEntradas - kChaves; ++i) {
        const uint64_t s = (static_cast<uint64_t>(idioma) << 32) | (0x80000000ull + static_cast<uint64_t>(i));
        const int chave = 1 + static_cast<int>(Mistura(s) % kChaves);
        e.push_back({chave, Palavra(s), std::string()});
    }
    if (idioma == 0) {
        // The word of (a): several meanings, each a key spread over the key range.
        for (int i = 0; i < kChavesDaPalavra; ++i) e[static_cast<size_t>(1000 + i * 20000)].Palavra = "multipla";
    }
    return e;
}

struct Dados {
    std::string pasta;
    TStringList idiomas;
    TStringList mensagens;
    std::string frase;
    int tokens = 0;
};

Dados& Prepara() {
    static Dados d = [] {
        Dados d;
        const char* tmp = std::getenv("TMPDIR");
        d.pasta = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumbrisa-bench-pagina-v" + std::to_string(kVersao) + "/";
        const std::string marca = d.pasta + "completo";
        if (!fs::exists(marca)) {
            fs::create_directories(d.pasta);
            std::fprintf(stderr, "Generating %d languages of %d entries in %s ...\n", kIdiomas, kEntradas,
                         d.pasta.c_str());
            for (int i = 0; i < kIdiomas; ++i) EscreveDicionario(d.pasta + Codigo(i), Entradas(i));
            std::ofstream(marca) << "ok\n";
        }
        std::string linhas;
        for (int i = 0; i < kIdiomas; ++i) linhas += Codigo(i) + "=Idioma " + std::to_string(i) + "\r\n";
        d.idiomas.SetText(linhas);
        d.mensagens.SetText(
            "palavratraduzir=Palavra a traduzir\r\nsinonimos=Sin\xF4nimos\r\nnaoencontrada=N\xE3o encontrada\r\n"
            "tradfrase=Tradu\xE7\xE3o de frases\r\npalavrasnaotraduzidas=Em vermelho\r\nfraseem=Frase em\r\n");

        // 1024 characters of source words, some unknown, some with punctuation.
        const std::vector<Entrada> fonte = Entradas(0);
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

void Mede(benchmark::State& state, bool palavra, const std::string& entrada) {
    Dados& d = Prepara();
    const PedidoTraducao p{d.idiomas, d.mensagens, 0, kIdiomas, palavra, d.pasta};
    std::unique_ptr<TDicionario> dic;
    benchmark::DoNotOptimize(MontaPagina(p, entrada, dic));  // warm the page cache
    gCriacoes = 0;
    gAberturas = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string pagina = MontaPagina(p, entrada, dic);
        bytes = pagina.size();
        benchmark::DoNotOptimize(pagina.data());
    }
    const double paginas = static_cast<double>(state.iterations());
    state.counters["criacoes/pag"] = static_cast<double>(gCriacoes.load()) / paginas;
    state.counters["aberturas/pag"] = static_cast<double>(gAberturas.load()) / paginas;
    state.counters["bytes/pag"] = static_cast<double>(bytes);
    if (!palavra) {
        state.counters["T"] = d.tokens;
        state.counters["limite 2T(N-1)"] = 2.0 * d.tokens * (kIdiomas - 1);
    }
}

void BM_PalavraTodosOsIdiomas(benchmark::State& state) { Mede(state, true, "multipla"); }
void BM_FraseTodosOsIdiomas(benchmark::State& state) { Mede(state, false, Prepara().frase); }

}  // namespace

BENCHMARK(BM_PalavraTodosOsIdiomas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FraseTodosOsIdiomas)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The word order is the locale's; pin it as the tests do.
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

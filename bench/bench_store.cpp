// The store's lookups on a dictionary of a million entries, each beside its floor: the same
// opens, the same positioned reads (same files, offsets and sizes) and the same closes,
// made straight on the descriptors and comparing nothing. The floor's reads are taken from
// the lookup itself: open, pread and close are wrapped at the link and recorded once per
// target before the timing starts.
#include "intlist.h"
#include "lumbrisa_uteis.h"
#include "store_gerador.h"
#include "stringlist.h"

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" ssize_t __real_pread(int fd, void* buf, size_t count, off_t offset);
extern "C" int __real_close(int fd);

namespace {

using namespace lumbrisa;
using namespace lumbrisa::bench;

struct Passo {
    enum Tipo { Abre, Le, Fecha } tipo;
    int arquivo;  // 0 .dic, 1 .idw, 2 .idk
    off_t offset = 0;
    size_t tamanho = 0;
};
using Plano = std::vector<Passo>;

struct Gravador {
    bool ligado = false;
    std::string base;
    std::map<int, int> arquivos;  // descriptor -> file
    Plano plano;
} gravador;

int ArquivoDe(const char* path) {
    const std::string p(path);
    if (p.size() != gravador.base.size() + 4 || p.compare(0, gravador.base.size(), gravador.base) != 0) return -1;
    const std::string ext = p.substr(gravador.base.size());
    return ext == ".dic" ? 0 : ext == ".idw" ? 1 : ext == ".idk" ? 2 : -1;
}

}  // namespace

extern "C" int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    // The mode is there only when open needs one; O_TMPFILE shares its bit with O_DIRECTORY.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    const int fd = __real_open(path, flags, mode);
    if (gravador.ligado && fd >= 0) {
        const int arquivo = ArquivoDe(path);
        if (arquivo >= 0) {
            gravador.arquivos[fd] = arquivo;
            gravador.plano.push_back({Passo::Abre, arquivo});
        }
    }
    return fd;
}

extern "C" ssize_t __wrap_pread(int fd, void* buf, size_t count, off_t offset) {
    if (gravador.ligado) {
        const auto it = gravador.arquivos.find(fd);
        if (it != gravador.arquivos.end()) gravador.plano.push_back({Passo::Le, it->second, offset, count});
    }
    return __real_pread(fd, buf, count, offset);
}

extern "C" int __wrap_close(int fd) {
    if (gravador.ligado) {
        const auto it = gravador.arquivos.find(fd);
        if (it != gravador.arquivos.end()) {
            gravador.plano.push_back({Passo::Fecha, it->second});
            gravador.arquivos.erase(it);
        }
    }
    return __real_close(fd);
}

namespace {

constexpr size_t kAlvos = 1024;

struct Dicionario {
    std::string pasta;
    std::string base;
    std::string nomes[3];
    std::vector<std::string> palavras;
    std::vector<int32_t> chaves;
    std::unique_ptr<TDicionario> dic;

    Dicionario() {
        std::string modelo = (std::filesystem::temp_directory_path() / "lumbrisa-bench-XXXXXX").string();
        if (!mkdtemp(modelo.data())) std::abort();
        pasta = modelo;
        base = pasta + "/prt";
        EscreveDicionario(base, EntradasGeradas(kEntradas));
        nomes[0] = base + ".dic";
        nomes[1] = base + ".idw";
        nomes[2] = base + ".idk";
        for (size_t k = 0; k < kAlvos; ++k) {
            const Entrada e = EntradaGerada(static_cast<uint32_t>((k * 104729u) % kEntradas));
            palavras.push_back(e.Palavra);
            chaves.push_back(e.Chave);
        }
        dic = std::make_unique<TDicionario>(base);
    }
    ~Dicionario() {
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }

    // The reads one call makes, taken from the call itself.
    Plano Grava(const std::function<void()>& chamada) {
        gravador.base = base;
        gravador.plano.clear();
        gravador.arquivos.clear();
        gravador.ligado = true;
        chamada();
        gravador.ligado = false;
        return gravador.plano;
    }

    void Executa(const Plano& plano) const {
        int fds[3] = {-1, -1, -1};
        char buffer[4096];
        for (const Passo& p : plano) {
            switch (p.tipo) {
                case Passo::Abre: fds[p.arquivo] = ::open(nomes[p.arquivo].c_str(), O_RDONLY | O_CLOEXEC); break;
                case Passo::Le:
                    benchmark::DoNotOptimize(::pread(fds[p.arquivo], buffer, std::min(p.tamanho, sizeof buffer), p.offset));
                    break;
                case Passo::Fecha: ::close(fds[p.arquivo]); break;
            }
        }
        benchmark::ClobberMemory();
    }
};

Dicionario& Dados() {
    static Dicionario d;
    return d;
}

template <typename Chamada>
void Mede(benchmark::State& state, Chamada chamada) {
    Dicionario& d = Dados();
    size_t k = 0;
    for (auto _ : state) chamada(d, k++ % kAlvos);
}

template <typename Chamada>
void MedePiso(benchmark::State& state, Chamada chamada) {
    Dicionario& d = Dados();
    std::vector<Plano> planos;
    size_t leituras = 0;
    for (size_t k = 0; k < kAlvos; ++k) {
        planos.push_back(d.Grava([&] { chamada(d, k); }));
        for (const Passo& p : planos.back()) leituras += p.tipo == Passo::Le;
    }
    size_t k = 0;
    for (auto _ : state) d.Executa(planos[k++ % kAlvos]);
    state.counters["preads"] = static_cast<double>(leituras) / kAlvos;
}

void ProcuraPalavra(Dicionario& d, size_t k) {
    int32_t posicao;
    benchmark::DoNotOptimize(d.dic->ProcuraPalavra(d.palavras[k], posicao));
}
void ProcuraChave(Dicionario& d, size_t k) {
    int32_t posicao;
    benchmark::DoNotOptimize(d.dic->ProcuraChave(d.chaves[k], posicao));
}
void ChavesDaPalavra(Dicionario& d, size_t k) {
    TIntegerList chaves;
    d.dic->ChavesDaPalavra(d.palavras[k], chaves);
    benchmark::DoNotOptimize(chaves.Count());
}
void EntradasDaChave(Dicionario& d, size_t k) {
    TStringList palavras, complementos;
    d.dic->EntradasDaChave(d.chaves[k], palavras, complementos);
    benchmark::DoNotOptimize(palavras.Count());
}

void BM_ProcuraPalavra(benchmark::State& s) { Mede(s, ProcuraPalavra); }
void BM_ProcuraPalavra_Piso(benchmark::State& s) { MedePiso(s, ProcuraPalavra); }
void BM_ProcuraChave(benchmark::State& s) { Mede(s, ProcuraChave); }
void BM_ProcuraChave_Piso(benchmark::State& s) { MedePiso(s, ProcuraChave); }
void BM_ChavesDaPalavra(benchmark::State& s) { Mede(s, ChavesDaPalavra); }
void BM_ChavesDaPalavra_Piso(benchmark::State& s) { MedePiso(s, ChavesDaPalavra); }
void BM_EntradasDaChave(benchmark::State& s) { Mede(s, EntradasDaChave); }
void BM_EntradasDaChave_Piso(benchmark::State& s) { MedePiso(s, EntradasDaChave); }

BENCHMARK(BM_ProcuraPalavra);
BENCHMARK(BM_ProcuraPalavra_Piso);
BENCHMARK(BM_ProcuraChave);
BENCHMARK(BM_ProcuraChave_Piso);
BENCHMARK(BM_ChavesDaPalavra);
BENCHMARK(BM_ChavesDaPalavra_Piso);
BENCHMARK(BM_EntradasDaChave);
BENCHMARK(BM_EntradasDaChave_Piso);

}  // namespace

BENCHMARK_MAIN();

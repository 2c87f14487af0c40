// The store's searches and lookups on a dictionary of a million entries, each beside its
// floor: the design's calls for the same target (the opens, the index-size query, the
// reads at the same offsets and sizes, the closes) replayed on the same files in the same
// loop. The design's calls are found by following the design on the files (piso.h), not
// taken from the program, so what the program does beyond them shows as its cost.
#include "chamadas.h"
#include "intlist.h"
#include "lado_a_lado.h"
#include "lumbrisa_uteis.h"
#include "piso.h"
#include "store_gerador.h"
#include "stringlist.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using namespace lumbrisa;
using namespace lumbrisa::bench;

constexpr size_t kAlvos = 1024;

struct Dicionario {
    std::string pasta;
    std::string base;
    std::vector<std::string> palavras;
    std::vector<int32_t> chaves;
    std::unique_ptr<TDicionario> dic;

    Dicionario() {
        std::string modelo = (std::filesystem::temp_directory_path() / "lumbrisa-bench-XXXXXX").string();
        if (!mkdtemp(modelo.data())) std::abort();
        pasta = modelo;
        base = pasta + "/prt";
        EscreveDicionario(base, EntradasGeradas(kEntradas));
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
};

Dicionario& Dados() {
    static Dicionario d;
    return d;
}

void Confere(bool igual, const char* chamada) {
    if (igual) return;
    std::fprintf(stderr, "%s: the program and the design disagree\n", chamada);
    std::abort();
}

// One search or lookup: the program's call for target k, and the design's for the same
// target, which must give the same answer as the program.
struct Chamada {
    std::function<void(Dicionario& d, size_t k)> programa;
    std::function<void(Projeto& p, Dicionario& d, size_t k)> projeto;
};

template <class Alvo, class DoPrograma, class DoProjeto>
Chamada Busca(DoPrograma programa, DoProjeto projeto, std::vector<Alvo> Dicionario::*alvos, const char* nome) {
    return {[=](Dicionario& d, size_t k) {
                int32_t posicao;
                benchmark::DoNotOptimize(((*d.dic).*programa)((d.*alvos)[k], posicao));
            },
            [=](Projeto& p, Dicionario& d, size_t k) {
                int32_t posicao, posicaoPrograma;
                const bool achou = (p.*projeto)(*d.dic, (d.*alvos)[k], posicao);
                Confere(((*d.dic).*programa)((d.*alvos)[k], posicaoPrograma) == achou && posicaoPrograma == posicao,
                        nome);
            }};
}

const Chamada kProcuraPalavra =
    Busca(&TDicionario::ProcuraPalavra, &Projeto::ProcuraPalavra, &Dicionario::palavras, "ProcuraPalavra");
const Chamada kProcuraChave =
    Busca(&TDicionario::ProcuraChave, &Projeto::ProcuraChave, &Dicionario::chaves, "ProcuraChave");

// The lookups fill the caller's lists; the timed call keeps them as the program's callers do.
const Chamada kChavesDaPalavra = {
    [](Dicionario& d, size_t k) {
        TIntegerList chaves;
        d.dic->ChavesDaPalavra(d.palavras[k], chaves);
        benchmark::DoNotOptimize(chaves.Count());
    },
    [](Projeto& p, Dicionario& d, size_t k) {
        const std::vector<int32_t> esperadas = p.ChavesDaPalavra(*d.dic, d.palavras[k]);
        TIntegerList chaves;
        d.dic->ChavesDaPalavra(d.palavras[k], chaves);
        std::vector<int32_t> feitas;
        for (int i = 0; i < chaves.Count(); ++i) feitas.push_back(chaves.GetInteger(i));
        Confere(feitas == esperadas, "ChavesDaPalavra");
    }};
const Chamada kEntradasDaChave = {
    [](Dicionario& d, size_t k) {
        TStringList palavras, complementos;
        d.dic->EntradasDaChave(d.chaves[k], palavras, complementos);
        benchmark::DoNotOptimize(palavras.Count());
    },
    [](Projeto& p, Dicionario& d, size_t k) {
        const std::vector<std::string> esperadas = p.EntradasDaChave(*d.dic, d.chaves[k]);
        TStringList palavras, complementos;
        d.dic->EntradasDaChave(d.chaves[k], palavras, complementos);
        Confere(palavras.Items() == esperadas, "EntradasDaChave");
    }};

void Mede(benchmark::State& state, const Chamada& c) {
    Dicionario& d = Dados();
    // The design's calls for every target, and the program's calls counted over the same
    // targets; the program's first run also warms the page cache for both.
    Projeto projeto;
    std::vector<Plano> planos;
    std::map<std::string, long> doProjeto;
    for (size_t k = 0; k < kAlvos; ++k) {
        c.projeto(projeto, d, k);
        planos.push_back(projeto.Toma());
        for (const auto& [tipo, n] : planos.back().Contagem()) doProjeto[tipo] += n;
    }
    const auto antes = ChamadasFeitas();
    for (size_t k = 0; k < kAlvos; ++k) c.programa(d, k);
    const auto doPrograma = Diferenca(ChamadasFeitas(), antes);

    std::vector<Replay> replays(planos.begin(), planos.end());
    LadoALado(
        state, [&](uint64_t i) { c.programa(d, i % kAlvos); }, [&](uint64_t i) { replays[i % kAlvos].Executa(); });
    PoeChamadas(state, doPrograma, doProjeto, kAlvos);
}

void BM_ProcuraPalavra(benchmark::State& s) { Mede(s, kProcuraPalavra); }
void BM_ProcuraChave(benchmark::State& s) { Mede(s, kProcuraChave); }
void BM_ChavesDaPalavra(benchmark::State& s) { Mede(s, kChavesDaPalavra); }
void BM_EntradasDaChave(benchmark::State& s) { Mede(s, kEntradasDaChave); }

BENCHMARK(BM_ProcuraPalavra)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProcuraChave)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChavesDaPalavra)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EntradasDaChave)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

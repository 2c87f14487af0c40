// The result page into all languages on a large generated data set, each beside its floor:
// (a) word mode for a word with several keys, (b) phrase mode for a phrase as long as the
// input box takes. The floor is the design's calls for that page (the creations' existence
// checks, the opens, the index-size queries, the reads, the closes), found by following the
// design on the same files while the page is built once (pagina_gravador.h), and replayed
// in the same loop as the page.
#include "chamadas.h"
#include "lado_a_lado.h"
#include "lumbrisa_uteis.h"
#include "pagina.h"
#include "pagina_gerador.h"
#include "pagina_gravador.h"
#include "piso.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace lumbrisa;
using namespace lumbrisa::bench;

namespace {

void Mede(benchmark::State& state, bool palavra, const std::string& entrada) {
    DadosPagina& d = PreparaPagina();
    const PedidoTraducao p{d.idiomas, d.mensagens, 0, kIdiomas, palavra, d.pasta};
    std::unique_ptr<TDicionario> dic;
    size_t bytes = 0;
    const auto pagina = [&] {
        const std::string html = MontaPagina(p, entrada, dic);
        bytes = html.size();
        benchmark::DoNotOptimize(html.data());
    };

    pagina();  // warms the page cache for both
    const auto antes = ChamadasFeitas();
    pagina();
    const auto doPrograma = Diferenca(ChamadasFeitas(), antes);
    const Plano plano = GravaPagina(pagina);
    Replay piso(plano);

    LadoALado(state, [&](uint64_t) { pagina(); }, [&](uint64_t) { piso.Executa(); });

    const auto doProjeto = plano.Contagem();
    PoeChamadas(state, doPrograma, doProjeto, 1);
    state.counters["criacoes"] = static_cast<double>(doProjeto.at("stat")) / 3;
    state.counters["bytes"] = static_cast<double>(bytes);
    if (!palavra) {
        state.counters["T"] = d.tokens;
        state.counters["limite 2T(N-1)"] = 2.0 * d.tokens * (kIdiomas - 1);
    }
}

void BM_PalavraTodosOsIdiomas(benchmark::State& state) { Mede(state, true, kPalavraDaPagina); }
void BM_FraseTodosOsIdiomas(benchmark::State& state) { Mede(state, false, PreparaPagina().frase); }

}  // namespace

// Several pairs each even in a plain run: one page of each kind is too noisy a sample.
BENCHMARK(BM_PalavraTodosOsIdiomas)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FraseTodosOsIdiomas)->UseManualTime()->MinTime(5.0)->Unit(benchmark::kMillisecond);

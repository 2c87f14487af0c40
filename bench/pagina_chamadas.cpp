// One page and nothing else, for counting its system calls with strace:
//   pagina_chamadas nada|palavra|frase   what the program does ("nada": all but the page:
//                                        the data, the collators, the lists)
//   pagina_chamadas projeto              the design's calls of each page, kind by kind
// The difference between a page's count and "nada" is the page alone. The data set is the
// page benchmark's (pagina_gerador.h), made on the first run.
#include "ansi.h"
#include "pagina.h"
#include "pagina_gerador.h"
#include "pagina_gravador.h"

#include <cstdio>
#include <cstring>
#include <memory>

using namespace lumbrisa;
using namespace lumbrisa::bench;

int main(int argc, char** argv) {
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    const std::string modo = argc == 2 ? argv[1] : "";
    if (modo != "nada" && modo != "palavra" && modo != "frase" && modo != "projeto") {
        std::fprintf(stderr, "usage: %s nada|palavra|frase|projeto\n", argv[0]);
        return 2;
    }
    try {
        DadosPagina& d = PreparaPagina();
        // The collators and the upper-casing table load their data once; that is start-up.
        (void)CompareWords("a", "b");
        (void)CompareAnsiText("a", "b");
        std::unique_ptr<TDicionario> dic;
        const auto pagina = [&](bool palavra) {
            const PedidoTraducao p{d.idiomas, d.mensagens, 0, kIdiomas, palavra, d.pasta};
            return MontaPagina(p, palavra ? std::string(kPalavraDaPagina) : d.frase, dic);
        };
        if (modo == "projeto") {
            for (const bool palavra : {true, false}) {
                const Plano plano = GravaPagina([&] { pagina(palavra); });
                long total = 0;
                std::printf("%s:", palavra ? "palavra" : "frase");
                for (const auto& [tipo, n] : plano.Contagem()) {
                    std::printf(" %s %ld", tipo.c_str(), n);
                    total += n;
                }
                std::printf(" total %ld\n", total);
            }
        } else {
            // "nada" prints as well, so that the output's own calls cancel out.
            std::printf("%zu bytes\n", modo == "nada" ? size_t{0} : pagina(modo == "palavra").size());
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

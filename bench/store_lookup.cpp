// One lookup and nothing else, for counting its system calls with strace:
//   store_lookup --gera FOLDER            writes FOLDER/prt.dic/.idw/.idk (a million entries)
//   store_lookup BASE nada|procura|chave|chaves|entradas
//   store_lookup --projeto BASE           the design's calls of each lookup, kind by kind
// "nada" does everything but the lookup (start-up, collator, construction), so the
// difference between the two counts is the lookup alone. The target is entry 0.
#include "ansi.h"
#include "intlist.h"
#include "lumbrisa_uteis.h"
#include "piso.h"
#include "store_gerador.h"
#include "stringlist.h"

#include <cstdio>
#include <cstring>

using namespace lumbrisa;
using namespace lumbrisa::bench;

namespace {

void ImprimeProjeto(const char* modo, Projeto& projeto) {
    long total = 0;
    std::printf("%s:", modo);
    for (const auto& [tipo, n] : projeto.Toma().Contagem()) {
        std::printf(" %s %ld", tipo.c_str(), n);
        total += n;
    }
    std::printf(" total %ld\n", total);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::strcmp(argv[1], "--gera") == 0) {
            EscreveDicionario(std::string(argv[2]) + "/prt", EntradasGeradas(kEntradas));
            return 0;
        }
        const Entrada alvo = EntradaGerada(0);
        if (argc == 3 && std::strcmp(argv[1], "--projeto") == 0) {
            TDicionario d(argv[2]);
            Projeto projeto;
            int32_t posicao;
            projeto.ProcuraPalavra(d, alvo.Palavra, posicao);
            ImprimeProjeto("procura", projeto);
            projeto.ProcuraChave(d, alvo.Chave, posicao);
            ImprimeProjeto("chave", projeto);
            projeto.ChavesDaPalavra(d, alvo.Palavra);
            ImprimeProjeto("chaves", projeto);
            projeto.EntradasDaChave(d, alvo.Chave);
            ImprimeProjeto("entradas", projeto);
            return 0;
        }
        if (argc != 3) {
            std::fprintf(stderr, "usage: %s --gera FOLDER | --projeto BASE | BASE nada|procura|chave|chaves|entradas\n",
                         argv[0]);
            return 2;
        }
        const std::string modo = argv[2];
        // The collator and the upper-casing table load their data once; that is start-up.
        (void)CompareWords("a", "b");
        TDicionario d(argv[1]);
        int32_t posicao = 0;
        TIntegerList chaves;
        TStringList palavras, complementos;
        if (modo == "procura") d.ProcuraPalavra(alvo.Palavra, posicao);
        else if (modo == "chave") d.ProcuraChave(alvo.Chave, posicao);
        else if (modo == "chaves") d.ChavesDaPalavra(alvo.Palavra, chaves);
        else if (modo == "entradas") d.EntradasDaChave(alvo.Chave, palavras, complementos);
        else if (modo != "nada") return 2;
        std::printf("%d %d %d\n", posicao, chaves.Count(), palavras.Count());
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

// Word mode: the whole input is one dictionary entry; the page lists its synonyms and, per
// target language, the words that share its keys.
#include "pagina_comum.h"

#include "ansi.h"

namespace lumbrisa::pagina {

namespace {

// Fills Lista/ListaCompl with the words of one dictionary under every key of Chaves. The
// first occurrence of a word wins; a word met before as a word or as a complement of this
// block is left out. entradaMaiuscula, when given, is the input word, which is no synonym of
// itself.
void ColetaBloco(TDicionario& dic, const std::string& codigo, const std::string* entradaMaiuscula,
                 Listas& l) {
    l.Lista.Clear();
    l.ListaCompl.Clear();
    l.Vistos.Clear();
    const bool esperanto = codigo == "epr";
    for (int k = 0; k < l.Chaves.Count(); ++k) {
        dic.EntradasDaChave(l.Chaves.GetInteger(k), l.Palavras, l.Complementos);
        for (int e = 0; e < l.Palavras.Count(); ++e) {
            const std::string& palavra = l.Palavras[e];
            const std::string& complemento = l.Complementos[e];
            const std::string palavraMaiuscula = AnsiUpperCase(palavra);
            if (entradaMaiuscula && palavraMaiuscula == *entradaMaiuscula) continue;
            int pos;
            if (l.Vistos.Find(palavraMaiuscula, pos)) continue;
            l.Vistos.Add(palavraMaiuscula);
            // Sorted on what is shown, so Esperanto words take the place of their letters.
            const std::string texto = esperanto ? ConverteEsperanto(palavra) : palavra;
            // Two words can still show the same text (Esperanto stand-in and reference);
            // the first keeps its complement, and the two lists stay parallel.
            if (!l.Lista.Find(texto, pos)) {
                l.Lista.Add(texto);
                l.ListaCompl.Insert(pos, esperanto ? ConverteEsperanto(complemento) : complemento);
            }
            if (!complemento.empty()) l.Vistos.Add(AnsiUpperCase(complemento));
        }
    }
}

std::string ListaDoBloco(const Listas& l) {
    std::string s;
    for (int i = 0; i < l.Lista.Count(); ++i) {
        if (i > 0) s += ", ";
        s += l.Lista[i];
        const std::string& complemento = l.ListaCompl[i];
        if (!complemento.empty()) s += " (" + complemento + ")";
    }
    return s;
}

}  // namespace

std::string CorpoPalavra(const PedidoTraducao& p, const std::string& entrada,
                         std::unique_ptr<TDicionario>& DicAtual, Listas& l) {
    std::string corpo = kBarraTitulo;
    corpo += Texto(p, "palavratraduzir");
    corpo += ": </b>";
    corpo += TextoDigitado(entrada);
    corpo += "</font></td></tr></table><table width=\"100%\"><tr><td>";

    {
        Lote dic(DicAtual, CaminhoBase(p, p.Origem));
        dic->ChavesDaPalavra(entrada, l.Chaves);
    }

    if (l.Chaves.Count() == 0) {
        corpo += "<p>" + Texto(p, "naoencontrada");
    } else {
        const std::string codigoOrigem = CodigoDoIdioma(p.Idiomas, p.Origem);
        // A word of one meaning shows no synonyms, even when other words share that key.
        if (l.Chaves.Count() >= 2) {
            const std::string entradaMaiuscula = AnsiUpperCase(entrada);
            Lote dic(DicAtual, CaminhoBase(p, p.Origem));
            ColetaBloco(*dic, codigoOrigem, &entradaMaiuscula, l);
            if (l.Lista.Count() > 0) {
                corpo += "<p><b>" + Texto(p, "sinonimos") + ": </b><i>";
                corpo += ListaDoBloco(l);
                corpo += "</i>";
            }
        }

        bool Achou = false;
        const Faixa faixa = FaixaDestino(p);
        for (int j = faixa.Primeiro; j <= faixa.Ultimo; ++j) {
            if (j == p.Origem) continue;
            Lote dic(DicAtual, CaminhoBase(p, j));
            ColetaBloco(*dic, CodigoDoIdioma(p.Idiomas, j), nullptr, l);
            if (l.Lista.Count() > 0) {
                Achou = true;
                corpo += "\r\n<p><b>" + NomeDoIdioma(p.Idiomas, j) + ": </b><br><i>";
                corpo += ListaDoBloco(l);
                corpo += "</i>";
            }
        }
        if (!Achou) corpo += "<p>" + Texto(p, "naoencontrada");
    }

    corpo += "</td></tr></table>";
    return corpo;
}

}  // namespace lumbrisa::pagina

// Phrase mode: a word-by-word rendering per target language, cut at spaces, punctuation at
// both ends of a token set aside, untranslated words in red.
#include "pagina_comum.h"

#include "ansi.h"

#include <string_view>

namespace lumbrisa::pagina {

namespace {

bool EhPontuacao(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 33: case 38: case 40: case 41: case 44: case 46: case 59:
        case 63: case 91: case 93: case 123: case 125: case 191:
            return true;
        default:
            return false;
    }
}

// Cuts the next token off resto. Only the space separates; whatever of codes 0..32 touches
// the cut goes with it, so a tab or line break between two words without a space stays in
// the token.
std::string CortaToken(std::string& resto) {
    const auto espaco = resto.find(' ');
    if (espaco == std::string::npos) {
        std::string token;
        token.swap(resto);
        return token;
    }
    std::string token = TrimAnsi(std::string_view(resto).substr(0, espaco));
    resto = TrimAnsi(std::string_view(resto).substr(espaco + 1));
    return token;
}

struct Partes {
    std::string Prefixo;
    std::string Palavra;
    std::string Sufixo;
};

Partes SeparaPontuacao(const std::string& token) {
    size_t inicio = 0, fim = token.size();
    while (inicio < fim && EhPontuacao(token[inicio])) ++inicio;
    while (fim > inicio && EhPontuacao(token[fim - 1])) --fim;
    return {token.substr(0, inicio), token.substr(inicio, fim - inicio), token.substr(fim)};
}

// The first entry of the first key of the word that has any entry in language j, as the
// target dictionary stores it; false when there is none. Looked up afresh every time.
bool TraduzPalavra(const PedidoTraducao& p, int j, const std::string& palavra,
                   std::unique_ptr<TDicionario>& DicAtual, Listas& l, std::string& traducao) {
    l.Chaves.Clear();
    if (!palavra.empty()) {
        Lote dic(DicAtual, CaminhoBase(p, p.Origem));
        dic->ChavesDaPalavra(palavra, l.Chaves);
    }
    if (l.Chaves.Count() == 0) return false;
    {
        Lote dic(DicAtual, CaminhoBase(p, j));
        l.Palavras.Clear();
        for (int k = 0; k < l.Chaves.Count(); ++k) {
            dic->EntradasDaChave(l.Chaves.GetInteger(k), l.Palavras, l.Complementos);
            if (l.Palavras.Count() > 0) break;
        }
    }
    if (l.Palavras.Count() == 0) return false;
    traducao = l.Palavras[0];
    return true;
}

}  // namespace

std::string CorpoFrase(const PedidoTraducao& p, const std::string& frase,
                       std::unique_ptr<TDicionario>& DicAtual, Listas& l) {
    const std::string fraseEm = Texto(p, "fraseem");
    std::string corpo = kBarraTitulo;
    corpo += Texto(p, "tradfrase");
    corpo += "</b></font></td></tr></table><table width=\"100%\"><tr><td><p>";
    corpo += Texto(p, "palavrasnaotraduzidas");
    corpo += "<p><b>" + fraseEm + " " + NomeDoIdioma(p.Idiomas, p.Origem) + ":</b><br><i>";
    corpo += TextoDigitado(frase);
    corpo += "</i>";

    const Faixa faixa = FaixaDestino(p);
    for (int j = faixa.Primeiro; j <= faixa.Ultimo; ++j) {
        if (j == p.Origem) continue;
        corpo += "<p><b>" + fraseEm + " " + NomeDoIdioma(p.Idiomas, j) + ":</b><br><i>";
        std::string resto = frase;
        while (!resto.empty()) {
            Partes t = SeparaPontuacao(CortaToken(resto));
            std::string traducao;
            corpo += TextoDigitado(t.Prefixo);
            if (TraduzPalavra(p, j, t.Palavra, DicAtual, l, traducao)) {
                corpo += traducao;
            } else {
                corpo += "<font color=\"#FF0000\">";
                corpo += TextoDigitado(t.Palavra);
                corpo += "</font>";
            }
            corpo += TextoDigitado(t.Sufixo);
            if (!resto.empty()) corpo += ' ';
        }
        corpo += "</i>";
    }

    corpo += "</td></tr></table>";
    return corpo;
}

}  // namespace lumbrisa::pagina

// What the word page and the phrase page share: the working lists of one translation, the
// target range, the base path of a language and the dictionary of one batch of lookups.
#pragma once

#include "pagina.h"

#include "idiomas.h"
#include "intlist.h"
#include "lumbrisa_uteis.h"
#include "stringlist.h"

#include <memory>
#include <string>

namespace lumbrisa::pagina {

// Created once per translation, reused by every block and every token.
struct Listas {
    TIntegerList Chaves;
    TStringList Palavras;
    TStringList Complementos;
    TStringList Lista{true};
    TStringList ListaCompl;
    TStringList Vistos{true};
};

// The head of both pages starts with the same bar.
inline constexpr const char* kBarraTitulo =
    "<table width=\"100%\" bgcolor=\"#432001\"><tr><td><font size=\"+1\" color=\"#FFFFFF\"><b>";

// Inclusive range of language lines the page is translated into. The source line inside
// it is skipped by the callers, not here.
struct Faixa {
    int Primeiro;
    int Ultimo;
};

inline Faixa FaixaDestino(const PedidoTraducao& p) {
    const int n = p.Idiomas.Count();
    // Signed on purpose: -1 (nothing selected) is a single target whose line does not
    // exist, so the error comes when that target is first needed.
    if (n > p.Destino) return {p.Destino, p.Destino};
    return {0, n - 1};
}

// EListError for a line that does not exist, before any dictionary is created.
inline std::string CaminhoBase(const PedidoTraducao& p, int linha) {
    return p.PastaDados + CodigoDoIdioma(p.Idiomas, linha);
}

inline std::string Texto(const PedidoTraducao& p, const char* chave) { return p.Mensagens.Values(chave); }

// What the user typed is text, not markup: a typed "<table>" must show as typed, not be laid
// out. Dictionary and interface texts do not pass through here; they may carry markup.
std::string TextoDigitado(const std::string& digitado);

// One batch of lookups: the dictionary lives in DicAtual exactly as long as this object.
// When the dictionary cannot be created, DicAtual is left as it was (empty).
class Lote {
public:
    Lote(std::unique_ptr<TDicionario>& dic, const std::string& caminhoBase) : dic_(dic) {
        dic_ = std::make_unique<TDicionario>(caminhoBase);
    }
    ~Lote() { dic_.reset(); }
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

    TDicionario* operator->() const { return dic_.get(); }
    TDicionario& operator*() const { return *dic_; }

private:
    std::unique_ptr<TDicionario>& dic_;
};

std::string CorpoPalavra(const PedidoTraducao& p, const std::string& entrada,
                         std::unique_ptr<TDicionario>& DicAtual, Listas& l);
std::string CorpoFrase(const PedidoTraducao& p, const std::string& frase,
                       std::unique_ptr<TDicionario>& DicAtual, Listas& l);

}  // namespace lumbrisa::pagina

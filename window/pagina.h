// The result page of a translation, built as one HTML string with no Qt: the word page, the
// phrase page and the Esperanto letters of the "epr" dictionary. The window shows the string.
#pragma once

#include "lumbrisa_uteis.h"
#include "stringlist.h"

#include <memory>
#include <string>

namespace lumbrisa {

// Replaces the nine placeholder bytes of the Esperanto dictionary's texts by the numeric
// character references of their letters; every other byte stays as it is.
std::string ConverteEsperanto(const std::string& texto);

struct PedidoTraducao {
    const TStringList& Idiomas;    // lines with "=" only
    const TStringList& Mensagens;  // interface texts
    int Origem;                    // selected index of ciOrigem, -1 none
    int Destino;                   // selected index of ciDestino, N = all, -1 none
    bool ModoPalavra;              // rbPalavra checked (else phrase mode)
    std::string PastaDados;        // DirPrograma + "dados/" (base path = PastaDados + code)
};

// The whole page "<html><body>" ... "</body></html>" for an already trimmed, non-empty
// input. Every batch of lookups creates its TDicionario into DicAtual and releases it when
// the batch ends, also when an error passes, so DicAtual is empty on return either way.
// Dictionary and interface texts go into the page as they stand; the typed input goes in as
// the text it is, with "&", "<" and ">" written as references.
std::string MontaPagina(const PedidoTraducao& p, const std::string& entrada,
                        std::unique_ptr<TDicionario>& DicAtual);

}  // namespace lumbrisa

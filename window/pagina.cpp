#include "pagina.h"

#include "pagina_comum.h"

namespace lumbrisa {

std::string MontaPagina(const PedidoTraducao& p, const std::string& entrada,
                        std::unique_ptr<TDicionario>& DicAtual) {
    pagina::Listas listas;
    const std::string corpo = p.ModoPalavra ? pagina::CorpoPalavra(p, entrada, DicAtual, listas)
                                            : pagina::CorpoFrase(p, entrada, DicAtual, listas);
    return "<html><body>" + corpo + "</body></html>";
}

}  // namespace lumbrisa

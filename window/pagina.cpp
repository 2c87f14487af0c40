/*
 * Picks the word or phrase body for a request and wraps it in the page's outer tags; both bodies
 * escape typed text through the function here.
 */
#include "pagina.h"

#include "pagina_comum.h"

namespace lumbrisa {

namespace pagina {

std::string TextoDigitado(const std::string& digitado) {
    std::string html;
    html.reserve(digitado.size());
    // Reads each input byte once, so the "&" of a reference just written is not escaped again;
    // quotes pass unchanged, so the result suits element text, not attribute values.
    for (const char c : digitado) {
        switch (c) {
            case '&': html += "&amp;"; break;
            case '<': html += "&lt;"; break;
            case '>': html += "&gt;"; break;
            default: html += c;
        }
    }
    return html;
}

}  // namespace pagina

std::string MontaPagina(const PedidoTraducao& p, const std::string& entrada,
                        std::unique_ptr<TDicionario>& DicAtual) {
    // Local to the call, so no keys or words carry over into the next translation.
    pagina::Listas listas;
    const std::string corpo = p.ModoPalavra ? pagina::CorpoPalavra(p, entrada, DicAtual, listas)
                                            : pagina::CorpoFrase(p, entrada, DicAtual, listas);
    return "<html><body>" + corpo + "</body></html>";
}

}  // namespace lumbrisa

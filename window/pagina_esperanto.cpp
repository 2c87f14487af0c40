#include "pagina.h"

namespace lumbrisa {

namespace {

// The Esperanto dictionary writes its six accented letters as ASCII stand-ins; the capital
// stand-ins give the small letters too. No replacement holds a stand-in, so one pass gives
// the same text as replacing row by row.
const char* Referencia(char c) {
    switch (c) {
        case 'q':
        case 'Q': return "&#265;";
        case '@': return "&#285;";
        case '{': return "&#293;";
        case '[': return "&#309;";
        case 'x':
        case 'X': return "&#349;";
        case 'w':
        case 'W': return "&#365;";
        default: return nullptr;
    }
}

}  // namespace

std::string ConverteEsperanto(const std::string& texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (const char c : texto) {
        if (const char* ref = Referencia(c)) saida += ref;
        else saida += c;
    }
    return saida;
}

}  // namespace lumbrisa

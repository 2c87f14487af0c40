#include "regras.h"

#include "ansi.h"

#include <algorithm>

namespace lumbrisa {

namespace {

// 64-bit intermediates: a screen coordinate minus a far-off origin, or a top plus a height,
// must not wrap before it is compared.
using Largo = std::int64_t;

}  // namespace

int HitTestCliente(int clienteX, int clienteY, int iMinimizeLeft, int lPalavraTop) {
    return clienteX < iMinimizeLeft && clienteY < lPalavraTop ? HTCAPTION : HTCLIENT;
}

int HitTestMensagem(std::int32_t lParam, int origemClienteX, int origemClienteY,
                    int iMinimizeLeft, int lPalavraTop) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    const Largo telaX = static_cast<std::int16_t>(bits & 0xFFFFu);
    const Largo telaY = static_cast<std::int16_t>(bits >> 16);
    const Largo x = telaX - origemClienteX;
    const Largo y = telaY - origemClienteY;
    return x < iMinimizeLeft && y < lPalavraTop ? HTCAPTION : HTCLIENT;
}

int TopoNaTela(int topo, int altura, int alturaTela) {
    if (Largo{alturaTela} - 40 < Largo{topo} + altura)
        return static_cast<int>(Largo{alturaTela} - altura - 50);
    return topo;
}

TLugarBandeira LugarBandeira(const TRect& linha, int larguraBandeira, int alturaBandeira) {
    TLugarBandeira lugar;
    // C++ division truncates toward zero, as the rule asks: a flag taller than the row by 3
    // goes 1 pixel above it, not 2.
    lugar.Bandeira = {linha.Left, linha.Top + (linha.Bottom - linha.Top - alturaBandeira) / 2};
    lugar.Texto = {linha.Left + larguraBandeira + 2, linha.Top, linha.Right, linha.Bottom};
    return lugar;
}

TPonto PrimeiraPosicao(const TRect& tela, int largura, int altura) {
    const int x = std::max(0, (tela.Right - tela.Left - largura) / 2);
    const int y = std::max(0, (tela.Bottom - tela.Top - altura) / 2);
    return {tela.Left + x, tela.Top + y};
}

bool IniciaOculto(const std::vector<std::string>& argumentos) {
    return argumentos.size() == 1 && AnsiUpperCase(argumentos[0]) == "MINIMIZE";
}

}  // namespace lumbrisa

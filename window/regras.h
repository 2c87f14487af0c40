// Rules of the main window that need no screen: the drag area, keeping the grown window on
// the screen, where a flag and a language name go in a list row, the first placement and the
// start-hidden switch. Plain integers in, plain integers out; the widget code calls these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumbrisa {

// Answers of the hit test.
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;

// A rectangle as the window system hands it over: right and bottom exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct TPonto {
    int X = 0;
    int Y = 0;
};

// The drag area: left of iMinimize and above lPalavra, both strict and signed, so a point
// left of or above the window still counts as inside.
int HitTestCliente(int clienteX, int clienteY, int iMinimizeLeft, int lPalavraTop);

// The same from the hit-test message: the screen point packed in its parameter (x in the low
// 16 bits, y in the high 16 bits, each signed, negative on displays left of or above the
// primary one), made relative to the screen position of the window's client origin.
int HitTestMensagem(std::int32_t lParam, int origemClienteX, int origemClienteY,
                    int iMinimizeLeft, int lPalavraTop);

// Where the top edge of the window goes once it has grown to `altura` (its outer height)
// on a primary display `alturaTela` pixels high: when the bottom edge falls below the line
// 40 pixels above the screen's bottom, it is moved to 50 pixels above it. No lower bound:
// on a short screen the top goes negative.
int TopoNaTela(int topo, int altura, int alturaTela);

// One row of a language list: the flag at its own size on the row's left edge, centred
// vertically with the odd pixel truncated toward zero, and the name's rectangle starting
// 2 pixels right of the flag.
struct TLugarBandeira {
    TPonto Bandeira;
    TRect Texto;
};
TLugarBandeira LugarBandeira(const TRect& linha, int larguraBandeira, int alturaBandeira);

// The first placement of the window: centred on the primary display (given by its rectangle
// on the desktop), a coordinate that would fall left of or above the display raised to its
// edge.
TPonto PrimeiraPosicao(const TRect& tela, int largura, int altura);

// The start-hidden switch: exactly one argument (program name not counted) that, upper-cased
// by the program's byte rules, is "MINIMIZE" as a whole.
bool IniciaOculto(const std::vector<std::string>& argumentos);

}  // namespace lumbrisa

// The window rules that need no screen: drag area, keep-on-screen, flag placement, first
// placement and the start-hidden switch.
#include "regras.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace lumbrisa;

namespace {

// The layout's edges: iMinimize at x 399, lPalavra at y 91.
constexpr int kMinimizeLeft = 399;
constexpr int kPalavraTop = 91;

// The screen point as the hit-test message packs it: two signed 16-bit halves.
std::int32_t Empacota(int x, int y) {
    const std::uint32_t bits = (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                               static_cast<std::uint16_t>(x);
    return static_cast<std::int32_t>(bits);
}

}  // namespace

TEST(HitTest, DragAreaEndsStrictlyAtTheMinimiseImageAndTheModeLabel) {
    struct Caso {
        int x, y, esperado;
    };
    const Caso casos[] = {
        {398, 90, HTCAPTION},  {399, 90, HTCLIENT}, {398, 91, HTCLIENT}, {399, 91, HTCLIENT},
        {0, 0, HTCAPTION},     {201, 11, HTCAPTION},  // "Traduzir de"
        {23, 91, HTCLIENT},                           // lPalavra itself stays clickable
        {-1, -1, HTCAPTION},   // signed: a point left of and above the origin is still inside
        {-1, 91, HTCLIENT},    {400, -5, HTCLIENT},
    };
    for (const auto& c : casos)
        EXPECT_EQ(HitTestCliente(c.x, c.y, kMinimizeLeft, kPalavraTop), c.esperado)
            << c.x << "," << c.y;
}

TEST(HitTest, EdgesAreTheComponentsCurrentOnes) {
    // iMinimize moved left to 300, lPalavra up to 50.
    EXPECT_EQ(HitTestCliente(299, 49, 300, 50), HTCAPTION);
    EXPECT_EQ(HitTestCliente(300, 49, 300, 50), HTCLIENT);
    EXPECT_EQ(HitTestCliente(299, 50, 300, 50), HTCLIENT);
}

TEST(HitTest, MessageGivesScreenPointsRelativeToTheClientOrigin) {
    struct Caso {
        int origemX, origemY, telaX, telaY, esperado;
    };
    const Caso casos[] = {
        // On the primary display.
        {100, 200, 498, 290, HTCAPTION},
        {100, 200, 499, 290, HTCLIENT},
        {100, 200, 498, 291, HTCLIENT},
        // A display left of the primary one: the window at x -500, the pointer at negative x.
        {-500, 100, -102, 190, HTCAPTION},
        {-500, 100, -101, 190, HTCLIENT},
        {-500, 100, -500, 100, HTCAPTION},
        {-500, 100, -501, 150, HTCAPTION},  // just left of the window
        // A display above it: negative y as well.
        {-500, -300, -300, -211, HTCAPTION},
        {-500, -300, -300, -210, HTCAPTION},
        {-500, -300, -300, -209, HTCLIENT},
        // The far ends of the 16-bit halves.
        {-32768, -32768, -32768, -32768, HTCAPTION},
        {0, 0, 32767, 0, HTCLIENT},
        {32400, 0, 32767, 0, HTCAPTION},
    };
    for (const auto& c : casos)
        EXPECT_EQ(HitTestMensagem(Empacota(c.telaX, c.telaY), c.origemX, c.origemY, kMinimizeLeft,
                                  kPalavraTop),
                  c.esperado)
            << "origin " << c.origemX << "," << c.origemY << " screen " << c.telaX << ","
            << c.telaY;
}

TEST(HitTest, MessageHalvesAreSignedSixteenBitValues) {
    // x 0xFFFF is -1, not 65535: left of a window at 0, so inside the drag area. Read as
    // unsigned it would lie far right of the minimise image.
    EXPECT_EQ(HitTestMensagem(static_cast<std::int32_t>(0x0005FFFFu), 0, 0, kMinimizeLeft,
                              kPalavraTop),
              HTCAPTION);
    // y in the high half, 0xFFFF is -1; the low half stays x = 10.
    EXPECT_EQ(HitTestMensagem(static_cast<std::int32_t>(0xFFFF000Au), 0, 0, kMinimizeLeft,
                              kPalavraTop),
              HTCAPTION);
    // x 0x8000 is -32768.
    EXPECT_EQ(HitTestMensagem(static_cast<std::int32_t>(0x00058000u), -32768, 0, kMinimizeLeft,
                              kPalavraTop),
              HTCAPTION);
}

TEST(TopoNaTela, GrownWindowIsKeptAboveTheScreenBottom) {
    struct Caso {
        int topo, altura, tela, esperado;
    };
    const Caso casos[] = {
        {300, 450, 768, 268},   // bottom at 750, below 728: moved to 50 above the bottom
        {278, 450, 768, 278},   // bottom at 728: stays
        {279, 450, 768, 268},   // bottom at 729: moved
        {0, 450, 768, 0},
        {-100, 450, 768, -100},  // above the screen: nothing lifts it down
        {300, 450, 480, -20},   // short screen: the top goes negative
        {0, 450, 480, -20},
        {-20, 450, 480, -20},   // once moved, it stays
        {1000, 450, 768, 268},  // entirely below the screen
    };
    for (const auto& c : casos)
        EXPECT_EQ(TopoNaTela(c.topo, c.altura, c.tela), c.esperado)
            << "top " << c.topo << " height " << c.altura << " screen " << c.tela;
}

TEST(LugarBandeira, FlagCentredWithTruncationAndNameTwoPixelsRight) {
    struct Caso {
        TRect linha;
        int w, h;
        TPonto bandeira;
        int textoLeft;
    };
    const Caso casos[] = {
        {{0, 0, 162, 16}, 16, 11, {0, 2}, 18},      // 5 / 2 = 2
        {{0, 0, 162, 16}, 16, 19, {0, -1}, 18},     // -3 / 2 = -1, not -2
        {{3, 48, 159, 64}, 16, 11, {3, 50}, 21},    // a row further down the list
        {{3, 48, 159, 64}, 22, 19, {3, 47}, 27},
        {{0, 0, 162, 16}, 16, 16, {0, 0}, 18},
        {{0, 0, 162, 16}, 0, 0, {0, 8}, 2},         // an empty bitmap
        {{0, 0, 162, 16}, 20, 21, {0, -2}, 22},     // -5 / 2 = -2
        {{-4, -16, 158, 0}, 10, 13, {-4, -15}, 8},  // 3 / 2 = 1
    };
    for (const auto& c : casos) {
        const TLugarBandeira lugar = LugarBandeira(c.linha, c.w, c.h);
        EXPECT_EQ(lugar.Bandeira.X, c.bandeira.X);
        EXPECT_EQ(lugar.Bandeira.Y, c.bandeira.Y) << "flag height " << c.h;
        EXPECT_EQ(lugar.Texto.Left, c.textoLeft);
        EXPECT_EQ(lugar.Texto.Top, c.linha.Top);
        EXPECT_EQ(lugar.Texto.Right, c.linha.Right);
        EXPECT_EQ(lugar.Texto.Bottom, c.linha.Bottom);
    }
}

TEST(PrimeiraPosicao, CentredOnThePrimaryDisplayNeverOffItsTopLeft) {
    struct Caso {
        TRect tela;
        TPonto esperado;
    };
    const Caso casos[] = {
        {{0, 0, 1024, 768}, {287, 298}},
        {{0, 0, 1025, 769}, {287, 298}},  // odd pixel dropped
        {{0, 0, 450, 172}, {0, 0}},
        {{0, 0, 400, 150}, {0, 0}},        // smaller than the window: raised to 0, not -25, -11
        {{0, 0, 400, 768}, {0, 298}},
        {{1920, 0, 3200, 1024}, {2335, 426}},  // a primary display right of another one
    };
    for (const auto& c : casos) {
        const TPonto p = PrimeiraPosicao(c.tela, 450, 172);
        EXPECT_EQ(p.X, c.esperado.X) << c.tela.Right;
        EXPECT_EQ(p.Y, c.esperado.Y) << c.tela.Bottom;
    }
}

TEST(IniciaOculto, OnlyTheSwitchAloneAndWholeInAnyCase) {
    struct Caso {
        std::vector<std::string> args;
        bool esperado;
    };
    const Caso casos[] = {
        {{"MINIMIZE"}, true},
        {{"minimize"}, true},
        {{"MiNiMiZe"}, true},
        {{}, false},
        {{""}, false},
        {{"/MINIMIZE"}, false},
        {{"-minimize"}, false},
        {{"MINIMIZE", "x"}, false},
        {{"x", "MINIMIZE"}, false},
        {{"MINIMIZE", "MINIMIZE"}, false},
        {{" MINIMIZE"}, false},
        {{"MINIMIZE "}, false},
        {{"MINIMIZED"}, false},
        {{"MINIMIZ"}, false},
        {{std::string("MINIMIZE\0", 9)}, false},
        // Accented letters upper-case to accented capitals, which are other letters.
        {{"minimiz\xe9"}, false},   // é -> É
        {{"m\xedn\xedmize"}, false},  // í -> Í
    };
    for (const auto& c : casos) {
        std::string rotulo;
        for (const auto& a : c.args)
            rotulo += "[" + a + "]";
        EXPECT_EQ(IniciaOculto(c.args), c.esperado) << rotulo;
    }
}

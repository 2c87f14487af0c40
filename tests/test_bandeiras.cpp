// The language lists draw each entry as its flag, at its own size and centred by the
// truncating rule, then the name 2 pixels to its right with "&" as the mnemonic prefix; the
// closed field shows the same, or nothing without a selection.
#include "janela_viva.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <algorithm>

using namespace lumbrisa;
using teste::JanelaViva;

namespace {

const QRgb kFora = qRgb(1, 2, 3);  // nothing of a list is painted in this

struct Caixa {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, pixels = 0;
    bool Vazia() const { return pixels == 0; }
    void Junta(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ++pixels;
    }
};

template <class Teste>
Caixa Onde(const QImage& img, Teste teste, const QRect& area = QRect(0, 0, 1 << 20, 1 << 20)) {
    Caixa c;
    const QRect r = area & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (teste(img.pixel(x, y)))
                c.Junta(x, y);
    return c;
}

Caixa DaCor(const QImage& img, QRgb cor) {
    return Onde(img, [cor](QRgb p) { return (p & 0xFFFFFFu) == (cor & 0xFFFFFFu); });
}

// One entry of the open list, drawn by the list's own delegate into `linha` of an image.
QImage Desenha(QComboBox* lista, int indice, bool selecionada, const QRect& linha, QSize tamanho = {162, 16}) {
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(kFora);
    QPainter p(&img);
    QStyleOptionViewItem opcao;
    opcao.initFrom(lista->view());
    opcao.rect = linha;
    opcao.state = QStyle::State_Enabled;
    if (selecionada)
        opcao.state |= QStyle::State_Selected;
    lista->itemDelegate()->paint(&p, opcao, lista->model()->index(indice, 0));
    return img;
}

QRgb Cor(const QWidget* w, QPalette::ColorRole papel) { return w->palette().color(QPalette::Active, papel).rgb(); }

}  // namespace

TEST_F(JanelaViva, AFlagGoesAtTheRowsLeftCentredByTruncationAndTheNameTwoPixelsRight) {
    const QRgb fundo = Cor(j->ciOrigem, QPalette::Base);

    // 16 x 11 in a row 16 high: 2 pixels below the row's top.
    const QImage prt = Desenha(j->ciOrigem, 0, false, {0, 0, 162, 16});
    const Caixa vermelho = DaCor(prt, teste::kVermelho);
    EXPECT_EQ(vermelho.left, 0);
    EXPECT_EQ(vermelho.right, 15);
    EXPECT_EQ(vermelho.top, 2);
    EXPECT_EQ(vermelho.bottom, 12);
    EXPECT_EQ(vermelho.pixels, 16 * 11);
    // The whole row is filled, and the name starts 18 pixels right of its left edge.
    EXPECT_TRUE(DaCor(prt, kFora).Vazia());
    const Caixa nome = Onde(prt, [&](QRgb p) { return p != fundo && (p & 0xFFFFFFu) != (teste::kVermelho & 0xFFFFFFu); });
    ASSERT_FALSE(nome.Vazia());
    EXPECT_GE(nome.left, 18);
    EXPECT_LE(nome.left, 20);
    EXPECT_GE(nome.top, 0);

    // 16 x 19, taller than the row: 1 pixel above its top, not 2.
    const QImage ing = Desenha(j->ciOrigem, 1, false, {0, 10, 162, 16}, {162, 40});
    const Caixa verde = DaCor(ing, teste::kVerde);
    EXPECT_EQ(verde.top, 9);
    EXPECT_EQ(verde.bottom, 27);
    EXPECT_EQ(verde.right, 15);

    // A row that does not start at the left edge of the surface.
    const QImage epr = Desenha(j->ciOrigem, 2, false, {5, 3, 150, 16}, {162, 30});
    const Caixa amarelo = DaCor(epr, teste::kAmarelo);
    EXPECT_EQ(amarelo.left, 5);
    EXPECT_EQ(amarelo.top, 3 + 4);
    EXPECT_EQ(amarelo.right, 5 + 11);
    EXPECT_EQ(Onde(epr, [](QRgb p) { return p != kFora; }, {0, 0, 5, 30}).pixels, 0);
}

TEST_F(JanelaViva, TheSelectedEntryTakesTheHighlightColours) {
    const QImage img = Desenha(j->ciDestino, 0, true, {0, 0, 162, 16});
    const QRgb realce = Cor(j->ciDestino, QPalette::Highlight);
    const QRgb textoRealce = Cor(j->ciDestino, QPalette::HighlightedText);
    EXPECT_EQ(img.pixel(0, 0), realce);
    EXPECT_EQ(img.pixel(17, 8), realce);
    EXPECT_EQ(img.pixel(161, 15), realce);
    EXPECT_FALSE(DaCor(img, textoRealce).Vazia());
    EXPECT_EQ(DaCor(img, teste::kVermelho).pixels, 16 * 11);

    const QImage normal = Desenha(j->ciDestino, 0, false, {0, 0, 162, 16});
    EXPECT_TRUE(DaCor(normal, realce).Vazia());
    EXPECT_FALSE(DaCor(normal, Cor(j->ciDestino, QPalette::Text)).Vazia());
}

TEST_F(JanelaViva, TheAllLanguagesEntryShowsTheWorldFlagAndOnlyIt) {
    ASSERT_EQ(j->ciDestino->count(), 4);
    const Caixa mundo = DaCor(Desenha(j->ciDestino, 3, false, {0, 0, 162, 16}), teste::kMagenta);
    EXPECT_EQ(mundo.pixels, 20 * 13);
    EXPECT_EQ(mundo.top, 1);
    for (int i = 0; i < j->ciOrigem->count(); ++i) {
        const QImage img = Desenha(j->ciOrigem, i, false, {0, 0, 162, 16});
        EXPECT_TRUE(DaCor(img, teste::kMagenta).Vazia()) << i;
        EXPECT_EQ(DaCor(img, i == 0 ? teste::kVermelho : i == 1 ? teste::kVerde : teste::kAmarelo).left, 0) << i;
        const QImage destino = Desenha(j->ciDestino, i, false, {0, 0, 162, 16});
        EXPECT_EQ(destino, img) << i;  // entry i is language i in both lists
    }
}

TEST_F(JanelaViva, OpenRowsAreSixteenPixelsHigh) {
    j->ciDestino->showPopup();
    QApplication::processEvents();
    QAbstractItemView* lista = j->ciDestino->view();
    ASSERT_TRUE(lista->isVisible());
    for (int i = 0; i < j->ciDestino->count(); ++i)
        EXPECT_EQ(lista->visualRect(j->ciDestino->model()->index(i, 0)).height(), 16) << i;
    // The popup draws through the same handler: the world flag is on screen.
    const QImage aberta = lista->viewport()->grab().toImage();
    EXPECT_EQ(DaCor(aberta, teste::kMagenta).pixels, 20 * 13);
    j->ciDestino->hidePopup();
}

TEST_F(JanelaViva, TheClosedFieldShowsTheSelectedEntryOrNothing) {
    j->ciOrigem->setCurrentIndex(1);
    QImage campo = j->ciOrigem->grab().toImage();
    Caixa verde = DaCor(campo, teste::kVerde);
    EXPECT_EQ(verde.right - verde.left + 1, 16);
    EXPECT_GT(verde.pixels, 16 * 14);  // a 19-pixel flag in a field of about 16 rows
    EXPECT_TRUE(DaCor(campo, teste::kVermelho).Vazia());

    j->ciDestino->setCurrentIndex(3);
    const Caixa mundo = DaCor(j->ciDestino->grab().toImage(), teste::kMagenta);
    EXPECT_EQ(mundo.pixels, 20 * 13);

    // No selection: an empty field, no flag and no name.
    j->ciOrigem->setCurrentIndex(-1);
    campo = j->ciOrigem->grab().toImage();
    for (const QRgb cor : {teste::kVermelho, teste::kVerde, teste::kAmarelo, teste::kMagenta})
        EXPECT_TRUE(DaCor(campo, cor).Vazia());
    EXPECT_TRUE(DaCor(campo, Cor(j->ciOrigem, QPalette::Text)).Vazia());
}

// Names with an ampersand, each with a flag of the same size.
class NomesComE : public JanelaViva {
protected:
    std::string DadosDosIdiomas() override { return "ab=AB\r\nam=A&B\r\namm=A&&B\r\n"; }
    bool AbreJanela() override { return false; }
    void SetUp() override {
        JanelaViva::SetUp();
        for (const char* c : {"ab", "am", "amm"})
            Bandeira(c, 16, 11, teste::kVermelho);
        Abre();
    }
};

TEST_F(NomesComE, AnAmpersandUnderlinesTheNextCharacterAndTwoShowOne) {
    const QRgb fundo = Cor(j->ciOrigem, QPalette::Base);
    const auto tinta = [fundo](QRgb p) { return p != fundo && (p & 0xFFFFFFu) != (teste::kVermelho & 0xFFFFFFu); };
    const QImage ab = Desenha(j->ciOrigem, 0, false, {0, 0, 162, 16});
    const QImage am = Desenha(j->ciOrigem, 1, false, {0, 0, 162, 16});
    const QImage amm = Desenha(j->ciOrigem, 2, false, {0, 0, 162, 16});
    const Caixa letras = Onde(ab, tinta);
    ASSERT_FALSE(letras.Vazia());

    // "A&B": the letters of "AB" exactly where "AB" has them, and a line under the B only.
    for (int y = 0; y <= letras.bottom; ++y)
        for (int x = 0; x < ab.width(); ++x)
            ASSERT_EQ(am.pixel(x, y), ab.pixel(x, y)) << x << "," << y;
    const Caixa sublinhado = Onde(am, tinta, {0, letras.bottom + 1, 162, 16});
    ASSERT_FALSE(sublinhado.Vazia());
    const int inicioDoB = 18 + QFontMetrics(j->ciOrigem->font()).horizontalAdvance(QStringLiteral("A"));
    EXPECT_GE(sublinhado.left, inicioDoB - 1);
    EXPECT_LE(sublinhado.right, letras.right + 1);

    // "A&&B": one "&" between the letters, nothing underlined.
    const Caixa tres = Onde(amm, tinta);
    const int e = QFontMetrics(j->ciOrigem->font()).horizontalAdvance(QStringLiteral("&"));
    EXPECT_GE(tres.right, letras.right + e - 2);
    EXPECT_LE(tres.right, letras.right + e + 2);
    EXPECT_TRUE(Onde(amm, tinta, {0, letras.bottom + 1, 162, 16}).Vazia());
}

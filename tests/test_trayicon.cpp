// The tray icon and its popup menu: items shifted right of the painted strip, the strip
// painted whole at every painting, the default item in bold, right click and double click.
#include "margem.h"
#include "qtext.h"
#include "trayicon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <functional>
#include <utility>
#include <vector>

using namespace lumbrisa;

namespace {

// The program's own four items.
struct Itens {
    QAction* palavra;
    QAction* frases;
    QAction* fechar;
};

Itens Preenche(QMenu& menu) {
    Itens i;
    i.palavra = menu.addAction(FromAnsi("Traduzir palavra"));
    i.frases = menu.addAction(FromAnsi("Tradu\xe7\xe3o simplificada de frases"));
    menu.addSeparator();
    i.fechar = menu.addAction(FromAnsi("&Encerrar o Programa"));
    return i;
}

QImage Imagem(QWidget& w) {
    w.adjustSize();
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// First column of `linha` (a band of rows, in widget coordinates) where the picture differs
// from the band's own right end, which is blank menu; the menu's border at the far left is
// skipped.
int PrimeiraTinta(const QImage& img, const QRect& linha) {
    for (int x = linha.left() + 3; x <= linha.right(); ++x)
        for (int y = linha.top(); y <= linha.bottom(); ++y)
            if (img.pixel(x, y) != img.pixel(linha.right() - 1, y))
                return x;
    return -1;
}

int Tinta(const QImage& img, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

bool Espera(const std::function<bool()>& pronto) {
    QDeadlineTimer prazo(3000);
    while (!pronto() && !prazo.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return pronto();
}

class Menu : public ::testing::Test {
protected:
    Menu() {
        itens = Preenche(menu);
        menu.SetDefaultItem(itens.palavra);
        quadro = menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu);
    }
    TRxPopupMenu menu;
    Itens itens;
    int quadro = 0;
};

}  // namespace

TEST_F(Menu, ItemsAreWiderAndDrawnFurtherRightByTheMarginPlusOne) {
    QMenu simples;
    const Itens outros = Preenche(simples);
    simples.setDefaultAction(outros.palavra);
    QFont negrito = outros.palavra->font();
    negrito.setBold(true);
    outros.palavra->setFont(negrito);

    const QImage comFaixa = Imagem(menu);
    const QImage semFaixa = Imagem(simples);
    EXPECT_EQ(menu.sizeHint().width(), simples.sizeHint().width() + 33);
    for (auto [a, b] : {std::pair{itens.palavra, outros.palavra}, std::pair{itens.frases, outros.frases},
                        std::pair{itens.fechar, outros.fechar}}) {
        const QRect g = menu.actionGeometry(a), h = simples.actionGeometry(b);
        EXPECT_EQ(g.left(), h.left());
        EXPECT_EQ(g.top(), h.top());
        EXPECT_EQ(g.width(), h.width() + 33);
        const int x = PrimeiraTinta(comFaixa, g), y = PrimeiraTinta(semFaixa, h);
        ASSERT_GT(y, 0);
        EXPECT_EQ(x, y + 33) << a->text().toStdString();
    }
}

TEST_F(Menu, MarginHandlerGetsTheWholeStripAtEveryPainting) {
    struct Chamada {
        QRect margem;
        QPaintDevice* device;
    };
    std::vector<Chamada> chamadas;
    menu.OnDrawMargin = [&](QPainter& canvas, const QRect& margem) {
        chamadas.push_back({margem, canvas.device()});
    };

    menu.popup(QPoint(100, 100));
    ASSERT_TRUE(Espera([&] { return !chamadas.empty(); }));
    const int altura = menu.height() - 2 * quadro;
    EXPECT_EQ(chamadas.back().margem, QRect(0, 0, 32, altura));
    EXPECT_EQ(chamadas.back().device, &menu);

    // The pointer over one item repaints that item alone; the strip still spans the menu.
    chamadas.clear();
    menu.setActiveAction(itens.frases);
    ASSERT_TRUE(Espera([&] { return !chamadas.empty(); }));
    for (const auto& c : chamadas)
        EXPECT_EQ(c.margem, QRect(0, 0, 32, altura));
    menu.hide();

    // A wider margin gives a wider strip.
    chamadas.clear();
    menu.LeftMargin = 40;
    Imagem(menu);
    ASSERT_FALSE(chamadas.empty());
    EXPECT_EQ(chamadas.back().margem.width(), 40);
}

TEST_F(Menu, StripIsPaintedInsideTheFrameAndRepaintsOfOneItemMatchTheWhole) {
    menu.OnDrawMargin = [](QPainter& canvas, const QRect& margem) { PintaMargemMenu(canvas, margem); };
    const QImage inteiro = Imagem(menu);
    const int topo = quadro, baixo = menu.height() - quadro - 1;
    EXPECT_EQ(QColor(inteiro.pixel(quadro + 31, topo)), QColor(213, 194, 132));
    EXPECT_EQ(QColor(inteiro.pixel(quadro + 31, baixo)), QColor(53, 48, 33));
    EXPECT_EQ(QColor(inteiro.pixel(quadro, topo)), QColor(213, 194, 132));
    // The column after the strip is the menu's own.
    EXPECT_NE(QColor(inteiro.pixel(quadro + 32, topo + 1)), QColor(inteiro.pixel(quadro + 31, topo + 1)));

    // One item repainted: its part of the strip comes out exactly as in the whole picture.
    const QRect item = menu.actionGeometry(itens.frases);
    QImage parte(inteiro.size(), QImage::Format_RGB32);
    parte.fill(Qt::blue);
    menu.render(&parte, item.topLeft(), QRegion(item));  // the region's corner lands on the offset
    for (int y = item.top(); y <= item.bottom(); ++y)
        for (int x = quadro; x < quadro + 32; ++x)
            ASSERT_EQ(parte.pixel(x, y), inteiro.pixel(x, y)) << x << "," << y;

    // The highlighted item leaves the strip alone.
    menu.setActiveAction(itens.frases);
    const QImage realce = Imagem(menu);
    int mudou = 0;
    for (int y = item.top(); y <= item.bottom(); ++y) {
        for (int x = 0; x < quadro + 32; ++x)
            ASSERT_EQ(realce.pixel(x, y), inteiro.pixel(x, y)) << x << "," << y;
        for (int x = quadro + 33; x < item.right(); ++x)
            mudou += realce.pixel(x, y) != inteiro.pixel(x, y);
    }
    EXPECT_GT(mudou, 0);
}

TEST_F(Menu, DefaultItemShowsBold) {
    EXPECT_EQ(menu.DefaultItem(), itens.palavra);
    EXPECT_EQ(menu.defaultAction(), itens.palavra);
    const QRect linha = menu.actionGeometry(itens.palavra);
    const int comoPadrao = Tinta(Imagem(menu), linha);

    menu.SetDefaultItem(itens.frases);
    EXPECT_EQ(menu.DefaultItem(), itens.frases);
    const int comoOutro = Tinta(Imagem(menu), linha);
    EXPECT_GT(comoPadrao, comoOutro + comoOutro / 5);

    menu.SetDefaultItem(nullptr);
    EXPECT_EQ(menu.DefaultItem(), nullptr);
    EXPECT_EQ(Tinta(Imagem(menu), linha), comoOutro);
}

class Icone : public ::testing::Test {
protected:
    Icone() {
        itens = Preenche(menu);
        menu.SetDefaultItem(itens.palavra);
        for (QAction* a : {itens.palavra, itens.frases, itens.fechar})
            QObject::connect(a, &QAction::triggered, [this, a] { disparados.push_back(a); });
        icone.SetPopupMenu(&menu);
    }
    ~Icone() override { menu.hide(); }
    void Ativa(QSystemTrayIcon::ActivationReason motivo) { emit icone.Native().activated(motivo); }

    TRxPopupMenu menu;
    Itens itens;
    TRxTrayIcon icone;
    std::vector<QAction*> disparados;
};

TEST_F(Icone, DoubleClickRunsTheEnabledDefaultItemAndASingleClickNothing) {
    Ativa(QSystemTrayIcon::Trigger);
    Ativa(QSystemTrayIcon::MiddleClick);
    EXPECT_TRUE(disparados.empty());
    EXPECT_FALSE(menu.isVisible());

    Ativa(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(disparados, std::vector<QAction*>{itens.palavra});

    itens.palavra->setEnabled(false);
    Ativa(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(disparados.size(), 1u);

    menu.SetDefaultItem(itens.frases);
    icone.DoubleClick();
    EXPECT_EQ(disparados.back(), itens.frases);

    menu.SetDefaultItem(nullptr);
    icone.DoubleClick();
    EXPECT_EQ(disparados.size(), 2u);
}

TEST_F(Icone, RightClickOpensTheMenuAtThePointer) {
    QCursor::setPos(QPoint(120, 130));
    ASSERT_EQ(QCursor::pos(), QPoint(120, 130));
    Ativa(QSystemTrayIcon::Context);
    ASSERT_TRUE(Espera([&] { return menu.isVisible(); }));
    EXPECT_EQ(menu.pos(), QPoint(120, 130));
    EXPECT_TRUE(disparados.empty());
}

TEST(IconeSemMenu, ClicksWithoutAMenuDoNothing) {
    TRxTrayIcon icone;
    emit icone.Native().activated(QSystemTrayIcon::Context);
    emit icone.Native().activated(QSystemTrayIcon::DoubleClick);
    icone.DoubleClick();
    SUCCEED();
}

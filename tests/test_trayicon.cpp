// The tray icon and its popup menu: captions drawn just right of the painted strip with no
// check column, the strip painted whole at every painting, the default item in bold, right
// click and double click.
#include "margem.h"
#include "qtext.h"
#include "trayicon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <functional>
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

// Last such column, or -1.
int UltimaTinta(const QImage& img, const QRect& linha) {
    for (int x = linha.right() - 2; x >= linha.left() + 3; --x)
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

// There is no column for check marks or icons: each caption starts a few pixels after the
// strip, is drawn whole (its "&" as an access key, not as a character) and the item is just
// wide enough for it; the items keep the height a plain menu gives them.
TEST_F(Menu, CaptionsStartJustAfterTheStripWithNoCheckColumn) {
    QMenu simples;
    const Itens outros = Preenche(simples);
    simples.adjustSize();

    const QImage img = Imagem(menu);
    QFont negrito = menu.font();
    negrito.setBold(true);
    struct Caso {
        QAction* item;
        QAction* semFaixa;
        QFont fonte;
        QString visivel;
    };
    const Caso casos[] = {
        {itens.palavra, outros.palavra, negrito, QStringLiteral("Traduzir palavra")},
        {itens.frases, outros.frases, menu.font(), FromAnsi("Tradu\xe7\xe3o simplificada de frases")},
        {itens.fechar, outros.fechar, menu.font(), QStringLiteral("Encerrar o Programa")},
    };
    int maisLarga = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.visivel.toStdString());
        const QRect g = menu.actionGeometry(c.item);
        EXPECT_EQ(g.height(), simples.actionGeometry(c.semFaixa).height());
        const int inicio = g.left() + menu.LeftMargin + 1;
        const int x = PrimeiraTinta(img, g), fim = UltimaTinta(img, g);
        EXPECT_GT(x, inicio);
        EXPECT_LE(x, inicio + 8);
        EXPECT_LT(fim, g.right() - 1);
        const int largura = QFontMetrics(c.fonte).horizontalAdvance(c.visivel);
        EXPECT_NEAR(fim - x + 1, largura, 3);
        maisLarga = qMax(maisLarga, largura);
    }
    // Wide enough for the widest caption and the strip, with a little room: no more.
    const int cliente = menu.width() - 2 * quadro;
    EXPECT_GE(cliente, maisLarga + 33);
    EXPECT_LE(cliente, maisLarga + 33 + 20);
}

// The separator is a thin line across the item right of the strip, with room above and
// below it so that a highlighted neighbour does not touch it.
TEST_F(Menu, SeparatorIsALineRightOfTheStrip) {
    QAction* separador = menu.actions().at(2);
    ASSERT_TRUE(separador->isSeparator());
    menu.setActiveAction(itens.frases);
    const QImage img = Imagem(menu);
    const QRect g = menu.actionGeometry(separador);
    ASSERT_GE(g.height(), 4);
    EXPECT_LT(g.height(), menu.actionGeometry(itens.frases).height());
    EXPECT_EQ(menu.actionGeometry(itens.frases).bottom() + 1, g.top());

    const QRgb fundo = img.pixel(g.right() - 1, g.top());
    int linhas = 0;
    for (int y = g.top(); y <= g.bottom(); ++y) {
        int tinta = 0;
        for (int x = g.left() + 33; x < g.right() - 1; ++x)
            tinta += img.pixel(x, y) != fundo;
        if (tinta > (g.width() - 33) * 3 / 4)
            ++linhas;
        else
            EXPECT_EQ(tinta, 0) << y;
        // Nothing of it in the strip, which the menu leaves to the margin painter (the menu's
        // own border may run down the first column).
        for (int x = g.left() + 1; x < g.left() + 33; ++x)
            ASSERT_EQ(img.pixel(x, y), fundo) << x << "," << y;
    }
    EXPECT_GE(linhas, 1);
    EXPECT_LE(linhas, 2);
    // The rows at its top and bottom are blank: the highlight above stops at its own item.
    for (int x = g.left() + 33; x < g.right() - 1; ++x) {
        ASSERT_EQ(img.pixel(x, g.top()), fundo) << x;
        ASSERT_EQ(img.pixel(x, g.bottom()), fundo) << x;
    }
}

TEST_F(Menu, DisabledItemIsDrawnLighter) {
    const QRect linha = menu.actionGeometry(itens.fechar);
    const int ativo = Tinta(Imagem(menu), linha);
    ASSERT_GT(ativo, 0);
    itens.fechar->setEnabled(false);
    const QImage img = Imagem(menu);
    EXPECT_LT(Tinta(img, linha), ativo / 2);
    EXPECT_GT(UltimaTinta(img, linha), PrimeiraTinta(img, linha));  // still there, lighter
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

TEST(IconeSemBandeja, NoNotificationAreaMeansTheIconIsNotShown) {
    // The offscreen platform, as a bare display server, has no notification area.
    TRxTrayIcon icone;
    EXPECT_FALSE(icone.IsShown());
    icone.Show();
    EXPECT_FALSE(icone.IsShown());
}

// The main window at work: the translate routine with its busy state and its failures, the
// two heights and the keep-on-screen rule, Enter in the input box, the two modes and their
// reset, dragging the window, hiding into the tray and coming back, the close question and
// the start-hidden switch.
#include "janela_viva.h"

#include "boxes.h"
#include "enablewindow.h"
#include "msgbox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include <vector>

using namespace lumbrisa;
using teste::JanelaViva;

namespace {

// Counts what a widget goes through: shown, and enabled or disabled.
class Sonda : public QObject {
public:
    explicit Sonda(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~Sonda() override { w_->removeEventFilter(this); }
    int mostrada = 0;
    int habilitacoes = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show)
            ++mostrada;
        if (e->type() == QEvent::EnabledChange)
            ++habilitacoes;
        return false;
    }

private:
    QWidget* w_;
};

int AlturaDaTela() { return QGuiApplication::primaryScreen()->geometry().height(); }

}  // namespace

TEST_F(JanelaViva, FirstShowingIsTheResetCentredAtTheCollapsedSize) {
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(j->size(), QSize(450, 172));
    EXPECT_EQ(j->pos(), QPoint(tela.x() + (tela.width() - 450) / 2, tela.y() + (tela.height() - 172) / 2));
    EXPECT_EQ(QApplication::focusWidget(), j->ePalavra);

    // Later showings leave it where it is, with what it holds.
    j->move(10, 20);
    Digita("casa");
    j->hide();
    j->show();
    QApplication::processEvents();
    EXPECT_EQ(j->pos(), QPoint(10, 20));
    EXPECT_EQ(Entrada(), "casa");
}

TEST_F(JanelaViva, EnterTranslatesGrowsAndNeverReachesTheBox) {
    for (const int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        j->FormShow(j.get());
        Digita("  casa\r\n");
        Tecla(j->ePalavra, tecla, QStringLiteral("\r"));
        EXPECT_EQ(Entrada(), "  casa\n") << tecla;  // no line break added
        EXPECT_NE(Pagina().find("house"), std::string::npos) << Pagina();
        EXPECT_NE(Pagina().find("Palavra: casa"), std::string::npos) << Pagina();
        EXPECT_EQ(j->height(), 450);
        EXPECT_EQ(j->width(), 450);
        EXPECT_TRUE(IsWindowEnabled(*j));
        EXPECT_FALSE(status->isVisible());
        EXPECT_FALSE(j->DicAtual);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), j.get());
        EXPECT_EQ(QApplication::focusWidget(), j->ePalavra);  // back where it was
    }
    // Other keys are typed as usual.
    j->ePalavra->moveCursor(QTextCursor::End);
    Tecla(j->ePalavra, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(Entrada(), "  casa\nx");
}

TEST_F(JanelaViva, TheButtonTranslatesTheWholeTextWithCrLfBetweenItsLines) {
    // A dictionary word that holds a line break is found from two lines in the box.
    lumbrisa::EscreveDicionario(pasta + "dados/prt", {{1, "casa", ""}, {3, "bom\r\ndia", ""}});
    lumbrisa::EscreveDicionario(pasta + "dados/ing", {{1, "house", ""}, {3, "good day", ""}});
    Digita("bom\ndia");
    j->bTraduzir->click();
    EXPECT_EQ(j->height(), 450);
    EXPECT_NE(Pagina().find("good day"), std::string::npos) << Pagina();
}

TEST_F(JanelaViva, WhileTheWorkRunsTheStatusWindowShowsAndTheWindowIsDisabledWithItsLook) {
    Digita("casa");
    QApplication::processEvents();
    const QImage antes = j->grab().toImage();
    Sonda janela(j.get());
    Sonda caixa(j->ePalavra);
    Sonda fundo(j->iFundo);

    bool visivel = false;
    bool habilitada = true;
    QString texto;
    QImage durante;
    QWidget* foco = nullptr;
    // Runs in the one pass of pending events the routine makes before it works.
    QTimer::singleShot(0, j.get(), [&] {
        visivel = status->isVisible();
        habilitada = IsWindowEnabled(*j);
        texto = status->lStatus->text();
        durante = j->grab().toImage();
        foco = j->focusWidget();
    });
    j->Traduzir("casa");
    EXPECT_TRUE(visivel);
    EXPECT_FALSE(habilitada);
    EXPECT_EQ(texto, QStringLiteral("Aguarde. Traduzindo..."));
    // Nothing turns grey and the focus stays in the input box.
    EXPECT_EQ(durante, antes);
    EXPECT_EQ(janela.habilitacoes + caixa.habilitacoes + fundo.habilitacoes, 0);
    EXPECT_EQ(foco, j->ePalavra);
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(IsWindowEnabled(*j));
    EXPECT_NE(Pagina().find("house"), std::string::npos);
}

// What the user does while the work runs waits in the queue; none of it may act once the
// work is over.
TEST_F(JanelaViva, InputMadeDuringTheWorkNeverActsAfterIt) {
    const auto clique = [this](QWidget* alvo) {
        const QPoint ponto = alvo->mapTo(j.get(), alvo->rect().center());
        for (const auto tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                j->windowHandle(),
                new QMouseEvent(tipo, QPointF(ponto), QPointF(j->mapToGlobal(ponto)), Qt::LeftButton,
                                tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
    };
    const auto tecla = [this](int codigo, const QString& texto) {
        for (const auto tipo : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(j->windowHandle(), new QKeyEvent(tipo, codigo, Qt::NoModifier, texto));
    };
    struct Caso {
        const char* nome;
        std::function<void()> durante;
    };
    const std::vector<Caso> casos = {
        {"click on the dash", [&] { clique(j->iMinimize); }},
        {"click on the other mode", [&] { clique(j->lPalavra); }},
        {"keys typed", [&] { tecla(Qt::Key_X, QStringLiteral("x")); }},
        {"Enter", [&] { tecla(Qt::Key_Return, QStringLiteral("\r")); }},
        {"double click on the icon", [&] { emit j->RxTrayIcon1->Native().activated(QSystemTrayIcon::DoubleClick); }},
    };
    for (const Caso& caso : casos) {
        j->rbFrase->setChecked(true);
        Digita("casa");
        j->ePalavra->moveCursor(QTextCursor::End);
        Sonda caixa(status.get());
        // Queued from the one pass the routine makes, so it is still waiting when the work
        // is done.
        QTimer::singleShot(0, j.get(), caso.durante);
        Enter();
        QApplication::processEvents();
        EXPECT_TRUE(j->isVisible()) << caso.nome;
        EXPECT_TRUE(j->rbFrase->isChecked()) << caso.nome;
        EXPECT_EQ(Entrada(), "casa") << caso.nome;
        EXPECT_NE(Pagina().find("house"), std::string::npos) << caso.nome;
        EXPECT_EQ(j->height(), 450) << caso.nome;
        EXPECT_EQ(caixa.mostrada, 1) << caso.nome;  // one translation
        if (!j->isVisible())
            j->pmFrasesClick(j->pmFrases);
    }
}

TEST_F(JanelaViva, BlankInputOnlyClearsAndCollapsesAlsoFromGrown) {
    Digita("casa");
    Enter();
    ASSERT_EQ(j->height(), 450);
    const QPoint lugar = j->pos();

    for (const char* branco : {"", "   ", " \t\r\n \x01\x1F "}) {
        Digita("casa");
        Enter();
        ASSERT_FALSE(Pagina().empty());
        Sonda janela(j.get());
        Sonda caixa(status.get());
        Digita(branco);
        Enter();
        EXPECT_EQ(Pagina(), "") << branco;
        EXPECT_EQ(j->height(), 172);
        EXPECT_EQ(j->pos(), lugar);
        EXPECT_EQ(caixa.mostrada, 0);       // no status window
        EXPECT_EQ(janela.habilitacoes, 0);  // never disabled
    }
}

TEST_F(JanelaViva, ErrorsReachTheReportAndLeaveThePageHeightAndPlace) {
    struct Caso {
        const char* nome;
        std::function<void(TformTraducao&)> prepara;
        std::string mensagem;
    };
    const std::vector<Caso> casos = {
        {"no source", [](TformTraducao& w) { w.ciOrigem->setCurrentIndex(-1); }, "List index out of bounds (-1)"},
        {"no target", [](TformTraducao& w) { w.ciDestino->setCurrentIndex(-1); }, "List index out of bounds (-1)"},
        {"target files cannot be made",
         [this](TformTraducao& w) {
             std::filesystem::remove(pasta + "dados/epr.dic");
             std::filesystem::create_directory(pasta + "dados/epr.dic");
             w.ciDestino->setCurrentIndex(2);
         },
         "Cannot create file " + pasta + "dados/epr.dic"},
    };
    for (const Caso& caso : casos) {
        for (const bool crescida : {false, true}) {
            j.reset();
            std::filesystem::remove(ini);
            std::filesystem::remove_all(pasta + "dados/epr.dic");
            lumbrisa::EscreveDicionario(pasta + "dados/epr", {{1, "domo", ""}});
            Abre();
            if (crescida) {
                Digita("lar");
                Enter();
                ASSERT_EQ(j->height(), 450);
            }
            const std::string paginaAntes = j->htmlViewer->toHtml().toStdString();
            caso.prepara(*j);
            j->move(j->x(), AlturaDaTela() - 100);  // a translation would move it up
            const QRect antes = j->geometry();

            Caixas caixas;
            Digita("casa");
            Enter();
            ASSERT_EQ(caixas.vistas.size(), 1u) << caso.nome;
            EXPECT_EQ(caixas.vistas[0].texto, caso.mensagem) << caso.nome;
            EXPECT_EQ(caixas.vistas[0].titulo, "Lumbrisa");
            EXPECT_EQ(caixas.vistas[0].flags, MB_OK | MB_ICONERROR);
            EXPECT_EQ(j->geometry(), antes) << caso.nome << crescida;
            EXPECT_EQ(j->htmlViewer->toHtml().toStdString(), paginaAntes) << caso.nome;
            EXPECT_TRUE(IsWindowEnabled(*j)) << caso.nome;
            EXPECT_FALSE(status->isVisible()) << caso.nome;
            EXPECT_FALSE(j->DicAtual) << caso.nome;
            EXPECT_EQ(Entrada(), "casa");
        }
    }
}

TEST_F(JanelaViva, GrowingKeepsTheWindowOnTheScreen) {
    const int H = AlturaDaTela();
    struct Caso {
        int topo;
        int esperado;
    };
    const Caso casos[] = {
        {H - 40 - 450, H - 40 - 450},  // bottom edge exactly on the line: stays
        {H - 40 - 449, H - 450 - 50},  // one pixel below it: 50 above the bottom
        {H - 172, H - 450 - 50},
        {0, H - 40 - 450 >= 0 ? 0 : H - 450 - 50},
    };
    for (const Caso& c : casos) {
        j->FormShow(j.get());
        j->move(37, c.topo);
        Digita("casa");
        j->bTraduzir->click();
        EXPECT_EQ(j->height(), 450);
        EXPECT_EQ(j->pos(), QPoint(37, c.esperado)) << c.topo;
    }
}

TEST_F(JanelaViva, ChangingTheModeResetsFromAnyOfItsPlaces) {
    struct Caso {
        const char* nome;
        std::function<void()> escolhe;
        QRadioButton* (*esperado)(TformTraducao&);
    };
    const auto frase = [](TformTraducao& w) { return w.rbFrase; };
    const auto palavra = [](TformTraducao& w) { return w.rbPalavra; };
    const std::vector<Caso> casos = {
        {"label lFrase", [this] { Clica(j->lFrase->geometry().center()); }, frase},
        {"label lPalavra", [this] { Clica(j->lPalavra->geometry().center()); }, palavra},
        {"button rbFrase", [this] { j->rbFrase->click(); }, frase},
        {"button rbPalavra", [this] { j->rbPalavra->click(); }, palavra},
        {"menu pmFrases", [this] { j->pmFrases->trigger(); }, frase},
        {"menu pmPalavra", [this] { j->pmPalavra->trigger(); }, palavra},
        {"tray double click", [this] { j->RxTrayIcon1->DoubleClick(); }, palavra},
    };
    for (const Caso& caso : casos) {
        // Start in the other mode, grown, with text and a page, the focus elsewhere.
        QRadioButton* outro = caso.esperado(*j) == j->rbFrase ? j->rbPalavra : j->rbFrase;
        outro->setChecked(true);
        Digita("casa");
        Enter();
        ASSERT_EQ(j->height(), 450);
        ASSERT_FALSE(Pagina().empty());
        j->bTraduzir->setFocus();

        caso.escolhe();
        EXPECT_TRUE(caso.esperado(*j)->isChecked()) << caso.nome;
        EXPECT_FALSE(outro->isChecked()) << caso.nome;
        EXPECT_EQ(Entrada(), "") << caso.nome;
        EXPECT_EQ(Pagina(), "") << caso.nome;
        EXPECT_EQ(j->height(), 172) << caso.nome;
        EXPECT_EQ(j->focusWidget(), j->ePalavra) << caso.nome;
    }
}

TEST_F(JanelaViva, ChoosingTheModeAlreadySelectedChangesNothing) {
    for (const bool modoFrase : {false, true}) {
        (modoFrase ? j->rbFrase : j->rbPalavra)->setChecked(true);
        Digita("casa");
        Enter();
        ASSERT_EQ(j->height(), 450);
        const std::string pagina = Pagina();
        ASSERT_FALSE(pagina.empty());
        const QPoint lugar = j->pos();

        std::vector<std::function<void()>> escolhas;
        if (modoFrase)
            escolhas = {[this] { Clica(j->lFrase->geometry().center()); }, [this] { j->rbFrase->click(); },
                        [this] { j->pmFrases->trigger(); }};
        else
            escolhas = {[this] { Clica(j->lPalavra->geometry().center()); }, [this] { j->rbPalavra->click(); },
                        [this] { j->pmPalavra->trigger(); }, [this] { j->RxTrayIcon1->DoubleClick(); }};
        for (const auto& escolhe : escolhas) {
            escolhe();
            EXPECT_EQ(j->rbFrase->isChecked(), modoFrase);
            EXPECT_EQ(Entrada(), "casa");
            EXPECT_EQ(Pagina(), pagina);
            EXPECT_EQ(j->height(), 450);
            EXPECT_EQ(j->pos(), lugar);
        }
    }
}

TEST_F(JanelaViva, HiddenIntoTheTrayAndBackKeepsEverythingUnlessTheModeChanges) {
    Digita("casa");
    Enter();
    j->move(50, 60);
    const std::string pagina = Pagina();
    ASSERT_FALSE(pagina.empty());

    Clica(j->iMinimize->geometry().center());
    EXPECT_FALSE(j->isVisible());
    OutraJanelaAtiva();
    EXPECT_TRUE(j->RxTrayIcon1->Native().isVisible());

    // The mode already selected: back as it was.
    j->pmPalavra->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->rbPalavra->isChecked());
    EXPECT_EQ(Entrada(), "casa");
    EXPECT_EQ(Pagina(), pagina);
    EXPECT_EQ(j->height(), 450);
    EXPECT_EQ(j->pos(), QPoint(50, 60));
    EXPECT_EQ(QApplication::activeWindow(), j.get());

    // The other mode: reset while hidden, then shown.
    j->iMinimizeClick(j->iMinimize);
    EXPECT_FALSE(j->isVisible());
    OutraJanelaAtiva();
    j->pmFrases->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->rbFrase->isChecked());
    EXPECT_EQ(Entrada(), "");
    EXPECT_EQ(Pagina(), "");
    EXPECT_EQ(j->height(), 172);
    EXPECT_EQ(j->pos(), QPoint(50, 60));
    EXPECT_EQ(QApplication::focusWidget(), j->ePalavra);

    // A double click on the icon in phrase mode: word mode, reset.
    Digita("casa");
    j->iMinimizeClick(j->iMinimize);
    OutraJanelaAtiva();
    j->RxTrayIcon1->DoubleClick();
    QApplication::processEvents();
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->rbPalavra->isChecked());
    EXPECT_EQ(Entrada(), "");
}

// Without a notification area there would be no icon to bring a hidden window back: the
// dash minimises it instead, whatever it holds stays, and it comes back as usual. Whether
// there is one is asked at each hiding.
TEST_F(JanelaViva, WithoutANotificationAreaTheDashMinimisesToTheTaskBar) {
    Digita("casa");
    Enter();
    const std::string pagina = Pagina();
    ASSERT_FALSE(pagina.empty());

    bandeja = false;
    Clica(j->iMinimize->geometry().center());
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->isMinimized());
    EXPECT_EQ(Entrada(), "casa");
    EXPECT_EQ(Pagina(), pagina);
    EXPECT_EQ(j->height(), 450);

    // Back from the task bar, the window system restores it; a tray that came meanwhile
    // brings it back through its menu too.
    bandeja = true;
    j->pmPalavra->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(j->isMinimized());
    EXPECT_EQ(Pagina(), pagina);
    EXPECT_EQ(QApplication::activeWindow(), j.get());

    // With the tray there again, the dash hides into it.
    Clica(j->iMinimize->geometry().center());
    EXPECT_FALSE(j->isVisible());
    EXPECT_FALSE(j->isMinimized());
}

TEST_F(JanelaViva, TheCloseQuestionNoLeavesEverythingYesClosesAndSaves) {
    int fechadas = 0;
    QObject::connect(j.get(), &TformTraducao::Fechada, [&] { ++fechadas; });

    // No, or no box at all, from the image and from the menu, shown or hidden.
    for (const int resposta : {IDNO, 0}) {
        for (const bool oculta : {false, true}) {
            if (oculta)
                j->iMinimizeClick(j->iMinimize);
            Caixas caixas(resposta);
            if (oculta)
                j->menuClose->trigger();
            else
                Clica(j->iClose->geometry().center());
            ASSERT_EQ(caixas.vistas.size(), 1u);
            EXPECT_EQ(caixas.vistas[0].texto, "Deseja fechar o Lumbrisa?");
            EXPECT_EQ(caixas.vistas[0].titulo, "Lumbrisa");
            EXPECT_EQ(caixas.vistas[0].flags, 0x2124u);
            EXPECT_EQ(j->isVisible(), !oculta);
            EXPECT_EQ(fechadas, 0);
            j->pmPalavraClick(j->pmPalavra);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(ini));

    // Yes: the window closes, which ends the program; destroying it writes the settings.
    j->ciOrigem->setCurrentIndex(1);
    j->ciDestino->setCurrentIndex(0);
    j->iMinimizeClick(j->iMinimize);
    {
        Caixas caixas(IDYES);
        j->menuClose->trigger();
        EXPECT_EQ(caixas.vistas.size(), 1u);
    }
    EXPECT_EQ(fechadas, 1);
    EXPECT_FALSE(j->isVisible());
    j.reset();
    const std::string escrito = Le(ini);
    EXPECT_NE(escrito.find("origem=1"), std::string::npos) << escrito;
    EXPECT_NE(escrito.find("destino=0"), std::string::npos) << escrito;
}

TEST_F(JanelaViva, AMissingCloseQuestionIsAnEmptyOne) {
    Arquivo("dados/msg.txt", "tradpalavra=Palavra\r\n");
    j.reset();
    Abre();
    Caixas caixas(IDNO);
    j->iCloseClick(j->iClose);
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "");
    EXPECT_EQ(caixas.vistas[0].flags, 0x2124u);
    EXPECT_TRUE(j->isVisible());
}

// The window as the program block starts it, with its own arguments.
class InicioOculto : public JanelaViva {
protected:
    bool AbreJanela() override { return false; }
    void Inicia(std::vector<std::string> argumentos) {
        j = std::make_unique<TformTraducao>(pasta, ini);
        j->Argumentos = std::move(argumentos);
        j->show();
        j->activateWindow();
        QApplication::processEvents();
    }
};

TEST_F(InicioOculto, WithoutANotificationAreaTheSwitchStartsMinimised) {
    bandeja = false;
    Inicia({"MINIMIZE"});
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->isMinimized());
    EXPECT_FALSE(j->OnActivate);
    j->pmFrasesClick(j->pmFrases);
    QApplication::processEvents();
    EXPECT_FALSE(j->isMinimized());
    EXPECT_TRUE(j->rbFrase->isChecked());
}

TEST_F(InicioOculto, TheSwitchHidesAtTheFirstActivationOnly) {
    struct Caso {
        std::vector<std::string> argumentos;
        bool oculta;
    };
    const Caso casos[] = {
        {{"MINIMIZE"}, true},   {{"minimize"}, true},          {{"MiniMize"}, true},
        {{"/MINIMIZE"}, false}, {{"-MINIMIZE"}, false},        {{"MINIMIZE", "x"}, false},
        {{}, false},            {{"MINIMIZE "}, false},        {{"MINIMIZED"}, false},
    };
    for (const Caso& c : casos) {
        Inicia(c.argumentos);
        const std::string nome = c.argumentos.empty() ? "(none)" : c.argumentos[0];
        EXPECT_EQ(j->isVisible(), !c.oculta) << nome;
        EXPECT_FALSE(j->OnActivate) << nome;  // detached either way
        EXPECT_TRUE(j->RxTrayIcon1->Native().isVisible());
        EXPECT_EQ(j->size(), QSize(450, 172));

        // Shown from the menu and activated again: the switch has had its turn.
        OutraJanelaAtiva();
        j->pmPalavraClick(j->pmPalavra);
        QApplication::processEvents();
        EXPECT_TRUE(j->isVisible()) << nome;
        EXPECT_EQ(QApplication::activeWindow(), j.get()) << nome;
        j.reset();
    }
}

TEST_F(JanelaViva, TheDragAreaMovesTheWindow) {
    struct Caso {
        QPoint ponto;
        bool move;
    };
    const Caso casos[] = {
        {{398, 90}, true},  {{399, 90}, false}, {{398, 91}, false}, {{0, 0}, true},
        {{205, 15}, true},  // on "Traduzir de"
        {{205, 50}, true},  // on "para"
        {{100, 150}, false},
        {{420, 160}, false},
    };
    for (const Caso& c : casos) {
        j->move(100, 100);
        Arrasta(c.ponto, {30, -20});
        EXPECT_EQ(j->pos(), c.move ? QPoint(130, 80) : QPoint(100, 100)) << c.ponto.x() << "," << c.ponto.y();
        EXPECT_TRUE(j->rbPalavra->isChecked());
        EXPECT_EQ(j->size(), QSize(450, 172));
    }

    // Left of and above the primary display, the same.
    j->move(-300, -60);
    Arrasta({10, 70}, {-5, 7});
    EXPECT_EQ(j->pos(), QPoint(-305, -53));

    // A double click there does nothing to the size.
    j->move(100, 100);
    Mouse(QEvent::MouseButtonDblClick, {50, 50}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(j->size(), QSize(450, 172));
    EXPECT_TRUE(j->isVisible());
}

TEST_F(JanelaViva, ControlsInsideAndAtTheEdgeOfTheDragAreaKeepTheirOwnClicks) {
    j->move(100, 100);
    // A language list inside the area opens instead of dragging.
    Mouse(QEvent::MouseButtonPress, {260, 35}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(j->ciOrigem->view()->isVisible());
    j->ciOrigem->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(j->pos(), QPoint(100, 100));

    // The mode label at the area's lower edge is a click, not a drag.
    Arrasta(j->lFrase->pos(), {30, -20});
    EXPECT_EQ(j->pos(), QPoint(100, 100));
    Clica(j->lFrase->pos());
    EXPECT_TRUE(j->rbFrase->isChecked());

    // The minimise image at its right edge hides the window.
    Clica(j->iMinimize->pos());
    EXPECT_FALSE(j->isVisible());
}

TEST_F(JanelaViva, HitTestReadsTheComponentsWhereTheyAreNow) {
    const QPoint origem = j->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(j->WMNCHitTest(origem + QPoint(398, 90)), 2);
    EXPECT_EQ(j->WMNCHitTest(origem + QPoint(399, 90)), 1);
    EXPECT_EQ(j->WMNCHitTest(origem + QPoint(398, 91)), 1);
    j->iMinimize->move(300, 10);
    j->lPalavra->move(23, 50);
    EXPECT_EQ(j->WMNCHitTest(origem + QPoint(299, 49)), 2);
    EXPECT_EQ(j->WMNCHitTest(origem + QPoint(300, 49)), 1);
    EXPECT_EQ(j->WMNCHitTest(origem + QPoint(299, 50)), 1);
}

// A disabled window takes no input of any kind, through the window system or straight to a
// control, from itself, its popups or what it owns, while it looks and focuses as before;
// input queued while it was disabled is dropped when it is enabled again, and other windows
// go on as usual.
#include "enablewindow.h"

#include "displaysync.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace lumbrisa;

namespace {

// A window with a picture, an input box with the focus, a button, a control with its own
// context menu and an action, and what each of them did.
class Janela : public ::testing::Test {
protected:
    void SetUp() override {
        janela.resize(300, 120);
        QPixmap madeira(300, 40);
        madeira.fill(QColor(204, 153, 102));
        figura = new QLabel(&janela);
        figura->setPixmap(madeira);
        figura->setGeometry(0, 0, 300, 40);
        caixa = new QLineEdit(&janela);
        caixa->setGeometry(10, 50, 200, 24);
        caixa->setText(QStringLiteral("casa"));
        botao = new QPushButton(QStringLiteral("Traduzir"), &janela);
        botao->setGeometry(220, 50, 70, 24);
        QObject::connect(botao, &QPushButton::clicked, [this] { feito.push_back("click"); });
        menu = new QLabel(QStringLiteral("menu"), &janela);
        menu->setGeometry(10, 85, 100, 24);
        menu->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(menu, &QWidget::customContextMenuRequested, [this] { feito.push_back("menu"); });
        acao = new QAction(&janela);
        QObject::connect(acao, &QAction::triggered, [this] { feito.push_back("action"); });
        janela.show();
        janela.activateWindow();
        caixa->setFocus();
        QApplication::processEvents();
    }

    // A left click at a point of the window, handed over as the window system hands it.
    void Clica(const QPoint& ponto, bool postado = false) {
        for (const auto tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            auto* e = new QMouseEvent(tipo, QPointF(ponto), QPointF(janela.mapToGlobal(ponto)), Qt::LeftButton,
                                      botoes, Qt::NoModifier);
            Entrega(janela.windowHandle(), e, postado);
        }
    }
    void Tecla(const QString& texto, bool postado = false) {
        Entrega(janela.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, texto), postado);
        Entrega(janela.windowHandle(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, texto), postado);
    }
    static void Entrega(QObject* alvo, QEvent* e, bool postado) {
        if (postado) {
            QCoreApplication::postEvent(alvo, e);
        } else {
            QCoreApplication::sendEvent(alvo, e);
            delete e;
        }
    }

    QImage Aparencia() { return janela.grab().toImage(); }

    QWidget janela;
    QLabel* figura = nullptr;
    QLineEdit* caixa = nullptr;
    QPushButton* botao = nullptr;
    QLabel* menu = nullptr;
    QAction* acao = nullptr;
    std::vector<std::string> feito;
};

}  // namespace

TEST_F(Janela, DisabledItKeepsItsLookAndFocusAndTakesNoInputOfAnyKind) {
    const QImage antes = Aparencia();
    EnableWindow(janela, false);
    EXPECT_FALSE(IsWindowEnabled(janela));
    EXPECT_FALSE(IsWindowEnabled(*caixa));  // asked of a child, the answer is its window's
    EXPECT_TRUE(janela.isEnabled());
    EXPECT_TRUE(caixa->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), caixa);
    QApplication::processEvents();
    EXPECT_EQ(Aparencia(), antes);

    struct Caso {
        const char* nome;
        std::function<void()> faz;
    };
    const std::vector<Caso> casos = {
        {"click through the window", [&] { Clica(botao->geometry().center()); }},
        {"click straight to the button",
         [&] {
             QMouseEvent aperta(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(botao->mapToGlobal(QPoint(5, 5))),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(botao, &aperta);
             QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(botao->mapToGlobal(QPoint(5, 5))),
                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(botao, &solta);
         }},
        {"key through the window", [&] { Tecla(QStringLiteral("x")); }},
        {"key straight to the box",
         [&] {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
             QApplication::sendEvent(caixa, &e);
         }},
        {"typed through an input method",
         [&] {
             QInputMethodEvent e;
             e.setCommitString(QStringLiteral("z"));
             QApplication::sendEvent(caixa, &e);
         }},
        {"context menu",
         [&] {
             QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), menu->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(menu, &e);
         }},
        {"shortcut of an action it owns",
         [&] {
             QShortcutEvent e(QKeySequence(QStringLiteral("Ctrl+K")), 1);
             QApplication::sendEvent(acao, &e);
         }},
        {"text dropped on the box",
         [&] {
             QMimeData dados;
             dados.setText(QStringLiteral("solta"));
             const QPoint lugar = caixa->rect().center();
             QDragEnterEvent entra(lugar, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(caixa, &entra);
             QDropEvent solta(QPointF(lugar), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(caixa, &solta);
         }},
    };
    for (const Caso& caso : casos) {
        caso.faz();
        QApplication::processEvents();
        EXPECT_TRUE(feito.empty()) << caso.nome;
        EXPECT_EQ(caixa->text(), QStringLiteral("casa")) << caso.nome;
        EXPECT_EQ(QApplication::focusWidget(), caixa) << caso.nome;
    }

    // Enabled again, the same input acts.
    EnableWindow(janela, true);
    EXPECT_TRUE(IsWindowEnabled(janela));
    Clica(botao->geometry().center());
    caixa->setFocus();
    caixa->end(false);
    Tecla(QStringLiteral("x"));
    EXPECT_EQ(feito, std::vector<std::string>{"click"});
    EXPECT_EQ(caixa->text(), QStringLiteral("casax"));
}

TEST_F(Janela, InputQueuedWhileDisabledIsDroppedWhenItIsEnabled) {
    EnableWindow(janela, false);
    Clica(botao->geometry().center(), true);
    caixa->end(false);
    Tecla(QStringLiteral("x"), true);
    EnableWindow(janela, true);
    QApplication::processEvents();
    EXPECT_TRUE(feito.empty());
    EXPECT_EQ(caixa->text(), QStringLiteral("casa"));

    // What is queued once it is enabled again is delivered as usual.
    Clica(botao->geometry().center(), true);
    QApplication::processEvents();
    EXPECT_EQ(feito, std::vector<std::string>{"click"});
}

TEST_F(Janela, OtherWindowsGoOnAndPopupsOfTheDisabledOneDoNot) {
    const auto clica = [](QWidget& w) {
        const QPoint ponto(10, 10);
        QMouseEvent aperta(QEvent::MouseButtonPress, QPointF(ponto), QPointF(w.mapToGlobal(ponto)), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.windowHandle(), &aperta);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(ponto), QPointF(w.mapToGlobal(ponto)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.windowHandle(), &solta);
    };
    const auto comBotao = [](QWidget& w, bool& clicado) {
        auto* b = new QPushButton(QStringLiteral("ok"), &w);
        b->resize(60, 24);
        QObject::connect(b, &QPushButton::clicked, [&clicado] { clicado = true; });
        w.show();
        QApplication::processEvents();
    };
    EnableWindow(janela, false);

    QWidget outra;
    bool daOutra = false;
    comBotao(outra, daOutra);
    EXPECT_TRUE(IsWindowEnabled(outra));
    clica(outra);
    EXPECT_TRUE(daOutra);

    // A popup parented to a control of the disabled window belongs to it.
    QWidget popup(caixa, Qt::Popup);
    bool doPopup = false;
    comBotao(popup, doPopup);
    clica(popup);
    EXPECT_FALSE(doPopup);
    popup.hide();
    EnableWindow(janela, true);
}

TEST_F(Janela, EnablingTwiceOrAWindowNeverDisabledChangesNothing) {
    EnableWindow(janela, true);
    EXPECT_TRUE(IsWindowEnabled(janela));
    EnableWindow(janela, false);
    EnableWindow(janela, false);
    EXPECT_FALSE(IsWindowEnabled(janela));
    EnableWindow(janela, true);
    EXPECT_TRUE(IsWindowEnabled(janela));
    Clica(botao->geometry().center());
    EXPECT_EQ(feito.size(), 1u);
    // A window Qt itself disabled counts as disabled.
    janela.setEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(janela));
    janela.setEnabled(true);
}

// A window the window system never puts up (here: one Qt keeps off the screen) holds the
// program up for a moment at most, then the work goes on.
TEST(Mostrada, AWindowThatNeverComesUpIsNotWaitedForLong) {
    QWidget fora;
    fora.setAttribute(Qt::WA_DontShowOnScreen);
    fora.resize(100, 40);
    ShowPainted(fora);
    EXPECT_TRUE(fora.isVisible());
    EXPECT_FALSE(fora.windowHandle() && fora.windowHandle()->isExposed());

    QWidget visivel;
    visivel.resize(100, 40);
    ShowPainted(visivel);
    EXPECT_TRUE(visivel.windowHandle()->isExposed());
}

// A main window over a small program folder the test writes: three languages with their
// dictionaries and flags of known colours and sizes, the status window beside it, and the
// window shown and active, as the program has it after its start.
#pragma once

#include "application.h"
#include "dicwriter.h"
#include "lumbrisa_status.h"
#include "lumbrisa_traducao.h"
#include "pasta_programa.h"
#include "qtext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace teste {

// Flags: pure colours no widget paints by itself.
inline const QRgb kVermelho = qRgb(255, 0, 0);   // prt, 16 x 11
inline const QRgb kVerde = qRgb(0, 255, 0);      // ing, 16 x 19
inline const QRgb kAmarelo = qRgb(255, 255, 0);  // epr, 12 x 8
inline const QRgb kMagenta = qRgb(255, 0, 255);  // wld, 20 x 13

inline const char* const kMensagens =
    "tradpalavra=Traduzir palavra\r\n"
    "tradfrase=Tradu\xE7\xE3o de frases\r\n"
    "todaslinguas=Todas as l\xEDnguas\r\n"
    "bcopiar=Copiar\r\n"
    "bimprimir=Imprimir\r\n"
    "btraduzir=Traduzir\r\n"
    "palavratraduzir=Palavra\r\n"
    "naoencontrada=N\xE3o encontrada\r\n"
    "sinonimos=Sin\xF4nimos\r\n"
    "palavrasnaotraduzidas=Em vermelho, as n\xE3o traduzidas\r\n"
    "fraseem=Frase em\r\n"
    "desejafechar=Deseja fechar o Lumbrisa?\r\n";

class JanelaViva : public PastaPrograma {
protected:
    void SetUp() override {
        PastaPrograma::SetUp();
        if (HasFatalFailure()) return;
        Arquivo("dados/dics.txt", DadosDosIdiomas());
        Arquivo("dados/msg.txt", kMensagens);
        Bandeira("prt", 16, 11, kVermelho);
        Bandeira("ing", 16, 19, kVerde);
        Bandeira("epr", 12, 8, kAmarelo);
        Bandeira("wld", 20, 13, kMagenta);
        lumbrisa::EscreveDicionario(pasta + "dados/prt", {{1, "casa", ""}, {2, "lar", ""}, {2, "casa", ""}});
        lumbrisa::EscreveDicionario(pasta + "dados/ing", {{1, "house", ""}, {2, "home", ""}});
        lumbrisa::EscreveDicionario(pasta + "dados/epr", {{1, "domo", ""}});

        // The offscreen platform has no notification area; the window's tests have one
        // unless they say otherwise.
        sondaAnterior = lumbrisa::SetTrayProbe([this] { return bandeja; });
        status = std::make_unique<lumbrisa::TformStatus>();
        lumbrisa::formStatus = status.get();
        if (AbreJanela())
            Abre();
    }

    void TearDown() override {
        outra.reset();
        j.reset();
        lumbrisa::formStatus = nullptr;
        status.reset();
        lumbrisa::SetTrayProbe(std::move(sondaAnterior));
    }

    // What the language list holds; a test that needs other names says so here.
    virtual std::string DadosDosIdiomas() { return "prt=Portugu\xEAs\r\ning=Ingl\xEAs\r\nepr=Esperanto\r\n"; }
    virtual bool AbreJanela() { return true; }

    void Abre() {
        j = std::make_unique<lumbrisa::TformTraducao>(pasta, ini);
        j->Argumentos.clear();
        j->show();
        j->activateWindow();
        QApplication::processEvents();
    }

    // Keys and mouse as the window system hands them over.
    static void Tecla(QWidget* w, int tecla, const QString& texto) {
        QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &solta);
    }
    void Digita(const std::string& texto) {
        j->ePalavra->setPlainText(lumbrisa::FromAnsi(texto));
    }
    void Enter() { Tecla(j->ePalavra, Qt::Key_Return, QStringLiteral("\r")); }

    // A mouse event on the window at a point of its client area; the window sends it on to
    // the control under the pointer, or keeps it for its own surface.
    void Mouse(QEvent::Type tipo, const QPoint& cliente, Qt::MouseButton botao, Qt::MouseButtons botoes) {
        QWindow* janela = j->windowHandle();
        ASSERT_TRUE(janela);
        const QPoint tela = j->mapToGlobal(cliente);
        QMouseEvent e(tipo, QPointF(cliente), QPointF(tela), botao, botoes, Qt::NoModifier);
        QApplication::sendEvent(janela, &e);
    }
    void Clica(const QPoint& cliente) {
        Mouse(QEvent::MouseButtonPress, cliente, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, cliente, Qt::LeftButton, Qt::NoButton);
    }
    // Press at `de`, move the pointer by `passo`, release there.
    void Arrasta(const QPoint& de, const QPoint& passo) {
        Mouse(QEvent::MouseButtonPress, de, Qt::LeftButton, Qt::LeftButton);
        const QPoint tela = j->mapToGlobal(de) + passo;
        QMouseEvent move(QEvent::MouseMove, QPointF(j->mapFromGlobal(tela)), QPointF(tela), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(j->windowHandle(), &move);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(j->mapFromGlobal(tela)), QPointF(tela),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(j->windowHandle(), &solta);
    }

    // A hidden window hands the activation to the desktop; the offscreen platform has nobody
    // to take it, so a window of the test does.
    void OutraJanelaAtiva() {
        outra = std::make_unique<QWidget>();
        outra->show();
        outra->activateWindow();
        QApplication::processEvents();
    }

    std::string Entrada() const { return lumbrisa::ToAnsi(j->ePalavra->toPlainText()); }
    std::string Pagina() const { return lumbrisa::ToAnsi(j->htmlViewer->toPlainText()); }

    bool bandeja = true;  // whether the icon shows in a notification area
    lumbrisa::TrayProbe sondaAnterior;
    std::unique_ptr<lumbrisa::TformStatus> status;
    std::unique_ptr<lumbrisa::TformTraducao> j;
    std::unique_ptr<QWidget> outra;
};

}  // namespace teste

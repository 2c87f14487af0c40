#include "wmhints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace lumbrisa {

namespace {

xcb_connection_t* ConexaoX11() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Asked of the server once per name and connection: the windows are shown at every
// translation, and each question is a round trip.
xcb_atom_t Atomo(xcb_connection_t* conexao, const char* nome) {
    static xcb_connection_t* deQual = nullptr;
    static std::map<std::string, xcb_atom_t> vistos;
    if (deQual != conexao) {
        vistos.clear();
        deQual = conexao;
    }
    if (const auto visto = vistos.find(nome); visto != vistos.end())
        return visto->second;
    xcb_intern_atom_reply_t* resposta = xcb_intern_atom_reply(
        conexao, xcb_intern_atom(conexao, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
    const xcb_atom_t atomo = resposta ? resposta->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(resposta);
    if (atomo != XCB_ATOM_NONE)
        vistos.emplace(nome, atomo);
    return atomo;
}

// The X11 window of a widget about to be mapped, or 0 where there is none.
xcb_window_t JanelaX11(const QWidget& janela) { return static_cast<xcb_window_t>(janela.internalWinId()); }

// Adds a state to a window not yet mapped; Qt keeps the states it did not set itself when
// it writes its own just before mapping.
void AcrescentaEstado(xcb_connection_t* conexao, xcb_window_t janela, const char* nome) {
    const xcb_atom_t propriedade = Atomo(conexao, "_NET_WM_STATE");
    const xcb_atom_t estado = Atomo(conexao, nome);
    xcb_get_property_reply_t* atual = xcb_get_property_reply(
        conexao, xcb_get_property(conexao, 0, janela, propriedade, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool tem = false;
    if (atual && atual->format == 32 && atual->type == XCB_ATOM_ATOM) {
        const auto* estados = static_cast<const xcb_atom_t*>(xcb_get_property_value(atual));
        const int n = xcb_get_property_value_length(atual) / 4;
        for (int i = 0; i < n; ++i)
            tem = tem || estados[i] == estado;
    }
    std::free(atual);
    if (!tem)
        xcb_change_property(conexao, XCB_PROP_MODE_APPEND, janela, propriedade, XCB_ATOM_ATOM, 32, 1, &estado);
}

bool TemDono(const QWidget& janela) {
    if (janela.parentWidget())
        return true;
    const QWindow* sistema = janela.windowHandle();
    return sistema && sistema->transientParent();
}

// Windows that go through the window manager; popups, tool tips and the like do not.
bool Gerida(const QWidget& janela) {
    switch (janela.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

class Possuidas : public QObject {
protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // Before the window system maps the window; a showing the window system itself
        // reports (back from minimised) finds the window mapped already.
        if (evento->type() != QEvent::Show || evento->spontaneous() || !alvo->isWidgetType())
            return false;
        const auto* janela = static_cast<const QWidget*>(alvo);
        if (!janela->isWindow() || !Gerida(*janela) || !TemDono(*janela))
            return false;
        xcb_connection_t* conexao = ConexaoX11();
        const xcb_window_t x11 = JanelaX11(*janela);
        if (conexao && x11)
            AcrescentaEstado(conexao, x11, "_NET_WM_STATE_SKIP_TASKBAR");
        return false;
    }

public:
    using QObject::QObject;
};

class SoTitulo : public QObject {
protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::Show || evento->spontaneous())
            return false;
        xcb_connection_t* conexao = ConexaoX11();
        const xcb_window_t x11 = JanelaX11(*static_cast<QWidget*>(alvo));
        if (!conexao || !x11)
            return false;
        // flags, functions, decorations, input mode, status: the functions and the
        // decorations are given; moving is the one function, border and title the only
        // decorations. Qt writes its own hints when the window is made, not at each showing.
        enum : uint32_t { Funcoes = 1, Decoracoes = 2, Mover = 4, Borda = 2, Titulo = 8 };
        const uint32_t dicas[5] = {Funcoes | Decoracoes, Mover, Borda | Titulo, 0, 0};
        const xcb_atom_t motif = Atomo(conexao, "_MOTIF_WM_HINTS");
        xcb_change_property(conexao, XCB_PROP_MODE_REPLACE, x11, motif, motif, 32, 5, dicas);
        return false;
    }

public:
    using QObject::QObject;
};

}  // namespace

void OwnedWindowsTakeNoTaskBarButton() {
    // One for the application, gone with it.
    static QPointer<Possuidas> filtro;
    if (filtro || !QCoreApplication::instance())
        return;
    filtro = new Possuidas(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}

void CaptionOnly(QWidget& janela) { janela.installEventFilter(new SoTitulo(&janela)); }

bool MinimizedWindowsComeBack() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace lumbrisa

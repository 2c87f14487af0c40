#include "displaysync.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace lumbrisa {

namespace {

// Long enough for any server that still answers; a server that does not cannot leave the
// program hanging.
constexpr int kPrazoMs = 2000;
// A window manager maps a window in a few milliseconds; one that does not at all delays
// the work by no more than this.
constexpr int kPrazoExposicaoMs = 500;

// The X server sends every client its events in the order it generates them, and a message
// the program sends itself is generated after everything the server held for it before. So
// once that message is back, every earlier event is in. A plain round trip would not do:
// Qt reads the connection on a thread of its own, and the events that came in with a reply
// may still be on their way from that thread to the main one.
class MarcaX11 : public QAbstractNativeEventFilter {
public:
    explicit MarcaX11(xcb_connection_t* conexao) : conexao_(conexao) {
        // A window of the program's own that nobody sees, and a name for the message.
        static xcb_connection_t* conexaoFeita = nullptr;
        static xcb_window_t janela = 0;
        static xcb_atom_t tipo = XCB_ATOM_NONE;
        if (conexaoFeita != conexao) {
            const xcb_setup_t* setup = xcb_get_setup(conexao);
            const xcb_screen_t* tela = xcb_setup_roots_iterator(setup).data;
            janela = xcb_generate_id(conexao);
            xcb_create_window(conexao, 0, janela, tela->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                              XCB_COPY_FROM_PARENT, 0, nullptr);
            static const char nome[] = "_LUMBRISA_EM_DIA";
            xcb_intern_atom_reply_t* resposta =
                xcb_intern_atom_reply(conexao, xcb_intern_atom(conexao, 0, sizeof nome - 1, nome), nullptr);
            tipo = resposta ? resposta->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(resposta);
            conexaoFeita = conexao;
        }
        janela_ = janela;
        tipo_ = tipo;
        static uint32_t serie = 0;
        serie_ = ++serie;
    }

    void Envia() {
        xcb_client_message_event_t mensagem;
        std::memset(&mensagem, 0, sizeof mensagem);
        mensagem.response_type = XCB_CLIENT_MESSAGE;
        mensagem.format = 32;
        mensagem.window = janela_;
        mensagem.type = tipo_;
        mensagem.data.data32[0] = serie_;
        // No event mask: the message goes to the window's maker, this program.
        xcb_send_event(conexao_, 0, janela_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&mensagem));
        xcb_flush(conexao_);
    }

    bool Chegou() const { return chegou_; }

    bool nativeEventFilter(const QByteArray& tipoEvento, void* mensagem, qintptr*) override {
        if (tipoEvento != "xcb_generic_event_t")
            return false;
        const auto* evento = static_cast<const xcb_generic_event_t*>(mensagem);
        if ((evento->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* cliente = reinterpret_cast<const xcb_client_message_event_t*>(evento);
        if (cliente->window != janela_ || cliente->type != tipo_)
            return false;
        if (cliente->data.data32[0] == serie_)
            chegou_ = true;
        return true;  // the program's own message: Qt has nothing to do with it
    }

private:
    xcb_connection_t* conexao_;
    xcb_window_t janela_ = 0;
    xcb_atom_t tipo_ = XCB_ATOM_NONE;
    uint32_t serie_ = 0;
    bool chegou_ = false;
};

}  // namespace

namespace {

// Runs events until pronto says so, or for ms milliseconds at most. The timer is the bound:
// it wakes the wait when nothing else comes, and once it has fired the loop ends.
template <class Pronto>
void EsperaAte(int ms, Pronto pronto) {
    QTimer prazo;
    prazo.setSingleShot(true);
    prazo.start(ms);
    while (!pronto() && prazo.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace

void ShowPainted(QWidget& janela) {
    janela.show();
    QWindow* janelaDoSistema = janela.windowHandle();
    if (!janelaDoSistema)
        return;
    EsperaAte(kPrazoExposicaoMs, [janelaDoSistema] { return janelaDoSistema->isExposed(); });
    if (janelaDoSistema->isExposed())
        janela.repaint();
}

void ProcessEventsSentSoFar() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection()) {
        MarcaX11 marca(x11->connection());
        qGuiApp->installNativeEventFilter(&marca);
        marca.Envia();
        EsperaAte(kPrazoMs, [&marca] { return marca.Chegou(); });
        qGuiApp->removeNativeEventFilter(&marca);
    }
    // Events read in with the message, and those they posted, are run now.
    QCoreApplication::processEvents();
}

}  // namespace lumbrisa

#include "enablewindow.h"

#include "displaysync.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace lumbrisa {

namespace {

bool EhEntrada(QEvent::Type tipo) {
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Watches every event of the application while some window is disabled. Input reaches a
// window system window first (QWindow) and is then handed to the widget under it or with
// the focus; both steps are looked at, so nothing slips through either way.
class Bloqueio : public QObject {
public:
    // One for the application, gone with it.
    static Bloqueio& Instancia() {
        static QPointer<Bloqueio> bloqueio;
        if (!bloqueio)
            bloqueio = new Bloqueio(QCoreApplication::instance());
        return *bloqueio;
    }

    void Desabilita(QWidget* janela) {
        Limpa();
        for (const auto& w : desabilitadas_)
            if (w == janela)
                return;
        desabilitadas_.push_back(janela);
        if (desabilitadas_.size() == 1)
            QCoreApplication::instance()->installEventFilter(this);
    }

    void Habilita(QWidget* janela) {
        desabilitadas_.removeIf([janela](const QPointer<QWidget>& w) { return !w || w == janela; });
        if (desabilitadas_.isEmpty())
            QCoreApplication::instance()->removeEventFilter(this);
    }

    bool Desabilitada(const QWidget* janela) const {
        for (const auto& w : desabilitadas_)
            if (w == janela)
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        return EhEntrada(evento->type()) && PertenceADesabilitada(alvo);
    }

private:
    using QObject::QObject;

    void Limpa() {
        desabilitadas_.removeIf([](const QPointer<QWidget>& w) { return !w; });
    }

    // The widget a window system window stands for: its own top-level, or a popup of one
    // of its children (the open list of a combo box, a menu).
    static QObject* DonoDaJanela(QWindow* janela) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == janela)
                return w;
        return nullptr;
    }

    bool PertenceADesabilitada(QObject* alvo) const {
        if (auto* janela = qobject_cast<QWindow*>(alvo))
            alvo = DonoDaJanela(janela);
        // Up the ownership: children, popups parented to a child, actions and shortcuts.
        for (QObject* o = alvo; o; o = o->parent())
            if (o->isWidgetType() && Desabilitada(static_cast<QWidget*>(o)))
                return true;
        return false;
    }

    QList<QPointer<QWidget>> desabilitadas_;
};

}  // namespace

void EnableWindow(QWidget& janela, bool habilitar) {
    QWidget* topo = janela.window();
    Bloqueio& bloqueio = Bloqueio::Instancia();
    if (!habilitar) {
        bloqueio.Desabilita(topo);
        return;
    }
    if (!bloqueio.Desabilitada(topo))
        return;
    // What the user did while the window was disabled is still on its way or in the queue:
    // it arrives now, and is dropped, before the window takes input again.
    ProcessEventsSentSoFar();
    bloqueio.Habilita(topo);
}

bool IsWindowEnabled(const QWidget& janela) {
    const QWidget* topo = janela.window();
    return topo->isEnabled() && !Bloqueio::Instancia().Desabilitada(topo);
}

}  // namespace lumbrisa

#include "trayicon.h"

#include <QApplication>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace lumbrisa {

namespace {

// Makes every item of a TRxPopupMenu LeftMargin + 1 pixels wider and draws it that much
// further right, so a free strip runs down the left of the menu. The item keeps its full
// width for the pointer, as an owner-drawn item would, but its highlight starts after the
// strip.
class EstiloMenu : public QProxyStyle {
public:
    explicit EstiloMenu(const QString& base) : QProxyStyle(base) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize tamanho = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem) {
            if (const auto* menu = qobject_cast<const TRxPopupMenu*>(widget))
                tamanho.rwidth() += menu->LeftMargin + 1;
        }
        return tamanho;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem) {
            const auto* menu = qobject_cast<const TRxPopupMenu*>(widget);
            const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            if (menu && item) {
                QStyleOptionMenuItem deslocado(*item);
                deslocado.rect.setLeft(deslocado.rect.left() + menu->LeftMargin + 1);
                QProxyStyle::drawControl(element, &deslocado, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

TRxPopupMenu::TRxPopupMenu(QWidget* parent) : QMenu(parent) {
    // A style of the same kind as the application's, owned by the menu.
    auto* estilo = new EstiloMenu(QApplication::style()->name());
    estilo->setParent(this);
    setStyle(estilo);
}

void TRxPopupMenu::SetDefaultItem(QAction* item) {
    // The style shows the default item in bold; the font says so too, for styles that
    // ignore the default mark.
    if (defaultItem_) {
        QFont fonte = defaultItem_->font();
        fonte.setBold(false);
        defaultItem_->setFont(fonte);
    }
    defaultItem_ = item;
    setDefaultAction(item);
    if (item) {
        QFont fonte = item->font();
        fonte.setBold(true);
        item->setFont(fonte);
    }
}

void TRxPopupMenu::paintEvent(QPaintEvent* event) {
    QMenu::paintEvent(event);
    if (!OnDrawMargin)
        return;

    // The strip is laid out in the menu's client area, inside its frame, and always spans
    // the whole of it: a repaint of one item (the pointer moving over it) redraws the same
    // pixels of the one gradient instead of a gradient squeezed into that item.
    const int quadro = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const QRect cliente = rect().adjusted(quadro, quadro, -quadro, -quadro);
    const QRect pintado = event->rect() & cliente;
    if (pintado.isEmpty())
        return;

    QPainter canvas(this);
    canvas.setClipRect(pintado);
    canvas.translate(cliente.topLeft());
    OnDrawMargin(canvas, QRect(0, 0, LeftMargin, cliente.height()));
}

TRxTrayIcon::TRxTrayIcon(QObject* parent) : QObject(parent) {
    connect(&icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason motivo) {
                switch (motivo) {
                case QSystemTrayIcon::Context:
                    // Opened by hand rather than handed to the tray: a tray that shows menus
                    // itself (the D-Bus notifier hosts) would draw its own plain copy, without
                    // the strip and the bold default item.
                    if (menu_)
                        menu_->popup(QCursor::pos());
                    break;
                case QSystemTrayIcon::DoubleClick:
                    DoubleClick();
                    break;
                default:
                    break;  // a single click does nothing
                }
            });
}

TRxTrayIcon::~TRxTrayIcon() = default;

void TRxTrayIcon::SetIcon(const QIcon& icon) { icon_.setIcon(icon); }

void TRxTrayIcon::SetPopupMenu(TRxPopupMenu* menu) { menu_ = menu; }

// Where the desktop has no tray yet, the icon appears as soon as one starts.
void TRxTrayIcon::Show() { icon_.show(); }

void TRxTrayIcon::Hide() { icon_.hide(); }

void TRxTrayIcon::DoubleClick() {
    if (!menu_)
        return;
    QAction* item = menu_->DefaultItem();
    if (item && item->isEnabled())
        item->trigger();
}

}  // namespace lumbrisa

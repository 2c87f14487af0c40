#include "trayicon.h"

#include "enablewindow.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace lumbrisa {

namespace {

// Room between the strip and the caption, and after the caption.
constexpr int EspacoAntes = 4;
constexpr int EspacoDepois = 8;
constexpr int AlturaSeparador = 8;

// The caption as it is drawn: the part before a tab (a shortcut the menu never shows).
QString Legenda(const QStyleOptionMenuItem& item) { return item.text.section(QLatin1Char('\t'), 0, 0); }

QFont FonteDoItem(const QStyleOptionMenuItem& item) {
    QFont fonte = item.font;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        fonte.setBold(true);
    return fonte;
}

// Draws every item of a TRxPopupMenu itself, as an owner-drawn menu does: the item is
// LeftMargin + 1 pixels wider and its contents lie that much further right, so a free
// strip runs down the left of the menu. There is no column for check marks or icons: the
// caption starts just after the strip. The item keeps its full width for the pointer, but
// its highlight starts after the strip.
class EstiloMenu : public QProxyStyle {
public:
    explicit EstiloMenu(const QString& base) : QProxyStyle(base) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize tamanho = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type != CT_MenuItem)
            return tamanho;
        const auto* menu = qobject_cast<const TRxPopupMenu*>(widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!menu || !item)
            return tamanho;
        // An item keeps the base style's height, which suits its font; a separator gets just
        // enough room for its line not to touch the highlight of its neighbours.
        int largura = 0;
        if (item->menuItemType == QStyleOptionMenuItem::Separator) {
            tamanho.setHeight(qMax(tamanho.height(), AlturaSeparador));
        } else {
            const QFontMetrics medida(FonteDoItem(*item));
            largura = medida.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic,
                                          Legenda(*item)).width();
        }
        tamanho.setWidth(largura + EspacoAntes + EspacoDepois + menu->LeftMargin + 1);
        return tamanho;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem) {
            const auto* menu = qobject_cast<const TRxPopupMenu*>(widget);
            const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            if (menu && item) {
                DesenhaItem(*menu, *item, *painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    void DesenhaItem(const TRxPopupMenu& menu, const QStyleOptionMenuItem& item, QPainter& canvas,
                     const QWidget* widget) const {
        QRect area = item.rect;
        area.setLeft(area.left() + menu.LeftMargin + 1);
        if (area.isEmpty())
            return;
        canvas.save();
        if (item.menuItemType == QStyleOptionMenuItem::Separator) {
            // An etched line: shadow over light, across the middle of the item.
            const int y = area.top() + (area.height() - 2) / 2;
            const int esquerda = area.left() + 1, direita = area.right() - 1;
            canvas.setPen(item.palette.color(QPalette::Mid));
            canvas.drawLine(esquerda, y, direita, y);
            canvas.setPen(item.palette.color(QPalette::Light));
            canvas.drawLine(esquerda, y + 1, direita, y + 1);
        } else {
            const bool ativo = item.state & State_Enabled;
            const bool realce = ativo && (item.state & State_Selected);
            if (realce)
                canvas.fillRect(area, item.palette.highlight());
            QColor cor;
            if (!ativo)
                cor = item.palette.color(QPalette::Disabled, QPalette::Text);
            else
                cor = item.palette.color(realce ? QPalette::HighlightedText : QPalette::Text);
            int opcoes = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
            if (!proxy()->styleHint(SH_UnderlineShortcut, &item, widget))
                opcoes |= Qt::TextHideMnemonic;
            canvas.setFont(FonteDoItem(item));
            canvas.setPen(cor);
            canvas.drawText(area.adjusted(EspacoAntes, 0, -EspacoDepois, 0), opcoes, Legenda(item));
        }
        canvas.restore();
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
                // The icon belongs to its window: while the window is disabled, a click on
                // the icon is input made to it, and dropped.
                if (const auto* dono = qobject_cast<const QWidget*>(this->parent()); dono && !IsWindowEnabled(*dono))
                    return;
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

namespace {
TrayProbe& Sonda() {
    static TrayProbe sonda;
    return sonda;
}
}  // namespace

TrayProbe SetTrayProbe(TrayProbe probe) {
    TrayProbe anterior = std::move(Sonda());
    Sonda() = std::move(probe);
    return anterior;
}

bool TRxTrayIcon::IsShown() const {
    if (Sonda())
        return Sonda()();
    if (!icon_.isVisible() || !QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    // On X11 without a status-notifier host, Qt's icon is a small window of its own that the
    // notification area takes in: the icon shows only while that window does.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QSystemTrayIconSys"))
            return w->isVisible();
    return true;
}

void TRxTrayIcon::Hide() { icon_.hide(); }

void TRxTrayIcon::DoubleClick() {
    if (!menu_)
        return;
    QAction* item = menu_->DefaultItem();
    if (item && item->isEnabled())
        item->trigger();
}

}  // namespace lumbrisa

#include "label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace lumbrisa {

// Qt would take a caption that looks like markup for rich text, and shows an "&" as it is
// unless the label has a buddy (whose shortcut the desktop's labels do not have): the label
// draws its caption itself.
TLabel::TLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

int TLabel::Formato() const { return static_cast<int>(alignment()) | Qt::TextShowMnemonic | Qt::TextExpandTabs; }

namespace {
// The caption without its access-key marks, as it shows.
QString Mostrado(const QString& legenda) {
    QString texto;
    texto.reserve(legenda.size());
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        if (legenda.at(i) == u'&' && ++i == legenda.size())
            break;
        texto += legenda.at(i);
    }
    return texto;
}
}  // namespace

QSize TLabel::sizeHint() const {
    if (text().isEmpty())
        return QLabel::sizeHint();
    return {fontMetrics().horizontalAdvance(Mostrado(text())), fontMetrics().height()};
}

QSize TLabel::minimumSizeHint() const { return sizeHint(); }

void TLabel::paintEvent(QPaintEvent* event) {
    if (text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), Formato(), palette(), isEnabled(), text(), foregroundRole());
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            emit Click();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace lumbrisa

/*
 * Paints a flat button whose look lives in a few fields: each setter stores its value and
 * schedules a repaint, and paintEvent reads them together with the pressed state kept by
 * QAbstractButton.
 */
#include "gradbtn.h"

#include <QPainter>

namespace lumbrisa {

TGradBtn::TGradBtn(QWidget* parent) : QAbstractButton(parent) {}

void TGradBtn::SetFaceColor(const QColor& c) { face_ = c; update(); }
void TGradBtn::SetHighlightColor(const QColor& c) { highlight_ = c; update(); }
void TGradBtn::SetShadowColor(const QColor& c) { shadow_ = c; update(); }
void TGradBtn::SetCaptionColor(const QColor& c) { caption_ = c; update(); }
void TGradBtn::SetFrameWidth(int width) { frameWidth_ = width; update(); }

QSize TGradBtn::sizeHint() const {
    const QSize texto = fontMetrics().size(Qt::TextShowMnemonic, text());
    // With the default frame of 2 this adds 12 pixels to the caption's width and 10 to its height.
    return texto + QSize(2 * frameWidth_ + 8, 2 * frameWidth_ + 6);
}

void TGradBtn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, face_);

    const QColor& claro = isDown() ? shadow_ : highlight_;
    const QColor& escuro = isDown() ? highlight_ : shadow_;
    // Ring by ring from the outside in; the shadow goes on last, so the top-right and
    // bottom-left corner pixels are the shadow's.
    for (int i = 0; i < frameWidth_; ++i) {
        const int l = r.left() + i, t = r.top() + i, d = r.right() - i, b = r.bottom() - i;
        // A frame too thick for the button ends where its edges cross: at 5 pixels high, i = 3
        // gives t = 3 and b = 1.
        if (l > d || t > b)
            break;
        p.setPen(claro);
        p.drawLine(l, t, d, t);
        p.drawLine(l, t, l, b);
        p.setPen(escuro);
        p.drawLine(d, t, d, b);
        p.drawLine(l, b, d, b);
    }

    p.setPen(caption_);
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

}  // namespace lumbrisa

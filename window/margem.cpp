#include "margem.h"

#include "qtext.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QRect>

#include <string>

namespace lumbrisa {

namespace {

const QColor kInicio(213, 194, 132);

// The dark end is the light one at a quarter, remainder dropped.
QColor Fim(const QColor& inicio) {
    return QColor(inicio.red() / 4, inicio.green() / 4, inicio.blue() / 4);
}

}  // namespace

void PintaMargemMenu(QPainter& canvas, const QRect& margem) {
    const QRect r = margem;
    if (r.isEmpty())
        return;
    // The rectangle comes from the window system's habits: the row under it is its bottom.
    const int baixo = r.top() + r.height();

    canvas.save();
    canvas.setClipRect(r, Qt::IntersectClip);

    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPointSize(18);
    fonte.setBold(true);
    fonte.setItalic(true);
    canvas.setFont(fonte);
    canvas.setPen(Qt::white);

    // Pixel centres of the first and last rows, so both show the two end colours exactly.
    QLinearGradient gradiente(0.0, r.top() + 0.5, 0.0, baixo - 0.5);
    gradiente.setColorAt(0.0, kInicio);
    gradiente.setColorAt(1.0, Fim(kInicio));
    canvas.fillRect(r, gradiente);

    canvas.setBackgroundMode(Qt::TransparentMode);

    // The reference point is the top left of the text; turned a quarter to the left, the
    // word starts 5 pixels above the bottom, reads upward, and the tops of its letters run
    // along the strip's left edge.
    static const std::string texto = "Lumb";
    canvas.translate(r.left(), baixo - 5);
    canvas.rotate(-90.0);
    canvas.drawText(QPointF(0.0, QFontMetricsF(fonte, canvas.device()).ascent()), FromAnsi(texto));

    canvas.restore();
}

}  // namespace lumbrisa

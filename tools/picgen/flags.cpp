// The flags beside the language names, 16 x 11. Each is drawn in flag units on a canvas 16
// times larger and averaged down, so slanted edges blend while edges on whole units stay sharp.
#include "picgen.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <functional>

namespace picgen {

namespace {

constexpr int kWidth = 16, kHeight = 11, kScale = 16;

QImage Render(const std::function<void(QPainter&)>& draw)
{
    QImage big(kWidth * kScale, kHeight * kScale, QImage::Format_RGB32);
    big.fill(Qt::white);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.scale(kScale, kScale);
        draw(p);
    }
    QImage small(kWidth, kHeight, QImage::Format_RGB32);
    small.setDotsPerMeterX(3780);
    small.setDotsPerMeterY(3780);
    constexpr int area = kScale * kScale;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kScale; ++sy) {
                const auto* line = reinterpret_cast<const QRgb*>(big.constScanLine(y * kScale + sy));
                for (int sx = 0; sx < kScale; ++sx) {
                    QRgb c = line[x * kScale + sx];
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            small.setPixel(x, y, qRgb((r + area / 2) / area, (g + area / 2) / area, (b + area / 2) / area));
        }
    }
    return small;
}

// A slightly darker rim, so white stripes stay apart from a white list behind them.
QImage Framed(QImage flag)
{
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (x != 0 && y != 0 && x != kWidth - 1 && y != kHeight - 1)
                continue;
            QRgb c = flag.pixel(x, y);
            flag.setPixel(x, y, qRgb(qRed(c) * 3 / 4, qGreen(c) * 3 / 4, qBlue(c) * 3 / 4));
        }
    }
    return flag;
}

void Rect(QPainter& p, double x, double y, double w, double h, QColor c)
{
    p.fillRect(QRectF(x, y, w, h), c);
}

void Brazil(QPainter& p)
{
    Rect(p, 0, 0, 16, 11, QColor(0, 151, 57));
    p.setBrush(QColor(254, 221, 0));
    p.drawPolygon(QPolygonF({{1.3, 5.5}, {8, 1.0}, {14.7, 5.5}, {8, 10.0}}));
    p.setBrush(QColor(1, 33, 105));
    p.drawEllipse(QPointF(8, 5.5), 2.9, 2.9);
    // The white band, bowing upward across the blue globe.
    p.save();
    QPainterPath globe;
    globe.addEllipse(QPointF(8, 5.5), 2.9, 2.9);
    p.setClipPath(globe);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 0.85));
    p.drawEllipse(QPointF(8.6, 12.5), 7.0, 7.0);
    p.restore();
}

void UnitedKingdom(QPainter& p)
{
    const QColor blue(1, 33, 105), red(200, 16, 46);
    Rect(p, 0, 0, 16, 11, blue);
    p.setPen(QPen(Qt::white, 2.6));
    p.drawLine(QPointF(0, 0), QPointF(16, 11));
    p.drawLine(QPointF(16, 0), QPointF(0, 11));
    p.setPen(QPen(red, 1.0));
    p.drawLine(QPointF(0, 0), QPointF(16, 11));
    p.drawLine(QPointF(16, 0), QPointF(0, 11));
    p.setPen(Qt::NoPen);
    Rect(p, 0, 4, 16, 3, Qt::white);
    Rect(p, 6, 0, 4, 11, Qt::white);
    Rect(p, 0, 5, 16, 1, red);
    Rect(p, 7, 0, 2, 11, red);
}

void Spain(QPainter& p)
{
    const QColor red(198, 11, 30), yellow(255, 196, 0);
    Rect(p, 0, 0, 16, 3, red);
    Rect(p, 0, 3, 16, 5, yellow);
    Rect(p, 0, 8, 16, 3, red);
    // The arms, a third of the way in: a crown over a shield between two pale pillars.
    Rect(p, 4, 3, 2, 1, QColor(205, 130, 30));
    Rect(p, 4, 4, 2, 3, QColor(175, 40, 30));
    Rect(p, 3, 4, 1, 3, QColor(225, 190, 120));
    Rect(p, 6, 4, 1, 3, QColor(225, 190, 120));
}

void Vertical(QPainter& p, QColor hoist, QColor middle, QColor fly)
{
    // 5, 6 and 5 columns: the nearest equal thirds in 16 pixels.
    Rect(p, 0, 0, 5, 11, hoist);
    Rect(p, 5, 0, 6, 11, middle);
    Rect(p, 11, 0, 5, 11, fly);
}

void France(QPainter& p)
{
    Vertical(p, QColor(0, 35, 149), Qt::white, QColor(237, 41, 57));
}

void Italy(QPainter& p)
{
    Vertical(p, QColor(0, 146, 70), Qt::white, QColor(206, 43, 55));
}

void Germany(QPainter& p)
{
    Rect(p, 0, 0, 16, 4, Qt::black);
    Rect(p, 0, 4, 16, 3, QColor(221, 0, 0));
    Rect(p, 0, 7, 16, 4, QColor(255, 206, 0));
}

void Esperanto(QPainter& p)
{
    const QColor green(0, 153, 0);
    Rect(p, 0, 0, 16, 11, green);
    Rect(p, 0, 0, 7, 6, Qt::white);
    // The star on whole pixels: at this size a drawn one blurs into a blot.
    Rect(p, 3, 1, 1, 1, green);
    Rect(p, 1, 2, 5, 1, green);
    Rect(p, 2, 3, 3, 1, green);
    Rect(p, 2, 4, 1, 1, green);
    Rect(p, 4, 4, 1, 1, green);
}

void World(QPainter& p)
{
    const QPointF centre(8, 5.5);
    const double r = 5.2;
    QRadialGradient sea(centre + QPointF(-1.8, -1.8), 7.5);
    sea.setColorAt(0, QColor(110, 180, 250));
    sea.setColorAt(1, QColor(20, 70, 170));
    p.setBrush(sea);
    p.drawEllipse(centre, r, r);

    QPainterPath globe;
    globe.addEllipse(centre, r, r);
    p.save();
    p.setClipPath(globe);
    p.setBrush(QColor(60, 165, 60));
    // The Americas on the left, Europe and Africa on the right.
    p.drawPolygon(QPolygonF({{3.0, 1.2}, {6.0, 1.0}, {6.4, 2.6}, {5.2, 4.2}, {5.8, 5.6}, {7.2, 6.6},
                             {6.8, 9.0}, {5.6, 10.8}, {5.0, 8.2}, {4.2, 6.4}, {3.0, 4.6}, {2.4, 3.0}}));
    p.drawPolygon(QPolygonF({{9.6, 1.0}, {12.6, 1.4}, {13.0, 3.0}, {11.4, 3.8}, {13.4, 4.8},
                             {13.0, 7.2}, {11.6, 9.6}, {10.6, 8.0}, {10.8, 6.4}, {9.4, 5.4}, {9.2, 3.6}}));
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 50, 110), 0.7));
    p.drawEllipse(centre, r, r);
}

}  // namespace

std::vector<Flag> DrawFlags()
{
    return {
        {"prt", Framed(Render(Brazil))},    {"ing", Framed(Render(UnitedKingdom))},
        {"esp", Framed(Render(Spain))},     {"fra", Framed(Render(France))},
        {"ale", Framed(Render(Germany))},   {"ita", Framed(Render(Italy))},
        {"epr", Framed(Render(Esperanto))}, {"wld", Render(World)},  // a globe, not a flag: no rim
    };
}

}  // namespace picgen

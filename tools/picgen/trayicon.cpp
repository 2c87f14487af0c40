// The notification-area icon, drawn pixel by pixel: the desktop shows it at 32, 22 or 16
// pixels, so it is built from blocks at least two pixels thick with a dark outline, which
// survive the scaling.
#include "picgen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace picgen {

namespace {

enum Ink : uchar {
    Clear,
    Outline,
    ShelfDark,
    ShelfLight,
    Red,
    RedDark,
    Blue,
    BlueDark,
    Green,
    GreenDark,
    Gold,
    Cream,
    Glass,
    White,
    Rim,
    RimLight,
};

const QList<QRgb> kInks = {
    qRgba(0, 0, 0, 0),     qRgb(28, 18, 10),    qRgb(120, 70, 28),   qRgb(196, 136, 68),
    qRgb(208, 44, 36),     qRgb(132, 22, 18),   qRgb(52, 96, 208),   qRgb(26, 48, 128),
    qRgb(52, 160, 68),     qRgb(24, 96, 40),    qRgb(244, 200, 64),  qRgb(238, 226, 188),
    qRgb(150, 200, 244),   qRgb(255, 255, 255), qRgb(104, 112, 128),  qRgb(200, 206, 216),
};

constexpr int kSize = 32;

class Canvas {
public:
    Canvas() { pixels_.fill(Clear); }

    void Set(int x, int y, Ink ink)
    {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize)
            pixels_[static_cast<size_t>(y * kSize + x)] = ink;
    }

    void Fill(int x0, int y0, int x1, int y1, Ink ink)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, ink);
    }

    QImage Image() const
    {
        QImage image(kSize, kSize, QImage::Format_Indexed8);
        image.setColorTable(kInks);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                image.setPixel(x, y, pixels_[static_cast<size_t>(y * kSize + x)]);
        return image;
    }

private:
    std::array<uchar, kSize * kSize> pixels_{};
};

struct Book {
    int left, right, top;
    Ink face, side;
};

// A book standing with its spine to the viewer: outline, a shaded right edge, two bands.
void DrawBook(Canvas& c, const Book& b, int bottom)
{
    c.Fill(b.left, b.top, b.right, bottom, Outline);
    c.Fill(b.left + 1, b.top + 1, b.right - 1, bottom - 1, b.face);
    c.Fill(b.right - 1, b.top + 1, b.right - 1, bottom - 1, b.side);
    const Ink band = b.face == Gold || b.face == Cream ? RedDark : Gold;
    c.Fill(b.left + 1, b.top + 3, b.right - 2, b.top + 3, band);
    c.Fill(b.left + 1, bottom - 3, b.right - 2, bottom - 3, band);
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    double dx = bx - ax, dy = by - ay;
    double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

QImage DrawTrayIcon()
{
    Canvas c;

    // The shelf, with the books standing on it.
    const int shelfTop = 24;
    c.Fill(0, shelfTop, 31, shelfTop + 4, Outline);
    c.Fill(1, shelfTop + 1, 30, shelfTop + 1, ShelfLight);
    c.Fill(1, shelfTop + 2, 30, shelfTop + 3, ShelfDark);
    const Book books[] = {
        {1, 6, 5, Red, RedDark},     {6, 10, 8, Blue, BlueDark},   {10, 15, 3, Green, GreenDark},
        {15, 19, 7, Cream, Gold},    {19, 24, 4, Blue, BlueDark},  {24, 29, 9, Red, RedDark},
    };
    for (const Book& b : books)
        DrawBook(c, b, shelfTop);

    // The magnifying glass in front, low on the left so most of the books stay in view;
    // the handle first, so the rim covers its end.
    const double cx = 12.0, cy = 17.0, outer = 7.9, rim = 6.7, glass = 4.9;
    const double hx0 = 16.5, hy0 = 21.5, hx1 = 29.5, hy1 = 29.5;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double d = SegmentDistance(x + 0.5, y + 0.5, hx0, hy0, hx1, hy1);
            if (d <= 2.2)
                c.Set(x, y, Outline);
            if (d <= 1.2)
                c.Set(x, y, ShelfDark);
        }
    }
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double d = std::hypot(dx, dy);
            if (d > outer)
                continue;
            Ink ink = Glass;
            if (d > rim)
                ink = Outline;
            else if (d > glass)
                ink = dx + dy < -2.0 ? RimLight : Rim;  // lit from the upper left
            else if (d > 2.2 && d < 3.8 && dx < -0.3 && dy < -0.3)
                ink = White;  // the glint on the glass
            c.Set(x, y, ink);
        }
    }
    return c.Image();
}

}  // namespace picgen

// The main window's background: two raised wooden panels, the title carved at the top left
// and the minimise and close signs at the top right. The window draws nothing of its own
// around its controls, so everything a person sees between them comes from here.
#include "noise.h"
#include "palette.h"
#include "picgen.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace picgen {

namespace {

constexpr int kSize = 450;
constexpr int kUpperBottom = 171;  // last row of the upper panel; the collapsed window ends here

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, double f)
{
    return {c.r * f, c.g * f, c.b * f};
}

QRgb ToQRgb(Rgb c)
{
    auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

Rgb FromQRgb(QRgb c)
{
    return {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
}

const Rgb kLight{204, 153, 102};
const Rgb kOlive{153, 153, 102};
const Rgb kDark{153, 102, 51};

// Flat-sawn board seen from the face: the growth rings run along x, wander and bend into
// long arches, and their spacing changes from ring to ring.
Rgb Wood(const Noise& noise, double x, double y)
{
    double warp = 26.0 * noise.Fbm(x / 420.0, y / 260.0, 3) + 6.0 * noise.Fbm(x / 120.0 + 17.3, y / 45.0, 3) +
                  1.2 * noise.Value(x / 25.0 + 3.1, y / 6.0);
    double v = y + warp;
    double t = v / 10.0 + 3.2 * noise.Fbm(v / 90.0 + 40.0, 0.5, 2);
    double ring = t - std::floor(t);
    // Each ring is a little stronger or fainter than its neighbours.
    double strength = 0.55 + 0.45 * noise.Value(std::floor(t) * 0.71 + 0.5, x / 160.0 + 7.0);
    // Latewood: a soft olive zone that ends in a thin dark line where the next ring starts.
    double zone = Smoothstep(0.4, 0.92, ring) * (1.0 - Smoothstep(0.96, 1.0, ring));
    double line = Smoothstep(0.84, 0.95, ring) * (1.0 - Smoothstep(0.97, 1.0, ring));
    // Broad streaks of the darker, olive heartwood.
    double tint = Smoothstep(-0.35, 0.55, noise.Fbm(x / 520.0 + 5.1, v / 70.0 + 2.7, 3));
    Rgb c = Mix(kLight, kOlive, std::clamp(0.75 * tint + 0.5 * zone * strength, 0.0, 1.0));
    c = Mix(c, kDark, 0.9 * line * strength);
    // Fibres: faint streaks a few pixels long, one pixel high, along the grain.
    double fibre = noise.Fbm(x / 18.0 + 91.0, v / 1.1 + 13.0, 2);
    return Scale(c, 1.0 + 0.07 * fibre);
}

void PaintWood(QImage& image)
{
    const Noise upper(0x4C554D42ull), lower(0x52495341ull);
    for (int y = 0; y < kSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const Noise& noise = y <= kUpperBottom ? upper : lower;
        for (int x = 0; x < kSize; ++x)
            line[x] = ToQRgb(Wood(noise, x, y));
    }
}

void Shade(QImage& image, int x, int y, Rgb toward, double amount)
{
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    line[x] = ToQRgb(Mix(FromQRgb(line[x]), toward, amount));
}

// Raised panels: light along the top and left, dark along the bottom and right.
void PaintBevels(QImage& image)
{
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    const Rgb shadow{40, 22, 8};
    const int seam = kUpperBottom + 1;
    for (int y = 0; y < kSize; ++y) {
        // The left highlight gives way to the shadows at the foot of each panel.
        if (y < kUpperBottom - 4 || (y > seam && y < kSize - 2)) {
            Shade(image, 0, y, white, 0.55);
            Shade(image, 1, y, white, 0.3);
        }
        Shade(image, kSize - 2, y, shadow, 0.55);
        Shade(image, kSize - 1, y, black, 0.75);
    }
    for (int x = 0; x < kSize; ++x) {
        if (x < kSize - 2) {
            Shade(image, x, 0, white, 0.55);
            Shade(image, x, 1, white, 0.3);
            Shade(image, x, seam + 1, white, 0.3);
        }
        // The upper panel sinks into shadow over its last five rows.
        for (int i = 0; i < 5; ++i)
            Shade(image, x, kUpperBottom - 4 + i, shadow, 0.12 + 0.14 * i);
        Shade(image, x, seam, white, 1.0);
        Shade(image, x, kSize - 2, shadow, 0.55);
        Shade(image, x, kSize - 1, black, 0.75);
    }
}

QFont TitleFont()
{
    for (const char* family : {"Liberation Sans", "DejaVu Sans"}) {
        QFont font(family);
        font.setBold(true);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::NoFontMerging);
        if (QFontInfo(font).family() == family)
            return font;
    }
    std::fprintf(stderr, "lumbrisa-picgen: needs Liberation Sans or DejaVu Sans (fonts-liberation2)\n");
    std::exit(1);
}

// One line of the title as an outline, its capitals `height` pixels tall, with `spacing`
// pixels added between letters; the outline starts at (0, 0).
QPainterPath TitleLine(const QFont& base, const QString& text, double height, double spacing)
{
    QFont font = base;
    font.setPixelSize(400);
    QPainterPath probe;
    probe.addText(0, 0, font, "H");
    const double scale = height / probe.boundingRect().height();
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing / scale);
    QPainterPath path;
    path.addText(0, 0, font, text);
    QRectF r = path.boundingRect();
    QTransform t;
    t.scale(scale, scale);
    t.translate(-r.left(), -probe.boundingRect().top());
    return t.map(path);
}

void PaintTitle(QImage& image)
{
    const QFont font = TitleFont();
    // Left of the language lists (x 200) and above the mode labels (y 91): two lines of
    // capitals, the longer one spaced out to fill the width, the shorter one centred over it
    // with the same spacing.
    const double left = 12, width = 176, height = 36, top = 8, gap = 7;
    QPainterPath second = TitleLine(font, "BRISA", height, 0);
    const double spacing = (width - second.boundingRect().width()) / 4;
    second = TitleLine(font, "BRISA", height, spacing);
    QPainterPath first = TitleLine(font, "LUM", height, spacing);
    QPainterPath title = first.translated(left + (width - first.boundingRect().width()) / 2, top);
    title.addPath(second.translated(left, top + height + gap));

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A light edge below and right of the letters makes them read as cut into the board.
    p.fillPath(title.translated(1, 1), QColor(236, 200, 150, 150));
    p.fillPath(title, Qt::black);
}

// A sign: white pixels with a dark copy one pixel down and right.
void PaintSign(QImage& image, const std::function<bool(int, int)>& inside, QRect box)
{
    const Rgb shadow{30, 16, 4};
    for (int y = box.top(); y <= box.bottom() + 1; ++y)
        for (int x = box.left(); x <= box.right() + 1; ++x)
            if (!inside(x, y) && inside(x - 1, y - 1))
                Shade(image, x, y, shadow, 0.8);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (inside(x, y))
                Shade(image, x, y, {255, 255, 255}, 1.0);
}

void PaintSigns(QImage& image)
{
    // The minus sign and the cross, each 10 pixels wide, centred in the 16 x 18 click areas
    // at (399, 10) and (419, 10); drawn on whole pixels so they stay crisp.
    const QRect minus(402, 18, 10, 2);
    PaintSign(image, [&](int x, int y) { return minus.contains(x, y); }, minus);
    const QRect cross(422, 14, 10, 10);
    // Diagonals three pixels wide per row, symmetric about the box's centre (427, 19).
    const int down = cross.left() - cross.top();  // x - y on the falling diagonal
    const int up = cross.left() + cross.bottom();  // x + y on the rising one
    PaintSign(image, [&](int x, int y) {
        return cross.contains(x, y) && (std::abs(x - y - down) <= 1 || std::abs(x + y - up) <= 1);
    }, cross);
}

}  // namespace

QImage DrawBackground()
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    // 96 dots per inch, as the window's layout assumes.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    PaintWood(image);
    PaintBevels(image);
    PaintTitle(image);
    PaintSigns(image);
    return ToIndexed8(image, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, 256);
}

}  // namespace picgen

// The tray menu's strip: gradient ends, the white word rotated to read upward, and nothing
// painted outside the strip.
#include "margem.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>

using namespace lumbrisa;

namespace {

const QRgb kFora = qRgb(0, 0, 255);  // no pixel of the strip is pure blue

bool Branco(QRgb p) { return qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) > 230; }

struct Tinta {
    int pixels = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Tinta BrancoEm(const QImage& img, const QRect& area) {
    Tinta t;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Branco(img.pixel(x, y))) {
                ++t.pixels;
                t.left = std::min(t.left, x);
                t.right = std::max(t.right, x);
                t.top = std::min(t.top, y);
                t.bottom = std::max(t.bottom, y);
            }
    return t;
}

// A picture larger than the strip, so paint outside it shows.
class Faixa : public ::testing::Test {
protected:
    void Pinta(const QRect& margem) {
        img = QImage(80, 200, QImage::Format_RGB32);
        img.fill(kFora);
        QPainter p(&img);
        PintaMargemMenu(p, margem);
        EXPECT_TRUE(p.transform().isIdentity());
        EXPECT_FALSE(p.hasClipping());
        p.end();
    }
    QImage img;
};

}  // namespace

TEST_F(Faixa, GradientRunsFromTheLightBrownAtTheTopToAQuarterOfItAtTheBottom) {
    const QRect r(10, 30, 32, 120);
    Pinta(r);
    // The right-hand column is clear of the text.
    const int x = r.right();
    EXPECT_EQ(QColor(img.pixel(x, r.top())), QColor(213, 194, 132));
    EXPECT_EQ(QColor(img.pixel(x, r.bottom())), QColor(53, 48, 33));
    EXPECT_EQ(QColor(img.pixel(r.left(), r.top())), QColor(213, 194, 132));
    EXPECT_EQ(QColor(img.pixel(r.left(), r.bottom())), QColor(53, 48, 33));
    // Darkening all the way down, in every channel.
    for (int y = r.top() + 1; y <= r.bottom(); ++y) {
        const QRgb acima = img.pixel(x, y - 1), aqui = img.pixel(x, y);
        EXPECT_LE(qRed(aqui), qRed(acima)) << y;
        EXPECT_LE(qGreen(aqui), qGreen(acima)) << y;
        EXPECT_LE(qBlue(aqui), qBlue(acima)) << y;
    }
    EXPECT_LT(qRed(img.pixel(x, r.center().y())), 213);
    EXPECT_GT(qRed(img.pixel(x, r.center().y())), 53);
}

TEST_F(Faixa, WordReadsUpwardFromFivePixelsAboveTheBottomWithItsTopsAlongTheLeftEdge) {
    const QRect r(10, 30, 32, 120);
    Pinta(r);
    const Tinta t = BrancoEm(img, r);
    ASSERT_GT(t.pixels, 50);
    // Rotated: a word four letters long is taller than it is wide.
    EXPECT_GT(t.bottom - t.top, 2 * (t.right - t.left));
    // It starts just above the 5 free rows at the bottom...
    EXPECT_LT(t.bottom, r.bottom() + 1 - 5);
    EXPECT_GE(t.bottom, r.bottom() + 1 - 5 - 3);
    // ...and its letters hang from the left edge: the top of the text line is the edge,
    // the capitals begin a few pixels in (font's leading), the baseline lies well inside.
    EXPECT_GE(t.left, r.left());
    EXPECT_LE(t.left, r.left() + 8);
    EXPECT_LT(t.right, r.left() + 26);
    // Four letters of an 18-point face take some 50 pixels of height, all within the strip.
    EXPECT_GT(t.bottom - t.top, 35);
    EXPECT_GT(t.top, r.top());
}

TEST_F(Faixa, NothingIsPaintedOutsideTheStrip) {
    // A strip too short for the word: the rest of it is cut off, not spilled above.
    for (const QRect& r : {QRect(10, 30, 32, 120), QRect(20, 100, 32, 30), QRect(0, 0, 32, 6)}) {
        Pinta(r);
        int fora = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!r.contains(x, y) && img.pixel(x, y) != kFora)
                    ++fora;
        EXPECT_EQ(fora, 0) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        for (int y = r.top(); y <= r.bottom(); ++y)
            EXPECT_NE(img.pixel(r.right(), y), kFora) << y;
    }
}

TEST_F(Faixa, EmptyStripPaintsNothing) {
    Pinta(QRect(10, 30, 0, 120));
    EXPECT_EQ(BrancoEm(img, img.rect()).pixels, 0);
    EXPECT_EQ(img.pixel(10, 30), kFora);
}

TEST(FaixaFonte, TimesNewRomanResolvesToItsMetricTwinBoldItalic) {
    QFont fonte(QStringLiteral("Times New Roman"));
    fonte.setPointSize(18);
    fonte.setBold(true);
    fonte.setItalic(true);
    const QFontInfo info(fonte);
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(info.bold());
    EXPECT_TRUE(info.italic());
}

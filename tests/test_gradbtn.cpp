// The command buttons' look: flat face, a 2-pixel frame light at top and left and dark at
// bottom and right that swaps while the button is held down, white caption in the middle.
#include "gradbtn.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace lumbrisa;

namespace {

const QColor kFace(153, 51, 0), kLuz(204, 153, 102), kSombra(0, 0, 0);

QImage Pinta(TGradBtn& b) { return b.grab().toImage(); }

TGradBtn* Novo() {
    auto* b = new TGradBtn;
    b->resize(76, 41);
    b->SetFaceColor(kFace);
    b->SetHighlightColor(kLuz);
    b->SetShadowColor(kSombra);
    b->SetCaptionColor(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    b->setFont(f);
    b->setText(QStringLiteral("Traduzir"));
    return b;
}

void ConfereMoldura(const QImage& img, const QColor& claro, const QColor& escuro) {
    const int w = img.width(), h = img.height();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(img.pixelColor(w / 2, i), claro) << "top ring " << i;
        EXPECT_EQ(img.pixelColor(i, h / 2), claro) << "left ring " << i;
        EXPECT_EQ(img.pixelColor(w / 2, h - 1 - i), escuro) << "bottom ring " << i;
        EXPECT_EQ(img.pixelColor(w - 1 - i, h / 2), escuro) << "right ring " << i;
    }
    EXPECT_EQ(img.pixelColor(0, 0), claro);
    EXPECT_EQ(img.pixelColor(w - 1, h - 1), escuro);
    EXPECT_EQ(img.pixelColor(w - 1, 0), escuro);  // corners where the two meet go dark
    EXPECT_EQ(img.pixelColor(0, h - 1), escuro);
    EXPECT_EQ(img.pixelColor(2, 2), kFace);  // the frame is 2 pixels, no more
    EXPECT_EQ(img.pixelColor(w - 3, h - 3), kFace);
}

}  // namespace

TEST(GradBtn, FlatFaceWithRaisedFrameAndCentredWhiteCaption) {
    std::unique_ptr<TGradBtn> b(Novo());
    const QImage img = Pinta(*b);
    ConfereMoldura(img, kLuz, kSombra);

    // The caption: white pixels, centred left to right and top to bottom.
    int minX = img.width(), maxX = -1, minY = img.height(), maxY = -1;
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 240 && c.green() > 240 && c.blue() > 240) {
                minX = std::min(minX, x); maxX = std::max(maxX, x);
                minY = std::min(minY, y); maxY = std::max(maxY, y);
            }
        }
    ASSERT_GE(maxX, 0) << "no caption drawn";
    EXPECT_LE(std::abs((minX + maxX) - (img.width() - 1)), 3);
    EXPECT_LE(std::abs((minY + maxY) - (img.height() - 1)), 4);

    // Face everywhere away from the caption and frame: no gradient.
    EXPECT_EQ(img.pixelColor(4, 4), kFace);
    EXPECT_EQ(img.pixelColor(4, img.height() - 5), kFace);
    EXPECT_EQ(img.pixelColor(img.width() - 5, 4), kFace);
}

TEST(GradBtn, HeldDownTheFrameSwaps) {
    std::unique_ptr<TGradBtn> b(Novo());
    b->setDown(true);
    ConfereMoldura(Pinta(*b), kSombra, kLuz);
    b->setDown(false);
    ConfereMoldura(Pinta(*b), kLuz, kSombra);
}

TEST(GradBtn, ClickedLikeAnyButton) {
    std::unique_ptr<TGradBtn> b(Novo());
    int cliques = 0;
    QObject::connect(b.get(), &QAbstractButton::clicked, [&] { ++cliques; });
    b->click();
    EXPECT_EQ(cliques, 1);
}

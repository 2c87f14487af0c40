// The status window: fixed 301 x 51 with a caption bar that shows the application title and
// no buttons, one centred label filling it, hidden until someone shows it.
#include "application.h"
#include "lumbrisa_status.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace lumbrisa;

TEST(Status, FixedCaptionedHiddenWindowWithOneCentredLine) {
    SetApplicationTitle("Lumbrisa");
    TformStatus status;
    EXPECT_FALSE(status.isVisible());
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Lumbrisa"));
    EXPECT_EQ(status.size(), QSize(301, 51));
    EXPECT_EQ(status.minimumSize(), status.maximumSize());
    const Qt::WindowFlags flags = status.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);

    status.lStatus->setText(QStringLiteral("Aguarde. Traduzindo..."));
    status.show();
    EXPECT_EQ(status.lStatus->geometry(), status.rect());
    EXPECT_EQ(status.lStatus->alignment(), Qt::AlignCenter);
    EXPECT_EQ(status.lStatus->font().pixelSize(), 11);
    status.hide();
}

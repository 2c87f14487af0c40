#include "lumbrisa_status.h"

#include "application.h"
#include "qtext.h"
#include "wmhints.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace lumbrisa {

TformStatus* formStatus = nullptr;

TformStatus::TformStatus(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // No border icons: where the window manager takes the hint, no window menu and no
    // buttons either.
    CaptionOnly(*this);
    setWindowTitle(QStringLiteral("formStatus"));
    setFixedSize(301, 51);
    // 8 points at 96 pixels per inch, in the face that stands for the old dialog font.
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(11);
    setFont(fonte);

    lStatus = new QLabel(this);
    lStatus->setObjectName(QStringLiteral("lStatus"));
    lStatus->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lStatus);

    RunGuarded([this] { FormCreate(this); });
}

void TformStatus::FormCreate(QObject*) { setWindowTitle(FromAnsi(ApplicationTitle())); }

void TformStatus::showEvent(QShowEvent* event) {
    if (!jaMostrada_) {
        jaMostrada_ = true;
        if (const QScreen* tela = QGuiApplication::primaryScreen()) {
            const QRect area = tela->geometry();
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        }
    }
    QWidget::showEvent(event);
}

}  // namespace lumbrisa

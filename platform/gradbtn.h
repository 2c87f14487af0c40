// TGradBtn: a push button with a flat face and a 3D frame, the caption centred on it. The
// frame's highlight runs along the top and left edges and its shadow along the bottom and
// right; while the button is held down the two change places.
#pragma once

#include <QAbstractButton>
#include <QColor>

namespace lumbrisa {

class TGradBtn : public QAbstractButton {
    Q_OBJECT
public:
    explicit TGradBtn(QWidget* parent = nullptr);

    void SetFaceColor(const QColor& c);
    void SetHighlightColor(const QColor& c);
    void SetShadowColor(const QColor& c);
    void SetCaptionColor(const QColor& c);
    void SetFrameWidth(int width);

    QColor FaceColor() const { return face_; }
    QColor HighlightColor() const { return highlight_; }
    QColor ShadowColor() const { return shadow_; }
    QColor CaptionColor() const { return caption_; }
    int FrameWidth() const { return frameWidth_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A plain grey button until its owner gives it a look.
    QColor face_{212, 208, 200};
    QColor highlight_{255, 255, 255};
    QColor shadow_{128, 128, 128};
    QColor caption_{0, 0, 0};
    int frameWidth_ = 2;
};

}  // namespace lumbrisa

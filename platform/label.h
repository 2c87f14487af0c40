// TLabel: a label, or a picture-less click area, that reports a click of the left button
// (pressed and released over it) through Click. Its caption is plain text with "&" marking
// the access key, as the desktop's labels draw it: the next character underlined, the "&"
// not shown, "&&" one "&". Markup in a caption is shown as it is written.
#pragma once

#include <QLabel>

namespace lumbrisa {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    // The caption's size as it is shown: an access-key "&" takes no room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int Formato() const;
    bool pressed_ = false;
};

}  // namespace lumbrisa

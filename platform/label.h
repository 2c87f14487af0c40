// TLabel: a label, or a picture-less click area, that reports a click of the left button
// (pressed and released over it) through Click.
#pragma once

#include <QLabel>

namespace lumbrisa {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace lumbrisa

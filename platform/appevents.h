// TAppEvents: settings that hold for the whole application while it exists. ShowHint false
// keeps every tool tip from showing.
#pragma once

#include <QObject>

namespace lumbrisa {

class TAppEvents : public QObject {
    Q_OBJECT
public:
    explicit TAppEvents(QObject* parent = nullptr);
    ~TAppEvents() override;

    void SetShowHint(bool show) { showHint_ = show; }
    bool ShowHint() const { return showHint_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool showHint_ = true;
};

}  // namespace lumbrisa

// formStatus: the small fixed window with one centred line that the translation shows
// while it works.
#pragma once

#include <QWidget>

class QLabel;

namespace lumbrisa {

class TformStatus : public QWidget {
    Q_OBJECT
public:
    explicit TformStatus(QWidget* parent = nullptr);

    QLabel* lStatus;

    void FormCreate(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool jaMostrada_ = false;
};

extern TformStatus* formStatus;

}  // namespace lumbrisa

// The notification-area icon and its owner-drawn popup menu with a painted strip on the left.
#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>

#include <functional>

class QPainter;

namespace lumbrisa {

// A popup menu whose items are drawn LeftMargin + 1 pixels further right, leaving a strip
// down its left side that OnDrawMargin paints afresh at every painting. The default item
// shows in bold.
class TRxPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TRxPopupMenu(QWidget* parent = nullptr);

    int LeftMargin = 32;
    // Called at every painting, in the menu's client coordinates (inside its frame), with the
    // margin rectangle x 0 to LeftMargin over the whole client height; the painter is clipped
    // to the area being painted, so a repaint of one item redraws the same strip pixels.
    // Runs inside the paint event: it must not throw.
    std::function<void(QPainter& canvas, const QRect& margem)> OnDrawMargin;

    void SetDefaultItem(QAction* item);
    QAction* DefaultItem() const { return defaultItem_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAction* defaultItem_ = nullptr;
};

// The icon: shown for the whole run where the desktop has a notification area; a right
// click opens PopupMenu at the pointer, a double click runs the menu's enabled default item.
class TRxTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TRxTrayIcon(QObject* parent = nullptr);
    ~TRxTrayIcon() override;

    void SetIcon(const QIcon& icon);
    void SetPopupMenu(TRxPopupMenu* menu);
    void Show();
    void Hide();
    QSystemTrayIcon& Native() { return icon_; }

    // Whether the icon is in a notification area now, so that a person can bring a hidden
    // window back through it: asked each time, as a desktop may have no such area (a bare
    // X server, a Wayland compositor without a status-notifier host, GNOME without its
    // extension) or lose it.
    bool IsShown() const;

    // What a double click does; tests call it directly.
    void DoubleClick();

private:
    QSystemTrayIcon icon_;
    TRxPopupMenu* menu_ = nullptr;
};

// Takes the place of the desktop's answer to IsShown while set; returns the probe it
// replaces. Tests set it, as their offscreen platform has no notification area.
using TrayProbe = std::function<bool()>;
TrayProbe SetTrayProbe(TrayProbe probe);

}  // namespace lumbrisa

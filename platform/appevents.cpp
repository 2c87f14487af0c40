/*
 * Installs itself as an event filter on the application object, if there is one, and swallows
 * tool-tip events while hints are off.
 */
#include "appevents.h"

#include <QCoreApplication>
#include <QEvent>

namespace lumbrisa {

TAppEvents::TAppEvents(QObject* parent) : QObject(parent) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

TAppEvents::~TAppEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool TAppEvents::eventFilter(QObject* watched, QEvent* event) {
    // True stops delivery before the watched object sees the event.
    if (!showHint_ && event->type() == QEvent::ToolTip)
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace lumbrisa

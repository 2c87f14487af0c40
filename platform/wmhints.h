// What the window manager is told about the program's windows, as the desktop the program
// was designed on treats them: a window owned by another takes no task-bar button of its own,
// and a window without border icons shows its caption and nothing else on its frame.
#pragma once

class QWidget;

namespace lumbrisa {

// From now on, every top-level window with an owner (a parent widget, or a transient parent
// set on its window) asks the window manager, each time it is shown, for no task-bar button
// (_NET_WM_STATE_SKIP_TASKBAR on X11). The program's one button stays its main window's.
void OwnedWindowsTakeNoTaskBarButton();

// The window's frame shows its caption and nothing else: no window menu, no buttons; it can
// still be moved by its caption (Motif hints on X11, asked again at each showing).
void CaptionOnly(QWidget& janela);

}  // namespace lumbrisa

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

// Whether a window minimised now can be brought back by the person. On X11 the window
// manager's task bar or icons bring it back, and with no window manager nothing is
// minimised at all. A Wayland client cannot learn whether the compositor has a task bar,
// and one without (weston) loses a minimised window for good: there the answer is no.
bool MinimizedWindowsComeBack();

}  // namespace lumbrisa

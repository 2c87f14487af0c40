// Catching up with the display server: the events it has already sent the program, which
// an asynchronous window system may still have on the way, are brought in and run.
#pragma once

class QWidget;

namespace lumbrisa {

// Runs every pending event, and first waits, for a bounded time, until every event that
// the X server had sent when the call began has reached the program. Elsewhere (offscreen,
// and Wayland, whose connection Qt does not hand out) it runs what is pending: an event
// still on its way from a Wayland compositor can arrive after the call.
void ProcessEventsSentSoFar();

// Shows the window and returns once it is on the screen and painted, as a window shown on
// the desktop the program was designed on is painted by the next pass of its messages:
// waits, for a bounded time, for the window system to put it up (on X11 the window manager
// maps it first). Events that arrive meanwhile run as usual.
void ShowPainted(QWidget& janela);

}  // namespace lumbrisa

// Catching up with the display server: the events it has already sent the program, which
// an asynchronous window system may still have on the way, are brought in and run.
#pragma once

class QWidget;

namespace lumbrisa {

// Runs every pending event, and first waits, for a bounded time, until every event that
// the display server had sent when the call began has reached the program. Where the
// program talks to no display server (offscreen), it runs what is pending.
void ProcessEventsSentSoFar();

// Shows the window and returns once it is on the screen and painted, as a window shown on
// the desktop the program was designed on is painted by the next pass of its messages:
// waits, for a bounded time, for the window system to put it up (on X11 the window manager
// maps it first). Events that arrive meanwhile run as usual.
void ShowPainted(QWidget& janela);

}  // namespace lumbrisa

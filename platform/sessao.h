// The end of the session as signals bring it: SIGTERM (a desktop at logout, a service manager
// at stop), SIGINT (a terminal's interrupt) and SIGHUP (a terminal's hang-up). On the system
// the program was made for, the session's end closes the program the normal way; here these
// signals do the same instead of ending the process where it stands.
#pragma once

#include <functional>

class QObject;

namespace lumbrisa {

// Catches the three signals from now on; each one that comes waits until the event loop can
// take it. A hang-up the program was started ignoring (nohup) stays ignored. Called once,
// early, before the application object exists.
void CapturaFimDaSessao();

// From the event loop, on the main thread: fim runs once for each batch of signals that came,
// those that came before this call included. The watch lives as long as contexto.
void AoFimDaSessao(QObject* contexto, std::function<void()> fim);

}  // namespace lumbrisa

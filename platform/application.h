// The application object's part the program uses: its title, and the default error report
// that every error nobody catches reaches, with the guard that brings handlers to it.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

class QWidget;

namespace lumbrisa {

// Set once at start, before any window exists; the caption of every window and box.
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

// The application's main window, which owns the boxes nobody else owns; null before it
// exists and after it is gone.
void SetMainForm(QWidget* form);

// The default error report: a box with the application title, an error icon, OK and the
// message, owned by the active window or else by the main window. Returns when the user has
// closed it.
void ShowException(const std::string& message);

// Inside a catch block: reports the exception in flight through ShowException. Never throws.
void HandleException();

// Wraps an event handler so nothing escapes it into Qt's event loop: whatever it throws is
// reported and the program goes on. The handler may take the signal's arguments or none.
template <class Handler>
auto Guard(Handler handler) {
    return [handler = std::move(handler)](auto&&... args) mutable {
        try {
            if constexpr (std::is_invocable_v<Handler&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        } catch (...) {
            HandleException();
        }
    };
}

// Runs a piece of work now, under the same guard.
template <class Work>
void RunGuarded(Work&& work) {
    Guard(std::forward<Work>(work))();
}

}  // namespace lumbrisa

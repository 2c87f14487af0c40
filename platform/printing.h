// The platform's current printer, the one every page count and print job uses and the one
// the print dialog changes, and the showing of that dialog. Tests put their own printer
// (a PDF file) and their own answer to the dialog in place through the hooks.
#pragma once

#include "exceptions.h"

#include <functional>

class QPrinter;
class QPrintDialog;

namespace lumbrisa {

// Printing could not start or could not go on.
class EPrinter : public Exception { using Exception::Exception; };

// The current printer: the system's default one, or else the first one installed, made at
// first use and kept for the life of the application. Throws EPrinter when no printer is
// usable at all.
QPrinter& Printer();

// Shows the dialog modally over the current printer; true when the user confirms, and the
// choice made in it is then the current printer's. Throws EPrinter, before anything
// shows, when no printer is usable.
bool ExecutePrintDialog(QPrintDialog& dialog);

// Either hook, while set, takes the place of the platform's part: printer gives the current
// printer, or nullptr for none usable; execute answers the dialog without showing it.
struct PrintHooks {
    std::function<QPrinter*()> printer;
    std::function<bool(QPrintDialog& dialog)> execute;
};
// Returns the hooks it replaces.
PrintHooks SetPrintHooks(PrintHooks hooks);

}  // namespace lumbrisa

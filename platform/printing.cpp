/*
 * Keeps one lazily made printer for the whole program and runs the print dialog, with hooks able
 * to replace either part. The printer is checked before the dialog opens, so a missing one
 * surfaces as EPrinter first.
 */
#include "printing.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace lumbrisa {

namespace {

PrintHooks& Hooks() {
    static PrintHooks hooks;
    return hooks;
}

// Deleted with the application object: a print engine must not outlive the platform
// plugin that made it.
QPrinter* impressoraAtual = nullptr;

void ApagaImpressora() {
    delete impressoraAtual;
    impressoraAtual = nullptr;
}

}  // namespace

PrintHooks SetPrintHooks(PrintHooks hooks) {
    PrintHooks previous = std::move(Hooks());
    Hooks() = std::move(hooks);
    return previous;
}

QPrinter& Printer() {
    if (Hooks().printer) {
        if (QPrinter* p = Hooks().printer())
            return *p;
        throw EPrinter("There is no printer");
    }

    const QList<QPrinterInfo> instaladas = QPrinterInfo::availablePrinters();
    QPrinterInfo escolhida = QPrinterInfo::defaultPrinter();
    if (escolhida.isNull() && !instaladas.isEmpty())
        escolhida = instaladas.first();
    if (escolhida.isNull())
        throw EPrinter("There is no printer");

    // The printer chosen above counts only at the first creation; later calls return the same
    // object, with its settings intact.
    if (!impressoraAtual) {
        impressoraAtual = new QPrinter(escolhida, QPrinter::HighResolution);
        qAddPostRoutine(ApagaImpressora);
    }
    return *impressoraAtual;
}

bool ExecutePrintDialog(QPrintDialog& dialog) {
    // Called only for its exception; the check also runs when a hook answers the dialog.
    Printer();
    if (Hooks().execute)
        return Hooks().execute(dialog);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace lumbrisa

// The copy and print buttons of the main window: the result page, or the part of it the
// user selected, to the clipboard; the page to the printer through the print dialog.
#include "lumbrisa_traducao.h"

#include "application.h"
#include "msgbox.h"
#include "printing.h"

#include <QPrintDialog>

#include <algorithm>

namespace lumbrisa {

void TformTraducao::bCopiarClick(QObject*) {
    if (htmlViewer->SelLength() != 0) {
        htmlViewer->CopyToClipboard();
        return;
    }
    // The whole-page selection goes again before the view repaints: the user never sees it.
    htmlViewer->SelectAll();
    htmlViewer->CopyToClipboard();
    htmlViewer->SetSelLength(0);
}

void TformTraducao::bImprimirClick(QObject*) {
    try {
        const int MinPage = 1;
        const int MaxPage = htmlViewer->NumPrinterPages();

        if (!PrintDialog)
            PrintDialog = new QPrintDialog(&Printer(), this);
        PrintDialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
        // An empty page offers no page at all; the dialog's range still needs a first page.
        PrintDialog->setMinMax(MinPage, std::max(MinPage, MaxPage));
        if (!ExecutePrintDialog(*PrintDialog))
            return;

        // The printer or its paper may have changed in the dialog. "All pages" means every
        // page of this fresh layout, even when the paper chosen makes more of them than the
        // dialog offered.
        const int paginas = htmlViewer->NumPrinterPages();
        int primeira = MinPage;
        int ultima = paginas;
        if (PrintDialog->printRange() == QAbstractPrintDialog::PageRange) {
            primeira = PrintDialog->fromPage();
            ultima = PrintDialog->toPage();
        }
        primeira = std::max(primeira, 1);
        ultima = std::min(ultima, paginas);
        htmlViewer->Print(primeira, ultima);
    } catch (...) {
        // Whatever went wrong, the user gets the one text for it, not the error's own.
        MessageBox(this, Mensagens->Values("semimpressora"), ApplicationTitle(),
                   MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
}

}  // namespace lumbrisa

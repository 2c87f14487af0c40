// The copy and print buttons of the main window, on a window made over a temporary program
// folder: the page or its selection on the real clipboard, and the page printed to a PDF
// file through the print dialog, answered by the test, with the one error box.
#include "application.h"
#include "boxes.h"
#include "impressora_pdf.h"
#include "lumbrisa_traducao.h"
#include "pasta_programa.h"
#include "printing.h"
#include "qtext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTextCursor>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace lumbrisa;

namespace {

// The accented letters are single bytes (E3 for ã, E1 for á, ED for í), so the file the window
// reads is not UTF-8. A hex escape takes in all the hex digits that follow it, so an edit must not
// put a letter from a to f right after one.
const char* const kMensagens =
    "bcopiar=Copiar\r\n"
    "bimprimir=Imprimir\r\n"
    "semimpressora=N\xE3o h\xE1 impressora dispon\xEDvel\r\n";

// Paper A4 before the dialog; the test's answer may change it, as a user would.
class Copia : public teste::PastaPrograma {
protected:
    // A fatal failure in the base set-up only returns from the base method, so it is asked about
    // here before files are written into a folder that may not exist.
    void SetUp() override {
        PastaPrograma::SetUp();
        if (HasFatalFailure()) return;
        Dados(kMensagens);
    }
    // The hooks installed by the helpers below capture the fixture and its printer, so they have
    // to be replaced before the fixture goes away.
    void TearDown() override { SetPrintHooks(std::move(anteriores)); }

    // Writes the language list and the message file. A test that needs other messages calls this
    // again before Abre, so that the window is built over the new text.
    void Dados(const std::string& mensagens) {
        Arquivo("dados/dics.txt", "prt=Portugu\xEAs\r\ning=Ingl\xEAs\r\n");
        Arquivo("dados/msg.txt", mensagens);
        for (const char* codigo : {"prt", "ing", "wld"})
            Bandeira(codigo, 16);
    }
    std::unique_ptr<TformTraducao> Abre() { return std::make_unique<TformTraducao>(pasta, ini); }

    // The printer is the PDF file; the dialog is answered by resposta and seen by the test.
    void Impressora(std::function<bool(QPrintDialog&)> resposta) {
        // The first hook hands over the printer, the second stands in for the user. Everything the
        // window set on the dialog is recorded before resposta runs, because the answer may change
        // the range or the paper.
        anteriores = SetPrintHooks({[this] { return pdf.impressora.get(); },
                                    [this, resposta](QPrintDialog& d) {
                                        ++dialogos;
                                        minimo = d.minPage();
                                        maximo = d.maxPage();
                                        faixaOferecida = d.testOption(QAbstractPrintDialog::PrintPageRange);
                                        dono = d.parentWidget();
                                        return resposta(d);
                                    }});
    }
    // A null printer stands for a machine without one. The dialog hook still counts its calls, so
    // that a test can prove the dialog was not reached.
    void SemImpressora() {
        anteriores = SetPrintHooks({[]() -> QPrinter* { return nullptr; },
                                    [this](QPrintDialog&) { ++dialogos; return true; }});
    }

    // The clipboard is shared by the whole application and outlives a test. Tests that could be
    // misled by old content first put "antes" there.
    static QString Area() { return QApplication::clipboard()->text(); }

    ImpressoraPdf pdf;
    PrintHooks anteriores;
    int dialogos = 0;
    // Page numbers start at 1, so -1 shows that no dialog has been seen yet.
    int minimo = -1, maximo = -1;
    bool faixaOferecida = false;
    QWidget* dono = nullptr;
};

const char* const kPagina = "<html><body><p>um dois tr&ecirc;s</p><p>quatro</p></body></html>";

}  // namespace

TEST_F(Copia, SelectionGoesToTheClipboardAndStays) {
    auto j = Abre();
    j->htmlViewer->LoadFromString(kPagina);
    QTextCursor c = j->htmlViewer->textCursor();
    // Positions count characters from 0: "um" is 0 and 1, the space is 2, and "dois" runs from 3
    // to 6. The anchor at 3 and the cursor at 7 therefore select exactly four letters.
    c.setPosition(3);
    c.setPosition(7, QTextCursor::KeepAnchor);
    j->htmlViewer->setTextCursor(c);

    QApplication::clipboard()->setText(QStringLiteral("antes"));
    j->bCopiar->click();
    EXPECT_EQ(Area(), QStringLiteral("dois"));
    EXPECT_EQ(j->htmlViewer->SelLength(), 4);
    EXPECT_EQ(j->htmlViewer->textCursor().selectionStart(), 3);
}

TEST_F(Copia, WithoutSelectionTheWholePageGoesAndNothingStaysSelected) {
    auto j = Abre();
    j->htmlViewer->LoadFromString(kPagina);
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    j->bCopiarClick(j->bCopiar);
    // The two paragraphs arrive joined by a single line feed, and the entity arrives as the letter
    // ê.
    EXPECT_EQ(Area(), QString::fromUtf8("um dois três\nquatro"));
    EXPECT_EQ(j->htmlViewer->SelLength(), 0);
    EXPECT_FALSE(j->htmlViewer->textCursor().hasSelection());
}

// The whole-page selection is made and dropped again without the view moving: a page read
// half-way down and to the side stays where it was.
TEST_F(Copia, WithoutSelectionTheViewKeepsItsScrollPosition) {
    auto j = Abre();
    // The wide table forces a horizontal scroll bar and the hundred paragraphs a vertical one. The
    // assertions on both maximums stop the test if there is nothing to scroll, since unchanged
    // positions would then prove nothing.
    std::string pagina = "<html><body><table width=\"1500\"><tr><td>";
    for (int i = 1; i <= 100; ++i)
        pagina += "<p>linha " + std::to_string(i) + "</p>";
    pagina += "</td></tr></table></body></html>";
    j->show();  // showing clears the view: the page comes after
    QApplication::processEvents();
    j->htmlViewer->LoadFromString(pagina);
    QApplication::processEvents();

    QScrollBar* vertical = j->htmlViewer->verticalScrollBar();
    QScrollBar* horizontal = j->htmlViewer->horizontalScrollBar();
    ASSERT_GT(vertical->maximum(), 0);
    ASSERT_GT(horizontal->maximum(), 0);
    // Half-way on both bars, so that a jump to the start, to the end or to the left edge would
    // change a value.
    vertical->setValue(vertical->maximum() / 2);
    horizontal->setValue(horizontal->maximum() / 2);
    const int v = vertical->value(), h = horizontal->value();

    j->bCopiar->click();
    QApplication::processEvents();

    EXPECT_EQ(vertical->value(), v);
    EXPECT_EQ(horizontal->value(), h);
    EXPECT_FALSE(j->htmlViewer->textCursor().hasSelection());
    QStringList linhas;
    for (int i = 1; i <= 100; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    // Trimming keeps the comparison to the hundred lines and ignores any white space the table
    // adds at the two ends.
    EXPECT_EQ(Area().trimmed(), linhas.join(u'\n'));
}

TEST_F(Copia, EsperantoLettersReachTheClipboardAsLetters) {
    auto j = Abre();
    // Numeric references reach beyond Latin-1: 265 is U+0109, the letter ĉ. A copy that went
    // through a one-byte Latin-1 text would lose these letters.
    j->htmlViewer->LoadFromString("<html><body>&#265;evalo &#349;ipo &#309;&#293;&#365;&#285;</body></html>");
    j->bCopiarClick(j->bCopiar);
    EXPECT_EQ(Area(), QString::fromUtf8("ĉevalo ŝipo ĵĥŭĝ"));
}

// With nothing to copy, the button must not replace the user's clipboard with an empty text. Both
// ways to an empty page are tried: never loaded, and loaded and then cleared.
TEST_F(Copia, EmptyPageLeavesTheClipboardAsItWas) {
    auto j = Abre();
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    j->bCopiarClick(j->bCopiar);  // before any page
    EXPECT_EQ(Area(), QStringLiteral("antes"));

    j->htmlViewer->LoadFromString(kPagina);
    j->htmlViewer->Clear();
    j->bCopiarClick(j->bCopiar);
    EXPECT_EQ(Area(), QStringLiteral("antes"));
    EXPECT_EQ(j->htmlViewer->SelLength(), 0);
}

TEST_F(Copia, PrintsEveryPageThroughTheDialog) {
    Caixas caixas;
    // Accepts without touching the range, so what is printed follows from the window's own
    // settings.
    Impressora([](QPrintDialog&) { return true; });
    auto j = Abre();
    j->htmlViewer->LoadFromString(kTresPaginas);
    j->bImprimir->click();

    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(minimo, 1);
    // The upper limit offered is the page count of the text laid out for this printer, so the
    // window has to count before it opens the dialog.
    EXPECT_EQ(maximo, 3);
    EXPECT_TRUE(faixaOferecida);
    EXPECT_EQ(dono, j.get());
    EXPECT_EQ(pdf.Paginas(), 3);
    EXPECT_NE(pdf.Texto(3).find("terceira"), std::string::npos);
    EXPECT_TRUE(caixas.vistas.empty());
}

TEST_F(Copia, PrintsTheRangeChosenInTheDialog) {
    Caixas caixas;
    Impressora([](QPrintDialog& d) {
        d.setPrintRange(QAbstractPrintDialog::PageRange);
        d.setFromTo(2, 3);
        return true;
    });
    auto j = Abre();
    j->htmlViewer->LoadFromString(kTresPaginas);
    j->bImprimirClick(j->bImprimir);

    ASSERT_EQ(pdf.Paginas(), 2);
    // The output is numbered afresh: page 2 of the text is page 1 of the file. Checking the words
    // as well as the count shows that the right pages were left out.
    EXPECT_NE(pdf.Texto(1).find("segunda"), std::string::npos);
    EXPECT_NE(pdf.Texto(2).find("terceira"), std::string::npos);
    EXPECT_TRUE(caixas.vistas.empty());
}

// The dialog opens with a count made for A4, and the answer then changes the paper. The pages must
// be laid out and counted again after the dialog, or the old count would cut off text on smaller
// paper and run past the end on larger.
TEST_F(Copia, PaperChosenInTheDialogGivesTheCount) {
    std::string linhas = "<html><body>";
    for (int i = 1; i <= 200; ++i)
        linhas += "<p>linha " + std::to_string(i) + "</p>";
    linhas += "</body></html>";

    struct Caso {
        const char* nome;
        QPageSize::PageSizeId papel;
        int de, ate;  // 0: all pages
    };
    const Caso casos[] = {
        {"larger paper, all pages", QPageSize::A3, 0, 0},
        {"larger paper, a range past its end", QPageSize::A3, 4, 7},
        {"smaller paper, all pages", QPageSize::A5, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ImpressoraPdf escolhida(c.papel);
        // Both counts come from separate viewers and printers, so measuring does not disturb the
        // window or the printer under test.
        const int antes = [&] {
            THTMLViewer v;
            v.LoadFromString(linhas);
            ImpressoraPdf a4;
            return v.NumPrinterPages(*a4.impressora);
        }();
        const int depois = [&] {
            THTMLViewer v;
            v.LoadFromString(linhas);
            return v.NumPrinterPages(*escolhida.impressora);
        }();
        // The range case asks for pages 4 to 7, which must lie within the limit first offered. The
        // two counts must also differ, or a stale count would pass unnoticed.
        ASSERT_GE(antes, 7);
        ASSERT_NE(antes, depois);

        ImpressoraPdf saida;
        dialogos = 0;
        Caixas caixas;
        anteriores = SetPrintHooks({[&] { return saida.impressora.get(); },
                                    [&](QPrintDialog& d) {
                                        ++dialogos;
                                        maximo = d.maxPage();
                                        // Changes the printer behind the dialog while it is open,
                                        // when the maximum recorded above has already been worked
                                        // out.
                                        d.printer()->setPageSize(QPageSize(c.papel));
                                        if (c.de) {
                                            d.setPrintRange(QAbstractPrintDialog::PageRange);
                                            d.setFromTo(c.de, c.ate);
                                        } else {
                                            d.setPrintRange(QAbstractPrintDialog::AllPages);
                                        }
                                        return true;
                                    }});
        auto j = Abre();
        j->htmlViewer->LoadFromString(linhas);
        j->bImprimirClick(j->bImprimir);
        // These hooks refer to saida and to the current case, both gone or replaced in the next
        // round, so they are taken out here and not left to TearDown.
        SetPrintHooks(std::move(anteriores));

        EXPECT_EQ(dialogos, 1);
        EXPECT_EQ(maximo, antes);
        // A range ends at the fresh count; all pages are all of the fresh layout.
        const int esperadas = c.de ? std::min(c.ate, depois) - c.de + 1 : depois;
        EXPECT_EQ(saida.Paginas(), esperadas);
        EXPECT_TRUE(caixas.vistas.empty());
    }
}

// Cancelling is not an error: the dialog is seen once, no file is written and no box appears.
TEST_F(Copia, CancelPrintsNothingAndShowsNothing) {
    Caixas caixas;
    Impressora([](QPrintDialog&) { return false; });
    auto j = Abre();
    j->htmlViewer->LoadFromString(kTresPaginas);
    j->bImprimirClick(j->bImprimir);
    EXPECT_EQ(dialogos, 1);
    EXPECT_FALSE(pdf.Escrito());
    EXPECT_TRUE(caixas.vistas.empty());
}

TEST_F(Copia, NoPrinterShowsTheBoxAtOnceWithoutDialog) {
    // The empty page is included to fix the order of the checks: a missing printer is reported
    // even when there is nothing to print.
    for (const char* pagina : {kTresPaginas, ""}) {
        SCOPED_TRACE(*pagina ? "page" : "empty page");
        Caixas caixas;
        SemImpressora();
        dialogos = 0;
        auto j = Abre();
        if (*pagina)
            j->htmlViewer->LoadFromString(pagina);
        j->bImprimir->click();
        // Put back in each round. Otherwise the next SemImpressora would save this round's hooks
        // as the previous ones.
        SetPrintHooks(std::move(anteriores));

        EXPECT_EQ(dialogos, 0);
        ASSERT_EQ(caixas.vistas.size(), 1u);
        EXPECT_EQ(caixas.vistas[0].texto, "N\xE3o h\xE1 impressora dispon\xEDvel");
        EXPECT_EQ(caixas.vistas[0].titulo, "Lumbrisa");
        EXPECT_EQ(caixas.vistas[0].flags, 0x2010u);
    }
}

TEST_F(Copia, TheBoxBelongsToTheWindowAndHasNoTextWithoutItsLine) {
    Dados("bcopiar=Copiar\r\n");
    std::vector<std::pair<QWidget*, std::string>> vistas;
    // A hook of its own, because the test compares the owner widget as well as the text. Without a
    // semimpressora line the box still appears, with an empty text.
    auto anterior = SetMessageBoxHook([&](QWidget* dono, const std::string& texto, const std::string&, unsigned) {
        vistas.emplace_back(dono, texto);
        return IDOK;
    });
    SemImpressora();
    auto j = Abre();
    j->htmlViewer->LoadFromString(kTresPaginas);
    j->bImprimirClick(j->bImprimir);
    SetMessageBoxHook(std::move(anterior));

    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].first, j.get());
    EXPECT_EQ(vistas[0].second, "");
}

TEST_F(Copia, PrintingThatFailsEndsInTheBox) {
    Caixas caixas;
    Impressora([](QPrintDialog&) { return true; });
    // The folders in this path do not exist, so the output file cannot be opened. The failure
    // comes only after the dialog was accepted, and it ends in the same message as a missing
    // printer.
    pdf.impressora->setOutputFileName(pdf.pasta.path() + "/nao/existe/saida.pdf");
    auto j = Abre();
    j->htmlViewer->LoadFromString(kTresPaginas);
    j->bImprimirClick(j->bImprimir);
    EXPECT_EQ(dialogos, 1);
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "N\xE3o h\xE1 impressora dispon\xEDvel");
}

TEST_F(Copia, EmptyPageWithAPrinterPrintsNothingWhateverTheAnswer) {
    // Accept everything, accept an explicit range of page 1, and cancel. The range matters because
    // it names a page that an empty text does not have.
    const std::function<bool(QPrintDialog&)> respostas[] = {
        [](QPrintDialog&) { return true; },
        [](QPrintDialog& d) {
            d.setPrintRange(QAbstractPrintDialog::PageRange);
            d.setFromTo(1, 1);
            return true;
        },
        [](QPrintDialog&) { return false; },
    };
    for (const auto& resposta : respostas) {
        Caixas caixas;
        Impressora(resposta);
        dialogos = 0;
        auto j = Abre();
        j->htmlViewer->LoadFromString(kTresPaginas);
        // Loaded first and then cleared, so that pages left over from the earlier text would show
        // up in the file.
        j->htmlViewer->Clear();
        j->bImprimirClick(j->bImprimir);
        SetPrintHooks(std::move(anteriores));

        EXPECT_EQ(dialogos, 1);
        EXPECT_FALSE(pdf.Escrito());
        EXPECT_TRUE(caixas.vistas.empty());
    }
}

TEST_F(Copia, TheDialogIsMadeOnceAndKept) {
    Caixas caixas;
    std::vector<QPrintDialog*> vistos;
    Impressora([&](QPrintDialog& d) { vistos.push_back(&d); return false; });
    auto j = Abre();
    j->htmlViewer->LoadFromString(kTresPaginas);
    // The dialog is created by the first print, not with the window. The second click must reuse
    // the same object, even though the first answer was a cancel.
    EXPECT_EQ(j->PrintDialog, nullptr);
    j->bImprimirClick(j->bImprimir);
    j->bImprimirClick(j->bImprimir);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0], vistos[1]);
    EXPECT_EQ(j->PrintDialog, vistos[0]);
}

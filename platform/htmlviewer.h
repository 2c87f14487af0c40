// THTMLViewer: shows a page handed over as an 8-bit HTML string, read-only, selectable.
// It shows the page and nothing else: it follows no link and loads no resource, neither
// file nor network, whatever the page names.
#pragma once

#include <QTextBrowser>

#include <string>

class QMimeData;
class QPrinter;

namespace lumbrisa {

// The page with every element nested deeper than limite (html and body count), or inside
// more than limiteTabelas tables (itself included), written without its tags; its text
// stays. Tags are read and elements placed as Qt's reader does, so the elements it closes
// without being told close here too. A page within both limits comes back as it was.
QString LimitaAninhamento(const QString& html, int limite, int limiteTabelas);

class THTMLViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit THTMLViewer(QWidget* parent = nullptr);

    // How deep a page may nest before layout. Every table laid out in a table doubles what
    // laying it out costs Qt; the program's own pages nest 8 deep with no table in another.
    static constexpr int AninhamentoMaximo = 16;
    static constexpr int TabelasMaximas = 4;
    // Table cells a page may ask Qt to lay out, each weighing twice for every table around
    // it (a cell costs about a third of a millisecond); the program's own pages have two.
    static constexpr int CelulasMaximas = 2000;

    // Pages come from data that may be damaged: nesting deeper than the limit is cut.
    void LoadFromString(const std::string& html);
    void Clear();

    int SelLength() const;
    // From the selection's start; 0 removes the selection. The view does not scroll.
    void SetSelLength(int length);
    void SelectAll();
    void CopyToClipboard();  // the selection as plain text; nothing when none is selected

    // Page margins in pixels, and the settings that printing uses.
    int MarginWidth() const { return 0; }
    int MarginHeight() const { return 0; }
    int HistoryMaxCount() const { return 0; }
    double PrintMarginLeft = 2.0;  // centimetres
    double PrintMarginTop = 2.0;
    double PrintMarginRight = 2.0;
    double PrintMarginBottom = 2.0;
    double PrintScale = 1.0;

    // The page laid out for a printer, with the print margins from the paper's edges (never
    // inside the printer's unprintable edges) and the print scale: the number of pages,
    // 0 for an empty page. The printer is only asked when there is a page; the overloads
    // without one take the current printer.
    int NumPrinterPages();
    int NumPrinterPages(QPrinter& printer) const;
    // Pages first to last of that layout, as one job; pages beyond the end are not there to
    // print, and nothing at all prints, not even a blank sheet, when no page is in range.
    void Print(int first, int last);
    void Print(QPrinter& printer, int first, int last) const;

    // How many times a page has asked for a resource since the view was made; every
    // request was refused.
    int ResourceRequests() const;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    QMimeData* createMimeDataFromSelection() const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int pedidos_ = 0;
};

}  // namespace lumbrisa

#include "htmlviewer.h"

#include "printing.h"
#include "qtext.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <algorithm>
#include <memory>

namespace lumbrisa {

namespace {

// The page's document. Qt's own fallbacks read a file named by <img src> when the
// resource comes back empty, so images get a blank pixel instead of nothing; every other
// kind of resource (style sheets) gets nothing.
class DocumentoFechado : public QTextDocument {
public:
    explicit DocumentoFechado(QObject* parent) : QTextDocument(parent) {}
    int pedidos = 0;

protected:
    QVariant loadResource(int type, const QUrl&) override {
        ++pedidos;
        if (type == QTextDocument::ImageResource) {
            QImage vazio(1, 1, QImage::Format_ARGB32);
            vazio.fill(Qt::transparent);
            return vazio;
        }
        return QVariant();
    }
};

// The page as it lies on paper: a copy of the view's document, closed like the view's own,
// laid out in the printer's resolution on pages of the printable area divided by the scale,
// so that at scale 1 a point of type prints as a point.
class Diagramacao {
public:
    Diagramacao(const QTextDocument& origem, QPrinter& impressora, const THTMLViewer& visor)
        : documento_(std::make_unique<DocumentoFechado>(nullptr)) {
        // What QTextDocument::clone carries over, without its way of reading files.
        documento_->setDefaultFont(origem.defaultFont());
        documento_->setDefaultStyleSheet(origem.defaultStyleSheet());
        documento_->setDefaultTextOption(origem.defaultTextOption());
        documento_->setIndentWidth(origem.indentWidth());
        QTextCursor(documento_.get()).insertFragment(QTextDocumentFragment(&origem));
        documento_->rootFrame()->setFrameFormat(origem.rootFrame()->frameFormat());

        const QRectF papel = impressora.paperRect(QPrinter::DevicePixel);
        const QRectF imprimivel = impressora.pageRect(QPrinter::DevicePixel);
        const qreal dpiX = impressora.logicalDpiX();
        const qreal dpiY = impressora.logicalDpiY();
        auto px = [](double cm, qreal dpi) { return cm / 2.54 * dpi; };
        const QRectF dentroDasMargens(
            QPointF(papel.left() + px(visor.PrintMarginLeft, dpiX), papel.top() + px(visor.PrintMarginTop, dpiY)),
            QPointF(papel.right() - px(visor.PrintMarginRight, dpiX),
                    papel.bottom() - px(visor.PrintMarginBottom, dpiY)));
        escala_ = visor.PrintScale;
        // Margins that meet or cross leave nothing; QRectF would turn them round instead.
        if (!(escala_ > 0) || dentroDasMargens.width() < 1 || dentroDasMargens.height() < 1)
            throw EPrinter("The paper leaves no room for the page");
        // The painter starts at the printable area's corner.
        area_ = dentroDasMargens.intersected(imprimivel).translated(-imprimivel.topLeft());
        if (area_.width() < 1 || area_.height() < 1)
            throw EPrinter("The paper leaves no room for the page");

        documento_->documentLayout()->setPaintDevice(&impressora);
        documento_->setPageSize(QSizeF(area_.width() / escala_, area_.height() / escala_));
    }

    int Paginas() const { return documento_->pageCount(); }

    void Desenha(QPainter& pintor, int pagina) const {
        const QSizeF tamanho = documento_->pageSize();
        const QRectF vista(0, (pagina - 1) * tamanho.height(), tamanho.width(), tamanho.height());
        pintor.save();
        pintor.translate(area_.topLeft());
        pintor.scale(escala_, escala_);
        pintor.translate(0, -vista.top());
        pintor.setClipRect(vista);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = vista;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        documento_->documentLayout()->draw(&pintor, contexto);
        pintor.restore();
    }

private:
    std::unique_ptr<DocumentoFechado> documento_;
    QRectF area_;
    double escala_ = 1.0;
};

}  // namespace

THTMLViewer::THTMLViewer(QWidget* parent) : QTextBrowser(parent) {
    auto* documento = new DocumentoFechado(this);
    setDocument(documento);
    // The view's own font is the page's default font; set on the view, so the font of the
    // window around it does not reach the page.
    QFont padrao(QStringLiteral("Times New Roman"));
    padrao.setPointSize(12);
    setFont(padrao);
    documento->setDefaultFont(padrao);
    documento->setDefaultStyleSheet(QStringLiteral(
        "pre, tt, code, kbd, samp { font-family: 'Courier New'; }"));
    documento->setDocumentMargin(0);

    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::StrongFocus);
    setViewportMargins(0, 0, 0, 0);

    QPalette cores = palette();
    cores.setColor(QPalette::Base, Qt::white);
    cores.setColor(QPalette::Text, Qt::black);
    cores.setColor(QPalette::WindowText, Qt::black);
    setPalette(cores);

    // The frame shows only while the view has the focus.
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

void THTMLViewer::LoadFromString(const std::string& html) {
    setHtml(FromAnsi(html));
}

void THTMLViewer::Clear() { clear(); }

int THTMLViewer::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void THTMLViewer::SetSelLength(int length) {
    QTextCursor c = textCursor();
    const int inicio = c.selectionStart();
    const int fim = std::clamp(inicio + std::max(length, 0), inicio, document()->characterCount() - 1);
    c.setPosition(inicio);
    c.setPosition(fim, QTextCursor::KeepAnchor);
    // Qt brings a new cursor into sight; the original view leaves the page where it is, and
    // after a copy of the whole page the cursor stands at its top.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    setTextCursor(c);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

void THTMLViewer::SelectAll() { selectAll(); }

void THTMLViewer::CopyToClipboard() {
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return;
    QApplication::clipboard()->setText(c.selection().toPlainText());
}

int THTMLViewer::NumPrinterPages() {
    return document()->isEmpty() ? 0 : NumPrinterPages(Printer());
}

int THTMLViewer::NumPrinterPages(QPrinter& printer) const {
    if (document()->isEmpty())
        return 0;
    return Diagramacao(*document(), printer, *this).Paginas();
}

void THTMLViewer::Print(int first, int last) {
    if (!document()->isEmpty())
        Print(Printer(), first, last);
}

void THTMLViewer::Print(QPrinter& printer, int first, int last) const {
    if (document()->isEmpty())
        return;
    const Diagramacao diagramacao(*document(), printer, *this);
    const int primeira = std::max(first, 1);
    const int ultima = std::min(last, diagramacao.Paginas());
    if (primeira > ultima)
        return;

    QPainter pintor;
    if (!pintor.begin(&printer))
        throw EPrinter("The printer did not start the job");
    for (int pagina = primeira; pagina <= ultima; ++pagina) {
        if (pagina > primeira && !printer.newPage())
            throw EPrinter("The printer did not take a new page");
        diagramacao.Desenha(pintor, pagina);
    }
    if (!pintor.end())
        throw EPrinter("The printer did not finish the job");
}

int THTMLViewer::ResourceRequests() const {
    const auto* d = dynamic_cast<const DocumentoFechado*>(document());
    return d ? d->pedidos : 0;
}

QVariant THTMLViewer::loadResource(int, const QUrl&) { return QVariant(); }

void THTMLViewer::doSetSource(const QUrl&, QTextDocument::ResourceType) {
    // Pages come only from LoadFromString.
}

QMimeData* THTMLViewer::createMimeDataFromSelection() const {
    auto* dados = new QMimeData;
    dados->setText(textCursor().selection().toPlainText());
    return dados;
}

void THTMLViewer::focusInEvent(QFocusEvent* event) {
    setFrameShape(QFrame::Box);
    QTextBrowser::focusInEvent(event);
}

void THTMLViewer::focusOutEvent(QFocusEvent* event) {
    setFrameShape(QFrame::NoFrame);
    QTextBrowser::focusOutEvent(event);
}

}  // namespace lumbrisa

#include "htmlviewer.h"

#include "qtext.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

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
    setTextCursor(c);
}

void THTMLViewer::SelectAll() { selectAll(); }

void THTMLViewer::CopyToClipboard() {
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return;
    QApplication::clipboard()->setText(c.selection().toPlainText());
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

#include "htmlviewer.h"

#include "printing.h"
#include "qtext.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace lumbrisa {

namespace {

// The page's document. Qt's own fallbacks read a file named by <img src> when the
// resource comes back empty, so images get a blank pixel instead of nothing; every other
// kind of resource (style sheets) gets nothing.
class DocumentoFechado : public QTextDocument {
public:
    // Every request is counted in contador, when there is one.
    explicit DocumentoFechado(QObject* parent, int* contador = nullptr) : QTextDocument(parent), contador_(contador) {}

    // Set up as origem is: what QTextDocument::clone carries over, without its way of
    // reading files.
    void ComoEm(const QTextDocument& origem) {
        setDefaultFont(origem.defaultFont());
        setDefaultStyleSheet(origem.defaultStyleSheet());
        setDefaultTextOption(origem.defaultTextOption());
        setIndentWidth(origem.indentWidth());
        setDocumentMargin(origem.documentMargin());
    }

protected:
    QVariant loadResource(int type, const QUrl&) override {
        if (contador_)
            ++*contador_;
        if (type == QTextDocument::ImageResource) {
            QImage vazio(1, 1, QImage::Format_ARGB32);
            vazio.fill(Qt::transparent);
            return vazio;
        }
        return QVariant();
    }

private:
    int* contador_;
};

// The page as it lies on paper: a copy of the view's document, closed like the view's own,
// laid out in the printer's resolution on pages of the printable area divided by the scale,
// so that at scale 1 a point of type prints as a point.
class Diagramacao {
public:
    Diagramacao(const QTextDocument& origem, QPrinter& impressora, const THTMLViewer& visor)
        : documento_(std::make_unique<DocumentoFechado>(nullptr)) {
        documento_->ComoEm(origem);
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

// ---------------------------------------------------------------------------------------
// The nesting of a page as Qt's reader (Qt 6) builds it. Every "<" opens a tag; a name or a
// value ends at a space, "=", "<", ">" or "/>" unless quoted, and the tag at the next ">".
// An element goes under the innermost open one, except where the reader places it higher:
// a cell under the nearest row and a row under the nearest table, both made up when there
// is none; a paragraph or list item beside one it would stand in; a table section or
// caption under the nearest table, a definition under the nearest list.

bool Espaco(QChar c) { return c.isSpace() && c != QChar::ParagraphSeparator; }

void PulaEspaco(const QString& t, qsizetype& pos) {
    while (pos < t.size() && Espaco(t[pos]))
        ++pos;
}

// A reference inside a tag, pos just past its "&": up to 8 characters before ";" (or the end
// of the page) and no space. Qt's own reader says what it stands for; one it does not know
// is the "&" alone.
QString Referencia(const QString& t, qsizetype& pos) {
    const qsizetype inicio = pos;
    qsizetype comprimento = 0;
    while (pos < t.size()) {
        const QChar c = t[pos++];
        if (c.isSpace() || pos - inicio > 9) {
            comprimento = 0;
            break;
        }
        if (c == u';')
            break;
        ++comprimento;
    }
    if (comprimento > 0) {
        const QString referencia = u'&' + t.mid(inicio, comprimento) + u';';
        QTextDocument leitor;
        leitor.setHtml(referencia);
        const QString lida = leitor.toRawText();
        if (lida != referencia)
            return lida;
    }
    pos = inicio;
    return QStringLiteral("&");
}

// A name or a value inside a tag: quoted, or up to a space, "=", "<", ">" or "/>". Where it
// ends does not hang on its references, so only names have them read.
QString Palavra(const QString& t, qsizetype& pos, bool nome = false) {
    const qsizetype n = t.size();
    QString palavra;
    if (pos < n && t[pos] == u'\'') {
        // A quote after a backslash does not end it; references are not read here.
        const qsizetype inicio = ++pos;
        while (pos < n && !(t[pos] == u'\'' && t[pos - 1] != u'\\'))
            ++pos;
        palavra = t.mid(inicio, pos - inicio);
        pos = std::min(pos + 1, n);
        return palavra;
    }
    const bool aspas = pos < n && t[pos] == u'"';
    if (aspas)
        ++pos;
    while (pos < n) {
        const QChar c = t[pos];
        if (aspas ? c == u'"'
                  : c == u'>' || c == u'<' || c == u'=' || c.isSpace() ||
                        (c == u'/' && pos + 1 < n && t[pos + 1] == u'>'))
            break;
        ++pos;
        if (nome && c == u'&')
            palavra += Referencia(t, pos);
        else
            palavra += c;
    }
    if (aspas && pos < n)
        ++pos;
    return palavra;
}

qsizetype Apos(const QString& t, QStringView fim, qsizetype de) {
    const qsizetype achado = t.indexOf(fim, de);
    return achado < 0 ? t.size() : achado + fim.size();
}

struct Marca {
    enum Tipo { Outra, Abre, Fecha } tipo = Outra;  // Outra: comment, declaration
    QString nome;                                   // lower case
    bool fechada = false;                           // "<x ... />"
    qsizetype fim = 0;                              // just past the tag
};

Marca LeMarca(const QString& t, qsizetype menor) {
    Marca m;
    qsizetype pos = menor + 1;
    PulaEspaco(t, pos);
    if (pos < t.size() && t[pos] == u'!') {
        m.fim = QStringView(t).mid(pos + 1, 2) == u"--" ? Apos(t, u"-->", pos + 3) : Apos(t, u">", pos);
        return m;
    }
    if (pos < t.size() && t[pos] == u'/') {
        ++pos;
        m.tipo = Marca::Fecha;
        m.nome = Palavra(t, pos, true).toLower().trimmed();
        m.fim = Apos(t, u">", pos);
        return m;
    }
    m.tipo = Marca::Abre;
    m.nome = Palavra(t, pos, true).toLower();
    // Attributes only after a space; their quoted values may hold ">" and "/".
    if (pos < t.size() && t[pos].isSpace()) {
        for (;;) {
            PulaEspaco(t, pos);
            if (pos >= t.size() || t[pos] == u'>' || t[pos] == u'/' || Palavra(t, pos).isEmpty())
                break;
            PulaEspaco(t, pos);
            if (pos < t.size() && t[pos] == u'=') {
                ++pos;
                PulaEspaco(t, pos);
                Palavra(t, pos);
            }
        }
    }
    while (pos < t.size() && t[pos] != u'>') {
        if (t[pos] == u'/')
            m.fechada = true;
        ++pos;
    }
    m.fim = std::min(pos + 1, t.size());
    return m;
}

// The elements whose kind the reader's placing rules look at.
enum class Tipo {
    Outro, Tabela, Linha, Celula, Cabecalho, Secao, Legenda, Lista, Termo, Corpo, Cabeca, Paragrafo, Item,
    SemFilhos
};

struct Elemento {
    Tipo tipo = Tipo::Outro;
    bool bloco = false;   // laid out as a block of its own
    bool oculto = false;  // not shown, and neither is anything inside it
};

Elemento Classifica(const QString& nome) {
    static const QHash<QString, Elemento> conhecidos = [] {
        QHash<QString, Elemento> h;
        for (const char* bloco : {"blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "pre",
                                  "ul"})
            h.insert(QString::fromLatin1(bloco), {Tipo::Outro, true, false});
        for (const char* oculto : {"link", "script", "style", "title"})
            h.insert(QString::fromLatin1(oculto), {Tipo::Outro, false, true});
        h.insert(QStringLiteral("table"), {Tipo::Tabela, false, false});
        h.insert(QStringLiteral("tr"), {Tipo::Linha, false, false});
        h.insert(QStringLiteral("td"), {Tipo::Celula, true, false});
        h.insert(QStringLiteral("th"), {Tipo::Cabecalho, true, false});
        for (const char* secao : {"thead", "tbody", "tfoot"})
            h.insert(QString::fromLatin1(secao), {Tipo::Secao, false, false});
        h.insert(QStringLiteral("caption"), {Tipo::Legenda, true, false});
        h.insert(QStringLiteral("dl"), {Tipo::Lista, true, false});
        h.insert(QStringLiteral("dt"), {Tipo::Termo, true, false});
        h.insert(QStringLiteral("dd"), {Tipo::Termo, true, false});
        h.insert(QStringLiteral("body"), {Tipo::Corpo, true, false});
        h.insert(QStringLiteral("qt"), {Tipo::Corpo, true, false});
        h.insert(QStringLiteral("head"), {Tipo::Cabeca, false, true});
        h.insert(QStringLiteral("p"), {Tipo::Paragrafo, true, false});
        h.insert(QStringLiteral("li"), {Tipo::Item, true, false});
        h.insert(QStringLiteral("hr"), {Tipo::SemFilhos, true, false});
        h.insert(QStringLiteral("meta"), {Tipo::SemFilhos, false, true});
        for (const char* vazio : {"br", "img"})
            h.insert(QString::fromLatin1(vazio), {Tipo::SemFilhos, false, false});
        return h;
    }();
    return conhecidos.value(nome);
}

bool CabeEm(Tipo filho, Tipo pai) {
    switch (filho) {
        case Tipo::Termo: return pai == Tipo::Lista;
        case Tipo::Linha: return pai == Tipo::Tabela || pai == Tipo::Secao;
        case Tipo::Celula:
        case Tipo::Cabecalho: return pai == Tipo::Linha;
        case Tipo::Secao:
        case Tipo::Legenda: return pai == Tipo::Tabela;
        case Tipo::Corpo: return pai != Tipo::Cabeca;
        default: return true;
    }
}

// What laying out the tables inside this frame costs Qt, in cells: every table around a
// cell doubles what the cell costs. Tables nested more than n deep cost more than any
// ceiling; the count stops once it is past teto. Other frames (each picture has one) hold
// no tables.
qint64 CustoDasTabelas(const QTextFrame* quadro, int n, qint64 peso, qint64 teto) {
    qint64 custo = 0;
    for (const QTextFrame* filho : quadro->childFrames()) {
        const auto* tabela = qobject_cast<const QTextTable*>(filho);
        if (!tabela)
            continue;
        if (n == 0)
            return teto + 1;
        custo += qint64(tabela->rows()) * tabela->columns() * peso;
        if (custo <= teto)
            custo += CustoDasTabelas(filho, n - 1, peso * 2, teto - custo);
        if (custo > teto)
            return custo;
    }
    return custo;
}

// The open elements at a point of the page, outermost first. An element keeps its tags
// when it lies within both limits and its parent kept them, so those that lost them are
// always the innermost.
class Aninhamento {
public:
    Aninhamento(int limite, int limiteTabelas) : limite_(limite), limiteTabelas_(limiteTabelas) {}

    // Places an element that opens here; false when it lies too deep to keep its tags.
    bool Abre(const QString& nome, bool fechada) {
        const Elemento e = Classifica(nome);
        size_t pai = abertos_.size();
        int inventados = 0;  // the table (and row) the reader makes up above a row (or cell)
        if (e.tipo == Tipo::Celula && !Ha(Tipo::Linha))
            inventados = 2;
        else if (e.tipo == Tipo::Linha && !Ha(Tipo::Tabela))
            inventados = 1;
        if (inventados == 0) {
            if (e.tipo == Tipo::Paragrafo && pai > 0) {
                const int bloco = abertos_[pai - 1].blocoProximo;
                if (bloco >= 0 && abertos_[bloco].tipo == Tipo::Paragrafo)
                    pai = bloco + 1;
            }
            if ((e.tipo == Tipo::Paragrafo || e.tipo == Tipo::Item) && pai > 0 && abertos_[pai - 1].tipo == e.tipo)
                --pai;
            while (pai > 0 && !CabeEm(e.tipo, abertos_[pai - 1].tipo))
                --pai;
        }
        // Whatever is closed here lay deeper than the new element: when that one is too deep,
        // so were they.
        Fecha(pai);
        const int profundidade = static_cast<int>(abertos_.size()) + inventados + 1;
        const int tabelas = Quantos(Tipo::Tabela) + (inventados >= 1) + (e.tipo == Tipo::Tabela);
        const bool mantido = (abertos_.empty() || abertos_.back().mantido) && profundidade <= limite_ &&
                             tabelas <= limiteTabelas_;
        // The made-up ones are shown whatever stands around them.
        if (inventados >= 1)
            Empilha(QStringLiteral("table"), {Tipo::Tabela}, mantido, false);
        if (inventados == 2)
            Empilha(QStringLiteral("tr"), {Tipo::Linha}, mantido, false);
        // What holds no children, has no name or closes itself at once is left behind.
        if (!fechada && !nome.isEmpty() && e.tipo != Tipo::SemFilhos)
            Empilha(nome, e, mantido);
        return mantido;
    }

    // Closes the nearest open element of this name, with all inside it. False when that
    // element had lost its tags; a name that is not open closes nothing.
    bool Fecha(const QString& nome) {
        if (porNome_.value(nome) == 0)
            return true;
        size_t k = abertos_.size();
        while (abertos_[k - 1].nome != nome)
            --k;
        const bool mantido = abertos_[k - 1].mantido;
        Fecha(k - 1);
        return mantido;
    }

private:
    struct Aberto {
        QString nome;
        Tipo tipo;
        bool oculto;
        int blocoProximo;  // index of the nearest shown block, this one or around it; -1 none
        bool mantido;
    };

    int Quantos(Tipo tipo) const { return porTipo_[static_cast<size_t>(tipo)]; }
    bool Ha(Tipo tipo) const { return Quantos(tipo) > 0; }

    void Empilha(const QString& nome, const Elemento& e, bool mantido, bool herdaOculto = true) {
        const Aberto* pai = abertos_.empty() ? nullptr : &abertos_.back();
        const bool oculto = e.oculto || (herdaOculto && pai && pai->oculto);
        const int indice = static_cast<int>(abertos_.size());
        const int blocoProximo = e.bloco && !oculto ? indice : pai ? pai->blocoProximo : -1;
        abertos_.push_back({nome, e.tipo, oculto, blocoProximo, mantido});
        ++porNome_[nome];
        ++porTipo_[static_cast<size_t>(e.tipo)];
    }

    void Fecha(size_t restam) {
        while (abertos_.size() > restam) {
            --porNome_[abertos_.back().nome];
            --porTipo_[static_cast<size_t>(abertos_.back().tipo)];
            abertos_.pop_back();
        }
    }

    int limite_;
    int limiteTabelas_;
    std::vector<Aberto> abertos_;
    QHash<QString, int> porNome_;
    std::array<int, static_cast<size_t>(Tipo::SemFilhos) + 1> porTipo_{};
};

}  // namespace

QString LimitaAninhamento(const QString& html, int limite, int limiteTabelas) {
    Aninhamento aninhamento(limite, limiteTabelas);
    QString saida;
    qsizetype copiado = 0;  // html before this is in saida, or was left out
    bool cortou = false;
    for (qsizetype pos = html.indexOf(u'<'); pos >= 0; pos = html.indexOf(u'<', pos)) {
        const Marca m = LeMarca(html, pos);
        const bool mantida = m.tipo == Marca::Abre    ? aninhamento.Abre(m.nome, m.fechada)
                             : m.tipo == Marca::Fecha ? aninhamento.Fecha(m.nome)
                                                      : true;
        if (!mantida) {
            saida += QStringView(html).mid(copiado, pos - copiado);
            copiado = m.fim;
            cortou = true;
        }
        pos = m.fim;
    }
    if (!cortou)
        return html;
    saida += QStringView(html).mid(copiado);
    return saida;
}

THTMLViewer::THTMLViewer(QWidget* parent) : QTextBrowser(parent) {
    auto* documento = new DocumentoFechado(this, &pedidos_);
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
    // Every page is read into a document of its own before the view lays it out, so Qt's
    // own reader has the last word: should it still nest tables deeper than the cut allows,
    // or hold more table cells than can be laid out at once, the page shows as its text
    // alone.
    auto* pagina = new DocumentoFechado(this, &pedidos_);
    pagina->ComoEm(*document());
    pagina->setHtml(LimitaAninhamento(FromAnsi(html), AninhamentoMaximo, TabelasMaximas));
    if (CustoDasTabelas(pagina->rootFrame(), TabelasMaximas, 1, CelulasMaximas) > CelulasMaximas)
        pagina->setHtml(Qt::convertFromPlainText(pagina->toPlainText()));
    QTextDocument* anterior = document();
    setDocument(pagina);
    delete anterior;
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
    return pedidos_;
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

// The HTML view shows the page handed to it and nothing else: no resource from file or
// network, no link followed. It renders the program's 8-bit text and numeric references,
// and copies plain text.
#include "htmlviewer.h"
#include "qtext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>

using namespace lumbrisa;

namespace {

class Visor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        // A real picture on disk, large enough to show in the layout if it were read.
        QImage imagem(300, 200, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        figura = pasta.path() + "/figura.png";
        ASSERT_TRUE(imagem.save(figura));
        visor.resize(438, 236);
    }
    std::string Ansi(const QString& s) { return ToAnsi(s); }

    QTemporaryDir pasta;
    QString figura;
    THTMLViewer visor;
};

}  // namespace

TEST_F(Visor, PicturesNamedByThePageAreNeverRead) {
    const QString url = QUrl::fromLocalFile(figura).toString();
    const QString paginas[] = {
        "<img src=\"" + figura + "\">",
        "<img src=\"" + url + "\">",
        "<img src=\"figura.png\">",
        "<table background=\"" + figura + "\"><tr><td>x</td></tr></table>",
        "<body background=\"" + url + "\">x</body>",
        "<img src=\"http://127.0.0.1:9/x.png\">",
    };
    for (const QString& pagina : paginas) {
        const int antes = visor.ResourceRequests();
        visor.LoadFromString(Ansi(pagina));
        visor.document()->adjustSize();
        EXPECT_GT(visor.ResourceRequests(), antes) << pagina.toStdString();
        // Read, the picture would make the page at least 300 pixels wide.
        EXPECT_LT(visor.document()->idealWidth(), 300) << pagina.toStdString();
        const QImage grabbed = visor.grab().toImage();
        bool vermelho = false;
        for (int y = 0; y < grabbed.height() && !vermelho; y += 4)
            for (int x = 0; x < grabbed.width() && !vermelho; x += 4)
                vermelho = grabbed.pixelColor(x, y) == QColor(Qt::red);
        EXPECT_FALSE(vermelho) << pagina.toStdString();
    }
}

TEST_F(Visor, StyleSheetsNamedByThePageGiveNothing) {
    QFile css(pasta.path() + "/estilo.css");
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    css.write("p { font-size: 80px; }");
    css.close();
    visor.LoadFromString(Ansi("<html><head><link rel=\"stylesheet\" href=\"" + css.fileName() +
                              "\"></head><body><p>x</p></body></html>"));
    const QTextCharFormat formato = visor.document()->begin().charFormat();
    EXPECT_NE(formato.font().pixelSize(), 80);
    EXPECT_NE(formato.fontPointSize(), 60);
}

TEST_F(Visor, ALinkIsNeverFollowed) {
    visor.LoadFromString("<html><body><a href=\"file:///etc/hostname\">ligacao</a> fim</body></html>");
    const QString antes = visor.toPlainText();
    int clicados = 0;
    QObject::connect(&visor, &QTextBrowser::anchorClicked, [&] { ++clicados; });
    visor.show();
    QApplication::processEvents();

    // A click in the middle of the link's text.
    QTextCursor c(visor.document());
    c.setPosition(3);
    const QPoint ponto = visor.cursorRect(c).center();
    QMouseEvent press(QEvent::MouseButtonPress, ponto, visor.viewport()->mapToGlobal(ponto), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, ponto, visor.viewport()->mapToGlobal(ponto), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(visor.viewport(), &press);
    QApplication::sendEvent(visor.viewport(), &release);
    // And the view's own way to a new page.
    visor.setSource(QUrl(QStringLiteral("file:///etc/hostname")));
    QApplication::processEvents();

    EXPECT_EQ(clicados, 0);
    EXPECT_EQ(visor.toPlainText(), antes);
    EXPECT_TRUE(visor.source().isEmpty());
    EXPECT_FALSE(visor.isBackwardAvailable());
}

TEST_F(Visor, EightBitTextAndNumericReferencesRender) {
    visor.LoadFromString("<html><body><i>cora\xE7\xE3o, &#265;evalo, &#349;ipo, &#365;</i> &lt;b&gt;</body></html>");
    EXPECT_EQ(visor.toPlainText(), QString::fromUtf8("coração, ĉevalo, ŝipo, ŭ <b>"));
}

TEST_F(Visor, CopyTakesTheSelectionOrNothing) {
    QClipboard* area = QApplication::clipboard();
    area->setText(QStringLiteral("antes"));

    visor.LoadFromString("<html><body><p><b>Ingl\xEAs:</b><br><i>&#265;evalo (m)</i></p></body></html>");
    EXPECT_EQ(visor.SelLength(), 0);
    visor.CopyToClipboard();  // nothing selected: the clipboard keeps what it held
    EXPECT_EQ(area->text(), QStringLiteral("antes"));

    visor.SelectAll();
    EXPECT_EQ(visor.SelLength(), visor.document()->characterCount() - 1);
    visor.CopyToClipboard();
    EXPECT_EQ(area->text(), QString::fromUtf8("Inglês:\nĉevalo (m)"));
    EXPECT_FALSE(area->mimeData()->hasHtml());
    EXPECT_NE(visor.SelLength(), 0);  // copying keeps the selection

    visor.SetSelLength(0);
    EXPECT_EQ(visor.SelLength(), 0);

    visor.Clear();
    visor.SelectAll();
    EXPECT_EQ(visor.SelLength(), 0);
    visor.CopyToClipboard();
    EXPECT_EQ(area->text(), QString::fromUtf8("Inglês:\nĉevalo (m)"));
}

TEST_F(Visor, ThePageKeepsItsOwnFontsAndMargins) {
    QWidget janela;
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    janela.setFont(arial);
    auto* filho = new THTMLViewer(&janela);
    filho->LoadFromString("<p>texto</p><pre>fixo</pre>");
    EXPECT_EQ(filho->document()->defaultFont().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(filho->document()->documentMargin(), 0);
    EXPECT_EQ(filho->palette().color(QPalette::Base), QColor(Qt::white));
    QTextBlock fixo = filho->document()->begin().next();
    EXPECT_TRUE(fixo.charFormat().fontFamilies().toStringList().contains(QStringLiteral("Courier New")));
    EXPECT_DOUBLE_EQ(filho->PrintMarginLeft, 2.0);
    EXPECT_DOUBLE_EQ(filho->PrintScale, 1.0);
}

TEST_F(Visor, TheFrameShowsOnlyWithTheFocus) {
    EXPECT_EQ(visor.frameShape(), QFrame::NoFrame);
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&visor, &entra);
    EXPECT_EQ(visor.frameShape(), QFrame::Box);
    EXPECT_EQ(visor.lineWidth(), 1);
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&visor, &sai);
    EXPECT_EQ(visor.frameShape(), QFrame::NoFrame);
}

// ---------------------------------------------------------------------------------------
// Nesting. A page from damaged data may nest without end, and every table laid out in a
// table doubles the cost of laying it out: deeper than the limits, elements lose their tags
// and keep their text. A hang here would meet the test's timeout.

namespace {

QString Repete(const QString& s, int vezes) {
    QString r;
    for (int i = 0; i < vezes; ++i)
        r += s;
    return r;
}

// Tables in one another, counted from the document's own frames.
int TabelasAninhadas(const QTextFrame* quadro) {
    int mais = 0;
    for (const QTextFrame* filho : quadro->childFrames())
        mais = std::max(mais, (qobject_cast<const QTextTable*>(filho) ? 1 : 0) + TabelasAninhadas(filho));
    return mais;
}

struct CasoAninhamento {
    const char* nome;
    QString pagina;
    int limite;
    int tabelas;
    QString saida;  // empty: the page comes back as it was
};

}  // namespace

TEST(LimitaAninhamento, TagsDeeperThanTheLimitGoTheirTextStays) {
    const QString tabela = QStringLiteral("<table><tr><td>");
    const CasoAninhamento casos[] = {
        // The program's own pages nest 8 deep, with no table in another.
        {"word page",
         "<html><body><table width=\"100%\" bgcolor=\"#432001\"><tr><td><font size=\"+1\" color=\"#FFFFFF\">"
         "<b>Palavra: </b>casa</font></td></tr></table><table width=\"100%\"><tr><td><p><b>Sin\u00f4nimos: "
         "</b><i>lar</i>\r\n<p><b>Ingl\u00eas: </b><br><i>home, house (building)</i>\r\n<p><b>Esperanto: "
         "</b><br><i>&#265;ambro</i></td></tr></table></body></html>",
         16, 4, ""},
        {"phrase page",
         "<html><body><table width=\"100%\" bgcolor=\"#432001\"><tr><td><font size=\"+1\" color=\"#FFFFFF\">"
         "<b>Frase</b></font></td></tr></table><table width=\"100%\"><tr><td><p>Em <font color=\"#FF0000\">"
         "vermelho</font>.<p><b>Frase em Portugu\u00eas:</b><br><i>casa &lt;b&gt;</i><p><b>Frase em Ingl"
         "\u00eas:</b><br><i>house <font color=\"#FF0000\">&lt;b&gt;</font></i></td></tr></table></body></html>",
         8, 1, ""},
        {"at the limit", "<b><i><u>x</u></i></b>", 2, 4, "<b><i>x</i></b>"},
        {"text and the kept ends stay", "<p>a<b>b<i>c</i>d</b>e</p>", 2, 4, "<p>a<b>bcd</b>e</p>"},
        // Qt's reader closes these without being told; so they do not nest.
        {"paragraphs", "<p>a<p><b>b<p>c", 2, 4, ""},
        {"list items", "<ul><li>a<li>b<li>c</ul>", 2, 4, ""},
        {"cells and rows", "<table><tr><td>a<td>b<tr><td>c</table>", 3, 4, ""},
        {"dropped at the next cell", "<table><tr><td><b><i>a<td>b", 4, 4, "<table><tr><td><b>a<td>b"},
        // A cell with no row around it gets a table and a row of its own.
        {"made-up table", "<td>a", 2, 4, "a"},
        {"made-up table counts", "<table><tr><td><td>a<tr><td>b", 3, 1, ""},
        // The second row goes to the table, out of the bold: the bold's end then closes
        // nothing, and the last table is the third in one another.
        {"row out of an inline element",
         "<table><tr><td><b><tr><td><table><tr><td>x</b><table><tr><td>y", 16, 2,
         "<table><tr><td><b><tr><td><table><tr><td>x</b>y"},
        {"tables counted apart", Repete(tabela, 5) + "x", 100, 4, Repete(tabela, 4) + "x"},
        // Tags read as Qt reads them.
        {"quoted >", "<font title=\"a>b\" face='c>d'><b>x</b></font>", 1, 4,
         "<font title=\"a>b\" face='c>d'>x</font>"},
        {"comments are no elements", "<!-- <b> --><b>x</b><!x>", 0, 4, "<!-- <b> -->x<!x>"},
        {"nothing inside", "<b/><br><img src=x><hr><b>x</b>", 1, 4, ""},
        {"an end that matches nothing", "</i><b>x</b></b>", 1, 4, ""},
        {"a name spelled with a reference", "<t&#97;ble><tr><td>x</td></tr></t&#97;ble>", 16, 0, "x"},
    };
    for (const CasoAninhamento& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(LimitaAninhamento(c.pagina, c.limite, c.tabelas).toStdString(),
                  (c.saida.isEmpty() ? c.pagina : c.saida).toStdString());
    }
}

TEST_F(Visor, ThousandNestedTablesShowWithinTheLimitAndKeepTheirText) {
    std::string pagina = "<html><body>";
    for (int i = 1; i <= 1000; ++i)
        pagina += "<table><tr><td>" + std::to_string(i) + " ";
    pagina += "</body></html>";
    visor.LoadFromString(pagina);
    visor.show();
    QApplication::processEvents();

    EXPECT_GE(TabelasAninhadas(visor.document()->rootFrame()), 1);
    EXPECT_LE(TabelasAninhadas(visor.document()->rootFrame()), THTMLViewer::TabelasMaximas);
    QString esperado;
    for (int i = 1; i <= 1000; ++i)
        esperado += QString::number(i) + u' ';
    EXPECT_EQ(visor.toPlainText().simplified() + u' ', esperado);
}

// Where Qt lays tables out in one another deeper than its reader's elements nest, the page
// shows as its text.
TEST_F(Visor, TablesQtNestsDeeperThanTheTagsShowAsText) {
    visor.LoadFromString(
        "<td>a<tfoot><td>b</tfoot><td>c<table><tr><td>d<table><tr><td>e");
    EXPECT_EQ(TabelasAninhadas(visor.document()->rootFrame()), 0);
    EXPECT_EQ(visor.toPlainText().simplified(), QStringLiteral("a b c d e"));
}

// Within the nesting limits, cells of tables in tables still multiply what a layout costs:
// four tables deep, eight cells a row, each cell holding the next table, lays out for
// seconds. Such a page shows as its text; a plain table of a thousand cells stays a table.
TEST_F(Visor, TooManyCellsToLayOutShowAsText) {
    std::function<std::string(int)> tabelas = [&](int nivel) -> std::string {
        if (nivel == 0)
            return "x";
        std::string t = "<table><tr>";
        for (int i = 0; i < 8; ++i)
            t += "<td>" + tabelas(nivel - 1) + "</td>";
        return t + "</tr></table>";
    };
    visor.LoadFromString("<html><body>" + tabelas(4) + "</body></html>");
    EXPECT_EQ(TabelasAninhadas(visor.document()->rootFrame()), 0);
    EXPECT_EQ(visor.toPlainText().count(u'x'), 8 * 8 * 8 * 8);

    std::string plana = "<html><body><table>";
    for (int linha = 0; linha < 100; ++linha) {
        plana += "<tr>";
        for (int coluna = 0; coluna < 10; ++coluna)
            plana += "<td>c</td>";
        plana += "</tr>";
    }
    visor.LoadFromString(plana + "</table></body></html>");
    EXPECT_EQ(TabelasAninhadas(visor.document()->rootFrame()), 1);
}

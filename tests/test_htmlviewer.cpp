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
#include <QWidget>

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

// The HTML view on paper: the page count of the layout for a printer, the pages printed
// from a range, the print margins and scale on the sheet, and the current printer.
#include "htmlviewer.h"
#include "impressora_pdf.h"
#include "printing.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScreen>
#include <QUrl>

#include <cmath>
#include <string>

using namespace lumbrisa;

namespace {

// Puts the test's hooks in place for one test and the previous ones back after it.
class Ganchos {
public:
    explicit Ganchos(PrintHooks h) : anteriores_(SetPrintHooks(std::move(h))) {}
    ~Ganchos() { SetPrintHooks(std::move(anteriores_)); }

private:
    PrintHooks anteriores_;
};

// 72 dots per inch: one dot is a PDF point.
double Pontos(double cm) { return cm / 2.54 * 72.0; }

// A block of solid black, wide and high in the view's pixels.
std::string Bloco(const std::string& largura, int altura) {
    return "<table width=\"" + largura + "\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\">"
           "<tr><td bgcolor=\"#000000\" height=\"" + std::to_string(altura) + "\">&nbsp;</td></tr></table>";
}

// Lines of text, enough for several sheets of A4.
std::string Linhas(int n) {
    std::string html = "<html><body>";
    for (int i = 1; i <= n; ++i)
        html += "<p>linha " + std::to_string(i) + "</p>";
    return html + "</body></html>";
}

}  // namespace

TEST(Impressao, CountsThePagesAndPrintsOnlyThoseInRange) {
    THTMLViewer visor;
    visor.LoadFromString(kTresPaginas);
    {
        ImpressoraPdf pdf;
        EXPECT_EQ(visor.NumPrinterPages(*pdf.impressora), 3);
    }

    struct Caso {
        int primeira, ultima;
        std::vector<std::string> textos;  // the pages of the file, in order; none: no file
    };
    const Caso casos[] = {
        {1, 3, {"primeira", "segunda", "terceira"}},
        {2, 3, {"segunda", "terceira"}},
        {2, 2, {"segunda"}},
        {2, 99, {"segunda", "terceira"}},
        {-5, 1, {"primeira"}},
        {0, 0, {}},
        {4, 9, {}},
        {3, 2, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.primeira) + ".." + std::to_string(c.ultima));
        ImpressoraPdf pdf;
        visor.Print(*pdf.impressora, c.primeira, c.ultima);
        if (c.textos.empty()) {
            EXPECT_FALSE(pdf.Escrito());  // not even a blank sheet
            continue;
        }
        ASSERT_EQ(pdf.Paginas(), static_cast<int>(c.textos.size()));
        for (size_t i = 0; i < c.textos.size(); ++i) {
            const std::string texto = pdf.Texto(static_cast<int>(i) + 1);
            EXPECT_NE(texto.find(c.textos[i]), std::string::npos) << texto;
        }
    }
}

TEST(Impressao, LongPageFollowsThePaper) {
    THTMLViewer visor;
    visor.LoadFromString(Linhas(200));
    ImpressoraPdf a4, a3(QPageSize::A3), a5(QPageSize::A5);
    const int paginasA4 = visor.NumPrinterPages(*a4.impressora);
    EXPECT_GT(paginasA4, 1);
    EXPECT_LT(visor.NumPrinterPages(*a3.impressora), paginasA4);
    EXPECT_GT(visor.NumPrinterPages(*a5.impressora), paginasA4);

    visor.Print(*a4.impressora, 1, 1000);
    EXPECT_EQ(a4.Paginas(), paginasA4);
    // Every line is on paper, once, and the last sheet ends the page.
    std::string tudo;
    for (int p = 1; p <= paginasA4; ++p)
        tudo += a4.Texto(p);
    for (int i : {1, 100, 200}) {
        const std::string linha = "linha " + std::to_string(i) + "\n";
        const auto pos = tudo.find(linha);
        EXPECT_NE(pos, std::string::npos) << i;
        EXPECT_EQ(tudo.find(linha, pos + 1), std::string::npos) << i;
    }
    EXPECT_NE(a4.Texto(paginasA4).find("linha 200"), std::string::npos);
}

TEST(Impressao, MarginsAndScaleOnTheSheet) {
    // The view's pixels print at the size they have on the screen: its logical resolution.
    const double dpiTela = std::round(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    auto cmDePixels = [&](int px) { return px / dpiTela * 2.54; };

    struct Caso {
        const char* nome;
        double margemVisor;      // cm, all four sides
        double bordaImpressora;  // the printer's unprintable edge, mm
        double escala;
        double esquerda;         // where the ink starts, cm from the paper's edge
    };
    const Caso casos[] = {
        {"as set for the window", 2.0, 0, 1.0, 2.0},
        {"wider margins", 3.0, 0, 1.0, 3.0},
        {"unprintable edge inside the margin", 2.0, 10, 1.0, 2.0},
        {"unprintable edge beyond the margin", 2.0, 30, 1.0, 3.0},
        {"double scale", 2.0, 0, 2.0, 2.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        THTMLViewer visor;
        visor.PrintMarginLeft = visor.PrintMarginTop = visor.PrintMarginRight = visor.PrintMarginBottom =
            c.margemVisor;
        visor.PrintScale = c.escala;
        // A fixed block, and under it one as wide as the page.
        visor.LoadFromString("<html><body>" + Bloco("150", 60) + Bloco("100%", 20) + "</body></html>");

        ImpressoraPdf pdf;
        pdf.impressora->setPageMargins(
            QMarginsF(c.bordaImpressora, c.bordaImpressora, c.bordaImpressora, c.bordaImpressora),
            QPageLayout::Millimeter);
        visor.Print(*pdf.impressora, 1, 1);
        ASSERT_EQ(pdf.Paginas(), 1);
        const QImage folha = pdf.Imagem(1);
        ASSERT_FALSE(folha.isNull());
        const QRect tinta = Tinta(folha);
        const double larguraFolha = Pontos(21.0);

        EXPECT_NEAR(tinta.left(), Pontos(c.esquerda), 1.5);
        EXPECT_NEAR(tinta.top(), Pontos(c.esquerda), 1.5);
        // The full-width block ends where the right margin begins.
        EXPECT_NEAR(tinta.right() + 1, larguraFolha - Pontos(c.esquerda), 1.5);
        // The fixed block: its screen size times the scale.
        const QImage linha = folha.copy(0, tinta.top() + 2, folha.width(), 1);
        EXPECT_NEAR(Tinta(linha).width(), Pontos(cmDePixels(150) * c.escala), 2.0);
    }
}

TEST(Impressao, EmptyPageNeverAsksForThePrinter) {
    int pedidos = 0;
    Ganchos g({[&]() -> QPrinter* { ++pedidos; return nullptr; }, {}});
    THTMLViewer visor;
    EXPECT_EQ(visor.NumPrinterPages(), 0);
    EXPECT_NO_THROW(visor.Print(1, 1));
    visor.LoadFromString("<html><body><p>x</p></body></html>");
    visor.Clear();
    EXPECT_EQ(visor.NumPrinterPages(), 0);
    EXPECT_NO_THROW(visor.Print(1, 1));
    EXPECT_EQ(pedidos, 0);

    ImpressoraPdf pdf;
    EXPECT_EQ(visor.NumPrinterPages(*pdf.impressora), 0);
    visor.Print(*pdf.impressora, 1, 1);
    EXPECT_FALSE(pdf.Escrito());

    // With a page, no printer is an error.
    visor.LoadFromString("<html><body><p>x</p></body></html>");
    EXPECT_THROW(visor.NumPrinterPages(), EPrinter);
    EXPECT_THROW(visor.Print(1, 1), EPrinter);
    EXPECT_EQ(pedidos, 2);
}

TEST(Impressao, CurrentPrinterFromTheHook) {
    ImpressoraPdf pdf;
    Ganchos g({[&] { return pdf.impressora.get(); }, {}});
    THTMLViewer visor;
    visor.LoadFromString(kTresPaginas);
    EXPECT_EQ(&Printer(), pdf.impressora.get());
    EXPECT_EQ(visor.NumPrinterPages(), 3);
    visor.Print(2, 3);
    EXPECT_EQ(pdf.Paginas(), 2);
}

TEST(Impressao, PrinterThatCannotStartIsAnError) {
    THTMLViewer visor;
    visor.LoadFromString(kTresPaginas);
    ImpressoraPdf pdf;
    pdf.impressora->setOutputFileName(pdf.pasta.path() + "/nao/existe/saida.pdf");
    EXPECT_THROW(visor.Print(*pdf.impressora, 1, 3), EPrinter);
}

TEST(Impressao, PaperWithNoRoomForThePageIsAnError) {
    THTMLViewer visor;
    visor.LoadFromString(kTresPaginas);
    ImpressoraPdf pdf;
    ASSERT_TRUE(pdf.impressora->setPageSize(QPageSize(QSizeF(30, 30), QPageSize::Millimeter)));
    ASSERT_NEAR(pdf.impressora->paperRect(QPrinter::Millimeter).width(), 30, 0.5);
    EXPECT_THROW(visor.NumPrinterPages(*pdf.impressora), EPrinter);
    EXPECT_THROW(visor.Print(*pdf.impressora, 1, 1), EPrinter);
    EXPECT_FALSE(pdf.Escrito());
}

TEST(Impressao, DialogOverNoPrinterFailsBeforeShowing) {
    int mostrados = 0;
    Ganchos g({[]() -> QPrinter* { return nullptr; }, [&](QPrintDialog&) { ++mostrados; return true; }});
    ImpressoraPdf pdf;
    QPrintDialog dialogo(pdf.impressora.get());
    EXPECT_THROW(ExecutePrintDialog(dialogo), EPrinter);
    EXPECT_EQ(mostrados, 0);
}

TEST(Impressao, NoPrinterInstalled) {
    if (!QPrinterInfo::availablePrinters().isEmpty() || !QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    int mostrados = 0;
    Ganchos g({{}, [&](QPrintDialog&) { ++mostrados; return true; }});
    EXPECT_THROW(Printer(), EPrinter);
    ImpressoraPdf pdf;
    QPrintDialog dialogo(pdf.impressora.get());
    EXPECT_THROW(ExecutePrintDialog(dialogo), EPrinter);
    EXPECT_EQ(mostrados, 0);
}

TEST(Impressao, PicturesNamedByThePageAreNotReadForPaperEither) {
    ImpressoraPdf pdf;
    QImage imagem(300, 200, QImage::Format_RGB32);
    imagem.fill(Qt::black);
    const QString figura = pdf.pasta.path() + "/figura.png";
    ASSERT_TRUE(imagem.save(figura));

    THTMLViewer visor;
    visor.LoadFromString("<html><body><img src=\"" + figura.toStdString() + "\"><img src=\"" +
                         QUrl::fromLocalFile(figura).toString().toStdString() + "\"></body></html>");
    visor.Print(*pdf.impressora, 1, 1);
    ASSERT_EQ(pdf.Paginas(), 1);
    EXPECT_TRUE(Tinta(pdf.Imagem(1)).isEmpty());
}

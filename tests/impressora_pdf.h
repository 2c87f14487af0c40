// A printer that writes a PDF file in a temporary folder, and what the file holds: its pages,
// the text of each, and a page as a grey picture, read back with the poppler tools.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

class ImpressoraPdf {
public:
    explicit ImpressoraPdf(QPageSize::PageSizeId papel = QPageSize::A4)
        : impressora(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
        EXPECT_TRUE(pasta.isValid());
        arquivo = pasta.path().toStdString() + "/saida.pdf";
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(QString::fromStdString(arquivo));
        impressora->setPageSize(QPageSize(papel));
        impressora->setPageOrientation(QPageLayout::Portrait);
        impressora->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }

    bool Escrito() const { return std::filesystem::exists(arquivo); }

    // The number of pages in the file; -1 when there is no file.
    int Paginas() const {
        if (!Escrito())
            return -1;
        const std::string info = Saida("pdfinfo '" + arquivo + "'");
        const auto pos = info.find("Pages:");
        return pos == std::string::npos ? -1 : std::stoi(info.substr(pos + 6));
    }

    // The text of page n (1-based), as poppler reads it.
    std::string Texto(int n) const {
        const std::string p = std::to_string(n);
        return Saida("pdftotext -f " + p + " -l " + p + " '" + arquivo + "' -");
    }

    // Page n at 72 dots per inch (one dot per PDF point), in grey.
    QImage Imagem(int n) const {
        const std::string p = std::to_string(n);
        const std::string base = pasta.path().toStdString() + "/pagina";
        std::system(("pdftoppm -r 72 -gray -singlefile -f " + p + " -l " + p + " '" + arquivo + "' '" +
                     base + "'").c_str());
        return QImage(QString::fromStdString(base + ".pgm"));
    }

    QTemporaryDir pasta;
    std::string arquivo;
    std::unique_ptr<QPrinter> impressora;

private:
    static std::string Saida(const std::string& comando) {
        std::string saida;
        if (FILE* f = popen(comando.c_str(), "r")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, f)) > 0)
                saida.append(buf, n);
            pclose(f);
        }
        return saida;
    }
};

// The box around every dark dot of a picture; empty when it is all white.
inline QRect Tinta(const QImage& imagem) {
    QRect caixa;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qGray(imagem.pixel(x, y)) < 128)
                caixa |= QRect(x, y, 1, 1);
    return caixa;
}

// A page of three parts, each on a sheet of its own whatever the paper.
inline const char* const kTresPaginas =
    "<html><body>"
    "<p style=\"page-break-after: always\">primeira</p>"
    "<p style=\"page-break-after: always\">segunda</p>"
    "<p>terceira</p>"
    "</body></html>";

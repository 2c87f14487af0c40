// Flag bitmaps: Windows bitmaps only, whole ones only, the two errors the set-up reports,
// and a failed load leaving the bitmap as it was.
#include "bitmap.h"
#include "exceptions.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace lumbrisa;

namespace {

QByteArray Codifica(const QImage& imagem, const char* formato) {
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return dados;
}

QImage Bandeira(int w, int h) {
    QImage imagem(w, h, QImage::Format_RGB32);
    imagem.fill(QColor(0, 146, 63));
    imagem.setPixelColor(0, 0, QColor(255, 204, 0));
    return imagem;
}

void Poe16(QByteArray& d, int em, int v) {
    d[em] = static_cast<char>(v & 0xFF);
    d[em + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Poe32(QByteArray& d, int em, int v) {
    Poe16(d, em, v & 0xFFFF);
    Poe16(d, em + 2, (v >> 16) & 0xFFFF);
}

// A bitmap written byte by byte, for the kinds no Qt writer makes: 4 x 2 pixels, the info
// header (40 bytes) or the old core one (12), then the palette or colour masks, then the pixels.
QByteArray Escreve(int cabecalho, int bits, int compressao, const QByteArray& paleta, const QByteArray& pixels) {
    QByteArray d(14 + cabecalho, '\0');
    d[0] = 'B';
    d[1] = 'M';
    Poe32(d, 2, static_cast<int>(d.size() + paleta.size() + pixels.size()));
    Poe32(d, 10, static_cast<int>(d.size() + paleta.size()));
    Poe32(d, 14, cabecalho);
    if (cabecalho == 12) {
        Poe16(d, 18, 4);
        Poe16(d, 20, 2);
        Poe16(d, 22, 1);
        Poe16(d, 24, bits);
    } else {
        Poe32(d, 18, 4);
        Poe32(d, 22, 2);
        Poe16(d, 26, 1);
        Poe16(d, 28, bits);
        Poe32(d, 30, compressao);
        Poe32(d, 34, static_cast<int>(pixels.size()));
        if (bits <= 8)
            Poe32(d, 46, static_cast<int>(paleta.size() / 4));
    }
    return d + paleta + pixels;
}

// Two colours: 0 blue, 1 red.
const QByteArray kPaleta("\xFF\x00\x00\x00\x00\x00\xFF\x00", 8);
QByteArray Rle(int bits, const QByteArray& linhas) { return Escreve(40, bits, bits == 8 ? 1 : 2, kPaleta, linhas); }

// The bottom row red, the top row blue then red, and the end-of-bitmap mark.
const QByteArray kRle8("\x04\x01\x00\x00"                  // four of colour 1, end of line
                       "\x00\x04\x00\x00\x01\x01\x00\x00"  // four literal pixels, end of line
                       "\x00\x01",
                       14);
const QByteArray kRle4("\x04\x11\x00\x00"         // four of colours 1 and 1, end of line
                       "\x00\x04\x00\x11\x00\x00"  // four literal pixels, end of line
                       "\x00\x01",
                       12);

class Bitmap : public ::testing::Test {
protected:
    std::string Grava(const std::string& nome, const QByteArray& dados) {
        const std::string caminho = pasta.path().toStdString() + "/" + nome;
        std::ofstream(caminho, std::ios::binary).write(dados.constData(), dados.size());
        return caminho;
    }
    QTemporaryDir pasta;
};

}  // namespace

TEST_F(Bitmap, LoadsAWindowsBitmapAtItsOwnSize) {
    TBitmap b;
    EXPECT_TRUE(b.Empty());
    b.LoadFromFile(Grava("prt.bmp", Codifica(Bandeira(16, 11), "BMP")));
    EXPECT_FALSE(b.Empty());
    EXPECT_EQ(b.Width(), 16);
    EXPECT_EQ(b.Height(), 11);
    EXPECT_EQ(b.Image().pixelColor(0, 0), QColor(255, 204, 0));
    EXPECT_EQ(b.Pixmap().size(), QSize(16, 11));
}

TEST_F(Bitmap, AFileThatCannotBeOpenedNamesItsPath) {
    const std::string ausente = pasta.path().toStdString() + "/flags/ing.bmp";
    const std::string pastaComoArquivo = pasta.path().toStdString();
    for (const std::string& caminho : {ausente, pastaComoArquivo}) {
        TBitmap b;
        try {
            b.LoadFromFile(caminho);
            ADD_FAILURE() << "loaded " << caminho;
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file " + caminho);
        }
        EXPECT_TRUE(b.Empty());
    }
}

TEST_F(Bitmap, AnythingButAWholeWindowsBitmapIsInvalid) {
    const QByteArray bmp = Codifica(Bandeira(16, 11), "BMP");
    QByteArray cabecalhoSemResto = bmp.left(20);
    QByteArray semBM = bmp;
    semBM[0] = 'X';
    QByteArray cabecalhoEstragado = bmp;
    for (int i = 14; i < 54; ++i)
        cabecalhoEstragado[i] = '\xFF';  // the info header, byte by byte
    const struct {
        const char* nome;
        QByteArray dados;
    } casos[] = {
        {"png.bmp", Codifica(Bandeira(16, 11), "PNG")},
        {"vazio.bmp", QByteArray()},
        {"b.bmp", QByteArray("B")},
        {"bm.bmp", QByteArray("BM")},
        {"cabecalho.bmp", cabecalhoSemResto},
        {"semBM.bmp", semBM},
        {"estragado.bmp", cabecalhoEstragado},
        {"texto.bmp", QByteArray("prt=Portugu\xEAs\r\n")},
    };
    for (const auto& caso : casos) {
        TBitmap b;
        try {
            b.LoadFromFile(Grava(caso.nome, caso.dados));
            ADD_FAILURE() << "accepted " << caso.nome;
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Bitmap image is not valid") << caso.nome;
        }
        EXPECT_TRUE(b.Empty()) << caso.nome;
    }
}

TEST_F(Bitmap, AFailedLoadKeepsThePictureItHad) {
    TBitmap b;
    b.LoadFromFile(Grava("wld.bmp", Codifica(Bandeira(20, 13), "BMP")));
    EXPECT_THROW(b.LoadFromFile(Grava("png.bmp", Codifica(Bandeira(5, 5), "PNG"))), EInvalidGraphic);
    EXPECT_THROW(b.LoadFromFile(pasta.path().toStdString() + "/nada.bmp"), EFOpenError);
    EXPECT_EQ(b.Width(), 20);
    EXPECT_EQ(b.Height(), 13);
}

// Every kind of Windows bitmap a flag may come as loads whole, pixel for pixel, and the same
// file cut short anywhere in its header, palette or pixel data is refused: the missing
// pixels would otherwise be drawn black without a word.
TEST_F(Bitmap, AFileCutShortIsInvalidWhateverItsKind) {
    // Qt writes a picture of a few colours with 4 bits a pixel, of more with 8.
    const QImage poucasCores = Bandeira(16, 11).convertToFormat(QImage::Format_Indexed8);
    QImage muitasCores = Bandeira(16, 11);
    for (int x = 0; x < 16; ++x)
        muitasCores.setPixelColor(x, 5, QColor(x * 16, 0, 0));
    muitasCores = muitasCores.convertToFormat(QImage::Format_Indexed8);
    QImage mono = Bandeira(17, 3).convertToFormat(QImage::Format_Mono);
    const QByteArray cores24 = Codifica(Bandeira(16, 11), "BMP");
    // The same 24-bit picture stored top row first.
    QByteArray deCimaParaBaixo = cores24;
    Poe32(deCimaParaBaixo, 22, -11);
    const struct {
        const char* nome;
        QByteArray dados;
        std::vector<int> cortes;  // lengths the file is cut to; none: the usual places
    } casos[] = {
        {"24 bits", cores24, {}},
        {"top-down", deCimaParaBaixo, {}},
        {"4 bits", Codifica(poucasCores, "BMP"), {}},
        {"8 bits", Codifica(muitasCores, "BMP"), {}},
        {"1 bit", Codifica(mono, "BMP"), {}},
        // colour masks after a short header: 32 and 16 bits a pixel
        {"32-bit masks", Escreve(40, 32, 3, QByteArray("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0", 12), QByteArray(4 * 4 * 2, '\x40')), {}},
        {"16-bit masks", Escreve(40, 16, 3, QByteArray("\0\xF8\0\0\xE0\x07\0\0\x1F\0\0\0", 12), QByteArray(8 * 2, '\x40')), {}},
        // the old core header, palette entries of 3 bytes
        {"core header", Escreve(12, 1, 0, QByteArray("\xFF\0\0\0\0\xFF", 6), QByteArray("\x50\0\0\0\xA0\0\0\0", 8)), {}},
        // cut anywhere before the last row ends; the end-of-bitmap mark alone may be missing
        {"RLE8", Rle(8, kRle8), {62, 63, 64, 65, 66, 70, 71, 72, 73}},
        {"RLE4", Rle(4, kRle4), {62, 64, 66, 68, 69, 70, 71}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TBitmap inteiro;
        inteiro.LoadFromFile(Grava("inteiro.bmp", caso.dados));
        EXPECT_FALSE(inteiro.Empty());
        // Bytes after the picture change nothing.
        TBitmap comSobra;
        comSobra.LoadFromFile(Grava("sobra.bmp", caso.dados + QByteArray(7, '\0')));
        EXPECT_EQ(comSobra.Image(), inteiro.Image());
        // In the file header, in the info header, in the palette, where the pixels start,
        // one byte into them, half-way, a row short, one byte short.
        const int inicio = static_cast<unsigned char>(caso.dados[10]) | static_cast<unsigned char>(caso.dados[11]) << 8;
        const int tamanho = static_cast<int>(caso.dados.size());
        const int linha = (tamanho - inicio) / std::abs(inteiro.Height());
        const std::vector<int> cortes = !caso.cortes.empty()
            ? caso.cortes
            : std::vector<int>{10, 30, inicio - 1, inicio, inicio + 1, (inicio + tamanho) / 2, tamanho - linha, tamanho - 1};
        for (const int corte : cortes) {
            ASSERT_LT(corte, tamanho);
            TBitmap b;
            EXPECT_THROW(b.LoadFromFile(Grava("cortado.bmp", caso.dados.left(corte))), EInvalidGraphic)
                << corte << " of " << caso.dados.size() << " bytes";
            EXPECT_TRUE(b.Empty());
        }
    }
}

TEST_F(Bitmap, RunLengthBitmapsDecodeToTheirPixels) {
    const QRgb azul = qRgb(0, 0, 255), vermelho = qRgb(255, 0, 0);
    for (const auto& [bits, dados] : {std::pair{8, kRle8}, std::pair{4, kRle4}}) {
        SCOPED_TRACE(bits);
        for (const QByteArray& arquivo : {Rle(bits, dados), Rle(bits, dados.left(dados.size() - 2))}) {
            TBitmap b;
            b.LoadFromFile(Grava("rle.bmp", arquivo));
            ASSERT_EQ(b.Image().size(), QSize(4, 2));
            const QImage img = b.Image().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(img.pixel(0, 1), vermelho);
            EXPECT_EQ(img.pixel(3, 1), vermelho);
            EXPECT_EQ(img.pixel(0, 0), azul);
            EXPECT_EQ(img.pixel(1, 0), azul);
            EXPECT_EQ(img.pixel(2, 0), vermelho);
            EXPECT_EQ(img.pixel(3, 0), vermelho);
        }
    }
}

TEST_F(Bitmap, EveryShippedFlagLoads) {
    int vistas = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(BANDEIRAS_DO_PROGRAMA)) {
        SCOPED_TRACE(entrada.path().string());
        TBitmap b;
        EXPECT_NO_THROW(b.LoadFromFile(entrada.path().string()));
        EXPECT_FALSE(b.Empty());
        ++vistas;
    }
    EXPECT_GT(vistas, 0);
}

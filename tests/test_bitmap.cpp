// Flag bitmaps: Windows bitmaps only, the two errors the set-up reports, and a failed load
// leaving the bitmap as it was.
#include "bitmap.h"
#include "exceptions.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <string>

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

#include "bitmap.h"

#include "exceptions.h"
#include "filestream.h"

#include <QByteArray>
#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace lumbrisa {

namespace {

// Compression kinds of a Windows bitmap that this check knows how to measure.
constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;

class Bytes {
public:
    explicit Bytes(const QByteArray& d) : d_(d) {}
    int64_t Size() const { return d_.size(); }
    uint32_t U8(int64_t at) const { return static_cast<unsigned char>(d_[static_cast<qsizetype>(at)]); }
    uint32_t U16(int64_t at) const { return U8(at) | U8(at + 1) << 8; }
    uint32_t U32(int64_t at) const { return U16(at) | U16(at + 2) << 16; }
    int32_t I32(int64_t at) const { return static_cast<int32_t>(U32(at)); }

private:
    const QByteArray& d_;
};

// Whether a run-length stream from `at` comes to its end before the file does: the
// end-of-bitmap mark, or the end of the last row.
bool RleTermina(const Bytes& d, int64_t at, int bits, int64_t linhas) {
    int64_t linha = 0;
    for (;;) {
        if (at + 2 > d.Size())
            return false;
        const uint32_t n = d.U8(at), v = d.U8(at + 1);
        at += 2;
        if (n != 0)
            continue;  // a run of one value
        switch (v) {
        case 0:  // end of a row
            if (++linha >= linhas)
                return true;
            break;
        case 1:  // end of the bitmap
            return true;
        case 2:  // a jump right and up
            if (at + 2 > d.Size())
                return false;
            linha += d.U8(at + 1);
            at += 2;
            if (linha >= linhas)
                return true;
            break;
        default: {  // v pixels as they are, padded to a whole word
            int64_t bytes = bits == 8 ? v : (v + 1) / 2;
            bytes += bytes & 1;
            at += bytes;
            if (at > d.Size())
                return false;
        }
        }
    }
}

// Whether the file holds everything its headers promise: the headers, the palette and every
// row of pixels. Qt's reader paints whatever is missing black, where the desktop refuses
// the file. What this does not measure (unknown headers and compressions, odd sizes) is
// left to Qt's reader, which refuses what it cannot read.
bool Inteiro(const QByteArray& dados) {
    const Bytes d(dados);
    if (d.Size() < 14 + 4)
        return false;
    const uint32_t inicioDosPixels = d.U32(10);
    const uint32_t cabecalho = d.U32(14);
    if (14 + static_cast<int64_t>(cabecalho) > d.Size())
        return false;

    int64_t largura, altura;
    uint32_t bits, compressao = BI_RGB, cores = 0, corBytes = 4;
    if (cabecalho == 12) {  // the old core header: 16-bit sizes, 3-byte palette entries
        largura = d.U16(18);
        altura = d.U16(20);
        bits = d.U16(24);
        corBytes = 3;
    } else if (cabecalho >= 40) {
        largura = d.I32(18);
        altura = d.I32(22);
        bits = d.U16(28);
        compressao = d.U32(30);
        cores = d.U32(46);
    } else {
        return true;
    }
    if (largura <= 0 || altura == 0 || bits == 0)
        return true;
    altura = std::abs(altura);

    int64_t fim = 14 + static_cast<int64_t>(cabecalho);
    if (cabecalho == 40 && compressao == BI_BITFIELDS)
        fim += 12;  // the colour masks follow a short header
    else if (cabecalho == 40 && compressao == BI_ALPHABITFIELDS)
        fim += 16;
    if (bits <= 8)
        fim += static_cast<int64_t>(cores != 0 ? cores : 1u << bits) * corBytes;
    if (fim > d.Size())
        return false;
    // Pixels start where the file header says, or after the palette when it says less.
    const int64_t inicio = std::max<int64_t>(fim, inicioDosPixels);

    switch (compressao) {
    case BI_RGB:
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS: {
        if (inicio > d.Size())
            return false;
        const int64_t linha = (largura * bits + 31) / 32 * 4;
        return altura <= (d.Size() - inicio) / linha;
    }
    case BI_RLE8:
    case BI_RLE4:
        return RleTermina(d, inicio, compressao == BI_RLE8 ? 8 : 4, altura);
    default:
        return true;
    }
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& fileName) {
    QByteArray dados;
    {
        TFileStream arquivo(fileName, TFileStream::fmOpenRead);
        const int64_t tamanho = arquivo.Size();
        if (tamanho < 2 || tamanho > 0x7FFFFFFF)
            throw EInvalidGraphic();
        dados.resize(static_cast<qsizetype>(tamanho));
        if (arquivo.Read(dados.data(), tamanho) != tamanho)
            throw EInvalidGraphic();
    }
    // Only the Windows bitmap format counts, whatever else Qt could decode.
    if (dados[0] != 'B' || dados[1] != 'M' || !Inteiro(dados))
        throw EInvalidGraphic();
    QImage imagem;
    if (!imagem.loadFromData(dados, "BMP") || imagem.isNull())
        throw EInvalidGraphic();

    image_ = std::move(imagem);
    // A pixmap needs a GUI application; without one the bitmap is kept as an image alone.
    pixmap_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QPixmap::fromImage(image_)
                                                                          : QPixmap();
}

}  // namespace lumbrisa

#include "bitmap.h"

#include "exceptions.h"
#include "filestream.h"

#include <QByteArray>
#include <QGuiApplication>

namespace lumbrisa {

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
    if (dados[0] != 'B' || dados[1] != 'M')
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

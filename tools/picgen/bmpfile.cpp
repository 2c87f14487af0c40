/*
 * Builds the whole file in one memory buffer (file header, info header, palette, then pixel rows)
 * and hands it to QSaveFile, so a failed save leaves an earlier file at that path as it was. The
 * Put helpers append integers low byte first, whatever the byte order of the machine. Sizes and
 * offsets are worked out before the first byte goes in, because the headers state them ahead of
 * the data they describe.
 */
#include "bmpfile.h"

#include <QFile>
#include <QSaveFile>
#include <cstdint>
#include <vector>

namespace picgen {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

}  // namespace

QString SaveBmp(const QImage& source, const QString& path)
{
    const bool indexed = source.format() == QImage::Format_Indexed8;
    // RGB32 gives four bytes per pixel, which is what lets the row loop read a line as QRgb.
    const QImage image = indexed ? source : source.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<uint32_t>(image.width()), height = static_cast<uint32_t>(image.height());
    const uint32_t bits = indexed ? 8 : 24;
    const uint32_t colours = indexed ? static_cast<uint32_t>(image.colorCount()) : 0;
    // Rows are padded to a multiple of four bytes: 450 pixels at 8 bits are 3600 bits, and 3631 /
    // 32 * 4 gives 452.
    const uint32_t stride = (width * bits + 31) / 32 * 4;
    const uint32_t offset = 14 + 40 + 4 * colours;
    const uint32_t dataSize = stride * height;

    std::vector<uint8_t> out;
    out.reserve(offset + dataSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + dataSize);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);  // positive: rows stored bottom-up
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);  // no compression
    Put32(out, dataSize);
    Put32(out, static_cast<uint32_t>(image.dotsPerMeterX()));
    Put32(out, static_cast<uint32_t>(image.dotsPerMeterY()));
    Put32(out, colours);
    Put32(out, colours);
    for (uint32_t i = 0; i < colours; ++i) {
        QRgb c = image.color(static_cast<int>(i));
        out.push_back(static_cast<uint8_t>(qBlue(c)));
        out.push_back(static_cast<uint8_t>(qGreen(c)));
        out.push_back(static_cast<uint8_t>(qRed(c)));
        out.push_back(0);
    }
    for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
        const size_t start = out.size();
        const uchar* line = image.constScanLine(y);
        for (uint32_t x = 0; x < width; ++x) {
            if (indexed) {
                out.push_back(line[x]);
            } else {
                QRgb c = reinterpret_cast<const QRgb*>(line)[x];
                out.push_back(static_cast<uint8_t>(qBlue(c)));
                out.push_back(static_cast<uint8_t>(qGreen(c)));
                out.push_back(static_cast<uint8_t>(qRed(c)));
            }
        }
        // Zeroes fill the row up to the stride that the headers were computed from.
        out.resize(start + stride, 0);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The result needs no check here: QSaveFile remembers a write error and commit() then fails.
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()));
    if (!file.commit())
        return file.errorString();
    return {};
}

}  // namespace picgen

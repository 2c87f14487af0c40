// Writes Windows bitmap files byte for byte: an 8-bit picture with its palette, anything
// else as 24-bit. Every byte is set, row padding included, so a redraw gives the same file.
#pragma once

#include <QImage>
#include <QString>

namespace picgen {

// Returns an error text, or an empty string on success.
QString SaveBmp(const QImage& image, const QString& path);

}  // namespace picgen

// Reduces a true-colour picture to an indexed one with a palette of its own, without
// dithering, so flat areas and thin lines keep clean edges.
#pragma once

#include <QImage>
#include <vector>

namespace picgen {

// The palette holds `fixed` first, then colours found by median cut, padded with black to
// `size` entries; each pixel takes its nearest palette colour.
QImage ToIndexed8(const QImage& rgb, const std::vector<QRgb>& fixed, int size);

}  // namespace picgen

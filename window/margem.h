// The painted strip down the left of the tray menu: a brown gradient with the word "Lumb"
// running up it.
#pragma once

class QPainter;
class QRect;

namespace lumbrisa {

// Paints `margem` on `canvas` and nothing outside it; the painter's state is left as found.
void PintaMargemMenu(QPainter& canvas, const QRect& margem);

}  // namespace lumbrisa

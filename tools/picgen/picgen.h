// The pictures the generator draws. Each function returns the finished image, ready to save.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace picgen {

// 450 x 450, 256-colour palette: the whole look of the main window.
QImage DrawBackground();

// 32 x 32, 16 colours with a transparent one: books on a shelf behind a magnifying glass.
QImage DrawTrayIcon();

struct Flag {
    QString code;  // the file name without ".bmp"
    QImage image;  // 16 x 11, true colour
};
std::vector<Flag> DrawFlags();

}  // namespace picgen

// TBitmap: a picture loaded from a Windows bitmap file (.bmp) and kept decoded for drawing.
#pragma once

#include <QImage>
#include <QPixmap>

#include <string>

namespace lumbrisa {

class TBitmap {
public:
    TBitmap() = default;

    // EFOpenError "Cannot open file %s" when the file cannot be opened; EInvalidGraphic
    // "Bitmap image is not valid" for anything that is not a whole Windows bitmap (a picture
    // of another kind under a .bmp name included). The bitmap is unchanged on failure.
    void LoadFromFile(const std::string& fileName);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }

    const QImage& Image() const { return image_; }
    const QPixmap& Pixmap() const { return pixmap_; }

private:
    QImage image_;
    QPixmap pixmap_;
};

}  // namespace lumbrisa

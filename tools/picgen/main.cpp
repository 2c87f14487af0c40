// lumbrisa-picgen: draws the window's pictures and the flag bitmaps into the source tree.
#include "bmpfile.h"
#include "picgen.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

namespace {

bool Save(const QImage& image, const QString& path)
{
    QString error;
    if (path.endsWith(".bmp")) {
        error = picgen::SaveBmp(image, path);
    } else {
        QImageWriter writer(path, "png");
        if (!writer.write(image))
            error = writer.errorString();
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "lumbrisa-picgen: cannot write %s: %s\n", qPrintable(path), qPrintable(error));
        return false;
    }
    std::printf("%s\n", qPrintable(QDir::cleanPath(path)));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Text is drawn through the font machinery, which needs a GUI application, but nothing
    // is ever shown: the offscreen platform keeps the run free of any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (argc != 2) {
        std::fprintf(stderr, "usage: lumbrisa-picgen SOURCE_DIR\n"
                             "  writes SOURCE_DIR/window/pictures/{fundo.bmp,trayicon.png} and\n"
                             "  SOURCE_DIR/dados/flags/*.bmp\n");
        return 2;
    }
    QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.exists("window") || !root.exists("dados")) {
        std::fprintf(stderr, "lumbrisa-picgen: %s is not the source folder\n", argv[1]);
        return 2;
    }
    root.mkpath("window/pictures");
    root.mkpath("dados/flags");

    bool ok = Save(picgen::DrawBackground(), root.filePath("window/pictures/fundo.bmp"));
    ok = Save(picgen::DrawTrayIcon(), root.filePath("window/pictures/trayicon.png")) && ok;
    for (const picgen::Flag& flag : picgen::DrawFlags())
        ok = Save(flag.image, root.filePath("dados/flags/" + flag.code + ".bmp")) && ok;
    return ok ? 0 : 1;
}

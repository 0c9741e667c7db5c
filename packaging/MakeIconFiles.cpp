// Writes the program's icon as PNG files of the hicolor theme, one per size, drawn by the program's own icon code.
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/frame/Icons.h"

// Usage: dorvak_icon_files <theme folder> <icon name> <size>...
// Each size N gives <theme folder>/NxN/apps/<icon name>.png.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <theme folder> <icon name> <size>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path theme = argv[1];
    const std::string name = argv[2];
    // Painted on an image, not a pixmap: no display or application object is needed.
    const QIcon icon = ui::ApplicationIcon();
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "%s: not a size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = theme / square / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            icon.paint(&painter, image.rect());
        }
        const std::filesystem::path file = folder / (name + ".png");
        if (!image.save(QString::fromStdString(file.string()), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}

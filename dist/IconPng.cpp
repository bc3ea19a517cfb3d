// Draws the program's icon (the XPM the window uses) as PNG files for the
// desktop's icon theme, so that the icon has one source.
//   zz_icon_png ICON.xpm SIZE OUT.png
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 4) {
        std::fputs("usage: zz_icon_png ICON.xpm SIZE OUT.png\n", stderr);
        return 64;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    const int size = QByteArray(argv[2]).toInt();
    if (icon.isNull() || size <= 0) {
        std::fprintf(stderr, "zz_icon_png: cannot read %s\n", argv[1]);
        return 1;
    }
    // Whole multiples keep the pixels sharp; the rest is smoothed.
    const Qt::TransformationMode mode = size % icon.width() == 0 && size % icon.height() == 0
                                            ? Qt::FastTransformation
                                            : Qt::SmoothTransformation;
    const QImage scaled =
        icon.convertToFormat(QImage::Format_ARGB32).scaled(size, size, Qt::KeepAspectRatio, mode);
    if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "zz_icon_png: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

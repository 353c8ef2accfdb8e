// Renders an SVG icon into the PNG sizes of the desktop's icon theme:
//   render_icons <icon.svg> <output folder> <size>...
// writes <output folder>/<size>x<size>/apps/<name>.png for every size.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The GUI application object is created before any painting, since QPainter and QSvgRenderer
    // are used below.
    QGuiApplication application(argc, argv);
    // The exit code is 2 for a bad command line or size, and 1 for an unreadable SVG or a failed
    // write.
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icons <icon.svg> <output folder> <size>...\n");
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icons: %s is not a readable SVG file\n", argv[1]);
        return 1;
    }
    // completeBaseName keeps everything before the last dot, so "app.icon.svg" gives
    // "app.icon.png".
    const QString name = QFileInfo(svg).completeBaseName();
    for (int i = 3; i < argc; ++i) {
        // Text that is not a number converts to 0 and is rejected below. Sizes already written
        // stay on disk when a later size fails.
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "render_icons: %s is not an icon size\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // QImage leaves new pixel data uninitialised, so it is cleared to transparent before the
        // SVG is drawn on it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        // %2 appears twice, so size 48 gives "<out>/48x48/apps".
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        QDir().mkpath(folder);
        const QString file = folder + u'/' + name + QStringLiteral(".png");
        if (!image.save(file)) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

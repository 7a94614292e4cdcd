// kestrow-artbake: renders an SVG onto white at a given pixel width and saves it (BMP, PNG, ...).
// With --transparent the background stays clear (the program's icons).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Runs inside the build, where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = QCoreApplication::arguments();
    const bool transparent = args.removeAll(QStringLiteral("--transparent")) > 0;
    if (args.size() != 4) {
        std::fprintf(stderr,
                     "usage: kestrow-artbake [--transparent] INPUT.svg OUTPUT.(bmp|png) WIDTH_PX\n");
        return 2;
    }
    const QString input = args.at(1);
    const QString output = args.at(2);
    bool widthOk = false;
    const int width = args.at(3).toInt(&widthOk);
    if (!widthOk || width < 1 || width > 20000) {
        std::fprintf(stderr, "kestrow-artbake: width must be 1 to 20000 pixels, not '%s'\n",
                     qPrintable(args.at(3)));
        return 2;
    }

    QSvgRenderer renderer(input);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "kestrow-artbake: cannot read the SVG picture '%s'\n",
                     qPrintable(input));
        return 1;
    }
    // The drawing's own proportions (its view box) set the height.
    const QRectF box = renderer.viewBoxF();
    if (box.width() <= 0 || box.height() <= 0) {
        std::fprintf(stderr, "kestrow-artbake: '%s' has an empty view box\n", qPrintable(input));
        return 1;
    }
    const int height = static_cast<int>(std::lround(width * box.height() / box.width()));

    // Without alpha the bitmap is written as plain 24-bit colour on white.
    QImage image(width, height,
                 transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? Qt::transparent : Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    if (!image.save(output)) {
        std::fprintf(stderr, "kestrow-artbake: cannot write '%s'\n", qPrintable(output));
        return 1;
    }
    return 0;
}

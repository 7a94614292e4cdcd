// Tests of the program's artwork: compiled-in resources and the baked report bitmaps.
#include "art.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStringList>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One application for all tests; SVG rendering needs fonts and so a GUI application.
QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "test_art";
    static char* argv[] = {name, nullptr};
    static QGuiApplication instance(argc, argv);
    return instance;
}

// Collects what the SVG reader complains about: a feature it does not support is
// dropped from the picture with only a warning, so a warning is a fault here.
QStringList& svgWarnings() {
    static QStringList warnings;
    return warnings;
}

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) svgWarnings().append(text);
}

struct LoadedSvg {
    bool valid = false;
    QSize size;
    QRectF viewBox;
    QStringList warnings;
    QImage image; // rendered at its default size onto white
};

LoadedSvg loadSvg(const QString& path) {
    app();
    svgWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    LoadedSvg result;
    {
        QSvgRenderer renderer(path);
        result.valid = renderer.isValid();
        result.size = renderer.defaultSize();
        result.viewBox = renderer.viewBoxF();
        if (result.valid && !result.size.isEmpty()) {
            result.image = QImage(result.size, QImage::Format_RGB32);
            result.image.fill(Qt::white);
            QPainter painter(&result.image);
            renderer.render(&painter);
        }
    }
    qInstallMessageHandler(previous);
    result.warnings = svgWarnings();
    return result;
}

// Share of pixels that are not white: the picture must really draw something.
double inkShare(const QImage& image) {
    if (image.isNull()) return 0;
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 200) ++ink;
    return double(ink) / (double(image.width()) * image.height());
}

QString sourceSvg(const char* name) {
    return QStringLiteral(KESTROW_SOURCE_DIR "/art/svg/%1.svg").arg(QLatin1String(name));
}

QString binFile(const char* name) {
    return QStringLiteral(KESTROW_BIN_DIR "/%1").arg(QLatin1String(name));
}

// The window's pictures, as a consumer that only links kestrow_art sees them.
struct ResourceCase {
    const char* path;
    int width;
    int height;
};

void PrintTo(const ResourceCase& c, std::ostream* os) {
    *os << c.path;
}

class ArtResource : public testing::TestWithParam<ResourceCase> {};

TEST_P(ArtResource, LoadsCleanlyAtItsStatedSizeAndDrawsSomething) {
    const ResourceCase c = GetParam();
    const LoadedSvg svg = loadSvg(QString::fromLatin1(c.path));
    ASSERT_TRUE(svg.valid) << c.path;
    EXPECT_EQ(svg.size, QSize(c.width, c.height)) << c.path;
    EXPECT_EQ(svg.viewBox, QRectF(0, 0, c.width, c.height)) << c.path;
    EXPECT_TRUE(svg.warnings.isEmpty()) << c.path << ": " << svg.warnings.join('\n').toStdString();
    EXPECT_GT(inkShare(svg.image), 0.01) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Window, ArtResource,
    testing::Values(ResourceCase{kestrow::art::HomePicture, 307, 469},
                    ResourceCase{kestrow::art::ExplanationPicture, 381, 485},
                    ResourceCase{kestrow::art::RolloutGlyph, 16, 16}),
    [](const testing::TestParamInfo<ResourceCase>& info) {
        return QFileInfo(QString::fromLatin1(info.param.path)).baseName().toStdString();
    });

// The report bitmaps: baked beside the program, 24-bit, on white, with the proportions
// of their sources and no taller than the space the report gives them.
struct BitmapCase {
    const char* file;
    const char* source;
    double maxHeightPerWidth;
};

void PrintTo(const BitmapCase& c, std::ostream* os) {
    *os << c.file;
}

class ReportBitmap : public testing::TestWithParam<BitmapCase> {};

TEST_P(ReportBitmap, IsBakedBesideTheProgramInProportion) {
    const BitmapCase c = GetParam();
    const QString path = binFile(c.file);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    const int bitsPerPixel = quint8(header[28]) | (quint8(header[29]) << 8);
    EXPECT_EQ(bitsPerPixel, 24);

    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << path.toStdString();
    EXPECT_EQ(image.width(), KESTROW_ART_BAKE_WIDTH);

    const LoadedSvg svg = loadSvg(sourceSvg(c.source));
    ASSERT_TRUE(svg.valid);
    EXPECT_TRUE(svg.warnings.isEmpty()) << svg.warnings.join('\n').toStdString();
    const double expectedHeight = image.width() * svg.viewBox.height() / svg.viewBox.width();
    EXPECT_NEAR(image.height(), expectedHeight, 1.0);
    EXPECT_LE(double(image.height()) / image.width(), c.maxHeightPerWidth);

    // White background: the corners are paper, and there is a drawing in between.
    for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)})
        EXPECT_EQ(QColor(image.pixel(corner)), QColor(Qt::white));
    EXPECT_GT(inkShare(image.scaledToWidth(400)), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Report, ReportBitmap,
    testing::Values(
        // Page 2 prints it at 160 mm wide from y = 50 mm; it must stay above the footer.
        BitmapCase{kestrow::art::LoadingBitmapName, "loading", 1.3},
        // Page 4 prints it 142 mm wide from y = 93 mm, with about 145 mm left below.
        BitmapCase{kestrow::art::DesignBitmapName, "design_ph", 145.0 / 142.0}),
    [](const testing::TestParamInfo<BitmapCase>& info) { return std::string(info.param.source); });

// The baking tool refuses bad input loudly and leaves no bitmap behind.
TEST(ArtBake, RejectsBadInputWithoutWritingAFile) {
    app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile broken(dir.filePath("broken.svg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<svg xmlns='http://www.w3.org/2000/svg'><rect");
    broken.close();

    const QString good = sourceSvg("design_ph");
    const struct {
        QString input;
        QString width;
    } cases[] = {
        {dir.filePath("missing.svg"), "100"},
        {broken.fileName(), "100"},
        {good, "0"},
        {good, "wide"},
    };
    for (const auto& c : cases) {
        const QString output = dir.filePath("out.bmp");
        QProcess tool;
        tool.start(binFile("kestrow-artbake"), {c.input, output, c.width});
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_NE(tool.exitCode(), 0) << c.input.toStdString() << " " << c.width.toStdString();
        EXPECT_FALSE(tool.readAllStandardError().isEmpty());
        EXPECT_FALSE(QFile::exists(output));
    }

    // And the same tool with sound input writes a picture of the asked width.
    const QString output = dir.filePath("good.png");
    QProcess tool;
    tool.start(binFile("kestrow-artbake"), {good, output, "300"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(output).width(), 300);
}

} // namespace

// The chart and report commands: one diagram into a picture file, the report into a PDF.
#include "cli_drawing.h"

#include "cli_design.h"
#include "design_to_build.h"
#include "diagram_settings.h"
#include "dw_diagram.h"
#include "misc.h"
#include "report.h"
#include "sheet_print.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QtGlobal>

#include <cstdio>
#include <exception>
#include <memory>
#include <ostream>

namespace {

// Qt's notes on the environment (no runtime folder, font substitutions) are
// not the tool's output; its errors still reach stderr.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "kestrow-cli: %s\n", qPrintable(message));
}

// The drawing commands need fonts and images but no display: the offscreen
// platform is chosen before the application object exists.
std::unique_ptr<QGuiApplication> StartOffscreen() {
    qInstallMessageHandler(QuietQtMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kestrow-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

tDiagramKind KindOf(const std::string& kind) {
    if (kind == "moment") return tDiagramKind::Moment;
    if (kind == "slope") return tDiagramKind::Slope;
    return tDiagramKind::Shear;
}

// Encodes the picture in memory, then writes it whole or not at all: a failed write leaves
// the old picture and no half one.
void SavePicture(const QImage& image, const std::string& path) {
    const QString name = QString::fromStdString(path);
    QByteArray format = QFileInfo(name).suffix().toLower().toLatin1();
    if (format.isEmpty()) format = "png";
    if (!QImageWriter::supportedImageFormats().contains(format))
        throw ECliError("cannot write pictures of the kind '." + format.toStdString() +
                        "' (use .png)");
    // A pipe, a device or a folder is never replaced by the picture.
    const std::string notAFile = NotARegularFile(path);
    if (!notAFile.empty()) throw ECliError(notAFile);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        throw ECliError("cannot write '" + path + "': " + writer.errorString().toStdString());
    buffer.close();
    const QByteArray& bytes = buffer.data();
    WriteOutputFile("picture", path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// Reports a failed calculation; the drawing commands then write nothing.
bool Calculated(tKestrow& wall, std::ostream& err) {
    const std::string error = RunCalculate(wall);
    if (error.empty()) return true;
    err << "kestrow-cli: the calculation failed, nothing was written: " << error << '\n';
    return false;
}

int RunChart(const tCliOptions& options, std::ostream& out, std::ostream& err) {
    tDesign design = LoadDesign(options, true, true);
    if (!Calculated(*design.Wall, err)) return 1;
    const auto app = StartOffscreen();
    const QImage image =
        RenderChart(*design.Wall, KindOf(options.Kind), options.Width, options.Height);
    if (image.isNull())
        throw ECliError("the diagram cannot be drawn at " + std::to_string(options.Width) + "x" +
                        std::to_string(options.Height) + " pixels");
    SavePicture(image, options.Output);
    out << "Wrote " << options.Output << '\n';
    return 0;
}

int RunReport(const tCliOptions& options, std::ostream& out, std::ostream& err) {
    tDesign design = LoadDesign(options, true, true);
    if (!Calculated(*design.Wall, err)) return 1;
    const auto app = StartOffscreen();
    // Every result once, as the window's Calculate makes them; the report reads them.
    const tDesignResults results = DesignResultsOf(*design.Wall, std::string(), design.Site);
    tReportSource source = MakeReportSource(*design.Wall, design.Info);
    source.Site = &design.Site;
    source.Results = &results;
    try {
        WriteReportPdf(QString::fromStdString(options.Output), source, options.FirstPage,
                       options.LastPage);
    } catch (const std::exception& e) {
        throw ECliError(std::string("cannot write the report '") + options.Output +
                        "': " + e.what());
    }
    out << "Wrote " << options.Output << '\n';
    return 0;
}

// The calculation sheet as a PDF; its text and HTML forms need no drawing (cli_sheet.cpp).
int RunSheetPdf(const tCliOptions& options, std::ostream& out, std::ostream& err) {
    tDesign design = LoadDesign(options, true, true);
    if (!Calculated(*design.Wall, err)) return 1;
    const auto app = StartOffscreen();
    const tReportSource source = MakeReportSource(*design.Wall, design.Info);
    try {
        WriteSheetPdf(QString::fromStdString(options.Output), BuildCalculationSheet(*design.Wall, design.Site),
                      source);
    } catch (const std::exception& e) {
        throw ECliError(std::string("cannot write the sheet '") + options.Output +
                        "': " + e.what());
    }
    out << "Wrote " << options.Output << '\n';
    return 0;
}

} // namespace

int RunDrawingCommand(const tCliOptions& options, std::ostream& out, std::ostream& err) {
    if (options.Command == tCliCommand::Sheet) return RunSheetPdf(options, out, err);
    return options.Command == tCliCommand::Chart ? RunChart(options, out, err)
                                                 : RunReport(options, out, err);
}

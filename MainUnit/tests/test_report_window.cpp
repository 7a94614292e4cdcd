// The report from the main window: the PDF export command with its dialog, and
// the window's design, project information and diagrams on the pages.
#include "MainUnit/MainUnit.h"
#include "calculation/calculation.h"
#include "window_seam.h"
#include "design_to_build.h"
#include "report.h"
#include "site_analysis.h"
#include "window_children.h"

#include <QAction>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <unistd.h>

namespace {

QString RunTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        tMainFormOptions options;
        options.CatalogueFile = QStringLiteral(KESTROW_BIN_DIR "/data.dat");
        Window = std::make_unique<TMainForm>(Seam, nullptr, options);
        tProjectInfo info;
        info.Organization = "Gravel & Sons";
        info.Client = "City Works";
        info.JobNum = "J-1042";
        ReplaceProjectInfo(Window->GetDocument(), info);
        Window->GetDocument().ReplaceValue("SteelPlateLagging", 0.0);
        Child<QPushButton>(*Window, "btnTieback1_Calculate")->click(); // its save dialog is cancelled
        Seam.SaveRequests.clear();
    }

    tWindowScriptedSeam Seam;
    QTemporaryDir Folder;
    std::unique_ptr<TMainForm> Window;
};

TEST_F(ReportWindow, ExportPdfWritesTheWindowsReport) {
    const QString path = Folder.filePath("wall.pdf");
    Seam.SaveAnswers = {path};
    Child<QAction>(*Window, "ExportPdf1")->setEnabled(true);
    Child<QAction>(*Window, "ExportPdf1")->trigger();
    ASSERT_TRUE(Seam.Messages.empty()) << Seam.Messages.front().Text.toStdString();
    ASSERT_EQ(Seam.SaveRequests.size(), 1u);
    EXPECT_EQ(Seam.SaveRequests[0].Filter, "PDF files (*.pdf)");
    EXPECT_EQ(Seam.SaveRequests[0].DefaultSuffix, "pdf");
    EXPECT_TRUE(Seam.SaveRequests[0].ConfirmOverwrite);

    // The eight pages, then the site pages of the default site's basis both, the ninth opening
    // with the design to build.
    const QString info = RunTool("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+10\\n"))) << info.toStdString();
    const QString page1 = RunTool("pdftotext", {"-f", "1", "-l", "1", path, "-"});
    for (const char* text :
         {"Gravel & Sons", "City Works", "J-1042", "Wood Lagging", "Page 1 of 8"})
        EXPECT_TRUE(page1.contains(text)) << text;
    const QString page9 = RunTool("pdftotext", {"-f", "9", "-l", "9", path, "-"});
    EXPECT_TRUE(page9.contains("Site page 1 of 2"));
    EXPECT_TRUE(page9.contains("Design to build"));
    EXPECT_TRUE(page9.contains("J-1042"));

    // The same ten pages as kestrow-cli's report of the design: the engine's results of the
    // design on its site, the report made from the wall and its project information.
    const tDesignResults results =
        DesignResultsOf(*Window->GetWall(), std::string(), Window->GetSite());
    tReportSource source = MakeReportSource(*Window->GetWall(), Window->GetProjectInfo());
    source.Site = &Window->GetSite();
    source.Results = &results;
    const QString made = Folder.filePath("made.pdf");
    WriteReportPdf(made, source);
    for (int page = 1; page <= 10; ++page) {
        const QString p = QString::number(page);
        EXPECT_EQ(RunTool("pdftotext", {"-f", p, "-l", p, path, "-"}),
                  RunTool("pdftotext", {"-f", p, "-l", p, made, "-"}))
            << page;
    }
}

// One Calculate analyses the site once for every tab; the PDF, the print preview and the
// calculation sheet read that analysis and make none of their own.
TEST_F(ReportWindow, OneCalculateAnalysesTheSiteOnceAndPrintingNever) {
    Window->GetDocument().ReplaceValue("H", 14.0);
    const unsigned long before = SiteAnalysesMade();
    Child<QPushButton>(*Window, "btnTieback1_Calculate")->click();
    EXPECT_EQ(SiteAnalysesMade(), before + 1);
    Seam.SaveAnswers = {Folder.filePath("wall.pdf")};
    Child<QAction>(*Window, "ExportPdf1")->trigger();
    Seam.PreviewPdfFile = Folder.filePath("preview.pdf");
    Child<QAction>(*Window, "PrintPreview1")->trigger();
    Seam.PreviewPdfFile = Folder.filePath("sheet.pdf");
    Child<QAction>(*Window, "CalculationSheet1")->trigger();
    ASSERT_TRUE(Seam.Messages.empty()) << Seam.Messages.front().Text.toStdString();
    EXPECT_EQ(Seam.PrintPreviewCount, 2);
    EXPECT_TRUE(QFile::exists(Folder.filePath("sheet.pdf")));
    EXPECT_TRUE(QFile::exists(Folder.filePath("wall.pdf")));
    EXPECT_TRUE(QFile::exists(Folder.filePath("preview.pdf")));
    EXPECT_EQ(SiteAnalysesMade(), before + 1);
}

TEST_F(ReportWindow, CancelledExportWritesNothing) {
    Seam.SaveAnswers = {QString()};
    Child<QAction>(*Window, "ExportPdf1")->trigger();
    EXPECT_EQ(Seam.SaveRequests.size(), 1u);
    EXPECT_TRUE(QDir(Folder.path()).isEmpty());
}

// A report error reaches the window's general error report and nothing is written.
TEST_F(ReportWindow, ExportErrorIsShownAndLeavesNoFile) {
    const QString path = Folder.filePath("wall.pdf");
    Seam.SaveAnswers = {path};
    // A logo chosen and then taken away before the report is made.
    const QString logo = Folder.filePath("missing-logo.png");
    QImage picture(QSize(30, 10), QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(logo));
    Seam.OpenAnswers.push_back(logo);
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    ASSERT_TRUE(Window->IsLogoThumbVisible());
    ASSERT_TRUE(QFile::remove(logo));
    Child<QAction>(*Window, "ExportPdf1")->setEnabled(true);
    Child<QAction>(*Window, "ExportPdf1")->trigger();
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_TRUE(Seam.Messages[0].Text.contains("missing-logo.png"));
    EXPECT_FALSE(QFile::exists(path));
    Child<QPushButton>(*Window, "btnInfo_RemoveLogo")->click(); // the next window starts without it
}

// A full disk (here a file-size limit) while exporting: the message is shown, the PDF that
// was there stays as it was and no temporary file is left.
TEST_F(ReportWindow, ExportThatCannotBeWrittenKeepsTheOldPdf) {
    const QString path = Folder.filePath("wall.pdf");
    Seam.SaveAnswers = {path};
    Child<QAction>(*Window, "ExportPdf1")->trigger();
    ASSERT_TRUE(Seam.Messages.empty());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Seam.SaveAnswers = {path};
    Child<QAction>(*Window, "ExportPdf1")->setEnabled(true);
    Child<QAction>(*Window, "ExportPdf1")->trigger();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_TRUE(Seam.Messages[0].Text.contains("File too large"))
        << Seam.Messages[0].Text.toStdString();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"wall.pdf"});
}

// A named pipe chosen as the logo is refused at once (opening it would wait for a writer
// forever); the alarm ends the test program if it hangs.
TEST_F(ReportWindow, PipeAsLogoIsRefusedWithoutWaiting) {
    const QString pipe = Folder.filePath("logo.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Seam.OpenAnswers.push_back(pipe);
    ::alarm(30);
    Child<QPushButton>(*Window, "btnInfo_LoadLogo")->click();
    ::alarm(0);
    ASSERT_EQ(Seam.Messages.size(), 1u);
    EXPECT_TRUE(Seam.Messages[0].Text.contains("it is not a regular file"))
        << Seam.Messages[0].Text.toStdString();
    EXPECT_FALSE(Window->IsLogoThumbVisible());
}

// Export PDF writes only to a regular file or a new name: a pipe or a folder is refused by
// name in the general error report and left as it is.
TEST_F(ReportWindow, ExportOntoAPipeOrAFolderIsRefused) {
    const QString pipe = Folder.filePath("pipe.pdf"), folder = Folder.filePath("folder.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(Folder.path()).mkdir("folder.pdf"));
    for (const QString& path : {pipe, folder}) {
        Seam.Messages.clear();
        Seam.SaveAnswers = {path};
        Child<QAction>(*Window, "ExportPdf1")->setEnabled(true);
        Child<QAction>(*Window, "ExportPdf1")->trigger();
        ASSERT_EQ(Seam.Messages.size(), 1u) << path.toStdString();
        EXPECT_TRUE(Seam.Messages[0].Text.contains("not a regular file: it was left as it is."))
            << Seam.Messages[0].Text.toStdString();
    }
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

// File > Calculation Sheet...: available while the results belong to the inputs, a preview
// with Print and Export PDF, and the exported sheet carries the report header and numbering.
TEST_F(ReportWindow, CalculationSheetPreviewExportsThePdf) {
    ASSERT_TRUE(Child<QAction>(*Window, "CalculationSheet1")->isEnabled());
    const QString path = Folder.filePath("sheet.pdf");
    Seam.SaveAnswers = {path};
    Seam.PreviewButtonPresses = {QStringLiteral("Export PDF...")};
    Seam.PreviewPdfFile = Folder.filePath("preview.pdf");
    Child<QAction>(*Window, "CalculationSheet1")->trigger();
    ASSERT_TRUE(Seam.Messages.empty()) << Seam.Messages.front().Text.toStdString();
    EXPECT_EQ(Seam.PrintPreviewCount, 1);
    EXPECT_EQ(Seam.LastPreviewButtons, QStringList({"Print...", "Export PDF..."}));
    ASSERT_EQ(Seam.SaveRequests.size(), 1u);
    EXPECT_EQ(Seam.SaveRequests[0].Filter, "PDF files (*.pdf)");
    const QString page1 = RunTool("pdftotext", {"-f", "1", "-l", "1", path, "-"});
    for (const char* text : {"Gravel & Sons", "City Works", "Calculation Sheet", "Sheet 1 of "})
        EXPECT_TRUE(page1.contains(text)) << text;
    const QString preview = RunTool("pdftotext", {"-f", "1", "-l", "1", Seam.PreviewPdfFile, "-"});
    for (const char* text : {"Gravel & Sons", "Calculation Sheet", "Sheet 1 of "})
        EXPECT_TRUE(preview.contains(text)) << text;

    TypeAndLeave(Child<TNumEdit>(*Window, "eGeometry_H"), "20");
    EXPECT_FALSE(Child<QAction>(*Window, "CalculationSheet1")->isEnabled());
}

} // namespace

// Reading back the PDFs the program writes, with poppler's command-line tools
// (pdfinfo, pdftotext, pdftoppm): what a reader of the file would see.
#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kestrow_testing {

// The standard output of `program`; "<failed>" when it does not finish with 0 within a minute.
inline QString RunPdfTool(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages, -1 when the file is not a PDF poppler can read.
inline int PdfPages(const QString& path) {
    for (const QString& line : RunPdfTool("pdfinfo", {path}).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

// One page's text, laid out as on the page.
inline QString PdfPageText(const QString& path, int page) {
    return RunPdfTool("pdftotext", {"-layout", "-f", QString::number(page), "-l",
                                    QString::number(page), path, "-"});
}

// One page rendered at `dpi`; a null image when it fails.
inline QImage PdfPageImage(const QString& path, int page, int dpi = 50) {
    QTemporaryDir dir;
    const QString stem = dir.filePath("page"), p = QString::number(page);
    if (RunPdfTool("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", p, "-l", p, "-singlefile",
                                path, stem}) == QStringLiteral("<failed>"))
        return {};
    return QImage(stem + ".png");
}

} // namespace kestrow_testing

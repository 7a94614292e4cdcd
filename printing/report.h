// The eight report pages, the print job, print preview and PDF export, all
// independent of the main window so the command-line tool can use them.
#pragma once

#include "printing.h"

class QPdfWriter;

#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;
class QWidget;
class tKestrow;
class tModalSeam;
struct tDesignResults;
struct tProjectInfo;
struct tSite;

// Kestrow's own eight pages; when the site analysis is part of the design basis the two site
// pages follow them as pages 9 and 10, an appendix footed "Site page k of 2".
inline constexpr int ReportPageCount = 8;
inline constexpr int ReportPageCountWithSite = 10;
// A wall with supports: the three restrained pages follow the eight whatever the basis, as
// pages 9 to 11 footed "Site page k of 3" (Kestrow's own method is a cantilever method).
inline constexpr int ReportPageCountRestrained = 11;
inline constexpr const char* ReportTitle = "Kestrow report";
// The two pictures the report reads from the program's folder.
inline constexpr const char* LoadingPictureName = "loading.bmp";
inline constexpr const char* DesignPictureName = "design_ph.bmp";

// Everything a report page reads. The diagram pages draw their own diagrams
// from the wall's distribution, so nothing of the caller's is changed.
struct tReportSource {
    const tKestrow* Wall = nullptr;
    QString Organization, DesignedBy, Client, Project, JobNum, WallLocation;
    QDate Date;
    bool LogoVisible = false; // the logo is printed only while its thumbnail is shown
    QString LogoFileName;
    QString PictureFolder; // where loading.bmp and design_ph.bmp are; empty: beside the program,
                           // else its installed data folder
    QLocale Locale;        // short date format and decimal separator
    // The site of the wall (none: the default site).
    const tSite* Site = nullptr;
    // The results of the design's Calculate, which page 5 and the site pages show: the report
    // makes no analysis of its own. Required by those pages.
    const tDesignResults* Results = nullptr;
};

// The report's pages: 11 when the wall has supports (by the results, else the site), else 10
// when the design basis (of the results, else of the site) is not "kestrow", else 8.
int ReportPageCountOf(const tReportSource& source);

// A report that cannot be built: a picture that cannot be read, no steel shape
// chosen, a page number outside the report, no results for the pages that show them, a
// document that cannot be started.
class EReportError : public std::runtime_error {
public:
    explicit EReportError(const QString& message);
};

// A source for a wall and its project information, without a logo; the
// pictures from the program's folder.
tReportSource MakeReportSource(const tKestrow& wall, const tProjectInfo& info);

// Draws page `page` (1..8): header with logo, the page's pictures, then all
// labels (header, content, footer) over them. Throws EReportError.
void BuildReportPage(int page, QPainter& painter, const TPageGeometry& geometry,
                     const tReportSource& source);
// The same, handing back the page of labels it drew (for inspection).
std::unique_ptr<TPage> DrawReportPage(int page, QPainter& painter, const TPageGeometry& geometry,
                                      const tReportSource& source);

// The header of every report page alone: the logo and the project information, down to about
// 27 mm from the top of the printable area. Throws EReportError (no wall, a logo that cannot
// be read).
void DrawReportPageHeader(QPainter& painter, const TPageGeometry& geometry,
                          const tReportSource& source);

// Throws the error that building pages first..last would meet on missing
// input (no wall, no steel shape, a diagram missing, a picture that cannot be
// read, no results), before any document is begun.
void CheckReportSource(const tReportSource& source, int firstPage, int lastPage);

// Prints pages first..last (1..8, or 1..10 with the site pages) on a printer that is
// ready (orientation, range and copies set): portrait, title "Kestrow report", geometry from the
// printable area. On an error the job is aborted (or, where the print engine
// cannot abort, ended) and the error is rethrown; the document never stays open.
void PrintReportPages(QPrinter& printer, int firstPage, int lastPage, const tReportSource& source);

// The print command: the print dialog through the seam (the report's pages, a
// range, copies); nothing happens on cancel. Errors are thrown for the caller's
// general error report.
void PrintReport(QWidget* parent, tModalSeam& seam, const tReportSource& source);
// The same on a printer the caller made (PrintReport uses a high-resolution one).
void PrintReportOn(QPrinter& printer, QWidget* parent, tModalSeam& seam,
                   const tReportSource& source);
// The report's pages in the print preview dialog.
void PreviewReport(QWidget* parent, tModalSeam& seam, const tReportSource& source);
// An A4 portrait PDF at 600 dpi with 5 mm margins, written at `path` through a
// temporary file: `paint` draws its pages. A pipe, a device or a folder is
// refused and left as it is; a replaced file keeps its permissions. Throws
// EReportError.
void WriteA4Pdf(const QString& path, const char* title,
                const std::function<void(QPdfWriter&)>& paint);
// Pages first..last into an A4 portrait PDF at 600 dpi titled "Kestrow report",
// 5 mm margins; lastPage 0 is the report's last page. Written through a temporary file: on
// error nothing is left at `path` but what was there before, and the error is thrown.
void WriteReportPdf(const QString& path, const tReportSource& source, int firstPage = 1,
                    int lastPage = 0);

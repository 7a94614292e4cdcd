// The eight report pages: header, footer, the label tables and the pictures.
#include "report.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "data_files.h"
#include "design_checks.h"
#include "design_philosophy.h"
#include "design_to_build.h"
#include "diagram_settings.h"
#include "dw_diagram.h"
#include "misc.h"
#include "project/project_file.h"
#include "results.h"
#include "site.h"
#include "site_analysis.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

EReportError::EReportError(const QString& message)
    : std::runtime_error(message.toUtf8().toStdString()) {}

namespace {

QString NoResultsMessage() {
    return QStringLiteral("The design has no results to report. Press Calculate first.");
}

// What the value getters of the label tables read.
struct tReportContext {
    const tReportSource& Source;
    const tKestrow& Wall;
    char Separator;
};

using tTextGetter = QString (*)(const tReportContext&);

enum class tShown : std::uint8_t { Always, Wood, Steel };

// One label of a page: a fixed caption or a value read at print time.
struct tLabelRow {
    const char* Caption; // nullptr when Value gives the text
    tTextGetter Value;
    float X, Y; // report mm
    int Size;   // points
    bool Bold;
    std::uint8_t Align;
    tShown Shown = tShown::Always;
};

QString Fixed(const tReportContext& c, double value, int decimals) {
    return QString::fromStdString(FormatFixed(value, decimals, c.Separator));
}

const tInputProperty& InputNamed(const char* name) {
    const tInputProperty* property = FindInputProperty(name);
    if (property == nullptr) throw std::logic_error(std::string("No input property ") + name);
    return *property;
}

// An input's caption on the input page where it reads as on the Parameters tab,
// without the colon.
QString InputCaption(const char* name) {
    QString caption = QString::fromUtf8(InputNamed(name).Caption);
    if (caption.endsWith(u':')) caption.chop(1);
    return caption;
}

// A project information value's caption in the page header.
QString InfoCaption(const char* key) {
    return QString::fromUtf8(FindProjectInfoField(key)->ReportCaption);
}

// An input's value as the input page shows it: its decimals and its unit.
QString InputValue(const tReportContext& c, const char* name) {
    const tInputProperty& property = InputNamed(name);
    QString text = Fixed(c, property.Get(c.Wall), property.Decimals);
    if (*property.Unit) text += u' ' + QString::fromUtf8(property.Unit);
    return text;
}

QString ShapeName(const tReportContext& c) {
    const tBeamShape* shape = c.Wall.Shape();
    if (shape == nullptr)
        throw EReportError(QStringLiteral("No steel shape is chosen: choose a steel shape "
                                          "before printing the report."));
    return QString::fromStdString(shape->ColumnText(1));
}

constexpr std::uint8_t L = LabelAlignLeft;
constexpr std::uint8_t R = LabelAlignRight;
constexpr std::uint8_t C = LabelAlignCenter;
constexpr tShown Wood = tShown::Wood;
constexpr tShown Steel = tShown::Steel;

// Header rows; X is measured from the end of the logo (logo width + 5 mm).
const tLabelRow HeaderRows[] = {
    {nullptr, [](const tReportContext&) { return InfoCaption("Organization"); }, 10, 10, 10, true,
     L},
    {nullptr, [](const tReportContext&) { return InfoCaption("DesignedBy"); }, 10, 15.5f, 10, true,
     L},
    {nullptr, [](const tReportContext&) { return InfoCaption("Date"); }, 10, 21, 10, true, L},
    {nullptr, [](const tReportContext& c) { return c.Source.Organization; }, 35, 10, 10, false, L},
    {nullptr, [](const tReportContext& c) { return c.Source.DesignedBy; }, 35, 15.5f, 10, false, L},
    {nullptr,
     [](const tReportContext& c) {
         return c.Source.Locale.toString(c.Source.Date, QLocale::ShortFormat);
     },
     35, 21, 10, false, L},
    {nullptr, [](const tReportContext&) { return InfoCaption("Client"); }, 75, 10, 10, true, L},
    {nullptr, [](const tReportContext&) { return InfoCaption("Project"); }, 75, 13.8f, 10, true, L},
    {nullptr, [](const tReportContext&) { return InfoCaption("JobNum"); }, 75, 17.6f, 10, true, L},
    {nullptr, [](const tReportContext&) { return InfoCaption("WallLocation"); }, 75, 21.4f, 10,
     true, L},
    {nullptr, [](const tReportContext& c) { return c.Source.Client; }, 95, 10, 10, false, L},
    {nullptr, [](const tReportContext& c) { return c.Source.Project; }, 95, 13.8f, 10, false, L},
    {nullptr, [](const tReportContext& c) { return c.Source.JobNum; }, 95, 17.6f, 10, false, L},
    {nullptr, [](const tReportContext& c) { return c.Source.WallLocation; }, 95, 21.4f, 10, false,
     L},
};

// Page 1: the design inputs. Two-line wood captions carry their value on the second line.
const tLabelRow InputRows[] = {
    {"Kestrow Report", nullptr, 100, 35, 24, true, C},
    {"Soils Data", nullptr, 22, 57, 14, true, L},
    {nullptr, [](const tReportContext&) { return InputCaption("Phi"); }, 30, 63, 14, false, L},
    {nullptr, [](const tReportContext&) { return InputCaption("Gamma"); }, 30, 69, 14, false, L},
    {nullptr, [](const tReportContext&) { return InputCaption("Qs"); }, 30, 75, 14, false, L},
    {nullptr, [](const tReportContext&) { return InputCaption("FSp"); }, 30, 81, 14, false, L},
    {nullptr, [](const tReportContext&) { return InputCaption("PW_B"); }, 30, 87, 14, false, L},
    {nullptr, [](const tReportContext&) { return InputCaption("Beta"); }, 30, 93, 14, false, L},
    {nullptr, [](const tReportContext&) { return InputCaption("X"); }, 30, 99, 14, false, L},
    {"Geometry", nullptr, 22, 111, 14, true, L},
    {nullptr, [](const tReportContext&) { return InputCaption("H"); }, 30, 117, 14, false, L},
    {nullptr, [](const tReportContext&) { return InputCaption("S"); }, 30, 123, 14, false, L},
    {nullptr, [](const tReportContext&) { return InputCaption("B"); }, 30, 129, 14, false, L},
    {"Steel Shape", nullptr, 22, 141, 14, true, L},
    {"Seismic Design", nullptr, 22, 153, 14, true, L},
    {nullptr, [](const tReportContext&) { return InputCaption("SeismicLoad"); }, 30, 159, 14, false,
     L},
    {"Seismic Load Location", nullptr, 30, 165, 14, false, L},
    {"(from top of shoring)", nullptr, 30, 171, 14, false, L},
    {"Lagging Design", nullptr, 22, 183, 14, true, L},
    {"Allowable Lagging", nullptr, 30, 189, 14, false, L, Wood},
    {"Bending Stress, Fb", nullptr, 30, 195, 14, false, L, Wood},
    {"Allowable Horizontal Shear", nullptr, 30, 201, 14, false, L, Wood},
    {"Stress Parallel to Grain, Fv", nullptr, 30, 207, 14, false, L, Wood},
    {nullptr, [](const tReportContext&) { return InputCaption("LaggingCd"); }, 30, 213, 14, false,
     L, Wood},
    {nullptr, [](const tReportContext&) { return InputCaption("LaggingCfy"); }, 30, 219, 14, false,
     L, Wood},
    {"Allowable Compression", nullptr, 30, 225, 14, false, L, Wood},
    {"Stress Perpendicular to Grain, Cp", nullptr, 30, 231, 14, false, L, Wood},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "Phi"); }, 107, 63, 14, false, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "Gamma"); }, 107, 69, 14, false,
     L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "Qs"); }, 107, 75, 14, false, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "FSp"); }, 107, 81, 14, false, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "PW_B"); }, 107, 87, 14, false, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "Beta"); }, 107, 93, 14, false, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "X"); }, 107, 99, 14, false, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "H"); }, 107, 117, 14, false, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "S"); }, 107, 123, 14, false, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "B"); }, 107, 129, 14, false, L},
    {nullptr, ShapeName, 107, 141, 14, true, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "SeismicLoad"); }, 107, 159, 14,
     false, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "SeismicLocation"); }, 107, 165,
     14, false, L},
    {nullptr,
     [](const tReportContext& c) {
         return QString(c.Wall.SteelPlateLagging() ? "Steel Lagging" : "Wood Lagging");
     },
     107, 183, 14, true, L},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "LaggingFb"); }, 107, 195, 14,
     false, L, Wood},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "LaggingFv"); }, 107, 207, 14,
     false, L, Wood},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "LaggingCd"); }, 107, 213, 14,
     false, L, Wood},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "LaggingCfy"); }, 107, 219, 14,
     false, L, Wood},
    {nullptr, [](const tReportContext& c) { return InputValue(c, "LaggingCp"); }, 107, 231, 14,
     false, L, Wood},
};

// Page 5: the results, each caption at its X and its value at ResultValueX on the same line,
// with the headings between them. What is shown, in which order and under which headings, and
// each result's facts (caption, unit, decimals, mark) are the result table's (results.h); the
// places are the page's: a group's title at TitleX, a result or a subheading 6 mm below the
// line before at LineX, a result under a subheading at SubX, and 12 mm between groups. The two
// lagging groups take the same place, as only one is shown.
struct tResultPlace {
    const char* Heading; // a title or a subheading in place of a result, or nullptr
    const char* Name;    // the result (results.h)
    float X, Y;          // the caption, report mm
    bool Bold = false;   // the groups' titles
    tShown Shown = tShown::Always;
    // A value with its depth after it: the words between the two ("ft-kips at") and the
    // depth's result.
    const char* At = nullptr;
    const char* Depth = nullptr;
};
constexpr float ResultValueX = 124;
constexpr float TitleX = 22, LineX = 30, SubX = 104;
constexpr float FirstTitleY = 47, LineStep = 6, GroupStep = 12;

std::vector<tResultPlace> MakeResultPlaces() {
    std::vector<tResultPlace> places;
    float y = FirstTitleY - GroupStep, laggingY = 0;
    for (tResultGroup group : ShownResultGroups) {
        const tShown shown = group == tResultGroup::WoodLagging    ? Wood
                             : group == tResultGroup::SteelLagging ? Steel
                                                                   : tShown::Always;
        if (group == tResultGroup::SteelLagging) {
            y = laggingY;
        } else {
            y += GroupStep;
            laggingY = y;
        }
        places.push_back({ResultGroupTitle(group), nullptr, TitleX, y, true, shown});
        for (const tResultLine& line : ResultLines()) {
            if (line.Group != group || !line.OnReport) continue;
            y += LineStep;
            places.push_back({line.Heading, line.Result, line.Sub ? SubX : LineX, y, false, shown,
                              line.At, line.Depth});
        }
    }
    return places;
}

const std::vector<tResultPlace>& ResultPlaces() {
    static const std::vector<tResultPlace> places = MakeResultPlaces();
    return places;
}

// The references block at its wood position; it moves up 12 mm with steel plate lagging.
const tLabelRow ReferenceRows[] = {
    {"References", nullptr, 22, 227, 14, true, L},
    {nullptr, [](const tReportContext&) { return QString::fromUtf8(ReferenceLines[0]); }, 30, 233,
     14, false, L},
    {nullptr, [](const tReportContext&) { return QString::fromUtf8(ReferenceLines[1]); }, 30, 239,
     14, false, L},
    {nullptr, [](const tReportContext&) { return QString::fromUtf8(ReferenceLines[2]); }, 30, 245,
     14, false, L},
};
constexpr float SteelReferenceShift = -12;

const QColor AlarmColor(128, 0, 0);

std::unique_ptr<TPLabel> MakeLabel(const QString& text, float x, float y, int size, bool bold,
                                   std::uint8_t align) {
    auto label = std::make_unique<TPLabel>();
    label->Font.setPointSize(size);
    label->Font.setBold(bold);
    label->SetAlign(align);
    label->SetText(text);
    label->SetX(x);
    label->SetY(y);
    return label;
}

template <std::size_t N>
void AddRows(TPage& page, const tLabelRow (&rows)[N], const tReportContext& c, float dx = 0,
             float dy = 0, const std::function<void(TPLabel&)>& adjust = nullptr) {
    const bool steel = c.Wall.SteelPlateLagging();
    for (const tLabelRow& row : rows) {
        if ((row.Shown == tShown::Wood && steel) || (row.Shown == tShown::Steel && !steel))
            continue;
        const QString text = row.Caption ? QString::fromUtf8(row.Caption) : row.Value(c);
        auto label = MakeLabel(text, row.X + dx, row.Y + dy, row.Size, row.Bold, row.Align);
        if (adjust) adjust(*label);
        page.Add(std::move(label));
    }
}

bool ShownFor(tShown shown, bool steel) {
    return !((shown == tShown::Wood && steel) || (shown == tShown::Steel && !steel));
}

const tResultProperty& ResultNamed(const char* name) {
    const tResultProperty* property = FindResultProperty(name);
    if (property == nullptr) throw std::logic_error(std::string("No result property ") + name);
    return *property;
}

// A number in its decimals, with its unit after a space where it has one.
QString ResultText(const tReportContext& c, const tResultProperty& r) {
    if (r.Text) return QString::fromStdString((c.Wall.*r.Text)());
    QString text = Fixed(c, (c.Wall.*r.Get)(), r.Decimals);
    if (*r.Unit) text += u' ' + QString::fromUtf8(r.Unit);
    return text;
}

// The captions and headings of page 5, 14 pt.
void AddResultCaptions(TPage& page, const tReportContext& c) {
    const bool steel = c.Wall.SteelPlateLagging();
    for (const tResultPlace& place : ResultPlaces()) {
        if (!ShownFor(place.Shown, steel)) continue;
        const char* caption = place.Heading ? place.Heading : ResultNamed(place.Name).Caption;
        page.Add(MakeLabel(QString::fromUtf8(caption), place.X, place.Y, 14, place.Bold,
                           LabelAlignLeft));
    }
}

// The values of page 5. Of the marks only the provided section modulus is printed bold in
// dark red; every check's verdict stands beside its value.
void AddResultValues(TPage& page, const tReportContext& c) {
    const bool steel = c.Wall.SteelPlateLagging();
    for (const tResultPlace& place : ResultPlaces()) {
        if (place.Heading || !ShownFor(place.Shown, steel)) continue;
        const tResultProperty& r = ResultNamed(place.Name);
        QString text;
        if (place.Depth) {
            const tResultProperty& depth = ResultNamed(place.Depth);
            text = Fixed(c, (c.Wall.*r.Get)(), r.Decimals) + u' ' + QString::fromUtf8(place.At) +
                   u' ' + ResultText(c, depth);
        } else {
            text = ResultText(c, r);
        }
        auto label = MakeLabel(text, ResultValueX, place.Y, 14, false, LabelAlignLeft);
        if (r.Mark == tResultMark::BelowRequired &&
            ResultMarked(r.Mark, (c.Wall.*r.Get)(), c.Wall.RequiredSx())) {
            label->Font.setBold(true);
            label->FontColor = AlarmColor;
        }
        page.Add(std::move(label));
    }
}

template <std::size_t N>
void AddLines(TPage& page, const std::array<const char*, N>& lines, float y0) {
    for (std::size_t i = 0; i < N; ++i)
        page.Add(MakeLabel(QString::fromUtf8(lines[i]), 20, y0 + 5.0f * static_cast<float>(i), 12,
                           false, LabelAlignLeft));
}

QImage LoadPicture(const QString& path, const char* what) {
    // Asked before the picture is opened: opening a named pipe would wait for a writer forever.
    if (const std::string notAFile = NotARegularFile(QFile::encodeName(path).toStdString());
        !notAFile.empty())
        throw EReportError(QStringLiteral("Cannot read the %1: %2")
                               .arg(QString::fromUtf8(what), QString::fromStdString(notAFile)));
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw EReportError(QStringLiteral("Cannot read the %1 \"%2\": %3")
                               .arg(QString::fromUtf8(what), QDir::toNativeSeparators(path),
                                    reader.errorString()));
    return image;
}

QString PicturePath(const tReportSource& source, const char* name) {
    if (source.PictureFolder.isEmpty()) {
        // Beside the program, else in its installed data folder; a picture
        // found nowhere is reported under the program's folder.
        const QString program = QCoreApplication::applicationDirPath();
        const std::string found =
            FindProgramDataFile(name, QFile::encodeName(program).toStdString());
        if (!found.empty()) return QFile::decodeName(QByteArray::fromStdString(found));
        return QDir(program).filePath(QString::fromUtf8(name));
    }
    return QDir(source.PictureFolder).filePath(QString::fromUtf8(name));
}

QImage LoadReportPicture(const tReportSource& source, const char* name) {
    return LoadPicture(PicturePath(source, name), "report picture");
}

// The point size at which every reference line ends at the report's right
// edge: 14 pt where they fit, else lowered in half points (to 8 pt at the
// least) so the longest fits; one size keeps the block even.
double ReferenceFontSize(const QPaintDevice* device, const TPageGeometry& g) {
    const float fx = static_cast<float>(g.PixelWidth) / (g.PageWidth - 2.0f * g.PageMargin);
    const double room = (g.PageWidth - 2.0f * g.PageMargin - ReferenceRows[1].X) * fx;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(ReferenceRows[1].Size);
    for (const char* line : ReferenceLines)
        while (font.pointSizeF() > 8 &&
               QFontMetricsF(font, device).horizontalAdvance(QString::fromUtf8(line)) > room)
            font.setPointSizeF(font.pointSizeF() - 0.5);
    return font.pointSizeF();
}

int Round(double v) {
    return static_cast<int>(std::lrint(v));
}
int Round(float v) {
    return static_cast<int>(std::lrintf(v));
}

// The logo 15 mm high at (10, 10), its aspect kept; returns its width in mm (0 without a logo).
float DrawLogo(QPainter& painter, const TPageGeometry& g, const tReportSource& source) {
    if (!source.LogoVisible) return 0;
    const QImage logo = LoadPicture(source.LogoFileName, "logo picture");
    const float w = static_cast<float>(logo.width());
    const float h = static_cast<float>(logo.height());
    const float s = (static_cast<float>(g.PixelWidth) / g.PageWidth * 15.0f) / h;
    const QPoint p = ReportToPixels(10, 10, g);
    StretchDrawBitmap(painter, QRect(p, QSize(Round(w * s), Round(h * s))), logo);
    return w * s * g.PageWidth / static_cast<float>(g.PixelWidth);
}

// Where each header column's room ends, measured like the header X from the
// end of the logo: a text must stop short of the next column's texts, the
// right block at the printable area's right edge.
float HeaderColumnEnd(float rowX, const TPageGeometry& g, float base) {
    constexpr float Gap = 1.5f; // mm left clear before the next column
    for (float next : {35.0f, 75.0f, 95.0f})
        if (rowX < next - 0.5f) return base + next - Gap; // rowX carries float rounding
    return g.PageWidth - 2.0f * g.PageMargin;
}

// A long project text keeps its place and fits its room: lowered in half
// points to 8 pt at the least, then cut short with an ellipsis.
void FitHeaderText(TPLabel& label, float end, const QPaintDevice* device, const TPageGeometry& g) {
    const float fx = static_cast<float>(g.PixelWidth) / (g.PageWidth - 2.0f * g.PageMargin);
    const double room = std::max(0.0f, (end - label.X()) * fx);
    while (label.Font.pointSizeF() > 8 &&
           QFontMetricsF(label.Font, device).horizontalAdvance(label.Text()) > room)
        label.Font.setPointSizeF(label.Font.pointSizeF() - 0.5);
    const QFontMetricsF metrics(label.Font, device);
    if (metrics.horizontalAdvance(label.Text()) > room)
        label.SetText(metrics.elidedText(label.Text(), Qt::ElideRight, room));
}

void DrawReportHeader(QPainter& painter, TPage& page, const TPageGeometry& g,
                      const tReportContext& c) {
    const float base = DrawLogo(painter, g, c.Source) + 5;
    AddRows(page, HeaderRows, c, base, 0, [&](TPLabel& label) {
        FitHeaderText(label, HeaderColumnEnd(label.X() - base, g, base), painter.device(), g);
    });
}

// A picture from the program's folder at a report position, `fraction` of the printable width wide.
void DrawFilePicture(QPainter& painter, const TPageGeometry& g, const tReportSource& source,
                     const char* name, float x, float y, float fraction) {
    const QImage picture = LoadReportPicture(source, name);
    const float s =
        static_cast<float>(g.PixelWidth) * fraction / static_cast<float>(picture.width());
    const QPoint p = ReportToPixels(x, y, g);
    StretchDrawBitmap(painter,
                      QRect(p, QSize(Round(static_cast<float>(picture.width()) * s),
                                     Round(static_cast<float>(picture.height()) * s))),
                      picture);
}

// The page's diagram, drawn afresh from the wall's distribution as the Charts
// tab draws its own: colours, titles and the number format of the screen, no
// points before the first Calculate.
std::unique_ptr<tDiagram2D> PageDiagram(int page, const tReportSource& source) {
    static const tDiagramKind kinds[] = {tDiagramKind::Shear, tDiagramKind::Moment,
                                         tDiagramKind::Slope};
    const tDiagramKind kind = kinds[page - 6];
    auto diagram = std::make_unique<tDiagram2D>();
    ApplyScreenSettings(*diagram, kind);
    diagram->DecimalSeparator = QChar::fromLatin1(LocaleDecimalSeparator(source.Locale));
    if (!source.Wall->Points().empty()) FillDiagram(*diagram, *source.Wall, kind);
    return diagram;
}

// The diagram rendered at a quarter of its printed size with heavier pens and
// larger fonts, then enlarged four times.
void DrawDiagram(QPainter& painter, const TPageGeometry& g, tDiagram2D& diagram) {
    ApplyPrintSettings(diagram);
    diagram.Width = Round(g.PixelWidth * 0.85 / 4);
    diagram.Height = Round(g.PixelHeight * 0.8 / 4);
    const QImage* image = diagram.Render();
    if (image == nullptr) return;
    const QImage copy = image->convertToFormat(QImage::Format_RGB32);
    const QPoint topLeft(Round(g.PixelWidth * 0.075), Round(g.PixelHeight * 0.125));
    const QPoint bottomRight(Round(g.PixelWidth * 0.925), Round(g.PixelHeight * 0.925));
    StretchDrawBitmap(
        painter,
        QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())), copy);
}

// --- Page 5's verdicts. They go where the page has room, so no label of the results moves:
// "OK" or "NOT OK" right of each checked value, and the summary in the band between the
// header and "Geotechnical Analysis".

constexpr float VerdictX = 172;
constexpr float SummaryX = 22, SummaryRight = 195, SummaryTop = 28, SummaryBottom = 45.5f; // mm

// The row of each check's value: the place of the shown result that the check is made on
// (provided Sx, the two stress ratios, the lagging's section modulus of the kind shown).
float VerdictY(const tDesignCheck& check, bool steel) {
    for (const tResultPlace& place : ResultPlaces()) {
        if (place.Heading || !ShownFor(place.Shown, steel)) continue;
        const char* fed = ResultNamed(place.Name).Check;
        if (fed != nullptr && check.Name == fed) return place.Y;
    }
    throw std::logic_error("No result on page 5 shows the check " + check.Name);
}

// The summary broken between words into lines of at most the band's width, at the largest
// size from 11 pt down to 7 pt (in half points) at which the lines fit the band's height.
std::vector<QString> SummaryLines(const QString& summary, QFont& font, const QPaintDevice* device,
                                  const TPageGeometry& g) {
    const float fx = static_cast<float>(g.PixelWidth) / (g.PageWidth - 2.0f * g.PageMargin);
    const double room = (SummaryRight - SummaryX) * fx;
    // A number keeps its unit and a comparison its two sides on one line.
    const QChar keep(0x00A0);
    QString joined = summary;
    joined.replace(QStringLiteral(" in^3"), keep + QStringLiteral("in^3"))
        .replace(QStringLiteral(" > "), keep + QStringLiteral(">") + keep)
        .replace(QStringLiteral(" < "), keep + QStringLiteral("<") + keep);
    const QStringList words = joined.split(QLatin1Char(' '));
    std::vector<QString> lines;
    for (double size = 11; size >= 7; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetricsF metrics(font, device);
        lines.clear();
        QString line;
        for (const QString& word : words) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
        for (QString& l : lines)
            l.replace(keep, QLatin1Char(' '));
        // A point is 0.3528 mm; lines are set 1.3 times their size apart.
        if (static_cast<float>(lines.size()) * static_cast<float>(size) * 0.3528f * 1.3f <=
            SummaryBottom - SummaryTop)
            break;
    }
    return lines;
}

// The rows carry Kestrow's own verdicts; the summary band is the design's verdict on the
// site's basis, judged with the site analysis as well, as the design's Calculate made it.
void AddVerdicts(TPage& page, QPainter& painter, const TPageGeometry& g, const tKestrow& wall,
                 const tReportSource& source) {
    const std::vector<tDesignCheck> checks = DesignChecks(wall);
    const tDesignBasis basis = source.Results->Basis;
    const std::vector<tDesignCheck>& onBasis = source.Results->Checks;
    for (const tDesignCheck& check : checks) {
        // The page has no row for the beam's fit in its hole: its verdict reaches the page
        // through the summary line.
        if (check.Name == "fits_hole") continue;
        auto label = MakeLabel(check.Ok ? QStringLiteral("OK") : QStringLiteral("NOT OK"), VerdictX,
                               VerdictY(check, wall.SteelPlateLagging()), 14, !check.Ok, L);
        if (!check.Ok) label->FontColor = AlarmColor;
        page.Add(std::move(label));
    }
    const bool ok = BasisOk(onBasis);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    const std::vector<QString> lines = SummaryLines(
        QString::fromStdString(BasisSummary(onBasis, basis)), font, painter.device(), g);
    const float step = static_cast<float>(font.pointSizeF()) * 0.3528f * 1.3f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto label =
            MakeLabel(lines[i], SummaryX, SummaryTop + step * static_cast<float>(i), 11, true, L);
        label->Font.setPointSizeF(font.pointSizeF());
        if (!ok) label->FontColor = AlarmColor;
        page.Add(std::move(label));
    }
}

} // namespace

std::unique_ptr<TPage> DrawReportPage(int page, QPainter& painter, const TPageGeometry& geometry,
                                      const tReportSource& source) {
    if (page < 1 || page > ReportPageCount)
        throw EReportError(QStringLiteral("The report has no page %1.").arg(page));
    if (source.Wall == nullptr) throw EReportError(QStringLiteral("There is no design to report."));
    if (page == 5 && source.Results == nullptr) throw EReportError(NoResultsMessage());
    const tReportContext c{source, *source.Wall, LocaleDecimalSeparator(source.Locale)};
    auto labels = std::make_unique<TPage>();

    DrawReportHeader(painter, *labels, geometry, c);
    switch (page) {
    case 1:
        AddRows(*labels, InputRows, c);
        break;
    case 2:
        DrawFilePicture(painter, geometry, source, LoadingPictureName, 20, 50, 0.8f);
        break;
    case 3:
        labels->Add(MakeLabel("Design Philosophy", 100, 35, 18, true, LabelAlignCenter));
        AddLines(*labels, DesignNotesLines, 46);
        break;
    case 4:
        AddLines(*labels, WaterNotesLines, 34);
        labels->Add(MakeLabel("Lagging Design", 100, 54, 18, true, LabelAlignCenter));
        AddLines(*labels, LaggingNotesLines, 65);
        DrawFilePicture(painter, geometry, source, DesignPictureName, 20, 93, 0.71f);
        break;
    case 5:
        AddResultCaptions(*labels, c);
        AddRows(*labels, ReferenceRows, c, 0, c.Wall.SteelPlateLagging() ? SteelReferenceShift : 0,
                [size = ReferenceFontSize(painter.device(), geometry)](TPLabel& l) {
                    if (!l.Font.bold()) l.Font.setPointSizeF(size);
                });
        AddResultValues(*labels, c);
        AddVerdicts(*labels, painter, geometry, c.Wall, source);
        break;
    default:
        DrawDiagram(painter, geometry, *PageDiagram(page, source));
        break;
    }
    labels->Add(MakeLabel(QStringLiteral("Page %1 of %2").arg(page).arg(ReportPageCount), 190, 267,
                          10, false, LabelAlignRight));
    labels->Add(MakeLabel(QStringLiteral("Kestrow"), 20, 267, 10, false, LabelAlignLeft));
    labels->Draw(painter, geometry);
    return labels;
}

void DrawReportPageHeader(QPainter& painter, const TPageGeometry& geometry,
                          const tReportSource& source) {
    if (source.Wall == nullptr) throw EReportError(QStringLiteral("There is no design to report."));
    const tReportContext c{source, *source.Wall, LocaleDecimalSeparator(source.Locale)};
    TPage labels;
    DrawReportHeader(painter, labels, geometry, c);
    labels.Draw(painter, geometry);
}

void BuildReportPage(int page, QPainter& painter, const TPageGeometry& geometry,
                     const tReportSource& source) {
    DrawReportPage(page, painter, geometry, source);
}

int ReportPageCountOf(const tReportSource& source) {
    const bool supports = source.Results ? source.Results->Site.HasSupports
                                         : source.Site && !source.Site->Supports.empty();
    if (supports) return ReportPageCountRestrained;
    const tDesignBasis basis = source.Results ? source.Results->Basis
                               : source.Site  ? source.Site->Settings.Basis
                                              : tSite{}.Settings.Basis;
    return basis == tDesignBasis::Kestrow ? ReportPageCount : ReportPageCountWithSite;
}

void CheckReportSource(const tReportSource& source, int firstPage, int lastPage) {
    const int count = ReportPageCountOf(source);
    if (firstPage < 1 || lastPage > count || firstPage > lastPage)
        throw EReportError(
            QStringLiteral("The report has pages 1 to %1, not %2 to %3.%4")
                .arg(count)
                .arg(firstPage)
                .arg(lastPage)
                .arg(count == ReportPageCount && lastPage > count
                         ? QStringLiteral(" The site pages 9 and 10 follow when the design "
                                          "basis is not \"kestrow\".")
                         : QString()));
    if (source.Wall == nullptr) throw EReportError(QStringLiteral("There is no design to report."));
    // Page 5 and the site pages show the results of the design's Calculate.
    const bool showsResults = (firstPage <= 5 && lastPage >= 5) || lastPage > ReportPageCount;
    if (showsResults && source.Results == nullptr) throw EReportError(NoResultsMessage());
    if (source.LogoVisible) LoadPicture(source.LogoFileName, "logo picture");
    const tReportContext c{source, *source.Wall, '.'};
    for (int page = firstPage; page <= lastPage; ++page) {
        if (page == 1) ShapeName(c);
        if (page == 2) LoadReportPicture(source, LoadingPictureName);
        if (page == 4) LoadReportPicture(source, DesignPictureName);
    }
}

tReportSource MakeReportSource(const tKestrow& wall, const tProjectInfo& info) {
    tReportSource source;
    source.Wall = &wall;
    source.Organization = QString::fromStdString(info.Organization);
    source.DesignedBy = QString::fromStdString(info.DesignedBy);
    source.Client = QString::fromStdString(info.Client);
    source.Project = QString::fromStdString(info.Project);
    source.JobNum = QString::fromStdString(info.JobNum);
    source.WallLocation = QString::fromStdString(info.WallLocation);
    // Days since 30 December 1899; the fraction is the time of day, also before
    // that day (-1.25 is 29 December 1899, 06:00), so the day is the whole part.
    if (std::isfinite(info.Date) && std::abs(info.Date) < 3.0e6)
        source.Date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(info.Date)));
    return source;
}

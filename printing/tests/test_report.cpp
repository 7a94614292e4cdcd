// The report pages from their label data, the pictures and diagrams they draw,
// the print job on a PDF printer and the PDF export read back with poppler.
#include "beam_shapes.h"
#include "calculation.h"
#include "design_checks.h"
#include "design_philosophy.h"
#include "design_to_build.h"
#include "diagram_settings.h"
#include "dw_diagram.h"
#include "misc.h"
#include "scripted_modal_seam.h"
#include "project/project_file.h"
#include "report.h"
#include "site_analysis.h"
#include "pdf_reader.h"
#include "results.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using kestrow_testing::PdfPageImage;
using kestrow_testing::PdfPages;
using kestrow_testing::PdfPageText;

// A flat copy of one drawn label: its text, position, whole and fractional point size, weight,
// alignment and colour. Tests compare these plain values instead of holding on to the page's own
// label objects.
struct tSeenLabel {
    QString Text;
    float X, Y;
    int Size;
    // The fractional size, needed where a text is shrunk to a size between whole points that the
    // integer Size cannot show.
    double SizeF;
    bool Bold;
    std::uint8_t Align;
    QColor Color;
};

// Walks the page's items by index and keeps only those that dynamic_cast to TPLabel, so pictures
// and other items are skipped. An index into the result counts labels only, in page order, and the
// tests that index it rely on that order.
std::vector<tSeenLabel> Labels(const TPage& page) {
    std::vector<tSeenLabel> out;
    for (int i = 0; i < page.Count(); ++i) {
        const auto* l = dynamic_cast<const TPLabel*>(page.Item(i));
        if (l == nullptr) continue;
        out.push_back({l->Text(), l->X(), l->Y(), l->Font.pointSize(), l->Font.pointSizeF(),
                       l->Font.bold(), l->GetAlign(), l->FontColor});
    }
    return out;
}

// The labels with this text, in page order.
std::vector<tSeenLabel> Find(const std::vector<tSeenLabel>& labels, const QString& text) {
    std::vector<tSeenLabel> out;
    for (const auto& l : labels)
        if (l.Text == text) out.push_back(l);
    return out;
}

// One label with this text, or a failure.
tSeenLabel One(const std::vector<tSeenLabel>& labels, const QString& text) {
    // With no match the failure is recorded and a default label is returned so the test goes on.
    // With duplicates the failure is recorded too, and the first match in page order is returned.
    const auto found = Find(labels, text);
    EXPECT_EQ(found.size(), 1u) << text.toStdString();
    return found.empty() ? tSeenLabel{} : found.front();
}

// KESTROW_BIN_DIR is fixed at build time; the fixture reads data.dat and the report pictures from
// this directory.
QString Bin() {
    return QStringLiteral(KESTROW_BIN_DIR);
}

// The default design on the shipped catalogue, calculated.
class Report : public ::testing::Test {
protected:
    // The order matters: the catalogue is loaded before the wall is given it, and the wall is
    // calculated before Source takes its address. Source.Wall and Source.Results point at fixture
    // members, so Source is usable only while the fixture lives.
    void SetUp() override {
        Shapes = LoadBeamShapes((Bin() + "/data.dat").toStdString());
        Wall = std::make_unique<tKestrow>(true);
        Wall->SetShapes(Shapes.get());
        Calculate();
        Source.Wall = Wall.get();
        Source.Organization = "Gravel & Sons";
        Source.DesignedBy = "R. Builder";
        Source.Date = QDate(2026, 3, 14);
        Source.Client = "City Works";
        Source.Project = "Harbour St. garage";
        Source.JobNum = "J-1042";
        Source.WallLocation = "North side";
        Source.PictureFolder = Bin();
        Source.Locale = QLocale::c();
    }

    // The diagram pages draw their diagrams from the wall's new distributions; page 5 and the
    // site pages read the results of the design's Calculate (on the default site).
    void Calculate() {
        // Tests that change the wall must call this again before drawing, or page 5 and the site
        // pages show results of the earlier design.
        Wall->Calculate();
        Results = DesignResultsOf(*Wall, std::string(), tSite{});
        Source.Results = &Results;
    }

    // Draws one page into a white image sized to Geometry and returns only its labels; the pixels
    // are thrown away. The 4000 dots per metre are 4 dots per millimetre, since 4000 / 1000 = 4.
    std::vector<tSeenLabel> Page(int page) {
        QImage image(Geometry.PixelWidth, Geometry.PixelHeight, QImage::Format_RGB32);
        image.setDotsPerMeterX(4000); // the geometry's 4 px per mm, so points are true to size
        image.setDotsPerMeterY(4000);
        image.fill(Qt::white);
        QPainter painter(&image);
        return Labels(*DrawReportPage(page, painter, Geometry, Source));
    }

    // A 600 dpi device for measuring texts in millimetres.
    QImage Page600 = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(23622);
        image.setDotsPerMeterY(23622);
        return image;
    }();
    // The page raster shared by the label tests. Only its pixel size is set; every other field
    // keeps TPageGeometry's defaults.
    TPageGeometry Geometry = [] {
        TPageGeometry g;
        g.PixelWidth = 800; // 4 px per mm
        g.PixelHeight = 1148;
        return g;
    }();
    std::unique_ptr<tBeamShapes> Shapes;
    std::unique_ptr<tKestrow> Wall;
    tDesignResults Results;
    tReportSource Source;
};

// The page-1 header is two caption and value blocks. The left block's rows are 5.5 apart (10,
// 15.5, 21). The right block fits four rows into the same height, 3.8 apart. A visible 200 x 100
// logo shifts every column 30 to the right. The date comes from QDate(2026, 3, 14) under the C
// locale and reads "14 Mar 2026".
TEST_F(Report, HeaderMovesRightOfALogo) {
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QImage picture(200, 100, QImage::Format_RGB32); // twice as wide as high: 30 mm wide
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(logo));

    // left and right are the x of the two caption columns; their values sit 25 and 20 further
    // right.
    struct Case {
        bool logo;
        float left, right;
    } cases[] = {{false, 15, 80}, {true, 45, 110}};
    for (const Case& c : cases) {
        // The logo file is set in both cases, so the case without a logo shows that a hidden logo
        // takes no room even when its file exists.
        Source.LogoVisible = c.logo;
        Source.LogoFileName = logo;
        const auto labels = Page(1);
        SCOPED_TRACE(c.logo ? "with logo" : "without logo");
        const struct {
            const char* text;
            float x, y;
            bool bold;
        } rows[] = {
            {"Organization", c.left, 10, true},
            {"Designed By", c.left, 15.5f, true},
            {"Date", c.left, 21, true},
            {"Gravel & Sons", c.left + 25, 10, false},
            {"R. Builder", c.left + 25, 15.5f, false},
            {"14 Mar 2026", c.left + 25, 21, false},
            {"Client", c.right, 10, true},
            {"Project", c.right, 13.8f, true},
            {"Job #", c.right, 17.6f, true},
            {"Wall Loc.", c.right, 21.4f, true},
            {"City Works", c.right + 20, 10, false},
            {"Harbour St. garage", c.right + 20, 13.8f, false},
            {"J-1042", c.right + 20, 17.6f, false},
            {"North side", c.right + 20, 21.4f, false},
        };
        for (const auto& r : rows) {
            const tSeenLabel l = One(labels, r.text);
            EXPECT_NEAR(l.X, r.x, 1e-3) << r.text;
            EXPECT_FLOAT_EQ(l.Y, r.y) << r.text;
            EXPECT_EQ(l.Size, 10) << r.text;
            EXPECT_EQ(l.Bold, r.bold) << r.text;
            EXPECT_EQ(l.Align, LabelAlignLeft) << r.text;
        }
    }
}

// Long project texts keep their place and stay inside their column: shrunk to
// 8 pt at the least, then cut short with an ellipsis. Short texts stay 10 pt.
TEST_F(Report, LongHeaderTextsFitTheirColumns) {
    // The logo file is set once; the loop below only switches its visibility.
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(logo));
    Source.LogoFileName = logo;
    // 60 characters each.
    const QString organization = "Northbridge Geotechnical & Shoring Consultants, Inc., Oregon";
    const QString texts[] = {organization,
                             "Alexandra Montgomery-Fitzwilliam, P.E., Senior Geotechnician",
                             "Harbourfront Mixed-Use Redevelopment, Phase 2, Parcel B East",
                             "JOB-2026-000417-REV-C/SHORING-CANTILEVER-SOLDIER-BEAM-NORTH1",
                             "Metropolitan Transit Authority of the Greater Riverside Area",
                             "North property line along Harbour Street, from station 10+00"};
    for (const QString& t : texts)
        ASSERT_EQ(t.size(), 60) << t.toStdString();
    Source.Organization = texts[0];
    Source.DesignedBy = texts[1];
    Source.Project = texts[2];
    Source.JobNum = texts[3];
    Source.Client = texts[4];
    Source.WallLocation = texts[5];

    // The same resolution as the image Page() draws into, so measured widths are in the page's own
    // pixels.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(4000);
    device.setDotsPerMeterY(4000);
    // 800 / 200 = 4 pixels per page unit, used to turn a measured width back into page units.
    const float mm = static_cast<float>(Geometry.PixelWidth) / 200.0f;
    for (bool withLogo : {false, true}) {
        SCOPED_TRACE(withLogo ? "with logo" : "without logo");
        Source.LogoVisible = withLogo;
        // base is the header's left edge: captions start at base + 10, which is 15 without a logo
        // and 45 with one, as in the test above.
        const float base = withLogo ? 35 : 5;
        const auto labels = Page(1);
        const struct {
            QString full;
            float x, y, end; // end: where the next column begins
        } rows[] = {
            {"Organization", base + 10, 10, base + 35},
            {"Designed By", base + 10, 15.5f, base + 35},
            {"Date", base + 10, 21, base + 35},
            {texts[0], base + 35, 10, base + 75},
            {texts[1], base + 35, 15.5f, base + 75},
            {"14 Mar 2026", base + 35, 21, base + 75},
            {"Client", base + 75, 10, base + 95},
            {"Project", base + 75, 13.8f, base + 95},
            {"Job #", base + 75, 17.6f, base + 95},
            {"Wall Loc.", base + 75, 21.4f, base + 95},
            {texts[4], base + 95, 10, 200},
            {texts[2], base + 95, 13.8f, 200},
            {texts[3], base + 95, 17.6f, 200},
            {texts[5], base + 95, 21.4f, 200},
        };
        // Header labels come first on the page, in table order.
        ASSERT_GE(labels.size(), std::size(rows));
        // This relies on the 14 header labels being the first labels on the page, in the order of
        // rows.
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const auto& r = rows[i];
            const tSeenLabel& l = labels[i];
            SCOPED_TRACE(r.full.toStdString());
            EXPECT_NEAR(l.X, r.x, 1e-3);
            EXPECT_FLOAT_EQ(l.Y, r.y);
            EXPECT_GE(l.SizeF, 8.0);
            EXPECT_LE(l.SizeF, 10.0);
            // A text that differs from its source was cut. That is allowed only at 8 pt, with a
            // trailing U+2026 ellipsis. What is left before the ellipsis must be a prefix of the
            // full text, and more than 10 characters must remain.
            if (l.Text != r.full) {
                // Cut short only at the smallest size, keeping the text's start.
                EXPECT_DOUBLE_EQ(l.SizeF, 8.0);
                ASSERT_TRUE(l.Text.endsWith(QChar(0x2026))) << l.Text.toStdString();
                EXPECT_TRUE(r.full.startsWith(l.Text.chopped(1)));
                EXPECT_GT(l.Text.size(), 10);
            }
            // The captions and the date are under 15 characters, and each must stay at the full 10
            // pt.
            if (r.full.size() < 15) {
                EXPECT_DOUBLE_EQ(l.SizeF, 10.0);
            }
            // The text is measured with Arial at the label's own size and weight on the 4-per-mm
            // device. X plus the width in page units must not pass the start of the next column,
            // or 200 for the last column.
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(l.SizeF);
            font.setBold(l.Bold);
            const double width = QFontMetricsF(font, &device).horizontalAdvance(l.Text);
            EXPECT_LE(l.X + width / mm, r.end) << l.Text.toStdString();
        }
    }
}

// Stored dates count days from 30 December 1899; the fraction is the time of
// day, also before that day, so -1.25 is 29 December 1899 at 06:00.
TEST_F(Report, SourceDateIsTheStoredDay) {
    // The day is the stored value's whole part, counted from 30 December 1899 and cut toward zero.
    // So -1.25 gives -1, which is 29 December, while flooring would give 28 December. -0.5 gives
    // 0, which is 30 December, and 46095.5 gives 14 March 2026.
    const struct {
        double stored;
        QDate date;
    } cases[] = {{0, {1899, 12, 30}},
                 {1.75, {1899, 12, 31}},
                 {46095.5, {2026, 3, 14}},
                 {-0.5, {1899, 12, 30}},
                 {-1.25, {1899, 12, 29}}};
    for (const auto& c : cases) {
        tProjectInfo info;
        info.Date = c.stored;
        // Only the date of the converted source is checked; the wall only has to be valid.
        const tReportSource source = MakeReportSource(*Wall, info);
        EXPECT_EQ(source.Date, c.date) << c.stored;
    }
}

// The picture is 100 px high, so to be drawn 15 mm high on an 800 px wide page it is scaled by 800
// / 210 * 15 / 100 ≈ 0.571. The 200 x 100 picture becomes about 114 x 57 px, starting at (40, 40).
TEST_F(Report, LogoIsDrawnFifteenMillimetresHigh) {
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    ASSERT_TRUE(picture.save(logo));
    Source.LogoVisible = true;
    Source.LogoFileName = logo;
    QImage image(Geometry.PixelWidth, Geometry.PixelHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so painting ends before the pixels are read.
        QPainter painter(&image);
        BuildReportPage(2, painter, Geometry, Source);
    }
    // s = (800 / 210 * 15) / 100: the logo spans 114 x 57 px from pixel (40, 40).
    EXPECT_EQ(image.pixelColor(41, 41), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(40 + 113, 40 + 56), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(40 + 116, 60), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(60, 40 + 59), QColor(Qt::white));
}

// Page 1 lists the wood allowables only when the lagging is wood. The wood page has 13 more labels
// than the steel page: the 8 caption lines plus the 5 values. The values sit at x 107, 14 pt, on
// their captions' rows, which step 6 apart (63, 69, 75, ...).
TEST_F(Report, InputsPageShowsWoodRowsOnlyForWoodLagging) {
    const QStringList woodCaptions = {
        "Allowable Lagging",          "Bending Stress, Fb",
        "Allowable Horizontal Shear", "Stress Parallel to Grain, Fv",
        "Lagging Size factor, Cd",    "Lagging Flat use factor, Cfy",
        "Allowable Compression",      "Stress Perpendicular to Grain, Cp"};
    const QStringList woodValues = {"1250 psi", "135 psi", "1.30", "1.50", "560 psi"};

    // Each lagging choice is recalculated before its page is drawn, so the page reflects the
    // current choice.
    Wall->SetSteelPlateLagging(true);
    Calculate();
    const auto steel = Page(1);
    Wall->SetSteelPlateLagging(false);
    Calculate();
    const auto wood = Page(1);

    EXPECT_EQ(wood.size(), steel.size() + 13);
    for (const QString& t : woodCaptions) {
        EXPECT_EQ(Find(steel, t).size(), 0u) << t.toStdString();
        EXPECT_EQ(Find(wood, t).size(), 1u) << t.toStdString();
    }
    // The values are only checked to be absent on the steel page; their places on the wood page
    // are checked in rows below.
    for (const QString& t : woodValues)
        EXPECT_EQ(Find(steel, t).size(), 0u) << t.toStdString();
    // On the steel page, "Steel Lagging" takes the row 183 that "Wood Lagging" holds on the wood
    // page, and is bold as well.
    EXPECT_EQ(One(steel, "Steel Lagging").Y, 183);
    EXPECT_TRUE(One(steel, "Steel Lagging").Bold);

    // The values of the default design, each on its caption's row.
    const struct {
        const char* text;
        float x, y;
        bool bold;
    } rows[] = {
        {"Wood Lagging", 107, 183, true},
        {"30.0 deg", 107, 63, false},
        {"115 pcf", 107, 69, false},
        {"72 psf", 107, 75, false},
        {"1.33", 107, 81, false},
        {"2.50", 107, 87, false},
        {"12.0 ft", 107, 117, false},
        {"8.0 ft", 107, 123, false},
        {"2.0 ft", 107, 129, false},
        {"W4X13", 107, 141, true},
        {"0.00 kips (on one beam)", 107, 159, false},
        {"1250 psi", 107, 195, false},
        {"135 psi", 107, 207, false},
        {"1.30", 107, 213, false},
        {"1.50", 107, 219, false},
        {"560 psi", 107, 231, false},
        {"Stress Perpendicular to Grain, Cp", 30, 231, false},
        {"Allowable Lagging", 30, 189, false},
    };
    for (const auto& r : rows) {
        const tSeenLabel l = One(wood, r.text);
        EXPECT_FLOAT_EQ(l.X, r.x) << r.text;
        EXPECT_FLOAT_EQ(l.Y, r.y) << r.text;
        EXPECT_EQ(l.Size, 14) << r.text;
        EXPECT_EQ(l.Bold, r.bold) << r.text;
    }
    // The title is centred on x 100, at 24 pt.
    const tSeenLabel title = One(wood, "Kestrow Report");
    EXPECT_EQ(title.Size, 24);
    EXPECT_EQ(title.Align, LabelAlignCenter);
    EXPECT_FLOAT_EQ(title.X, 100);
    EXPECT_FLOAT_EQ(title.Y, 35);
}

// With steel plate lagging, page 5 drops rows, so the References block moves up 12, from 227 to
// 215, and the Lagging Size row moves up 12 as well, from 215 to 203. The three reference lines
// follow the heading at steps of 6.
TEST_F(Report, ReferencesMoveUpWithSteelPlateLagging) {
    for (bool steelPlate : {false, true}) {
        Wall->SetSteelPlateLagging(steelPlate);
        Calculate();
        const auto labels = Page(5);
        SCOPED_TRACE(steelPlate ? "steel" : "wood");
        const float y = steelPlate ? 215 : 227;
        EXPECT_FLOAT_EQ(One(labels, "References").Y, y);
        EXPECT_TRUE(One(labels, "References").Bold);
        for (int i = 0; i < 3; ++i) {
            const tSeenLabel l = One(labels, ReferenceLines[i]);
            EXPECT_FLOAT_EQ(l.X, 30);
            EXPECT_FLOAT_EQ(l.Y, y + 6.0f * float(i + 1));
            // 14 pt where they fit; else all three smaller, so the longest ends on the paper.
            QFont font("Arial");
            font.setPointSizeF(l.SizeF);
            // The width in 600-dpi pixels, / 600 for inches, × 25.4 for millimetres. A line
            // starting at x 30 may run 170.5 mm, ending by 200.5.
            const double mm = QFontMetricsF(font, &Page600).horizontalAdvance(l.Text) / 600 * 25.4;
            EXPECT_LE(mm, 170.5) << i;
            EXPECT_LE(l.SizeF, 14);
            EXPECT_GE(l.SizeF, 11) << i;
            // All three lines share the first line's size, so they shrink together rather than
            // each on its own.
            EXPECT_EQ(l.SizeF, One(labels, ReferenceLines[0]).SizeF) << i;
        }
        // The wood layout shows soil pressure and the lagging's section modulus. The steel layout
        // shows Sx in their place.
        EXPECT_EQ(Find(labels, "Soil Pressure").size(), steelPlate ? 0u : 1u);
        EXPECT_EQ(Find(labels, "Section Modulus of Lagging").size(), steelPlate ? 0u : 1u);
        EXPECT_EQ(Find(labels, "Section Modulus, Sx").size(), steelPlate ? 1u : 0u);
        EXPECT_EQ(Find(labels, "Maximum Bending Moment").size(), 1u);
        const tSeenLabel size = One(labels, "Lagging Size");
        EXPECT_FLOAT_EQ(size.Y, steelPlate ? 203 : 215);
        const QString sizeText =
            QString::fromStdString(steelPlate ? Wall->SteelLaggingSize() : Wall->WoodLaggingSize());
        // The size text may occur more than once on the page; the last match is taken as the value
        // printed on the Lagging Size row.
        const auto value = Find(labels, sizeText);
        ASSERT_FALSE(value.empty()) << sizeText.toStdString();
        EXPECT_FLOAT_EQ(value.back().X, 124);
        EXPECT_FLOAT_EQ(value.back().Y, size.Y);
    }
}

TEST_F(Report, ProvidedSectionModulusIsMarkedOnlyWhenTooSmall) {
    // Marked only when the first argument exceeds the second; equal values are not marked.
    EXPECT_TRUE(ProvidedSxBelowRequired(10.5, 10.0));
    EXPECT_FALSE(ProvidedSxBelowRequired(10.0, 10.0));
    EXPECT_FALSE(ProvidedSxBelowRequired(10.0, 10.5));

    // W4X13 (5.46 in^3) is far too small for the default wall; W24X76 (176 in^3) is ample.
    struct Case {
        const char* shape;
        bool marked;
    } cases[] = {{"W4X13", true}, {"W24X76", false}};
    for (const Case& c : cases) {
        int index = -1;
        // The shape is looked up by its column-1 text. The last match wins, and -1 means the shape
        // is not in the catalogue.
        for (int i = 0; i < Shapes->ShapeCount(); ++i)
            if (Shapes->ShapeAt(i)->ColumnText(1) == c.shape) index = i;
        ASSERT_GE(index, 0) << c.shape;
        Wall->SetShapeIndex(index);
        Calculate();
        // This checks the case's premise first, so a change in the catalogue or the calculation
        // fails here and not, misleadingly, in the label checks.
        ASSERT_EQ(Wall->RequiredSx() > Wall->ProvidedSx(), c.marked) << c.shape;
        const auto labels = Page(5);
        const tSeenLabel provided =
            One(labels, QString::fromStdString(FormatFixed(Wall->ProvidedSx(), 2)) + " in^3");
        EXPECT_FLOAT_EQ(provided.Y, 113) << c.shape;
        EXPECT_EQ(provided.Bold, c.marked) << c.shape;
        EXPECT_EQ(provided.Color, c.marked ? QColor(128, 0, 0) : QColor(Qt::black)) << c.shape;
        // Nothing else among the results is marked, the stress ratios included; the
        // verdicts beside them and the summary above them speak for themselves.
        for (const auto& l : labels) {
            // The scan skips row 113, labels from x 172 rightward, and everything above y 47, the
            // band the next test reads as the summary.
            if (l.Y != 113 && l.X < 172 && l.Y >= 47) {
                EXPECT_EQ(l.Color, QColor(Qt::black)) << l.Text.toStdString();
            }
        }
        const tSeenLabel ratio =
            One(labels, QString::fromStdString(FormatFixed(Wall->AISC_BendingSR(), 3)));
        EXPECT_FALSE(ratio.Bold);
    }
}

// Page 5 gives every check its verdict beside the checked value and the summary above the
// results, in free space: no verdict or summary line touches any other label.
TEST_F(Report, ResultsPageCarriesTheVerdictsInFreeSpace) {
    // A label's rectangle in page millimetres, from Arial metrics at the label's size and weight
    // on the 600-dpi device. A right-aligned label extends leftward from X, and the rectangle runs
    // down from Y.
    const auto box = [this](const tSeenLabel& l) {
        QFont font("Arial");
        font.setPointSizeF(l.SizeF);
        font.setBold(l.Bold);
        const QFontMetricsF metrics(font, &Page600);
        const double w = metrics.horizontalAdvance(l.Text) / 600 * 25.4;
        const double h = metrics.height() / 600 * 25.4;
        const double x = l.Align == LabelAlignRight ? l.X - w : l.X;
        return QRectF(x, l.Y, w, h);
    };
    const QColor maroon(128, 0, 0);
    // The third case sets inputs by property name to drive every check to failure; the count after
    // the loop confirms that it did.
    struct tCase {
        const char* Name;
        std::vector<std::pair<const char*, double>> Inputs;
        bool Steel;
    } cases[] = {
        {"default, steel plate", {}, true},
        {"default, wood", {}, false},
        {"every check fails",
         {{"S", 10},
          {"B", 1.5},
          {"LaggingFb", 100},
          {"LaggingCd", 0.5},
          {"Phi", 10},
          {"H", 32},
          {"SeismicLoad", 200},
          {"SeismicLocation", 40}},
         false},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new wall per case keeps one case's inputs from leaking into the next. The old wall is
        // destroyed here, so Source.Wall must be reassigned, as it is below, before any page is
        // drawn.
        Wall = std::make_unique<tKestrow>(true);
        Wall->SetShapes(Shapes.get());
        Wall->SetSteelPlateLagging(c.Steel);
        for (const auto& [name, value] : c.Inputs)
            FindInputProperty(name)->Set(*Wall, value);
        Calculate();
        Source.Wall = Wall.get();
        const auto labels = Page(5);
        const std::vector<tDesignCheck> checks = DesignChecks(*Wall);

        // One verdict per check, on the row of its value.
        const float rows[] = {149, 173, 113, c.Steel ? 197.0f : 209.0f};
        std::vector<tSeenLabel> verdicts, summary, others;
        // Labels are sorted three ways: verdicts by their text, summary lines by the band 28 to
        // 47, and everything else.
        for (const tSeenLabel& l : labels) {
            if (l.Text == "OK" || l.Text == "NOT OK")
                verdicts.push_back(l);
            else if (l.Y >= 28 && l.Y < 47)
                summary.push_back(l);
            else
                others.push_back(l);
        }
        ASSERT_EQ(verdicts.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const auto at = std::find_if(verdicts.begin(), verdicts.end(),
                                         [&](const tSeenLabel& l) { return l.Y == rows[i]; });
            ASSERT_NE(at, verdicts.end()) << checks[i].Name;
            EXPECT_EQ(at->Text, checks[i].Ok ? "OK" : "NOT OK") << checks[i].Name;
            EXPECT_EQ(at->Bold, !checks[i].Ok);
            EXPECT_EQ(at->Color, checks[i].Ok ? QColor(Qt::black) : maroon);
            // A value on the same row ends before its verdict begins.
            for (const tSeenLabel& o : others)
                if (o.Y == at->Y) {
                    // A value must end at least 2 mm before the verdict on its row begins.
                    EXPECT_LT(box(o).right() + 2, at->X) << o.Text.toStdString();
                }
        }
        // The summary reads as one text over its lines, inside the band above the results:
        // the design's verdict on the basis both (the report's default site), Kestrow's own
        // failures first, then the site analysis's.
        const std::vector<tDesignCheck> onBasis = DesignChecksOnBasis(
            *Wall, std::string(), AnalyseSite(*Wall, tSite{}), tDesignBasis::Both);
        ASSERT_FALSE(summary.empty());
        QString joined;
        for (const tSeenLabel& l : summary) {
            // The summary lines are joined with single spaces and must read as the basis summary.
            // rfind(..., 0) == 0 means the joined text starts with the design's own check summary.
            joined += (joined.isEmpty() ? "" : " ") + l.Text;
            // Every summary line is black when the basis passes and maroon when it fails.
            EXPECT_EQ(l.Color, BasisOk(onBasis) ? QColor(Qt::black) : maroon);
            EXPECT_LE(box(l).bottom(), 47);
            EXPECT_LE(box(l).right(), 200);
        }
        EXPECT_EQ(joined.toStdString(), BasisSummary(onBasis, tDesignBasis::Both));
        EXPECT_EQ(joined.toStdString().rfind(ChecksSummary(checks), 0), 0u);
        // Nothing added touches a label of the page.
        for (const auto* added : {&verdicts, &summary})
            for (const tSeenLabel& a : *added)
                for (const tSeenLabel& o : others)
                    EXPECT_FALSE(box(a).intersects(box(o)))
                        << a.Text.toStdString() << " / " << o.Text.toStdString();
    }
    // After the loop Wall is the last case's wall; its four failed checks show that the NOT OK
    // path was really taken.
    const std::vector<tDesignCheck> last = DesignChecks(*Wall);
    EXPECT_EQ(std::count_if(last.begin(), last.end(), [](const tDesignCheck& c) { return !c.Ok; }),
              4); // the last case did fail every check
}

// Every page carries "Page n of 8" right-aligned at x 190 and "Kestrow" left-aligned at x 20, both
// at y 267. The at-least-16 count is the 14 header labels plus these 2 footer labels.
TEST_F(Report, EveryPageIsFootedWithItsNumber) {
    for (int page = 1; page <= ReportPageCount; ++page) {
        const auto labels = Page(page);
        const tSeenLabel footer = One(labels, QStringLiteral("Page %1 of 8").arg(page));
        EXPECT_FLOAT_EQ(footer.X, 190);
        EXPECT_FLOAT_EQ(footer.Y, 267);
        EXPECT_EQ(footer.Align, LabelAlignRight);
        EXPECT_EQ(footer.Size, 10);
        const tSeenLabel site = One(labels, "Kestrow");
        EXPECT_FLOAT_EQ(site.X, 20);
        EXPECT_FLOAT_EQ(site.Y, 267);
        EXPECT_EQ(site.Align, LabelAlignLeft);
        EXPECT_EQ(labels.size() >= 16, true);
    }
}

// Page 3 has 14 header labels, then the title, 42 note lines and 2 footer labels, 59 in all. The
// note lines are labels 15 to 56, at y 46 + 5i, so the last one sits at 251, above the footer at
// 267.
TEST_F(Report, DesignNotesPagesPlaceEveryLine) {
    const auto page3 = Page(3);
    const tSeenLabel title = One(page3, "Design Philosophy");
    EXPECT_EQ(title.Size, 18);
    EXPECT_EQ(title.Align, LabelAlignCenter);
    EXPECT_FLOAT_EQ(title.Y, 35);
    // Header (14), title, 42 lines, footer (2), in that order.
    ASSERT_EQ(page3.size(), 14u + 1 + 42 + 2);
    for (int i = 0; i < 42; ++i) {
        const tSeenLabel& l = page3[15 + i];
        EXPECT_EQ(l.Text, QString::fromUtf8(DesignNotesLines[i]));
        EXPECT_FLOAT_EQ(l.X, 20);
        EXPECT_FLOAT_EQ(l.Y, 46 + 5.0f * float(i));
        EXPECT_EQ(l.Size, 12);
    }
    const auto page4 = Page(4);
    ASSERT_EQ(page4.size(), 14u + 3 + 1 + 5 + 2);
    EXPECT_FLOAT_EQ(page4[14].Y, 34);
    EXPECT_FLOAT_EQ(page4[16].Y, 44);
    EXPECT_EQ(page4[17].Text, "Lagging Design");
    EXPECT_FLOAT_EQ(page4[17].Y, 54);
    EXPECT_FLOAT_EQ(page4[18].Y, 65);
    EXPECT_FLOAT_EQ(page4[22].Y, 85);
    EXPECT_EQ(page4[22].Text, QString::fromUtf8(LaggingNotesLines[4]));
}

TEST_F(Report, DiagramPagesEnlargeAQuarterRender) {
    // 2400 x 3444 is three times the fixture's 800 x 1148. The diagram rectangle checked below is
    // the blank-page test's 60..740 x 144..1062 times three, 431 and 3186 allowing for rounding.
    TPageGeometry g; // about 300 dpi, so the quarter-size render has room for its plot
    g.PixelWidth = 2400;
    g.PixelHeight = 3444;
    QImage image(g.PixelWidth, g.PixelHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        BuildReportPage(7, painter, g, Source);
    }
    // The curve colour shows inside the diagram's rectangle (180..2220 x 431..3186) only.
    auto isCurve = [](QColor c) {
        return std::abs(c.red() - 79) < 24 && std::abs(c.green() - 129) < 24 &&
               std::abs(c.blue() - 189) < 24;
    };
    int inside = 0, outside = 0;
    // Only every second pixel in each direction is sampled; more than 500 hits inside and none
    // outside are required.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (isCurve(image.pixelColor(x, y)))
                (x >= 180 && x < 2220 && y >= 431 && y < 3186 ? inside : outside)++;
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

// Before any Calculate the diagrams hold no points: their pages print a blank rectangle.
TEST_F(Report, EmptyDiagramsPrintBlankPages) {
    // A wall that was given its catalogue but never calculated, so its diagrams have no points.
    tKestrow uncalculated(true);
    uncalculated.SetShapes(Shapes.get());
    Source.Wall = &uncalculated;
    for (int page = 6; page <= 8; ++page) {
        QImage image(Geometry.PixelWidth, Geometry.PixelHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            BuildReportPage(page, painter, Geometry, Source);
        }
        // The diagram's rectangle, 60..740 x 144..1062, lies between header and footer.
        int marked = 0;
        // Every pixel of the diagram rectangle must stay pure white; any grid or frame drawn there
        // would count as marked.
        for (int y = 144; y < 1062; ++y)
            for (int x = 60; x < 740; ++x)
                marked += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(marked, 0) << "page " << page;
    }
}

TEST_F(Report, MissingInputsStopThePageWithAClearMessage) {
    QTemporaryDir empty;
    struct Case {
        const char* what;
        int page;
        std::function<void(tReportSource&)> spoil;
        const char* message;
    } cases[] = {
        {"loading picture", 2, [&](tReportSource& s) { s.PictureFolder = empty.path(); },
         "loading.bmp"},
        {"design picture", 4, [&](tReportSource& s) { s.PictureFolder = empty.path(); },
         "design_ph.bmp"},
        {"logo", 5,
         [&](tReportSource& s) {
             s.LogoVisible = true;
             s.LogoFileName = empty.filePath("gone.png");
         },
         "gone.png"},
        {"page number", 9, [](tReportSource&) {}, "no page 9"},
    };
    for (const Case& c : cases) {
        // Each case spoils a copy, so the fixture's Source stays intact for the checks after the
        // loop.
        tReportSource source = Source;
        c.spoil(source);
        // Painting starts on a small image; only the error matters, and it must be thrown before
        // any pixel is judged.
        QImage image(100, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        try {
            BuildReportPage(c.page, painter, Geometry, source);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EReportError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }

    // No steel shape: a wall without a catalogue has none.
    tKestrow bare(true);
    Source.Wall = &bare;
    try {
        Page(1);
        ADD_FAILURE() << "no error without a shape";
    } catch (const EReportError& e) {
        EXPECT_NE(std::string(e.what()).find("No steel shape is chosen"), std::string::npos);
    }
    // Only a range that includes page 1 needs a shape, so checking pages 2 to 8 passes while 1 to
    // 8 throws.
    EXPECT_THROW(CheckReportSource(Source, 1, 8), EReportError);
    EXPECT_NO_THROW(CheckReportSource(Source, 2, 8)); // only page 1 names the shape
}

// --- Whole documents, read back with poppler.

// Pixels of the diagrams' curve colour, 79,129,189, allowing for anti-aliasing.
int CurvePixels(const QImage& image) {
    // Counts every pixel, unlike the stride-2 sampling in the single-page diagram test.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - 79) < 24 && std::abs(c.green() - 129) < 24 &&
                     std::abs(c.blue() - 189) < 24;
        }
    return count;
}

// The whole export with wood lagging, read back by page: the document title that pdfinfo reports,
// each page's own footer and no other page's, the project name from the header on every page, and
// key texts per page. Pixels of the diagram curve must appear on pages 6 to 8 and on no sampled
// text page.
TEST_F(Report, PdfHoldsTheEightPagesWithTheirTexts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    Wall->SetSteelPlateLagging(false);
    Calculate();
    WriteReportPdf(path, Source);
    // The default site's basis is both: the two site pages follow the eight.
    ASSERT_EQ(PdfPages(path), 10);
    EXPECT_TRUE(kestrow_testing::RunPdfTool("pdfinfo", {path}).contains("Kestrow report"));
    const QStringList pages[] = {
        {"Kestrow Report", "Soil Friction Angle, phi", "30.0 deg", "W4X13", "Wood Lagging",
         "Stress Perpendicular to Grain, Cp", "560 psi"},
        {"Organization"},
        {"Design Philosophy", "Tarnvel"},
        {"Lagging Design", "equal and opposite"},
        {"Geotechnical Analysis", "Resiting Height, H2", "References", "13th ed.2005",
         QString::fromStdString(FormatFixed(Wall->RequiredSx(), 2)) + " in^3", "NOT OK",
         "Design checks: NOT OK: bending stress ratio 32.736 > 1.000;"},
        {"Organization"},
        {"Organization"},
        {"Organization"},
    };
    for (int page = 1; page <= 8; ++page) {
        const QString text = PdfPageText(path, page);
        SCOPED_TRACE(page);
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 8").arg(page)));
        EXPECT_TRUE(text.contains("Harbour St. garage"));
        for (const QString& t : pages[page - 1])
            EXPECT_TRUE(text.contains(t)) << t.toStdString();
        // No page may carry another page's footer, which would show that two pages were drawn onto
        // one sheet.
        for (int other = 1; other <= 8; ++other) {
            if (other != page) {
                EXPECT_FALSE(text.contains(QStringLiteral("Page %1 of 8").arg(other)));
            }
        }
    }
    // The calculated design's diagrams are drawn on pages 6 to 8; the text
    // pages carry no curve.
    for (int page : {1, 5, 6, 7, 8}) {
        const QImage image = PdfPageImage(path, page);
        ASSERT_FALSE(image.isNull()) << "page " << page;
        if (page >= 6)
            EXPECT_GT(CurvePixels(image), 100) << "page " << page;
        else
            EXPECT_EQ(CurvePixels(image), 0) << "page " << page;
    }
}

// Both the new path and the existing file are attempted. The failure must leave no new file, the
// older file's bytes unchanged, and the directory holding only that one file.
TEST_F(Report, FailedPdfLeavesNothingAndKeepsAnOlderFile) {
    QTemporaryDir dir, empty;
    const QString fresh = dir.filePath("fresh.pdf");
    const QString older = dir.filePath("older.pdf");
    {
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    Source.PictureFolder = empty.path();
    for (const QString& path : {fresh, older}) {
        try {
            WriteReportPdf(path, Source);
            ADD_FAILURE() << "no error";
        } catch (const EReportError& e) {
            EXPECT_NE(std::string(e.what()).find("loading.bmp"), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(QFile::exists(fresh));
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left behind
}

// The print job on a printer that writes PDF: the dialog's range and copies.
TEST_F(Report, PrintJobPrintsTheChosenRange) {
    // The scripted dialog accepts with pages 3 to 4 and two copies, and the printer starts in
    // landscape. Afterward the printer must hold the copies, the document name and portrait, and
    // must no longer be active. The PDF must have exactly the two chosen pages.
    QTemporaryDir dir;
    tScriptedModalSeam seam;
    seam.PrintAnswers = {true};
    seam.PrintFromPage = 3;
    seam.PrintToPage = 4;
    seam.PrintCopies = 2;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("range.pdf"));
    printer.setPageOrientation(QPageLayout::Landscape); // the job turns it back to portrait
    PrintReportOn(printer, nullptr, seam, Source);
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_EQ(printer.docName(), "Kestrow report");
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_NE(printer.printerState(), QPrinter::Active);
    ASSERT_EQ(PdfPages(dir.filePath("range.pdf")), 2);
    EXPECT_TRUE(PdfPageText(dir.filePath("range.pdf"), 1).contains("Page 3 of 8"));
    EXPECT_TRUE(PdfPageText(dir.filePath("range.pdf"), 2).contains("Page 4 of 8"));

    // Cancel prints nothing.
    seam.PrintAnswers = {false};
    printer.setOutputFileName(dir.filePath("cancelled.pdf"));
    PrintReportOn(printer, nullptr, seam, Source);
    EXPECT_FALSE(QFile::exists(dir.filePath("cancelled.pdf")));
}

TEST_F(Report, FailedPrintJobLeavesNoDocumentOpen) {
    // With the pictures missing, the print job must throw, leave the printer inactive and leave no
    // output file behind.
    QTemporaryDir dir, empty;
    Source.PictureFolder = empty.path();
    tScriptedModalSeam seam;
    seam.PrintAnswers = {true};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("failed.pdf"));
    try {
        PrintReportOn(printer, nullptr, seam, Source);
        ADD_FAILURE() << "no error";
    } catch (const EReportError& e) {
        EXPECT_NE(std::string(e.what()).find("loading.bmp"), std::string::npos) << e.what();
    }
    EXPECT_NE(printer.printerState(), QPrinter::Active);
    EXPECT_FALSE(QFile::exists(dir.filePath("failed.pdf")));
}

// A preview that renders what the dialog would show into a PDF file.
class tPdfPreviewSeam : public tScriptedModalSeam {
public:
    // Where the preview writes, and a hook run once before the two paints, used to change the
    // files while the dialog is open.
    QString OutputFile;
    std::function<void()> BeforePaint;
    void PrintPreview(QWidget*, QPrinter& printer,
                      const std::function<void(QPrinter*)>& paint) override {
        // Lets tests see that each PreviewReport opened the preview once, even when it ends in an
        // error.
        ++PrintPreviewCount;
        if (BeforePaint) BeforePaint();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(OutputFile);
        paint(&printer);
        paint(&printer); // the dialog repaints on every zoom or page setup change
    }
};

// The first preview must hold the eight report pages and the two site pages. The second copies the
// two pictures to their own folder and deletes the loading picture just before painting. The error
// must reach the caller after the preview returns, and the count of 2 shows that the dialog did
// open.
TEST_F(Report, PreviewShowsEveryPageAndReportsErrorsAfterward) {
    QTemporaryDir dir, empty;
    tPdfPreviewSeam seam;
    seam.OutputFile = dir.filePath("preview.pdf");
    PreviewReport(nullptr, seam, Source);
    EXPECT_EQ(seam.PrintPreviewCount, 1);
    ASSERT_EQ(PdfPages(seam.OutputFile), 10);
    EXPECT_TRUE(PdfPageText(seam.OutputFile, 8).contains("Page 8 of 8"));
    EXPECT_TRUE(PdfPageText(seam.OutputFile, 10).contains("Site page 2 of 2"));

    // A picture that goes missing while the dialog is open: the failure reaches
    // the caller once the dialog has closed, not through Qt's event handling.
    for (const char* name : {LoadingPictureName, DesignPictureName})
        ASSERT_TRUE(QFile::copy(Bin() + "/" + name, empty.filePath(name)));
    Source.PictureFolder = empty.path();
    seam.OutputFile = dir.filePath("failed.pdf");
    seam.BeforePaint = [&] { QFile::remove(empty.filePath(LoadingPictureName)); };
    try {
        PreviewReport(nullptr, seam, Source);
        ADD_FAILURE() << "no error";
    } catch (const EReportError& e) {
        EXPECT_NE(std::string(e.what()).find("loading.bmp"), std::string::npos) << e.what();
    }
    EXPECT_EQ(seam.PrintPreviewCount, 2);
}

} // namespace

// The two site pages after the report: what they say, that the design basis decides whether
// they follow, that they are pages 9 and 10 of the print range, and that pages 1 to 8 stay as
// they are with or without them.
#include "beam_shapes.h"
#include "calculation.h"
#include "scripted_modal_seam.h"
#include "report.h"
#include "pdf_reader.h"
#include "design_checks.h"
#include "design_to_build.h"
#include "design_to_build_rows.h"
#include "site_json.h"
#include "site_charts.h"
#include "site_pages.h"
#include "site_pressure.h"
#include "restrained.h"
#include "misc.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using kestrow_testing::PdfPageImage;
using kestrow_testing::PdfPages;
using kestrow_testing::PdfPageText;

// The default design on W12X72, the first worked example of the site analysis.
class SitePages : public ::testing::Test {
protected:
    void SetUp() override {
        const QString bin = QStringLiteral(KESTROW_BIN_DIR);
        Shapes = LoadBeamShapes((bin + "/data.dat").toStdString());
        Wall = std::make_unique<tKestrow>(true);
        Wall->SetShapes(Shapes.get());
        for (int i = 0; i < Shapes->ShapeCount(); ++i)
            if (Shapes->ShapeAt(i)->ColumnText(1) == "W12X72") Wall->SetShapeIndex(i);
        Wall->SetSteelPlateLagging(true);
        Source.Wall = Wall.get();
        Source.Project = "Harbour St. garage";
        Source.PictureFolder = bin;
        Source.Locale = QLocale::c();
        Calculate(tSite{});
    }
    // The wall's Calculate and every result of the design on `site`, as the document makes them.
    void Calculate(const tSite& site) {
        Site = site;
        Wall->Calculate();
        Results = DesignResultsOf(*Wall, std::string(), Site);
        Source.Site = &Site;
        Source.Results = &Results;
    }
    static tSite OnBasis(const char* basis) {
        return SiteFromJsonText(std::string(R"({"settings": {"basis": ")") + basis + R"("}})");
    }
    std::unique_ptr<tBeamShapes> Shapes;
    std::unique_ptr<tKestrow> Wall;
    tSite Site;
    tDesignResults Results;
    tReportSource Source;
};

// Pages 9 and 10 follow the eight on the bases both and site, not on kestrow; the eight stay as
// they are (page 5's verdict band aside, below), and writing them makes no analysis.
TEST_F(SitePages, FollowTheEightPagesUnlessTheBasisIsKestrows) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("kestrow.pdf"), withSite = dir.filePath("both.pdf");
    Calculate(OnBasis("kestrow"));
    EXPECT_EQ(ReportPageCountOf(Source), 8);
    WriteReportPdf(plain, Source);
    Calculate(tSite{});
    EXPECT_EQ(ReportPageCountOf(Source), 10);
    const unsigned long analyses = SiteAnalysesMade();
    WriteReportPdf(withSite, Source);
    EXPECT_EQ(SiteAnalysesMade(), analyses);
    ASSERT_EQ(PdfPages(plain), 8);
    ASSERT_EQ(PdfPages(withSite), 10);
    for (int page = 1; page <= 8; ++page) {
        if (page == 5) continue;
        SCOPED_TRACE(page);
        EXPECT_EQ(PdfPageText(withSite, page), PdfPageText(plain, page));
        const QImage a = PdfPageImage(plain, page, 100), b = PdfPageImage(withSite, page, 100);
        ASSERT_FALSE(a.isNull());
        EXPECT_TRUE(a == b);
    }
    const QString site1 = PdfPageText(withSite, 9), site2 = PdfPageText(withSite, 10);
    EXPECT_TRUE(site1.contains("Site page 1 of 2"));
    EXPECT_TRUE(site1.contains("Harbour St. garage")); // the report's header
    // It opens with the design to build, each value with its method, and the verdict of the
    // site analysis's bending, which governs W12X72 on the basis both.
    const qsizetype design = site1.indexOf("Design to build");
    ASSERT_GE(design, 0);
    EXPECT_LT(design, site1.indexOf("The Site"));
    const QString simple = site1.simplified();
    for (const tDesignRow& row : DesignToBuildRows(Results.Design)) {
        const QString line =
            QString::fromStdString(row.Caption + " " + row.Value + " " + row.Method);
        EXPECT_TRUE(simple.contains(line.simplified())) << line.toStdString();
    }
    EXPECT_EQ(Results.Design.Source.Deflection, "site");
    for (const char* t : {"W12X72, Fy 50 ksi, S 8 ft, B 2 ft", "5.14 in, fixed at the toe",
                          "Design basis: both methods",
                          "Design checks: NOT OK: site analysis: bending stress ratio 1.095",
                          "Trenching and Shoring Manual, chapters 4 and 7",
                          "AASHTO LRFD article 3.11.6", "9th edition, chapter F with appendix B5",
                          "NDS", "top layer",
                          "minimum lateral surcharge 72 psf over the top 12 ft",
                          "passive to the left"})
        EXPECT_TRUE(simple.contains(t)) << t;
    EXPECT_FALSE(site1.contains("Page 9"));
    EXPECT_TRUE(site2.contains("Site page 2 of 2"));
    // The worked example's results, as the page rounds them.
    for (const char* t : {"15.18 ft", "13.11 ft", "31 ft", "6.70 ft", "266.60 ft-kips at 18.70 ft",
                          "94.03 kips at 25.11 ft", "106.64 in^3", "= 1.095", "= 0.889", "2.66 in",
                          "5.14 in", "0.75 in plate, deflection 2.01 in", "NOT OK",
                          "lagging 0.75 in steel plate, deflection 2.006 in",
                          "bending stress ratio 1.095 > 1.000", "Deflection (in)"})
        EXPECT_TRUE(site2.contains(t)) << t;
}

// Page 5's verdict band is the design's verdict on the site's basis. W12X72 passes Kestrow's
// own checks, but the site analysis's bending stress ratio is 1.095: the band says so on the
// bases both and site and not on kestrow, while the page's own OK / NOT OK rows and every
// other page stay as they were.
TEST_F(SitePages, PageFivesVerdictFollowsTheDesignBasis) {
    ASSERT_TRUE(ChecksOk(DesignChecks(*Wall)));
    QTemporaryDir dir;
    const QString none = dir.filePath("none.pdf");
    WriteReportPdf(none, Source);
    struct tCase {
        const char* Basis;
        const char* Band;
        bool Failed;
    };
    const tCase cases[] = {
        {"both", "Design checks: NOT OK: site analysis: bending stress ratio 1.095 > 1.000", true},
        {"site",
         "Design checks (basis: site analysis): NOT OK: site analysis: bending stress ratio "
         "1.095 > 1.000",
         true},
        {"kestrow", "Design checks (basis: Kestrow's method): all OK", false},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.Basis);
        Calculate(OnBasis(c.Basis));
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(c.Basis));
        WriteReportPdf(path, Source, 1, 8);
        const QString page5 = PdfPageText(path, 5).simplified();
        EXPECT_TRUE(page5.contains(QString::fromUtf8(c.Band))) << page5.toStdString();
        EXPECT_EQ(page5.contains("NOT OK"), c.Failed);
        // The band is the only difference: the default site is the basis both.
        for (int page = 1; page <= 8; ++page)
            if (page != 5 || std::string(c.Basis) == "both") {
                EXPECT_EQ(PdfPageText(path, page), PdfPageText(none, page)) << page;
            }
    }
}

// The print dialog offers the report's pages, 1 to 10 with the site pages and 1 to 8 without,
// and prints the range chosen: 9 and 10 are the site pages, footed as the appendix.
TEST_F(SitePages, PrintDialogOffersEveryPageOfTheReport) {
    QTemporaryDir dir;
    tScriptedModalSeam seam;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    struct tCase {
        const char* Basis;
        int From, To, MaxPage;
        std::vector<const char*> Footers;
        bool Strut = false; // one strut at 4 ft: the restrained pages, whatever the basis
    };
    const tCase cases[] = {
        {"both", 3, 4, 10, {"Page 3 of 8", "Page 4 of 8"}},
        {"site", 8, 10, 10, {"Page 8 of 8", "Site page 1 of 2", "Site page 2 of 2"}},
        {"kestrow", 0, 0, 8, {"Page 1 of 8", "Page 2 of 8", "Page 3 of 8", "Page 4 of 8",
                              "Page 5 of 8", "Page 6 of 8", "Page 7 of 8", "Page 8 of 8"}},
        {"kestrow", 10, 11, 11, {"Site page 2 of 3", "Site page 3 of 3"}, true},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.Basis);
        tSite site = OnBasis(c.Basis);
        if (c.Strut) site.Supports = {tSupport{4, tSupportKind::Strut, 0, "strut"}};
        Calculate(site);
        seam.PrintAnswers = {true};
        seam.PrintFromPage = c.From;
        seam.PrintToPage = c.To;
        const QString path =
            dir.filePath(QStringLiteral("%1%2.pdf").arg(c.Basis, c.Strut ? "-strut" : ""));
        printer.setOutputFileName(path);
        PrintReportOn(printer, nullptr, seam, Source);
        EXPECT_EQ(seam.LastPrintMinPage, 1);
        EXPECT_EQ(seam.LastPrintMaxPage, c.MaxPage);
        ASSERT_EQ(PdfPages(path), int(c.Footers.size()));
        for (std::size_t i = 0; i < c.Footers.size(); ++i)
            EXPECT_TRUE(PdfPageText(path, int(i) + 1).contains(c.Footers[i])) << c.Footers[i];
    }
    // Without the design's results there are no verdicts to print.
    Source.Results = nullptr;
    EXPECT_THROW(CheckReportSource(Source, 9, 10), EReportError);
    EXPECT_THROW(CheckReportSource(Source, 5, 5), EReportError);
    EXPECT_NO_THROW(CheckReportSource(Source, 1, 4));
}

// The pressure diagram writes its ordinates (psf) at the breakpoints and marks where the
// tension zone of a cohesive layer ends; the load diagram of page 10 writes its ordinates
// (kips/ft). A clay layer from 4 ft to 9 ft (gamma 110 pcf, c 300 psf, phi 0, Ka 1) under the
// top sand, dense sand below: the clay's Rankine pressure, its overburden 460 + 110 (z - 4) psf
// less 2c = 600 psf, reaches the minimum active pressure 30 z psf at z = 580 / 80 = 7.25 ft.
TEST_F(SitePages, DiagramsWriteTheirOrdinatesAndTheTensionZone) {
    Calculate(SiteFromJsonText(R"({"layers": [
        {"top": 4, "gamma": 110, "phi": 0, "c": 300, "label": "soft clay"},
        {"top": 9, "gamma": 120, "phi": 34, "c": 0, "label": "dense sand"}]})"));
    ASSERT_TRUE(Results.Site.Analysis) << Results.Site.Error;
    const tSiteProblem problem = PrepareSite(SiteAnalysisInputOf(*Wall, Site).Wall, Site);
    const tSitePressureData data = SitePressureData(problem, 30);
    const auto tension = std::find_if(data.Marks.begin(), data.Marks.end(), [](const auto& m) {
        return m.Name == QString::fromUtf8(TensionZoneEndName);
    });
    ASSERT_NE(tension, data.Marks.end());
    EXPECT_NEAR(tension->Depth, 580.0 / 80, 1e-9);

    QTemporaryDir dir;
    const QString path = dir.filePath("clay.pdf");
    WriteReportPdf(path, Source, 9, 10);
    const QString page9 = PdfPageText(path, 1), page10 = PdfPageText(path, 2);
    EXPECT_TRUE(page9.contains("end of the tension zone"));
    // The sand's active pressure at the foot of the sand, just above the clay.
    const long sand = std::lround(PressuresAt(problem, 4, tSide::Above).Active);
    EXPECT_GT(sand, 0);
    EXPECT_TRUE(page9.contains(QString::number(sand))) << sand;
    // The net load at the top of the beam and at the excavation line, two decimals.
    const tSiteChartData chart = SiteChartData(*Results.Site.Analysis);
    ASSERT_FALSE(chart.NetLoad.empty());
    EXPECT_TRUE(page10.contains(QString::number(chart.NetLoad.front().Value, 'f', 2)))
        << chart.NetLoad.front().Value;
}

// A layered site with water and surcharges: its layers, loads and results on the pages; a site
// that breaks a rule says which.
TEST_F(SitePages, ShowTheSiteItWasGiven) {
    Wall->SetH(14);
    Wall->SetPhi(32);
    const tSite site = SiteFromJsonText(R"({
        "layers": [{"top": 9, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 1800,
                    "label": "stiff clay"}],
        "water": {"behind": 10, "front": null},
        "surcharges": [{"kind": "point", "P": 20, "x": 4, "label": "crane outrigger"}]})");
    Calculate(site);
    const tSiteReport report = MakeSiteReport(Source);
    ASSERT_TRUE(report.Error.empty());
    QImage image(800, 1148, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TPageGeometry g;
    g.PixelWidth = 800;
    g.PixelHeight = 1148;
    QStringList texts;
    for (int page : {1, 2}) {
        const auto labels = DrawSitePage(page, painter, g, Source, report);
        for (int i = 0; i < labels->Count(); ++i)
            if (const auto* l = dynamic_cast<const TPLabel*>(labels->Item(i))) texts << l->Text();
    }
    const QString all = texts.join('\n');
    EXPECT_TRUE(all.contains("stiff clay"));
    EXPECT_TRUE(all.contains("crane outrigger: point load 20 kips at 4 ft, opposite a beam"));
    // Water behind and none given in front: the front level is assumed at max(H, behind) = 14, and
    // the page says so.
    EXPECT_TRUE(all.contains("Groundwater: behind the wall 10 ft, in front 14 ft, assumed max(H, behind)"))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QString::fromStdString(WaterFrontNote(report.Analysis()))));
    EXPECT_FALSE(WaterFrontNote(report.Analysis()).empty());
    EXPECT_TRUE(all.contains(QString::fromStdString(report.Analysis().Lagging.Text)));

    tSite broken = site;
    broken.WaterFront = 3; // above the excavation line
    Calculate(broken);
    const tSiteReport refused = MakeSiteReport(Source);
    EXPECT_NE(refused.Error.find("water.front"), std::string::npos) << refused.Error;
    const auto labels = DrawSitePage(2, painter, g, Source, refused);
    EXPECT_EQ(dynamic_cast<const TPLabel*>(labels->Item(1))->Text().toStdString(), refused.Error);
    painter.end();
}

// Three anchors: the restrained pages follow the eight whatever the basis, as pages 9 to 11
// footed "Site page k of 3"; page 11, the anchor schedule, carries the numbers the command
// line's JSON gives, and writing the report makes no analysis.
TEST_F(SitePages, ThreeAnchorsGiveElevenPagesWithTheAnchorSchedule) {
    Wall->SetH(24);
    Wall->Calculate();
    tSite site = SiteFromJsonText(R"({"settings": {"basis": "kestrow"},
        "supports": [{"depth": 6, "kind": "anchor", "inclination": 15, "label": "row 1"},
                     {"depth": 12, "kind": "anchor", "inclination": 15, "label": "row 2"},
                     {"depth": 18, "kind": "anchor", "inclination": 20, "label": "row 3"}]})");
    Calculate(site);
    ASSERT_TRUE(Results.Site.Restrained && Results.Site.Restrained->Error.empty())
        << Results.Site.RestrainedError;
    EXPECT_EQ(ReportPageCountOf(Source), 11);
    QTemporaryDir dir;
    const QString path = dir.filePath("anchored.pdf");
    const unsigned long analyses = SiteAnalysesMade();
    WriteReportPdf(path, Source);
    EXPECT_EQ(SiteAnalysesMade(), analyses);
    ASSERT_EQ(PdfPages(path), 11);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(PdfPageText(path, 8 + k).contains(QStringLiteral("Site page %1 of 3").arg(k)));
    EXPECT_TRUE(PdfPageText(path, 9).contains("row 3, 18 ft"));
    const QString schedule = PdfPageText(path, 11);
    EXPECT_TRUE(schedule.contains("Anchor Schedule"));
    EXPECT_TRUE(schedule.contains("GEC-4"));
    const auto json = RestrainedToJson(*Results.Site.Restrained);
    ASSERT_EQ(json["supports"].size(), 3u);
    for (const auto& s : json["supports"]) {
        for (const char* key : {"Force", "DesignLoad", "TestLoad", "FreeLength", "BondLength",
                                "TotalLength"})
            EXPECT_TRUE(schedule.contains(
                QString::fromStdString(FormatFixed(s[key].get<double>(), 2))))
                << key << " " << schedule.toStdString();
        EXPECT_TRUE(schedule.contains(QString::number(s["Strands"].get<int>())));
    }
    // The design to build on page 9 lists each anchor's design load, test load and length.
    const QString design = PdfPageText(path, 9);
    for (const tDesignRow& row : DesignSupportRows(Results.Design))
        EXPECT_TRUE(design.contains(QString::fromStdString(row.Value))) << row.Value;
}

} // namespace

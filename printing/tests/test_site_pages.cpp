// The two site pages after the report: what they say, that they follow the print dialog's
// check box and not its range, and that pages 1 to 8 stay as they are with or without them.
#include "beam_shapes.h"
#include "calculation.h"
#include "scripted_modal_seam.h"
#include "report.h"
#include "pdf_reader.h"
#include "design_checks.h"
#include "site_json.h"
#include "site_pages.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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
        Wall->Calculate();
        Source.Wall = Wall.get();
        Source.Project = "Harbour St. garage";
        Source.PictureFolder = bin;
        Source.Locale = QLocale::c();
    }
    std::unique_ptr<tBeamShapes> Shapes;
    std::unique_ptr<tKestrow> Wall;
    tReportSource Source;
};

TEST_F(SitePages, FollowTheEightPagesWhichStayAsTheyWere) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.pdf"), withSite = dir.filePath("site.pdf");
    WriteReportPdf(plain, Source);
    Source.SitePages = true;
    WriteReportPdf(withSite, Source);
    ASSERT_EQ(PdfPages(plain), 8);
    ASSERT_EQ(PdfPages(withSite), 10);
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(PdfPageText(withSite, page), PdfPageText(plain, page));
        const QImage a = PdfPageImage(plain, page, 100), b = PdfPageImage(withSite, page, 100);
        ASSERT_FALSE(a.isNull());
        EXPECT_TRUE(a == b);
    }
    const QString site1 = PdfPageText(withSite, 9), site2 = PdfPageText(withSite, 10);
    EXPECT_TRUE(site1.contains("Site page 1 of 2"));
    EXPECT_TRUE(site1.contains("Harbour St. garage")); // the report's header
    EXPECT_TRUE(site1.contains("top layer"));
    EXPECT_TRUE(site1.contains("minimum lateral surcharge 72 psf over the top 12 ft"));
    EXPECT_TRUE(site1.contains("passive to the left"));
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
        const tSite site = SiteFromJsonText(std::string(R"({"settings": {"basis": ")") +
                                            c.Basis + R"("}})");
        Source.Site = &site;
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(c.Basis));
        WriteReportPdf(path, Source);
        const QString page5 = PdfPageText(path, 5).simplified();
        EXPECT_TRUE(page5.contains(QString::fromUtf8(c.Band))) << page5.toStdString();
        EXPECT_EQ(page5.contains("NOT OK"), c.Failed);
        // The band is the only difference: the default site is the basis both.
        for (int page = 1; page <= 8; ++page)
            if (page != 5 || std::string(c.Basis) == "both") {
                EXPECT_EQ(PdfPageText(path, page), PdfPageText(none, page)) << page;
            }
    }
    Source.Site = nullptr;
}

// The check box of the print dialog adds the site pages whatever range is printed, starts as
// the source has it, and hands the choice back.
TEST_F(SitePages, FollowThePrintDialogsCheckBox) {
    QTemporaryDir dir;
    tScriptedModalSeam seam;
    seam.PrintAnswers = {true, true};
    seam.PrintFromPage = 3;
    seam.PrintToPage = 4;
    seam.CheckedPrintOptions = {"cbPrint_SitePages"};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("range.pdf"));
    bool sitePages = false;
    PrintReportOn(printer, nullptr, seam, Source, &sitePages);
    ASSERT_EQ(seam.LastPrintOptions.size(), 1u);
    EXPECT_EQ(seam.LastPrintOptions[0].Caption, "Append the two site pages");
    EXPECT_FALSE(seam.LastPrintOptions[0].Checked);
    EXPECT_TRUE(sitePages);
    const QString path = dir.filePath("range.pdf");
    ASSERT_EQ(PdfPages(path), 4);
    EXPECT_TRUE(PdfPageText(path, 2).contains("Page 4 of 8"));
    EXPECT_TRUE(PdfPageText(path, 3).contains("Site page 1 of 2"));
    EXPECT_TRUE(PdfPageText(path, 4).contains("Site page 2 of 2"));

    // Unchecked, the range alone.
    seam.CheckedPrintOptions.clear();
    Source.SitePages = true;
    printer.setOutputFileName(dir.filePath("plain.pdf"));
    PrintReportOn(printer, nullptr, seam, Source, &sitePages);
    EXPECT_TRUE(seam.LastPrintOptions[0].Checked);
    EXPECT_FALSE(sitePages);
    EXPECT_EQ(PdfPages(dir.filePath("plain.pdf")), 2);
}

// A layered site with water and surcharges: its layers, loads and results on the pages; a site
// that breaks a rule says which.
TEST_F(SitePages, ShowTheSiteItWasGiven) {
    Wall->SetH(14);
    Wall->SetPhi(32);
    Wall->Calculate();
    const tSite site = SiteFromJsonText(R"({
        "layers": [{"top": 9, "gamma": 110, "gamma_sat": 118, "phi": 0, "c": 1800,
                    "label": "stiff clay"}],
        "water": {"behind": 10, "front": null},
        "surcharges": [{"kind": "point", "P": 20, "x": 4, "label": "crane outrigger"}]})");
    Source.Site = &site;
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
    EXPECT_TRUE(all.contains(QString::fromStdString(WaterFrontNote(report.Analysis))));
    EXPECT_FALSE(WaterFrontNote(report.Analysis).empty());
    EXPECT_TRUE(all.contains(QString::fromStdString(report.Analysis.Lagging.Text)));

    tSite broken = site;
    broken.WaterFront = 3; // above the excavation line
    Source.Site = &broken;
    const tSiteReport refused = MakeSiteReport(Source);
    EXPECT_NE(refused.Error.find("water.front"), std::string::npos) << refused.Error;
    const auto labels = DrawSitePage(2, painter, g, Source, refused);
    EXPECT_EQ(dynamic_cast<const TPLabel*>(labels->Item(1))->Text().toStdString(), refused.Error);
    painter.end();
}

} // namespace

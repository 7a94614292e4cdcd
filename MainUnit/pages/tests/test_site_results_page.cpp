// The site analysis's panel and charts: the values as the window writes them, failed checks
// marked, a site that cannot be analysed, and the four charts drawn on one depth scale.
#include "SiteResultsPage.h"

#include "site_example_designs.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QString Text(const TSiteResultsPage& page, const char* key) {
    const QLabel* label = page.Panel->ValueLabel(key);
    return label ? label->text() : QStringLiteral("<no label>");
}

bool Bold(const TSiteResultsPage& page, const char* key) {
    return page.Panel->ValueLabel(key)->font().bold();
}

TEST(SiteResultsPage, ShowsTheAnalysisWithFailedChecksMarked) {
    TSiteResultsPage page;
    page.ShowSite(SiteExampleDefault());
    const std::pair<const char*, const char*> expected[] = {
        {"D0", "15.18 ft"},
        {"D0_FS1", "13.11 ft"},
        {"Embedment", "18.22 ft"},
        {"BeamLength", "30.22 ft"},
        {"OrderLength", "31 ft"},
        {"ZeroShearDepth", "6.70 ft"},
        {"MaxMoment", "266.60 ft-kips at 18.70 ft"},
        {"MaxShear", "94.03 kips at 25.11 ft"},
        {"RequiredSx", "106.64 in^3"},
        {"BendingSR", "1.095"},
        {"ShearSR", "0.889"},
        {"DeflectionZeroShearFixity", "2.66 in"},
        {"DeflectionToeFixity", "5.14 in"},
        {"LaggingSize", "0.75 in steel plate, deflection 2.006 in"},
    };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(Text(page, key), text) << key;
    EXPECT_TRUE(Bold(page, "BendingSR"));
    EXPECT_FALSE(Bold(page, "ShearSR"));
    const auto* verdicts = page.findChild<QLabel*>("lbSite_Verdicts");
    ASSERT_NE(verdicts, nullptr);
    EXPECT_TRUE(verdicts->text().contains("NOT OK:"));
    EXPECT_TRUE(verdicts->text().contains("No deflection limit is set"));
    EXPECT_FALSE(page.Charts->Data().Empty());

    // The layered site: the clay's 30 pcf minimum fails the beam in bending; without it
    // (m = 0) it passes, its deflection checked at the zero-shear fixity.
    page.ShowSite(SiteExampleLayered());
    EXPECT_EQ(Text(page, "BendingSR"), "1.171");
    EXPECT_TRUE(Bold(page, "BendingSR"));
    EXPECT_EQ(Text(page, "LaggingSize"), "6 in nominal timber (5.5 in dressed)");
    EXPECT_TRUE(verdicts->text().contains("NOT OK"));
    tSiteAnalysisInput rankine = SiteExampleLayered();
    rankine.Site.Settings.MinActiveEfp = 0;
    page.ShowSite(rankine);
    EXPECT_EQ(Text(page, "BendingSR"), "0.875");
    EXPECT_FALSE(Bold(page, "BendingSR"));
    EXPECT_FALSE(verdicts->text().contains("NOT OK"));
}

TEST(SiteResultsPage, ASiteThatBreaksARuleSaysWhich) {
    TSiteResultsPage page;
    page.ShowSite(SiteExampleDefault());
    tSiteAnalysisInput in = SiteExampleDefault();
    in.Site.WaterFront = 3; // above the excavation line
    page.ShowSite(in);
    EXPECT_EQ(Text(page, "D0"), "-");
    EXPECT_FALSE(Bold(page, "BendingSR"));
    const auto* error = page.findChild<QLabel*>("lbSite_Error");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->text().contains("water.front")) << error->text().toStdString();
    EXPECT_TRUE(page.Charts->Data().Empty());
}

// Pixels of the curves' colour (79, 129, 189) in each quarter of the width: every chart has its
// curve, at any size.
TEST(SiteResultsPage, FourChartsShareOneDepthScale) {
    const tSiteAnalysis a = SiteAnalysis(SiteExampleLayered());
    const tSiteChartData data = SiteChartData(a);
    ASSERT_FALSE(data.Empty());
    EXPECT_DOUBLE_EQ(data.Bottom, 14 + *a.Forces.D0_FS1);
    EXPECT_DOUBLE_EQ(data.Shear.back().Depth, data.Bottom);
    EXPECT_DOUBLE_EQ(data.NetLoad.back().Depth, data.Bottom);
    EXPECT_DOUBLE_EQ(data.DeflectionZeroShear.back().Depth, data.ZeroShear);
    for (const QSize size : {QSize(900, 500), QSize(2400, 1300)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        DrawSiteCharts(painter, QRectF(QPointF(0, 0), QSizeF(size)), data);
        painter.end();
        int quarters[4] = {0, 0, 0, 0};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - 79) < 16 && std::abs(c.green() - 129) < 16 &&
                    std::abs(c.blue() - 189) < 16)
                    ++quarters[std::min(3, x * 4 / image.width())];
            }
        for (int q = 0; q < 4; ++q)
            EXPECT_GT(quarters[q], size.height() / 4) << "chart " << q << " at " << size.width();
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)); // the whole rectangle is painted
    }
}

} // namespace

// The site pages: report labels for the texts, the site charts' drawing for the pictures.
#include "site_pages.h"

#include "design_checks.h"
#include "diagram_settings.h"
#include "misc.h"
#include "site_charts.h"
#include "site_pressure.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor SiteAlarmColor(128, 0, 0);
constexpr std::uint8_t LeftAligned = LabelAlignLeft, RightAligned = LabelAlignRight;

std::unique_ptr<TPLabel> Label(const QString& text, float x, float y, double size, bool bold,
                               std::uint8_t align = LeftAligned) {
    auto label = std::make_unique<TPLabel>();
    label->Font.setPointSizeF(size);
    label->Font.setBold(bold);
    label->SetAlign(align);
    label->SetText(text);
    label->SetX(x);
    label->SetY(y);
    return label;
}

std::unique_ptr<TPLabel> Alarm(std::unique_ptr<TPLabel> label) {
    label->FontColor = SiteAlarmColor;
    return label;
}

struct tWriter {
    char Separator = '.';
    QString Fixed(double v, int d) const {
        return QString::fromStdString(FormatFixed(v, d, Separator));
    }
    // Six significant digits at most, no trailing zeros: the inputs as typed.
    QString Short(double v) const {
        QString text = QString::number(v, 'g', 6);
        if (Separator != '.') text.replace(QLatin1Char('.'), QLatin1Char(Separator));
        return text;
    }
    QString Optional(const std::optional<double>& v, const char* unit) const {
        return v ? Short(*v) + QLatin1String(unit) : QStringLiteral("none");
    }
};

QRect PixelRect(float x0, float y0, float x1, float y1, const TPageGeometry& g) {
    const QPoint a = ReportToPixels(x0, y0, g), b = ReportToPixels(x1, y1, g);
    return QRect(a, b);
}

const char* KindName(tSurchargeKind kind) {
    switch (kind) {
    case tSurchargeKind::Strip:
        return "strip";
    case tSurchargeKind::Line:
        return "line";
    case tSurchargeKind::Point:
        return "point";
    }
    return "";
}

// Page 1: the wall's values, the layers, the water and the loads, then the pressure diagram in
// the room left.
void AddSitePage(TPage& page, QPainter& painter, const TPageGeometry& g, const tSiteReport& report,
                 const tWriter& w) {
    const tSiteAnalysisInput& in = report.Input;
    const tSiteWall& wall = in.Wall;
    page.Add(Label(QStringLiteral("Site Analysis"), 100, 33, 20, true, LabelAlignCenter));
    page.Add(Label(QStringLiteral("The Site"), 22, 44, 14, true));
    page.Add(
        Label(QStringLiteral("H %1 ft, S %2 ft, B %3 ft, X %4 ft, beta %5 deg, %6, F_D "
                             "%7, shape %8")
                  .arg(w.Short(wall.H), w.Short(wall.S), w.Short(wall.B), w.Short(wall.X),
                       w.Short(wall.Beta),
                       in.Site.Settings.FSPassive
                           ? QStringLiteral("FS_passive ") + w.Short(*in.Site.Settings.FSPassive)
                           : QStringLiteral("FSp ") + w.Short(wall.FSp),
                       w.Short(in.Site.Settings.FD),
                       in.HasShape ? QString::fromStdString(in.ShapeName) : QStringLiteral("none")),
              30, 51, 10, false));
    float y = 58;
    constexpr float Step = 4.2f;
    if (!report.Error.empty()) {
        page.Add(Alarm(Label(QString::fromStdString(report.Error), 30, y, 10, false)));
        return;
    }
    const tSiteProblem problem = PrepareSite(in.Wall, in.Site);
    const tSite& site = in.Site;
    if (site.Efp.Enabled) {
        page.Add(Label(QStringLiteral("Pressures from the geotechnical report: E_a %1 pcf, E_p %2 "
                                      "pcf, passive cap %3, passive width %4 x B")
                           .arg(w.Short(site.Efp.Ea), w.Short(site.Efp.Ep),
                                w.Optional(site.Efp.Cap, " psf"), w.Short(site.Efp.M)),
                       30, y, 10, false));
        y += Step + 1;
    } else {
        struct tColumn {
            const char* Caption;
            float X;
        };
        static const tColumn Columns[] = {
            {"Layer", 30},      {"Top (ft)", 70},   {"gamma (pcf)", 92},
            {"gamma sat", 110}, {"phi (deg)", 127}, {"c (psf)", 143},
            {"Ka_h", 159},      {"Kp", 175},        {"w (ft)", 192}};
        for (const tColumn& c : Columns)
            page.Add(Label(QString::fromLatin1(c.Caption), c.X, y, 9, true,
                           c.X == 30 ? LeftAligned : RightAligned));
        y += Step;
        for (const tPreparedLayer& l : problem.Layers) {
            const QString cells[] = {QString::fromStdString(l.Label),
                                     w.Short(l.Top),
                                     w.Short(l.Gamma),
                                     w.Short(l.GammaSat),
                                     w.Short(l.Phi),
                                     w.Short(l.C),
                                     w.Fixed(l.KaH, 3),
                                     w.Fixed(l.Kp, 3),
                                     w.Fixed(l.PassiveWidth, 2)};
            for (std::size_t k = 0; k < std::size(Columns); ++k)
                page.Add(Label(cells[k], Columns[k].X, y, 9, false,
                               k == 0 ? LeftAligned : RightAligned));
            y += Step;
        }
        y += 1;
        page.Add(
            Label(QStringLiteral("Groundwater: behind the wall %1, in front %2 (from the top "
                                 "of the shoring; gamma_w 62.4 pcf)")
                      .arg(w.Optional(problem.WaterBehind, " ft"),
                           w.Optional(problem.WaterFront, " ft") +
                               (problem.WaterFrontAssumed ? QStringLiteral(", assumed max(H, behind)")
                                                          : QString())),
                  30, y, 9, false));
        y += Step + 1;
        if (!problem.NetWaterBelowExcavation) {
            page.Add(Label(QStringLiteral("No net water pressure on the pile below the excavation "
                                          "line"),
                           30, y, 9, false));
            y += Step + 1;
        }
    }
    page.Add(Label(QStringLiteral("Loads behind the wall"), 30, y, 9, true));
    y += Step;
    page.Add(Label(site.UniformQ
                       ? QStringLiteral("uniform surcharge of the site %1 psf").arg(w.Short(*site.UniformQ))
                       : QStringLiteral("uniform surcharge Qs %1 psf").arg(w.Short(wall.Qs)),
                   34, y, 9, false));
    y += Step;
    for (std::size_t i = 0; i < site.Surcharges.size(); ++i) {
        const tSurcharge& s = site.Surcharges[i];
        QString text = s.Label.empty()
                           ? QStringLiteral("%1 load %2").arg(KindName(s.Kind)).arg(i + 1)
                           : QString::fromStdString(s.Label);
        switch (s.Kind) {
        case tSurchargeKind::Strip:
            text += QStringLiteral(": strip %1 psf from %2 ft to %3 ft behind the wall")
                        .arg(w.Short(s.Load), w.Short(s.Offset), w.Short(s.Offset + s.Width));
            break;
        case tSurchargeKind::Line:
            text += QStringLiteral(": line load %1 kips/ft at %2 ft")
                        .arg(w.Short(s.Load), w.Short(s.Offset));
            break;
        case tSurchargeKind::Point:
            text += QStringLiteral(": point load %1 kips at %2 ft, opposite a beam")
                        .arg(w.Short(s.Load), w.Short(s.Offset));
            break;
        }
        page.Add(Label(text, 34, y, 9, false));
        y += Step;
    }
    page.Add(Label(QStringLiteral("minimum lateral surcharge %1 psf over the top %2 ft")
                       .arg(w.Short(site.PMin), w.Short(problem.DMin)),
                   34, y, 9, false));
    y += Step + 3;

    // The diagram down to the toe at FS 1, or twice the shored height without one.
    const tSiteForces& f = report.Analysis.Forces;
    const double bottom = f.D0_FS1 ? wall.H + *f.D0_FS1 : 2 * wall.H;
    const QRect area = PixelRect(15, y, 192, 262, g);
    DrawSitePressures(painter, area, SitePressureData(problem, bottom));
}

// Page 2: the results in two columns, the verdicts, the four charts.
void AddResultsPage(TPage& page, QPainter& painter, const TPageGeometry& g,
                    const tSiteReport& report, const tWriter& w) {
    page.Add(Label(QStringLiteral("Site Analysis Results"), 100, 33, 20, true, LabelAlignCenter));
    const tSiteAnalysis& a = report.Analysis;
    const tSiteForces& f = a.Forces;
    float y = 44;
    if (!report.Error.empty() || !a.Error.empty()) {
        page.Add(Alarm(Label(QString::fromStdString(report.Error.empty() ? a.Error : report.Error),
                             22, y, 10, false)));
        y += 6;
    }
    const auto value = [&](const std::optional<double>& v, int d, const char* unit) {
        return v ? w.Fixed(*v, d) + QLatin1String(unit) : QStringLiteral("none");
    };
    const auto at = [&](const std::optional<double>& v, const std::optional<double>& z) {
        return v && z ? w.Fixed(*v, 2) : QStringLiteral("none");
    };
    const std::optional<tSiteShapeCheck>& s = a.Shape;
    const std::pair<QString, QString> left[] = {
        {QStringLiteral("D0 at FS %1").arg(w.Short(a.FS)), value(f.D0, 2, " ft")},
        {QStringLiteral("D0 at FS 1"), value(f.D0_FS1, 2, " ft")},
        {QStringLiteral("Embedment D = F_D x D0"), value(f.Embedment, 2, " ft")},
        {QStringLiteral("Beam length H + D"), value(f.BeamLength, 2, " ft")},
        {QStringLiteral("Length to order"), value(f.OrderLength, 0, " ft")},
        {QStringLiteral("Zero-shear depth Y"), value(f.ZeroShearDepth, 2, " ft")},
        {QStringLiteral("Maximum moment"),
         at(f.MaxMoment, f.MaxMomentDepth) +
             (f.MaxMomentDepth ? QStringLiteral(" ft-kips at ") + w.Fixed(*f.MaxMomentDepth, 2) +
                                     QStringLiteral(" ft")
                               : QString())},
    };
    const std::pair<QString, QString> right[] = {
        {QStringLiteral("Maximum shear"),
         at(f.MaxShear, f.MaxShearDepth) +
             (f.MaxShearDepth ? QStringLiteral(" kips at ") + w.Fixed(*f.MaxShearDepth, 2) +
                                    QStringLiteral(" ft")
                              : QString())},
        {QStringLiteral("Required Sx"),
         s ? w.Fixed(s->Beam.RequiredSx, 2) + QStringLiteral(" in^3") : QStringLiteral("none")},
        {QStringLiteral("Bending fb / Fb"), s ? w.Fixed(s->Beam.fb, 2) + QStringLiteral(" / ") +
                                                    w.Fixed(s->Beam.Fb, 2) + QStringLiteral(" = ") +
                                                    w.Fixed(s->Beam.BendingSR, 3)
                                              : QStringLiteral("none")},
        {QStringLiteral("Shear fv / Fv"), s ? w.Fixed(s->Beam.fv, 2) + QStringLiteral(" / ") +
                                                  w.Fixed(s->Beam.Fv, 2) + QStringLiteral(" = ") +
                                                  w.Fixed(s->Beam.ShearSR, 3)
                                            : QStringLiteral("none")},
        {QStringLiteral("Deflection, fixed at H + Y"),
         s ? value(s->DeflectionZeroShear, 2, " in") : QStringLiteral("none")},
        {QStringLiteral("Deflection, fixed at the toe"),
         s ? value(s->DeflectionToe, 2, " in") : QStringLiteral("none")},
        {QStringLiteral("Lagging (%1 psf)").arg(w.Fixed(a.LaggingPressure, 0)),
         !a.Lagging.Size        ? QStringLiteral("none fits")
         : a.Lagging.Deflection ? QStringLiteral("%1 in plate, deflection %2 in")
                                      .arg(w.Short(*a.Lagging.Size), w.Fixed(*a.Lagging.Deflection, 2))
                                : QString::fromStdString(a.Lagging.Text)},
    };
    for (std::size_t i = 0; i < std::size(left); ++i) {
        const float row = y + 5 * static_cast<float>(i);
        page.Add(Label(left[i].first, 22, row, 10, false));
        page.Add(Label(left[i].second, 96, row, 10, false, RightAligned));
        page.Add(Label(right[i].first, 102, row, 10, false));
        page.Add(Label(right[i].second, 195, row, 10, false, RightAligned));
    }
    y += 5 * static_cast<float>(std::size(left)) + 3;
    page.Add(Label(QStringLiteral("Verdicts"), 22, y, 12, true));
    if (a.DeflectionLimit)
        page.Add(
            Label(QStringLiteral("deflection limit %1 in, %2 fixity")
                      .arg(w.Fixed(*a.DeflectionLimit, 2), a.Fixity == tDeflectionFixity::ZeroShear
                                                               ? QStringLiteral("zero-shear")
                                                               : QStringLiteral("toe")),
                  195, y + 1, 9, false, RightAligned));
    else
        page.Add(
            Label(QStringLiteral("no deflection limit set: both deflections without a verdict"),
                  195, y + 1, 9, false, RightAligned));
    y += 6;
    for (const tDesignCheck& c : SiteChecks(a)) {
        auto verdict =
            Label(c.Ok ? QStringLiteral("OK") : QStringLiteral("NOT OK"), 22, y, 10, !c.Ok);
        if (!c.Ok) verdict = Alarm(std::move(verdict));
        page.Add(std::move(verdict));
        page.Add(Label(QString::fromStdString(c.Text), 42, y, 10, false));
        y += 4.6f;
    }
    if (!a.Note.empty()) {
        page.Add(Label(QString::fromStdString(a.Note), 22, y, 9, false));
        y += 4.6f;
    }
    if (const std::string water = WaterFrontNote(a); !water.empty()) {
        page.Add(Label(QString::fromStdString(water), 22, y, 9, false));
        y += 4.6f;
    }
    y += 2;
    DrawSiteCharts(painter, PixelRect(10, y, 195, 262, g), SiteChartData(a));
}

} // namespace

tSiteReport MakeSiteReport(const tReportSource& source) {
    if (source.Wall == nullptr) throw EReportError(QStringLiteral("There is no design to report."));
    tSiteReport report;
    report.Input = SiteAnalysisInputOf(*source.Wall, source.Site ? *source.Site : tSite{});
    try {
        report.Analysis = SiteAnalysis(report.Input);
    } catch (const ESiteError& e) {
        report.Error = std::string("The site cannot be analysed: ") + e.what();
    }
    return report;
}

std::unique_ptr<TPage> DrawSitePage(int page, QPainter& painter, const TPageGeometry& geometry,
                                    const tReportSource& source, const tSiteReport& report) {
    if (page < 1 || page > SitePageCount)
        throw EReportError(QStringLiteral("The site report has no page %1.").arg(page));
    DrawReportPageHeader(painter, geometry, source);
    auto labels = std::make_unique<TPage>();
    const tWriter w{LocaleDecimalSeparator(source.Locale)};
    if (page == 1)
        AddSitePage(*labels, painter, geometry, report, w);
    else
        AddResultsPage(*labels, painter, geometry, report, w);
    labels->Add(Label(QStringLiteral("Site page %1 of %2").arg(page).arg(SitePageCount), 190, 267,
                      10, false, LabelAlignRight));
    labels->Add(Label(QStringLiteral("Kestrow"), 20, 267, 10, false, LabelAlignLeft));
    labels->Draw(painter, geometry);
    return labels;
}

// The site pages: report labels for the texts, the site charts' drawing for the pictures.
#include "site_pages.h"

#include "design_checks.h"
#include "design_to_build_rows.h"
#include "diagram_settings.h"
#include "misc.h"
#include "restrained.h"
#include "site_charts.h"
#include "site_pressure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Colour of the alarm labels: the NOT OK verdicts, a failing design verdict and the error texts
// get it through Alarm or through AddWrapped's alarm flag.
const QColor SiteAlarmColor(128, 0, 0);
// Short names for the two alignments the tables switch between.
constexpr std::uint8_t LeftAligned = LabelAlignLeft, RightAligned = LabelAlignRight;

// Builds one label at (x, y) in report millimetres with the given point size and weight; the page
// takes ownership once it is added. With right alignment, x is the column's right edge rather than
// its start.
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

// Takes the label by value and hands it back recoloured, so it can wrap a fresh Label in place or
// be reassigned, as in label = Alarm(std::move(label)).
std::unique_ptr<TPLabel> Alarm(std::unique_ptr<TPLabel> label) {
    label->FontColor = SiteAlarmColor;
    return label;
}

// Number formatting in the locale's decimal separator. DrawSitePage builds it once per page and
// passes it to whichever page builder it calls.
struct tWriter {
    char Separator = '.';
    // A fixed count of decimals through FormatFixed, used for computed results such as forces,
    // ratios and deflections.
    QString Fixed(double v, int d) const {
        return QString::fromStdString(FormatFixed(v, d, Separator));
    }
    // Six significant digits at most, no trailing zeros: the inputs as typed.
    QString Short(double v) const {
        // With precision 6, 12.5 gives "12.5" and 1234567 gives "1.23457e+06"; with a comma as
        // separator the first becomes "12,5".
        QString text = QString::number(v, 'g', 6);
        if (Separator != '.') text.replace(QLatin1Char('.'), QLatin1Char(Separator));
        return text;
    }
    // An absent value prints as "none". The unit is appended as it is, so callers pass it with its
    // leading space, as in " ft".
    QString Optional(const std::optional<double>& v, const char* unit) const {
        return v ? Short(*v) + QLatin1String(unit) : QStringLiteral("none");
    }
};

// Both corners go from report millimetres to device pixels. QRect(a, b) takes b as the
// bottom-right corner, so x1 and y1 must lie right of and below x0 and y0.
QRect PixelRect(float x0, float y0, float x1, float y1, const TPageGeometry& g) {
    const QPoint a = ReportToPixels(x0, y0, g), b = ReportToPixels(x1, y1, g);
    return QRect(a, b);
}

// Breaks a text between words into lines no wider than `width` mm in `font` on the device.
std::vector<QString> Wrapped(const QString& text, const QFont& font, const QPaintDevice* device,
                             const TPageGeometry& g, float width) {
    // Measured on the painter's own device, so the widths are those of the printed glyphs.
    const QFontMetricsF metrics(font, device);
    // Millimetres to pixels: the printable width, the page less both margins, spans PixelWidth
    // pixels. If that width were 200 mm over 2000 pixels, a 165 mm column would give 1650 pixels
    // of room.
    const double room =
        width * static_cast<double>(g.PixelWidth) / (g.PageWidth - 2.0f * g.PageMargin);
    std::vector<QString> lines;
    QString line;
    // Splitting on single spaces and skipping empty parts collapses runs of spaces; an empty text
    // gives no lines at all.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A line is closed only once it holds a word. A single word wider than the room therefore
        // still gets a line of its own and overruns it, instead of an empty line being emitted
        // before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // The last, partly filled line, which the loop itself never flushes.
    if (!line.isEmpty()) lines.push_back(line);
    return lines;
}

// Adds `text` as lines of at most `width` mm from (x, y) down, `step` mm apart; returns the y
// under the last line.
float AddWrapped(TPage& page, const QPainter& painter, const TPageGeometry& g, const QString& text,
                 float x, float y, float width, double size, bool bold, float step,
                 bool alarm = false) {
    // This font is only for measuring; each label gets the same size and weight through Label.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(size);
    font.setBold(bold);
    // Each line becomes its own label, step mm below the one before. The returned y is already one
    // step under the last line, so callers can place the next item straight at it.
    for (const QString& line : Wrapped(text, font, painter.device(), g, width)) {
        auto label = Label(line, x, y, size, bold);
        // The alarm colour goes on every wrapped line, not only on the first.
        if (alarm) label = Alarm(std::move(label));
        page.Add(std::move(label));
        y += step;
    }
    return y;
}

// What the site analysis is and where its rules come from, as a checker reads it before the
// numbers.
const char* const MethodStatement =
    "Method: the earth pressure of each layer (Rankine, with cohesion), the net water pressure "
    "and the surcharges act on one beam; the passive resistance acts on the arching width in "
    "front, divided by the factor of safety; the embedment follows from free-earth support "
    "(Trenching and Shoring Manual, chapters 4 and 7). The lateral pressures of strip, line and "
    "point loads are those of AASHTO LRFD article 3.11.6. The beam is checked by AISC allowable "
    "stress design, 9th edition, chapter F with appendix B5, its deflection by moment area; "
    "timber lagging by the NDS, steel plate lagging at 0.75 x 36 ksi.";

// The design to build: each value with the method it comes from, the basis and its verdict,
// then the method statement. Returns the y under it.
float AddDesignToBuild(TPage& page, const QPainter& painter, const TPageGeometry& g,
                       const tDesignToBuild& d, const tWriter& w, float y,
                       const char* statement = MethodStatement) {
    // The section heading at x 22; "governed by" heads the method column at x 150, set 2 mm lower
    // to suit its smaller font.
    page.Add(Label(QStringLiteral("Design to build"), 22, y, 14, true));
    page.Add(Label(QStringLiteral("governed by"), 150, y + 2, 9, false));
    y += 8;
    // Three columns per row: caption at 30, value in bold at 72, method at 150, with rows 4.8 mm
    // apart.
    for (const tDesignRow& row : DesignToBuildRows(d, w.Separator)) {
        page.Add(Label(QString::fromStdString(row.Caption), 30, y, 10, false));
        page.Add(Label(QString::fromStdString(row.Value), 72, y, 10, true));
        page.Add(Label(QString::fromStdString(row.Method), 150, y, 10, false));
        y += 4.8f;
    }
    // A restrained wall's anchors and struts after the beam and lagging.
    for (const tDesignRow& row : DesignSupportRows(d, w.Separator)) {
        // The same columns and step as the rows above, so the support rows continue the same
        // table.
        page.Add(Label(QString::fromStdString(row.Caption), 30, y, 10, false));
        page.Add(Label(QString::fromStdString(row.Value), 72, y, 10, true));
        page.Add(Label(QString::fromStdString(row.Method), 150, y, 10, false));
        y += 4.8f;
    }
    y += 1;
    // The plain basis wording is used only when the design has no supports and its embedment
    // source is not "restrained". Otherwise the restrained wording and the cantilever-only notice
    // replace it.
    const QString basis =
        d.Supports.empty() && d.Source.Embedment != "restrained"
            ? QStringLiteral("Design basis: %1.")
                  .arg(QString::fromStdString(DesignBasisWords(d.Basis)))
            : QStringLiteral("Design basis: the restrained analysis, whatever the basis. %1")
                  .arg(QString::fromUtf8(CantileverOnlyNotice));
    y = AddWrapped(page, painter, g, basis, 30, y, 165, 10, false, 4.6f);
    // The verdict is printed in bold, and in the alarm colour when the checks did not pass.
    y = AddWrapped(page, painter, g, QString::fromStdString(d.Verdict), 30, y, 165, 10, true, 4.6f,
                   !d.ChecksOk);
    y += 1.5f;
    // An empty statement, which the restrained first page passes, splits into no words. It adds no
    // label and returns y unchanged.
    return AddWrapped(page, painter, g, QString::fromUtf8(statement), 22, y, 173, 9, false, 4.0f);
}

// The restrained analysis and its sources, as the checker reads them beside the anchor schedule.
const char* const RestrainedStatement =
    "Method: above the excavation line the apparent earth pressure trapezoid, P_T = the apparent "
    "factor x the active thrust over the height (FHWA GEC-4, Ground Anchors and Anchored Systems, "
    "1999, section 5; Trenching and Shoring Manual, 2025, chapter 8), with the net water pressure "
    "and the surcharges; below it the site analysis's pressures. One support by free-earth support "
    "about it, two or more by the hinge method; every excavation stage checked, the first the "
    "cantilever to the first support plus the overexcavation. The beam by AISC allowable stress "
    "design, 9th edition, chapters E, F and H (axial load and bending span by span); each anchor's "
    "free length past the active failure plane, its bond length from the load transfer, its "
    "strands of 0.6 in seven-wire strand at 0.6 fpu (design) and 0.8 fpu (test) (GEC-4).";

// The restrained analysis of the results when it has a solution.
const tRestrainedAnalysis* Solved(const tSiteReport& report) {
    // Results is not tested here. MakeSiteReport throws when there are no results, so every report
    // it builds has them.
    const auto& r = report.Results->Site.Restrained;
    // A restrained analysis that carries an error counts as unsolved, the same as a missing one.
    return r && r->Error.empty() ? r.get() : nullptr;
}
// Why there is no restrained analysis.
QString RestrainedError(const tSiteReport& report) {
    const tDesignSiteAnalysis& site = report.Results->Site;
    // The analysis's own error when an analysis exists, otherwise the site's reason for not
    // running one.
    return QString::fromStdString(site.Restrained ? site.Restrained->Error : site.RestrainedError);
}

// Lower-case kind names for the default surcharge labels, for example "line load 2".
const char* KindName(tSurchargeKind kind) {
    switch (kind) {
    case tSurchargeKind::Strip:
        return "strip";
    case tSurchargeKind::Line:
        return "line";
    case tSurchargeKind::Point:
        return "point";
    }
    // Reached only for a value outside the three enumerators, which gives empty text.
    return "";
}

// A restrained wall's supports, then the apparent pressure of the final stage: its values and
// the trapezoid with its ordinate p, each support's depth marked with its label.
void AddSupportsAndApparentPressure(TPage& page, QPainter& painter, const TPageGeometry& g,
                                    const tSiteReport& report, const tWriter& w, float y) {
    const tSiteAnalysisInput& in = report.Input;
    // Row pitch of this section, in mm.
    constexpr float Step = 4.2f;
    page.Add(Label(QStringLiteral("Supports (one per beam at each level)"), 30, y, 9, true));
    y += Step;
    for (std::size_t i = 0; i < in.Site.Supports.size(); ++i) {
        const tSupport& s = in.Site.Supports[i];
        const bool anchor = s.Kind == tSupportKind::Anchor;
        // Unlabelled supports are numbered from 1 in list order, so the third one without a label
        // reads "support 3".
        const QString name = s.Label.empty() ? QStringLiteral("support %1").arg(i + 1)
                                             : QString::fromStdString(s.Label);
        // Anchors show their inclination; struts always read horizontal.
        page.Add(Label(anchor ? QStringLiteral("%1: anchor at %2 ft, %3 deg below horizontal")
                                    .arg(name, w.Short(s.Depth), w.Short(s.Inclination))
                              : QStringLiteral("%1: strut at %2 ft, horizontal")
                                    .arg(name, w.Short(s.Depth)),
                       34, y, 9, false));
        y += Step;
    }
    const tAnchorSettings& an = in.Site.Anchors;
    const tRestrainedSettings& rs = in.Site.Restrained;
    // The anchor and restrained settings are printed through Short, as they were entered.
    page.Add(Label(QStringLiteral("anchors: load transfer %1 kips/ft, FS_bond %2, free length at "
                                  "least %3 ft, bond length at least %4 ft, test factor %5")
                       .arg(w.Short(an.LoadTransfer), w.Short(an.FSBond), w.Short(an.MinFreeLength),
                            w.Short(an.MinBondLength), w.Short(an.TestFactor)),
                   34, y, 9, false));
    y += Step;
    page.Add(Label(QStringLiteral("apparent factor %1, overexcavation %2 ft, clay coefficient %3, "
                                  "least embedment %4 ft")
                       .arg(w.Short(rs.ApparentFactor), w.Short(rs.Overexcavation),
                            w.Short(rs.ClayCoefficient), w.Short(rs.MinEmbedment)),
                   34, y, 9, false));
    y += Step + 2;
    const tRestrainedAnalysis* a = Solved(report);
    // Without a solved analysis, the reason is printed in the alarm colour and the page ends here,
    // with no apparent pressure text and no trapezoid.
    if (a == nullptr) {
        AddWrapped(page, painter, g, RestrainedError(report), 30, y, 165, 10, false, 4.6f, true);
        return;
    }
    // The last stage is read as the final one; its thrusts and trapezoid bounds fill the text
    // below.
    const tRestrainedStage& last = a->Stages.back();
    page.Add(Label(QStringLiteral("Apparent pressure"), 30, y, 9, true));
    y += Step;
    y = AddWrapped(page, painter, g,
                   QStringLiteral("P_a %1 lb/ft, P_T = %2 x P_a = %3 lb/ft%4; p = P_T / (H - z_1/3 "
                                  "- (H - z_n)/3) = %5 psf, from %6 ft to %7 ft")
                       .arg(w.Fixed(last.Pa, 1), w.Short(rs.ApparentFactor), w.Fixed(last.PT, 1),
                            last.ClayMinimum ? QStringLiteral(" (the clay minimum)") : QString(),
                            w.Fixed(last.ApparentPressure, 1), w.Fixed(last.TrapezoidTop, 2),
                            w.Fixed(last.TrapezoidBottom, 2)),
                   34, y, 160, 9, false, Step);
    y += 2;
    // The trapezoid: depth down, pressure to the right, on a scale that leaves room for the marks.
    const float top = y + 4, bottom = 258, left = 60, right = 150;
    // If fewer than 30 mm are left above 258 mm, the diagram is dropped and the text above it
    // stays.
    if (bottom - top < 30) return;
    // p is floored at 1e-9 so that X never divides by zero.
    const double H = a->H, p = std::max(a->ApparentPressure, 1e-9);
    // Pressure maps rightward from left, and p reaches 80% of the 90 mm span. That puts p at x 132
    // and leaves 18 mm before right for the "p = ..." label.
    const auto X = [&](double q) { return left + static_cast<float>(q / p) * (right - left) * 0.8f; };
    // Depth from 0 to H maps linearly onto top..bottom. With H 20 ft, top 150 and bottom 258, a
    // depth of 10 ft lands at 204.
    const auto Y = [&](double z) { return top + static_cast<float>(z / H) * (bottom - top); };
    // Report millimetres to device pixels, as QPointF for the polygon and line calls.
    const auto px = [&](float x, float yy) {
        const QPoint q = ReportToPixels(x, yy, g);
        return QPointF(q);
    };
    // save and restore keep the antialiasing, pens and brush from leaking into the labels drawn
    // later with the same painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF shape;
    // Four corners: zero pressure at the top, the full p from TrapezoidTop down to
    // TrapezoidBottom, then zero again at H.
    shape << px(X(0), Y(0)) << px(X(p), Y(last.TrapezoidTop)) << px(X(p), Y(last.TrapezoidBottom))
          << px(X(0), Y(H));
    // A pen width of 0 is Qt's cosmetic pen, one device pixel wide at any resolution.
    painter.setPen(QPen(QColor(150, 90, 20), 0));
    painter.setBrush(QColor(235, 200, 150));
    painter.drawPolygon(shape);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(px(left, Y(0)), px(left, Y(H))); // the wall
    painter.drawLine(px(left - 12, Y(H)), px(right + 10, Y(H))); // the excavation line
    painter.setPen(QPen(QColor(0, 0, 160), 0, Qt::DashLine));
    // Each support's depth is drawn as a dashed line spanning the same reach as the excavation
    // line.
    for (const tRestrainedSupport& s : a->Supports)
        painter.drawLine(px(left - 12, Y(s.Support.Depth)), px(right + 10, Y(s.Support.Depth)));
    painter.restore();
    // Labels are only added to the page here. DrawSitePage draws the page's labels after all this
    // painting, so the texts land on top of the diagram.
    page.Add(Label(QStringLiteral("p = %1 psf").arg(w.Fixed(a->ApparentPressure, 1)), X(p) + 2,
                   Y((last.TrapezoidTop + last.TrapezoidBottom) / 2) - 7, 9, true));
    page.Add(Label(QStringLiteral("excavation line, H %1 ft").arg(w.Short(H)), right + 11, Y(H) - 2,
                   8, false));
    for (std::size_t i = 0; i < a->Supports.size(); ++i) {
        const tSupport& s = a->Supports[i].Support;
        const QString name = s.Label.empty() ? QStringLiteral("support %1").arg(i + 1)
                                             : QString::fromStdString(s.Label);
        // Right-aligned at left - 13, so each name ends just short of where its dashed line
        // begins, at left - 12.
        page.Add(Label(QStringLiteral("%1, %2 ft").arg(name, w.Short(s.Depth)), left - 13,
                       Y(s.Depth) - 2, 8, false, RightAligned));
    }
}

// Page 1: the design to build with its basis, verdict and method, then the wall's values, the
// layers, the water and the loads, then the pressure diagram in the room left.
void AddSitePage(TPage& page, QPainter& painter, const TPageGeometry& g, const tSiteReport& report,
                 const tWriter& w) {
    const tSiteAnalysisInput& in = report.Input;
    const tSiteWall& wall = in.Wall;
    // A restrained report changes the title, drops the method statement from this page and swaps
    // the pressure diagram for the supports section.
    const bool restrained = report.Restrained();
    page.Add(Label(restrained ? QStringLiteral("Restrained Wall") : QStringLiteral("Site Analysis"),
                   100, 33, 20, true, LabelAlignCenter));
    // A restrained wall's method statement is on its third page, with the anchor schedule: the
    // room here goes to the apparent pressure diagram.
    float y = AddDesignToBuild(page, painter, g, report.Results->Design, w, 43,
                               restrained ? "" : MethodStatement) +
              2;
    page.Add(Label(QStringLiteral("The Site"), 22, y, 14, true));
    y += 7;
    // FS_passive from the site settings is printed when it is set; otherwise the wall's FSp is
    // printed.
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
              30, y, 10, false));
    y += 7;
    constexpr float Step = 4.2f;
    // A report error ends the page after the site line, so no layers, loads or diagram are shown.
    if (!report.Error.empty()) {
        page.Add(Alarm(Label(QString::fromStdString(report.Error), 30, y, 10, false)));
        return;
    }
    // PrepareSite gives the derived layers, water depths and minimum-surcharge depth that the rest
    // of the page prints.
    const tSiteProblem problem = PrepareSite(in.Wall, in.Site);
    const tSite& site = in.Site;
    // With the geotechnical report's pressures enabled, one line replaces both the layer table and
    // the groundwater lines.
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
        // X is the left edge of the Layer column and the right edge of every other column. The
        // table is static, so it is built once.
        static const tColumn Columns[] = {
            {"Layer", 30},      {"Top (ft)", 70},   {"gamma (pcf)", 92},
            {"gamma sat", 110}, {"phi (deg)", 127}, {"c (psf)", 143},
            {"Ka_h", 159},      {"Kp", 175},        {"w (ft)", 192}};
        // The test c.X == 30 picks out the first column for left alignment, the same rule the rows
        // apply by index.
        for (const tColumn& c : Columns)
            page.Add(Label(QString::fromLatin1(c.Caption), c.X, y, 9, true,
                           c.X == 30 ? LeftAligned : RightAligned));
        y += Step;
        for (const tPreparedLayer& l : problem.Layers) {
            // Cells in the order of Columns: inputs through Short, the pressure coefficients to
            // three decimals, the passive width to two.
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
        // When the front level was assumed, its text says so after the depth.
        page.Add(
            Label(QStringLiteral("Groundwater: behind the wall %1, in front %2 (from the top "
                                 "of the shoring; gamma_w 62.4 pcf)")
                      .arg(w.Optional(problem.WaterBehind, " ft"),
                           w.Optional(problem.WaterFront, " ft") +
                               (problem.WaterFrontAssumed ? QStringLiteral(", assumed max(H, behind)")
                                                          : QString())),
                  30, y, 9, false));
        y += Step + 1;
        // This line appears only when the prepared problem has no net water pressure below the
        // excavation.
        if (!problem.NetWaterBelowExcavation) {
            page.Add(Label(QStringLiteral("No net water pressure on the pile below the excavation "
                                          "line"),
                           30, y, 9, false));
            y += Step + 1;
        }
    }
    page.Add(Label(QStringLiteral("Loads behind the wall"), 30, y, 9, true));
    y += Step;
    // A site-wide uniform surcharge, when present, is printed instead of the wall's Qs.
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
        // A strip's far edge is Offset + Width, so an offset of 5 ft and a width of 10 ft print
        // "from 5 ft to 15 ft".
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
    // A restrained wall's supports and apparent pressure take the rest of the page in place of the
    // site pressure diagram.
    if (restrained) {
        AddSupportsAndApparentPressure(page, painter, g, report, w, y);
        return;
    }

    // The diagram down to the toe at FS 1, or twice the shored height without one.
    const tSiteForces& f = report.Analysis().Forces;
    // The diagram reaches H + D0 at FS 1: H 12 ft and D0 8.5 ft give 20.5 ft. Without a D0 it
    // reaches 2H, which gives 24 ft.
    const double bottom = f.D0_FS1 ? wall.H + *f.D0_FS1 : 2 * wall.H;
    // The diagram fills the width from 15 to 192 mm, from the current y down to 262 mm.
    const QRect area = PixelRect(15, y, 192, 262, g);
    DrawSitePressures(painter, area, SitePressureData(problem, bottom));
}

// Page 2: the results in two columns, the verdicts, the four charts.
void AddResultsPage(TPage& page, QPainter& painter, const TPageGeometry& g,
                    const tSiteReport& report, const tWriter& w) {
    page.Add(Label(QStringLiteral("Site Analysis Results"), 100, 33, 20, true, LabelAlignCenter));
    const tSiteAnalysis& a = report.Analysis();
    const tSiteForces& f = a.Forces;
    float y = 44;
    // When both errors exist, the report's error is shown rather than the analysis's.
    if (!report.Error.empty() || !a.Error.empty()) {
        page.Add(Alarm(Label(QString::fromStdString(report.Error.empty() ? a.Error : report.Error),
                             22, y, 10, false)));
        y += 6;
    }
    const auto value = [&](const std::optional<double>& v, int d, const char* unit) {
        return v ? w.Fixed(*v, d) + QLatin1String(unit) : QStringLiteral("none");
    };
    // A value without its depth prints "none" even when the value itself is set.
    const auto at = [&](const std::optional<double>& v, const std::optional<double>& z) {
        return v && z ? w.Fixed(*v, 2) : QStringLiteral("none");
    };
    const std::optional<tSiteShapeCheck>& s = a.Shape;
    // left and right hold seven rows each. The loop below indexes both by the size of left, so
    // they must stay the same length.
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
    // Rows are 5 mm apart: left captions at 22 with values right-aligned to 96, right captions at
    // 102 with values right-aligned to 195.
    for (std::size_t i = 0; i < std::size(left); ++i) {
        const float row = y + 5 * static_cast<float>(i);
        page.Add(Label(left[i].first, 22, row, 10, false));
        page.Add(Label(left[i].second, 96, row, 10, false, RightAligned));
        page.Add(Label(right[i].first, 102, row, 10, false));
        page.Add(Label(right[i].second, 195, row, 10, false, RightAligned));
    }
    // After seven rows this adds 38 mm: 35 for the rows and 3 mm of gap.
    y += 5 * static_cast<float>(std::size(left)) + 3;
    page.Add(Label(QStringLiteral("Verdicts"), 22, y, 12, true));
    // Right-aligned on the Verdicts heading's line: the limit and fixity in use, or a note that
    // the deflections carry no verdict.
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
    // Each check gets an OK or NOT OK tag at 22 and its text at 42. Failures are tagged in bold
    // and in the alarm colour.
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
    // The charts take the rest of the page, from y down to 262 mm.
    DrawSiteCharts(painter, PixelRect(10, y, 195, 262, g), SiteChartData(a), 1, true);
}

// Restrained page 2: the final stage's results, the verdicts, the stage envelope.
void AddRestrainedResultsPage(TPage& page, QPainter& painter, const TPageGeometry& g,
                              const tSiteReport& report, const tWriter& w) {
    page.Add(Label(QStringLiteral("Restrained Wall Results"), 100, 33, 20, true, LabelAlignCenter));
    float y = 44;
    const tRestrainedAnalysis* a = Solved(report);
    // Unsolved: the reason in the alarm colour is the whole page.
    if (a == nullptr) {
        AddWrapped(page, painter, g, RestrainedError(report), 22, y, 173, 10, false, 4.6f, true);
        return;
    }
    const auto value = [&](const std::optional<double>& v, int d, const char* unit) {
        return v ? w.Fixed(*v, d) + QLatin1String(unit) : QStringLiteral("none");
    };
    // The 1-based number of the stage with the largest value of the given member. The strict
    // comparison keeps the first of equal values, so 3, 7, 7 gives stage 2; an empty stage list
    // gives 1.
    const auto stageOf = [&](auto member) {
        int best = 0;
        for (std::size_t i = 0; i < a->Stages.size(); ++i)
            if (a->Stages[i].*member > a->Stages[static_cast<std::size_t>(best)].*member)
                best = static_cast<int>(i);
        return best + 1;
    };
    const std::optional<tRestrainedShapeCheck>& s = a->Shape;
    // A stress ratio as "f / F = r", with the ratio to three decimals.
    const auto ratio = [&](double f, double F, double r) {
        return w.Fixed(f, 2) + QStringLiteral(" / ") + w.Fixed(F, 2) + QStringLiteral(" = ") +
               w.Fixed(r, 3);
    };
    const std::pair<QString, QString> left[] = {
        {QStringLiteral("D0 at FS %1 (final stage)").arg(w.Short(a->FS)), value(a->D0, 2, " ft")},
        {QStringLiteral("D0 at FS 1 (final stage)"), value(a->D0_FS1, 2, " ft")},
        {QStringLiteral("Embedment D"), value(a->Embedment, 2, " ft")},
        {QStringLiteral("Beam length"), value(a->BeamLength, 2, " ft")},
        {QStringLiteral("Length to order"), value(a->OrderLength, 0, " ft")},
        {QStringLiteral("Mmax (stage %1)").arg(stageOf(&tRestrainedStage::MaxMoment)),
         w.Fixed(a->MaxMoment, 2) + QStringLiteral(" ft-kips at ") + w.Fixed(a->MaxMomentDepth, 2) +
             QStringLiteral(" ft")},
        {QStringLiteral("Vmax (stage %1)").arg(stageOf(&tRestrainedStage::MaxShear)),
         w.Fixed(a->MaxShear, 2) + QStringLiteral(" kips at ") + w.Fixed(a->MaxShearDepth, 2) +
             QStringLiteral(" ft")},
    };
    const std::pair<QString, QString> right[] = {
        {QStringLiteral("Axial load at the toe"), w.Fixed(a->AxialLoad, 2) + QStringLiteral(" kips")},
        {QStringLiteral("Bending fb / Fb"),
         s ? ratio(s->Beam.fb, s->Beam.Fb, s->Beam.BendingSR) : QStringLiteral("none")},
        {QStringLiteral("Axial fa / Fa"), s ? w.Fixed(s->fa, 2) + QStringLiteral(" / ") + w.Fixed(s->Fa, 2)
                                            : QStringLiteral("none")},
        {QStringLiteral("Interaction (chapter H)"),
         s ? w.Fixed(s->InteractionRatio, 3) + QStringLiteral(", stage %1").arg(s->InteractionStage)
           : QStringLiteral("none")},
        {QStringLiteral("Shear fv / Fv"),
         s ? ratio(s->Beam.fv, s->Beam.Fv, s->Beam.ShearSR) : QStringLiteral("none")},
        {QStringLiteral("Deflection (stage 1, cantilever)"), value(a->Deflection, 2, " in")},
        {QStringLiteral("Lagging (%1 psf)").arg(w.Fixed(a->LaggingPressure, 0)),
         a->Lagging.Size ? QString::fromStdString(a->Lagging.Text) : QStringLiteral("none fits")},
    };
    // Same layout as the cantilever results, with the left values ending at 98 and the right
    // captions starting at 104.
    for (std::size_t i = 0; i < std::size(left); ++i) {
        const float row = y + 5 * static_cast<float>(i);
        page.Add(Label(left[i].first, 22, row, 10, false));
        page.Add(Label(left[i].second, 98, row, 10, false, RightAligned));
        page.Add(Label(right[i].first, 104, row, 10, false));
        page.Add(Label(right[i].second, 195, row, 10, false, RightAligned));
    }
    y += 5 * static_cast<float>(std::size(left)) + 3;
    page.Add(Label(QStringLiteral("Verdicts"), 22, y, 12, true));
    y += 6;
    // The tag is placed at the row's y, then the text wraps from x 42 within 153 mm. AddWrapped
    // returns the y under its last line, so a long check pushes the next tag down.
    for (const tDesignCheck& c : RestrainedChecks(*a)) {
        auto verdict =
            Label(c.Ok ? QStringLiteral("OK") : QStringLiteral("NOT OK"), 22, y, 10, !c.Ok);
        if (!c.Ok) verdict = Alarm(std::move(verdict));
        page.Add(std::move(verdict));
        y = AddWrapped(page, painter, g, QString::fromStdString(c.Text), 42, y, 153, 10, false, 4.6f);
    }
    for (const std::string& n : a->Notes)
        y = AddWrapped(page, painter, g, QString::fromStdString(n), 22, y, 173, 9, false, 4.2f);
    y += 3;
    page.Add(Label(QStringLiteral("Stage envelope"), 22, y, 12, true));
    y += 6;
    struct tColumn {
        const char* Caption;
        float X;
    };
    // Stage and Method are left-aligned; the rest end at their X. Method starts at 72, just right
    // of the Supports column's right edge at 68.
    static const tColumn Columns[] = {{"Stage", 22},       {"Height (ft)", 52}, {"Supports", 68},
                                      {"Method", 72},      {"D0 (ft)", 132},    {"D (ft)", 147},
                                      {"Mmax (ft-kips)", 170}, {"Vmax (kips)", 195}};
    for (const tColumn& c : Columns)
        page.Add(Label(QString::fromLatin1(c.Caption), c.X, y, 9, true,
                       c.X == 22 || c.X == 72 ? LeftAligned : RightAligned));
    y += 4.4f;
    for (const tRestrainedStage& st : a->Stages) {
        // Cells in the order of Columns. D0 and embedment print without a unit, since the captions
        // carry it, and read "none" when absent.
        const QString cells[] = {QString::number(st.Number),
                                 w.Fixed(st.Height, 2),
                                 QString::number(st.Supports),
                                 QString::fromUtf8(st.Method),
                                 value(st.D0, 2, ""),
                                 value(st.Embedment, 2, ""),
                                 w.Fixed(st.MaxMoment, 2) + QStringLiteral(" at ") +
                                     w.Fixed(st.MaxMomentDepth, 2),
                                 w.Fixed(st.MaxShear, 2) + QStringLiteral(" at ") +
                                     w.Fixed(st.MaxShearDepth, 2)};
        // Indices 0 and 3 are Stage and Method, matching the captions' alignment test.
        for (std::size_t k = 0; k < std::size(Columns); ++k)
            page.Add(Label(cells[k], Columns[k].X, y, 9, false,
                           k == 0 || k == 3 ? LeftAligned : RightAligned));
        y += 4.4f;
    }
    y += 2;
    page.Add(Label(QStringLiteral("Depths from the top of the shoring, ft; forces on one beam at "
                                  "FS 1."),
                   22, y, 8, false));
}

// Restrained page 3: the anchor schedule, the method and its references.
void AddAnchorSchedulePage(TPage& page, QPainter& painter, const TPageGeometry& g,
                           const tSiteReport& report, const tWriter& w) {
    page.Add(Label(QStringLiteral("Anchor Schedule"), 100, 33, 20, true, LabelAlignCenter));
    float y = 44;
    const tRestrainedAnalysis* a = Solved(report);
    // Unsolved: the reason is printed in the alarm colour, and the method and references still
    // follow it.
    if (a == nullptr) {
        y = AddWrapped(page, painter, g, RestrainedError(report), 22, y, 173, 10, false, 4.6f, true);
    } else {
        struct tColumn {
            const char* Caption;
            const char* Unit;
            float X;
        };
        // Each column has a caption and a unit line; X is the left edge for Level and the right
        // edge for the others.
        static const tColumn Columns[] = {
            {"Level", "", 22},            {"Depth", "(ft)", 60},    {"Incl.", "(deg)", 71},
            {"Force/beam", "(kips)", 91}, {"Design", "(kips)", 107}, {"Test", "(kips)", 122},
            {"Strands", "0.6 in", 136},   {"Free", "(ft)", 151},     {"Bond", "(ft)", 165},
            {"Total", "(ft)", 180},       {"Stage", "", 195}};
        // The unit sits 4 mm under its caption in a smaller font, and y then moves 9 mm down past
        // both lines.
        for (const tColumn& c : Columns) {
            const std::uint8_t align = c.X == 22 ? LeftAligned : RightAligned;
            page.Add(Label(QString::fromLatin1(c.Caption), c.X, y, 9, true, align));
            page.Add(Label(QString::fromLatin1(c.Unit), c.X, y + 4, 8, false, align));
        }
        y += 9;
        // Missing lengths and test loads print as "-" rather than "none", keeping the narrow
        // columns short.
        const auto opt = [&](const std::optional<double>& v) {
            return v ? w.Fixed(*v, 2) : QStringLiteral("-");
        };
        for (std::size_t i = 0; i < a->Supports.size(); ++i) {
            const tRestrainedSupport& s = a->Supports[i];
            const bool anchor = s.Support.Kind == tSupportKind::Anchor;
            // The level is its label or its 1-based position, followed by its kind, as in "2
            // (anchor)".
            const QString name = (s.Support.Label.empty() ? QStringLiteral("%1").arg(i + 1)
                                                          : QString::fromStdString(s.Support.Label)) +
                                 (anchor ? QStringLiteral(" (anchor)") : QStringLiteral(" (strut)"));
            const QString cells[] = {name,
                                     w.Short(s.Support.Depth),
                                     anchor ? w.Short(s.Support.Inclination) : QStringLiteral("0"),
                                     w.Fixed(s.Force, 2),
                                     w.Fixed(s.DesignLoad, 2),
                                     opt(s.TestLoad),
                                     s.Strands ? QString::number(*s.Strands) : QStringLiteral("-"),
                                     opt(s.FreeLength),
                                     opt(s.BondLength),
                                     opt(s.TotalLength),
                                     QString::number(s.GoverningStage)};
            for (std::size_t k = 0; k < std::size(Columns); ++k)
                page.Add(Label(cells[k], Columns[k].X, y, 9, false,
                               k == 0 ? LeftAligned : RightAligned));
            y += 4.6f;
            // A support that carries no load gets an indented note under its row, which costs an
            // extra 4.2 mm.
            if (!s.Carries) {
                page.Add(Label(QStringLiteral("carries no load in this design"), 26, y, 8, false));
                y += 4.2f;
            }
        }
        y += 2;
        y = AddWrapped(page, painter, g,
                       QStringLiteral("Force per beam horizontal, the largest over the stages in "
                                      "which the support stands (Stage: the first that governs); "
                                      "design load along the tendon, one anchor per beam; a "
                                      "strut's design load is its force. Beam axial load at the "
                                      "toe %1 kips.")
                           .arg(w.Fixed(a->AxialLoad, 2)),
                       22, y, 173, 9, false, 4.2f);
    }
    // The method and references come after the schedule or after the error text, whichever was
    // printed.
    y += 4;
    page.Add(Label(QStringLiteral("Method"), 22, y, 12, true));
    y += 6;
    y = AddWrapped(page, painter, g, QString::fromUtf8(RestrainedStatement), 22, y, 173, 9, false,
                   4.2f);
    y += 4;
    page.Add(Label(QStringLiteral("References"), 22, y, 12, true));
    y += 6;
    // Each reference is wrapped in turn, with 1 mm added under it before the next.
    for (const char* r :
         {"FHWA GEC-4, Ground Anchors and Anchored Systems (1999), section 5: apparent earth "
          "pressure, the hinge method, anchor design and testing.",
          "Trenching and Shoring Manual, California Department of Transportation, 2025 edition, "
          "chapter 8: restrained shoring systems.",
          "AISC Manual of Steel Construction, Allowable Stress Design, 9th edition: chapter E "
          "(columns), chapter F (beams), chapter H (combined axial and bending)."})
        y = AddWrapped(page, painter, g, QString::fromUtf8(r), 22, y, 173, 9, false, 4.2f) + 1;
}

} // namespace

// True only when there are results and their site analysis has supports; a report without results
// reads as not restrained.
bool tSiteReport::Restrained() const { return Results && Results->Site.HasSupports; }

const tSiteAnalysis& tSiteReport::Analysis() const {
    // A default analysis built once on first use, returned when there are no results or no site
    // analysis, so callers read default fields instead of following a null.
    static const tSiteAnalysis none;
    return Results && Results->Site.Analysis ? *Results->Site.Analysis : none;
}

tSiteReport MakeSiteReport(const tReportSource& source) {
    // Both checks throw before anything is built. This is what lets Solved and RestrainedError
    // dereference Results without testing it.
    if (source.Wall == nullptr) throw EReportError(QStringLiteral("There is no design to report."));
    if (source.Results == nullptr)
        throw EReportError(
            QStringLiteral("The design has no results to report. Press Calculate first."));
    tSiteReport report;
    report.Results = source.Results;
    // A source without a site contributes a default tSite to the analysis input.
    report.Input = SiteAnalysisInputOf(*source.Wall, source.Site ? *source.Site : tSite{});
    // The missing analysis is recorded as an error rather than thrown, so the pages can still
    // print the inputs and show the reason.
    if (!source.Results->Site.Analysis)
        report.Error = "The site cannot be analysed: " + source.Results->Site.Rule;
    return report;
}

std::unique_ptr<TPage> DrawSitePage(int page, QPainter& painter, const TPageGeometry& geometry,
                                    const tReportSource& source, const tSiteReport& report) {
    // Page numbers are 1-based and must fall within PageCount; any other value throws before
    // anything is drawn.
    if (page < 1 || page > report.PageCount())
        throw EReportError(QStringLiteral("The site report has no page %1.").arg(page));
    // Drawing order: the report header first, then whatever the page builder paints directly, and
    // the labels last, over both.
    DrawReportPageHeader(painter, geometry, source);
    auto labels = std::make_unique<TPage>();
    // The locale's decimal separator is fixed here for every number on the page.
    const tWriter w{LocaleDecimalSeparator(source.Locale)};
    // Page 1 is always the site page. A restrained report has its results on page 2 and the anchor
    // schedule on any later page; otherwise every page after the first is the results page.
    if (page == 1)
        AddSitePage(*labels, painter, geometry, report, w);
    else if (report.Restrained() && page == 2)
        AddRestrainedResultsPage(*labels, painter, geometry, report, w);
    else if (report.Restrained())
        AddAnchorSchedulePage(*labels, painter, geometry, report, w);
    else
        AddResultsPage(*labels, painter, geometry, report, w);
    // The footer on the same 267 mm line as the sheet pages, counting site pages only.
    labels->Add(Label(QStringLiteral("Site page %1 of %2").arg(page).arg(report.PageCount()), 190, 267,
                      10, false, LabelAlignRight));
    labels->Add(Label(QStringLiteral("Kestrow"), 20, 267, 10, false, LabelAlignLeft));
    labels->Draw(painter, geometry);
    // The labels are drawn already and returned to the caller, which now owns them.
    return labels;
}

// The site analysis's panel and charts.
#include "SiteResultsPage.h"

#include "design_checks.h"
#include "design_to_build.h"
#include "misc.h"
#include "result_style.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

TSiteChartsView::TSiteChartsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgSite_Charts"));
    setAutoFillBackground(false);
}

void TSiteChartsView::SetData(tSiteChartData data) {
    ChartData = std::move(data);
    update();
}

void TSiteChartsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawSiteCharts(painter, QRectF(rect()), ChartData);
}

namespace {

struct tSiteRow {
    const char* Key;
    const char* Caption;
};
// In the order of the command line's site analysis.
constexpr tSiteRow SiteRows[] = {
    {"D0", "Toe below the excavation, D0 (FS):"},
    {"D0_FS1", "Toe at FS 1, D0:"},
    {"Embedment", "Embedment, D = F_D x D0:"},
    {"BeamLength", "Beam length, H + D:"},
    {"OrderLength", "Length to order:"},
    {"ZeroShearDepth", "Zero-shear depth, Y:"},
    {"MaxMoment", "Maximum moment:"},
    {"MaxShear", "Maximum shear:"},
    {"RequiredSx", "Required section modulus, Sx:"},
    {"BendingSR", "Bending stress ratio, fb/Fb:"},
    {"ShearSR", "Shear stress ratio, fv/Fv:"},
    {"DeflectionZeroShearFixity", "Deflection, fixed at H + Y:"},
    {"DeflectionToeFixity", "Deflection, fixed at the toe:"},
    {"LaggingSize", "Lagging:"},
};

using result_style::Maroon;

} // namespace

TSiteResultsPanel::TSiteResultsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnSite_Results"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // The design to build leads: what is ordered, from whichever method governs each value.
    lbSite_Design = new QLabel(this);
    lbSite_Design->setObjectName(QStringLiteral("lbSite_Design"));
    lbSite_Design->setTextFormat(Qt::RichText);
    lbSite_Design->setWordWrap(true);
    lbSite_Design->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbSite_Design->setVisible(false);
    grid->addWidget(lbSite_Design, row++, 0, 1, 2);
    auto* title = new QLabel(QStringLiteral("Site Analysis"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, row++, 0, 1, 2);
    for (const tSiteRow& r : SiteRows) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.Caption), this), row, 0);
        auto* value = new QLabel(QStringLiteral("-"), this);
        value->setObjectName(QStringLiteral("lbSite_") + QLatin1String(r.Key));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, row++, 1);
        Values[r.Key] = value;
    }
    auto* verdictTitle = new QLabel(QStringLiteral("Verdicts"), this);
    verdictTitle->setFont(bold);
    grid->addWidget(verdictTitle, row++, 0, 1, 2);
    lbSite_Verdicts = new QLabel(this);
    lbSite_Verdicts->setObjectName(QStringLiteral("lbSite_Verdicts"));
    lbSite_Verdicts->setWordWrap(true);
    lbSite_Verdicts->setTextFormat(Qt::RichText);
    grid->addWidget(lbSite_Verdicts, row++, 0, 1, 2);
    lbSite_Error = new QLabel(this);
    lbSite_Error->setObjectName(QStringLiteral("lbSite_Error"));
    lbSite_Error->setWordWrap(true);
    grid->addWidget(lbSite_Error, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
}

QLabel* TSiteResultsPanel::ValueLabel(const std::string& key) const {
    const auto it = Values.find(key);
    return it == Values.end() ? nullptr : it->second;
}

void TSiteResultsPanel::Mark(QLabel* label, bool failed) {
    QFont font = label->font();
    font.setBold(failed);
    label->setFont(font);
    // Maroon or the usual text colour while the panel is current, greyed with it while it is
    // locked: a value marked while locked must not stay grey once it is current again.
    QPalette palette = label->palette();
    const QPalette usual = QApplication::palette(label);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText,
                         failed ? Maroon : usual.color(group, QPalette::WindowText));
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     usual.color(QPalette::Disabled, QPalette::WindowText));
    label->setPalette(palette);
}

void TSiteResultsPanel::ShowAnalysis(const tSiteAnalysis& a, char separator) {
    const tSiteForces& f = a.Forces;
    const auto fixed = [separator](double v, int d) {
        return QString::fromStdString(FormatFixed(v, d, separator));
    };
    const auto set = [&](const char* key, const QString& text) { Values[key]->setText(text); };
    const auto length = [&](const char* key, const std::optional<double>& v, int d) {
        set(key, v ? fixed(*v, d) + QStringLiteral(" ft") : QStringLiteral("-"));
    };
    length("D0", f.D0, 2);
    length("D0_FS1", f.D0_FS1, 2);
    length("Embedment", f.Embedment, 2);
    length("BeamLength", f.BeamLength, 2);
    length("OrderLength", f.OrderLength, 0);
    length("ZeroShearDepth", f.ZeroShearDepth, 2);
    set("MaxMoment", f.MaxMoment && f.MaxMomentDepth
                         ? fixed(*f.MaxMoment, 2) + QStringLiteral(" ft-kips at ") +
                               fixed(*f.MaxMomentDepth, 2) + QStringLiteral(" ft")
                         : QStringLiteral("-"));
    set("MaxShear", f.MaxShear && f.MaxShearDepth
                        ? fixed(*f.MaxShear, 2) + QStringLiteral(" kips at ") +
                              fixed(*f.MaxShearDepth, 2) + QStringLiteral(" ft")
                        : QStringLiteral("-"));
    const tSiteShapeCheck* s = a.Shape ? &*a.Shape : nullptr;
    set("RequiredSx", s ? fixed(s->Beam.RequiredSx, 2) + QStringLiteral(" in^3") : "-");
    set("BendingSR", s ? fixed(s->Beam.BendingSR, 3) : QStringLiteral("-"));
    set("ShearSR", s ? fixed(s->Beam.ShearSR, 3) : QStringLiteral("-"));
    Mark(Values["BendingSR"], s && !s->BendingOk);
    Mark(Values["ShearSR"], s && !s->ShearOk);
    const auto deflection = [&](const char* key, const std::optional<double>& v) {
        set(key, s && v ? fixed(*v, 2) + QStringLiteral(" in") : QStringLiteral("-"));
    };
    deflection("DeflectionZeroShearFixity", s ? s->DeflectionZeroShear : std::nullopt);
    deflection("DeflectionToeFixity", s ? s->DeflectionToe : std::nullopt);
    const bool checked = a.DeflectionLimit.has_value() && s;
    Mark(Values["DeflectionZeroShearFixity"],
         checked && a.Fixity == tDeflectionFixity::ZeroShear && !s->DeflectionOk);
    Mark(Values["DeflectionToeFixity"],
         checked && a.Fixity == tDeflectionFixity::Toe && !s->DeflectionOk);
    set("LaggingSize", QString::fromStdString(a.Lagging.Text));
    Mark(Values["LaggingSize"], !a.Lagging.Ok);

    QString verdicts;
    for (const tDesignCheck& c : SiteChecks(a)) {
        const QString text = QString::fromStdString(c.Text).toHtmlEscaped();
        verdicts += c.Ok ? QStringLiteral("OK: ") + text
                         : QStringLiteral("<b><font color=\"#800000\">NOT OK:</font></b> ") + text;
        verdicts += QStringLiteral("<br>");
    }
    if (!a.DeflectionLimit)
        verdicts += QStringLiteral("No deflection limit is set: both deflections are shown "
                                   "without a verdict.");
    lbSite_Verdicts->setText(verdicts);
    lbSite_Error->setText(QString::fromStdString(a.Error.empty() ? a.Note : a.Error));
}

void TSiteResultsPanel::ShowDesign(const tDesignToBuild* d, char separator) {
    lbSite_Design->setVisible(d != nullptr);
    if (!d) {
        lbSite_Design->clear();
        return;
    }
    const auto value = [separator](const std::optional<double>& v, int decimals, const char* unit) {
        return v ? QString::fromStdString(FormatFixed(*v, decimals, separator)) + QLatin1Char(' ') +
                       QLatin1String(unit)
                 : QStringLiteral("none");
    };
    const auto from = [](const std::string& method) {
        return QStringLiteral(" <i>(") + QString::fromLatin1(DesignMethodWords(method)) +
               QStringLiteral(")</i>");
    };
    const auto escaped = [](const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); };
    QStringList lines;
    lines << QStringLiteral("<b>Design to build</b> (basis: %1)").arg(QLatin1String(BasisName(d->Basis)));
    lines << QStringLiteral("Shape: %1, Fy %2 ksi")
                 .arg(d->Shape.empty() ? QStringLiteral("none") : escaped(d->Shape),
                      QString::fromStdString(FormatShortest(d->Fy)));
    lines << QStringLiteral("Embedment, D: %1").arg(value(d->Embedment, 2, "ft")) + from(d->Source.Embedment);
    lines << QStringLiteral("Beam length: %1").arg(value(d->BeamLength, 2, "ft")) + from(d->Source.BeamLength) +
                 QStringLiteral("; order %1").arg(value(d->OrderLength, 0, "ft"));
    lines << QStringLiteral("Lagging: %1").arg(escaped(d->LaggingText)) + from(d->Source.LaggingSize);
    lines << QStringLiteral("Deflection: %1, fixed at %2")
                     .arg(value(d->Deflection, 2, "in"),
                          QString::fromLatin1(DeflectionFixityWords(d->DeflectionFixity))) +
                 from(d->Source.Deflection);
    lines << (d->ChecksOk ? escaped(d->Verdict)
                          : QStringLiteral("<b><font color=\"#800000\">%1</font></b>").arg(escaped(d->Verdict)));
    lbSite_Design->setText(lines.join(QStringLiteral("<br>")));
}

void TSiteResultsPanel::ShowError(const QString& why) {
    for (auto& [key, label] : Values) {
        label->setText(QStringLiteral("-"));
        Mark(label, false);
    }
    lbSite_Verdicts->clear();
    lbSite_Error->setText(why);
}

TSiteResultsPage::TSiteResultsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnSite_Analysis"));
    // The values scroll on a low window; the charts take the rest of the width and always
    // show whole.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbSite_Results"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    Panel = new TSiteResultsPanel;
    scroll->setWidget(Panel);
    Values = scroll;
    FitValues();
    Charts = new TSiteChartsView(this);
    layout->addWidget(scroll, 0);
    layout->addWidget(Charts, 1);
}

// The values' column as wide as its longest line, so no value is cut; the charts take the rest.
void TSiteResultsPage::FitValues() {
    Panel->adjustSize();
    // The wrapped lines (the design to build, the verdicts) take what the values leave.
    const int wanted = std::max(Panel->minimumSizeHint().width(), std::min(360, Panel->sizeHint().width()));
    Values->setMinimumWidth(wanted + Values->verticalScrollBar()->sizeHint().width() + 4);
}

void TSiteResultsPage::ShowSite(const tSiteAnalysisInput& input, char separator) {
    try {
        const tSiteAnalysis a = SiteAnalysis(input);
        Panel->ShowAnalysis(a, separator);
        Charts->SetData(SiteChartData(a));
    } catch (const ESiteError& e) {
        Panel->ShowError(QStringLiteral("The site cannot be analysed: ") + QString::fromUtf8(e.what()));
        Charts->SetData({});
    }
    FitValues();
}

void TSiteResultsPage::ShowSite(const tDesignSiteAnalysis& site, char separator) {
    if (site.Analysis) {
        Panel->ShowAnalysis(*site.Analysis, separator);
        Charts->SetData(SiteChartData(*site.Analysis));
    } else {
        Panel->ShowError(QStringLiteral("The site cannot be analysed: ") +
                         QString::fromStdString(site.Rule));
        Charts->SetData({});
    }
    FitValues();
}

// The site analysis's panel and charts.
#include "SiteResultsPage.h"

#include "design_checks.h"
#include "design_to_build.h"
#include "misc.h"
#include "restrained.h"
#include "result_style.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

TSiteChartsView::TSiteChartsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgSite_Charts"));
    // The widget does not fill its own background, so wherever paintEvent draws nothing (no note,
    // empty data) the parent's background shows through.
    setAutoFillBackground(false);
}

// The data is taken by value and moved in, and update() only schedules a repaint, so the charts
// change at the next paint.
void TSiteChartsView::SetData(tSiteChartData data) {
    ChartData = std::move(data);
    update();
}

void TSiteChartsView::SetNote(const QString& note) {
    FNote = note;
    update();
}

// A note takes the top of the widget and the charts get what is left below it; with empty data
// only the note is drawn, and with neither the widget stays blank.
void TSiteChartsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF area(rect());
    if (!FNote.isEmpty()) {
        // The note above the charts, wrapped to the width; the charts below it.
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        painter.setFont(font);
        // The bounding rectangle of the wrapped note within a 6 px side and 4 px top inset gives
        // the height it needs, so the charts start 4 px under its last line whatever the width.
        const QRectF box = painter.boundingRect(area.adjusted(6, 4, -6, 0), Qt::TextWordWrap, FNote);
        painter.setPen(QColor(128, 0, 0));
        painter.drawText(box, Qt::TextWordWrap, FNote);
        area.setTop(box.bottom() + 4);
    }
    if (!ChartData.Empty()) DrawSiteCharts(painter, area, ChartData);
}

namespace {

// Key names the value label ("lbSite_" + Key) and its entry in Values; Caption is the text of the
// left column.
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
    // Rows go top to bottom: design to build, title, stage selector, restrained text, the
    // cantilever rows, the verdicts' title, the verdicts, the error; each full-width label spans
    // both columns.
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
    // A wall with supports: the restrained analysis, a stage chosen to show.
    cbSite_Stage = new QComboBox(this);
    cbSite_Stage->setObjectName(QStringLiteral("cbSite_Stage"));
    cbSite_Stage->setToolTip(QStringLiteral("The stage whose numbers and charts are shown"));
    cbSite_Stage->setVisible(false);
    grid->addWidget(cbSite_Stage, row++, 0, 1, 2);
    // Choosing a stage rewrites the restrained text first and then tells the page which stage to
    // chart; ShowRestrained fills the selector with signals blocked, so this runs only when the
    // selection changes outside it.
    connect(cbSite_Stage, &QComboBox::currentIndexChanged, this, [this] {
        ShowStage();
        emit StageChosen(ShownStage());
    });
    lbSite_Restrained = new QLabel(this);
    lbSite_Restrained->setObjectName(QStringLiteral("lbSite_Restrained"));
    lbSite_Restrained->setTextFormat(Qt::RichText);
    lbSite_Restrained->setWordWrap(true);
    lbSite_Restrained->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbSite_Restrained->setVisible(false);
    grid->addWidget(lbSite_Restrained, row++, 0, 1, 2);
    // Caption and value are pushed in pairs into CantileverRows, so hiding that list hides both
    // columns of every row; Values keeps only the value label, under the row's key.
    for (const tSiteRow& r : SiteRows) {
        auto* caption = new QLabel(QString::fromLatin1(r.Caption), this);
        grid->addWidget(caption, row, 0);
        CantileverRows.push_back(caption);
        auto* value = new QLabel(QStringLiteral("-"), this);
        CantileverRows.push_back(value);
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
    // The stretch on the row after the last keeps every label packed at the top when the panel is
    // taller than its contents.
    grid->setRowStretch(row, 1);
}

// Unlike Values[key], this lookup never inserts: an unknown key gives nullptr.
QLabel* TSiteResultsPanel::ValueLabel(const std::string& key) const {
    const auto it = Values.find(key);
    return it == Values.end() ? nullptr : it->second;
}

// Every call sets both boldness and colour, so passing false undoes an earlier mark on the same
// label.
void TSiteResultsPanel::Mark(QLabel* label, bool failed) {
    QFont font = label->font();
    font.setBold(failed);
    label->setFont(font);
    // Maroon or the usual text colour while the panel is current, greyed with it while it is
    // locked: a value marked while locked must not stay grey once it is current again.
    QPalette palette = label->palette();
    // The application palette for the label's class is the reference, not the label's own palette,
    // so a maroon set earlier cannot leak into the usual colour.
    const QPalette usual = QApplication::palette(label);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText,
                         failed ? Maroon : usual.color(group, QPalette::WindowText));
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     usual.color(QPalette::Disabled, QPalette::WindowText));
    label->setPalette(palette);
}

// The cantilever rows are shown and the restrained parts hidden; dropping Restrained makes
// ShownStage return 0 and ShowStage return at once.
void TSiteResultsPanel::ShowAnalysis(const tSiteAnalysis& a, char separator) {
    for (QWidget* w : CantileverRows) w->setVisible(true);
    cbSite_Stage->setVisible(false);
    lbSite_Restrained->setVisible(false);
    Restrained.reset();
    const tSiteForces& f = a.Forces;
    const auto fixed = [separator](double v, int d) {
        return QString::fromStdString(FormatFixed(v, d, separator));
    };
    // Values[key] is used without a check because the constructor created a label for every key
    // written here.
    const auto set = [&](const char* key, const QString& text) { Values[key]->setText(text); };
    // A missing length shows "-"; the length to order is written with 0 decimals, the others with
    // 2, each through FormatFixed with the chosen decimal separator.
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
    // Without a shape check every shape-dependent row shows "-" and is left unmarked, since each
    // Mark below gets false when s is null.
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
    // A deflection is judged only with a limit set and a shape checked, and only the row of the
    // chosen fixity can be marked; the other fixity's deflection is shown plainly.
    const bool checked = a.DeflectionLimit.has_value() && s;
    Mark(Values["DeflectionZeroShearFixity"],
         checked && a.Fixity == tDeflectionFixity::ZeroShear && !s->DeflectionOk);
    Mark(Values["DeflectionToeFixity"],
         checked && a.Fixity == tDeflectionFixity::Toe && !s->DeflectionOk);
    set("LaggingSize", QString::fromStdString(a.Lagging.Text));
    Mark(Values["LaggingSize"], !a.Lagging.Ok);

    // Each check's text is HTML-escaped because the label is rich text; a failed check gets a
    // maroon bold "NOT OK:" prefix, and every check ends with a line break.
    QString verdicts;
    for (const tDesignCheck& c : SiteChecks(a)) {
        const QString text = QString::fromStdString(c.Text).toHtmlEscaped();
        verdicts += c.Ok ? QStringLiteral("OK: ") + text
                         : QStringLiteral("<b><font color=\"#800000\">NOT OK:</font></b> ") + text;
        verdicts += QStringLiteral("<br>");
    }
    // The note on the missing limit follows the verdict lines rather than replacing them.
    if (!a.DeflectionLimit)
        verdicts += QStringLiteral("No deflection limit is set: both deflections are shown "
                                   "without a verdict.");
    lbSite_Verdicts->setText(verdicts);
    // An error takes the place of the note: the note shows only when the error is empty, and both
    // empty clear the label.
    lbSite_Error->setText(QString::fromStdString(a.Error.empty() ? a.Note : a.Error));
}

// A null design hides and empties the label; nothing else on the panel changes.
void TSiteResultsPanel::ShowDesign(const tDesignToBuild* d, char separator) {
    lbSite_Design->setVisible(d != nullptr);
    if (!d) {
        lbSite_Design->clear();
        return;
    }
    // An empty optional prints "none"; otherwise the number with its decimals, one space, then the
    // unit.
    const auto value = [separator](const std::optional<double>& v, int decimals, const char* unit) {
        return v ? QString::fromStdString(FormatFixed(*v, decimals, separator)) + QLatin1Char(' ') +
                       QLatin1String(unit)
                 : QStringLiteral("none");
    };
    // Each value is followed by the words for the method it came from, in italics.
    const auto from = [](const std::string& method) {
        return QStringLiteral(" <i>(") + QString::fromLatin1(DesignMethodWords(method)) +
               QStringLiteral(")</i>");
    };
    const auto escaped = [](const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); };
    QStringList lines;
    lines << QStringLiteral("<b>Design to build</b> (basis: %1)").arg(QLatin1String(BasisName(d->Basis)));
    // An empty shape name shows "none"; a given name is escaped because the label is rich text.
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
    // The verdict line is maroon bold only when the checks did not all pass.
    lines << (d->ChecksOk ? escaped(d->Verdict)
                          : QStringLiteral("<b><font color=\"#800000\">%1</font></b>").arg(escaped(d->Verdict)));
    lbSite_Design->setText(lines.join(QStringLiteral("<br>")));
}

// With a restrained analysis and a selected item, item index k stands for stage k + 1 because the
// selector lists the stages in order; with three stages, the default selection (index 2) gives
// stage 3. Without an analysis or a selection it gives 0.
int TSiteResultsPanel::ShownStage() const {
    return Restrained && cbSite_Stage->currentIndex() >= 0 ? cbSite_Stage->currentIndex() + 1 : 0;
}

void TSiteResultsPanel::ShowRestrained(std::shared_ptr<const tRestrainedAnalysis> a, const QString& error,
                                       char separator) {
    // Separator is kept for ShowStage, which runs again later when the user picks another stage.
    for (QWidget* w : CantileverRows) w->setVisible(false);
    Restrained = std::move(a);
    Separator = separator;
    lbSite_Restrained->setVisible(true);
    lbSite_Verdicts->clear();
    lbSite_Error->clear();
    // Without an analysis, the selector is hidden and only the given reason is shown, escaped,
    // under the heading.
    if (!Restrained) {
        cbSite_Stage->setVisible(false);
        lbSite_Restrained->setText(QStringLiteral("<b>Restrained wall</b><br>") + error.toHtmlEscaped());
        return;
    }
    // The blocker stays in force until the function returns, so clear, addItem and setCurrentIndex
    // do not reach the connected lambda; ShowStage is called directly instead and StageChosen is
    // not emitted here.
    const QSignalBlocker quiet(cbSite_Stage);
    cbSite_Stage->clear();
    const std::size_t n = Restrained->Stages.size();
    // Each item reads like "Stage 2 of 3: dug to 14 ft, " followed by the stage's method, and the
    // stage whose number equals the count is tagged "(final)".
    for (const tRestrainedStage& st : Restrained->Stages)
        cbSite_Stage->addItem(QStringLiteral("Stage %1 of %2%3: dug to %4 ft, %5")
                                  .arg(st.Number)
                                  .arg(n)
                                  .arg(std::size_t(st.Number) == n ? QStringLiteral(" (final)") : QString())
                                  .arg(QString::fromStdString(FormatShortest(st.Height)),
                                       QString::fromLatin1(st.Method)));
    // The final stage is selected first; with no stages the index is -1, nothing is selected, and
    // ShowStage returns because Stages is empty.
    cbSite_Stage->setCurrentIndex(int(n) - 1);
    cbSite_Stage->setVisible(true);
    ShowStage();
    QString verdicts;
    for (const tDesignCheck& c : RestrainedChecks(*Restrained)) {
        const QString text = QString::fromStdString(c.Text).toHtmlEscaped();
        verdicts += c.Ok ? QStringLiteral("OK: ") + text
                         : QStringLiteral("<b><font color=\"#800000\">NOT OK:</font></b> ") + text;
        verdicts += QStringLiteral("<br>");
    }
    lbSite_Verdicts->setText(verdicts);
    QStringList notes;
    for (const std::string& note : Restrained->Notes) notes << QString::fromStdString(note);
    // The analysis error goes before its notes, and they are joined one per line.
    if (!Restrained->Error.empty()) notes.prepend(QString::fromStdString(Restrained->Error));
    lbSite_Error->setText(notes.join(QLatin1Char('\n')));
}

// The whole text is rebuilt on each call: whole-wall lines, the supports' table, and the block of
// the stage selected.
void TSiteResultsPanel::ShowStage() {
    if (!Restrained || Restrained->Stages.empty()) return;
    const tRestrainedAnalysis& a = *Restrained;
    const char sep = Separator;
    const auto fixed = [sep](double v, int d) { return QString::fromStdString(FormatFixed(v, d, sep)); };
    const auto feet = [&](const std::optional<double>& v, int d) {
        return v ? fixed(*v, d) + QStringLiteral(" ft") : QStringLiteral("-");
    };
    const auto failed = [](const QString& text, bool bad) {
        return bad ? QStringLiteral("<b><font color=\"#800000\">%1</font></b>").arg(text) : text;
    };
    // The first stage with the largest value governs.
    const auto governing = [&](double tRestrainedStage::*value) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < a.Stages.size(); ++k)
            if (a.Stages[k].*value > a.Stages[best].*value) best = k;
        return a.Stages[best].Number;
    };
    const tRestrainedStage& last = a.Stages.back();
    QStringList lines;
    lines << QStringLiteral("<b>Restrained wall</b>: %1 supports, %2 stages; Kestrow's own method "
                            "applies to cantilever walls only and does not govern")
                 .arg(a.Supports.size())
                 .arg(a.Stages.size());
    // The factor is PT / Pa of the final stage and 0 when Pa is not positive; Pa 2000 lb/ft and PT
    // 2600 lb/ft print 1.3.
    lines << QStringLiteral("Apparent pressure, p: %1 psf (P_a %2 lb/ft x %3%4)")
                 .arg(fixed(a.ApparentPressure, 0), fixed(last.Pa, 0),
                      QString::fromStdString(FormatShortest(last.Pa > 0 ? last.PT / last.Pa : 0)),
                      last.ClayMinimum ? QStringLiteral(", raised to the clay minimum") : QString());
    lines << QStringLiteral("Final stage: D0 (FS) %1, D0 at FS 1 %2, D %3")
                 .arg(feet(a.D0, 2), feet(a.D0_FS1, 2), feet(last.Embedment, 2));
    lines << QStringLiteral("Beam length: %1 (the toe serves every stage); order %2")
                 .arg(feet(a.BeamLength, 2), feet(a.OrderLength, 0));
    lines << QStringLiteral("Maximum moment: %1 ft-kips at %2 ft, stage %3")
                 .arg(fixed(a.MaxMoment, 2), fixed(a.MaxMomentDepth, 2))
                 .arg(governing(&tRestrainedStage::MaxMoment));
    lines << QStringLiteral("Maximum shear: %1 kips at %2 ft, stage %3")
                 .arg(fixed(a.MaxShear, 2), fixed(a.MaxShearDepth, 2))
                 .arg(governing(&tRestrainedStage::MaxShear));
    lines << QStringLiteral("Axial load at the toe: %1 kips, stage %2")
                 .arg(fixed(a.AxialLoad, 2))
                 .arg(governing(&tRestrainedStage::Axial));
    // Without a restrained shape check the three ratio lines are replaced by "No shape checked".
    if (const tRestrainedShapeCheck* s = a.Shape ? &*a.Shape : nullptr) {
        lines << QStringLiteral("Bending: fb %1 ksi, Fb %2 ksi, ratio %3")
                     .arg(fixed(s->Beam.fb, 2), fixed(s->Beam.Fb, 2), failed(fixed(s->Beam.BendingSR, 3), !s->BendingOk));
        lines << QStringLiteral("Shear: fv %1 ksi, Fv %2 ksi, ratio %3")
                     .arg(fixed(s->Beam.fv, 2), fixed(s->Beam.Fv, 2), failed(fixed(s->Beam.ShearSR, 3), !s->ShearOk));
        // The interaction ratio is flagged when it exceeds 1.
        lines << QStringLiteral("Axial and bending: fa %1 ksi, Fa %2 ksi, interaction ratio %3 (stage %4, span %5)")
                     .arg(fixed(s->fa, 2), fixed(s->Fa, 2),
                          failed(fixed(s->InteractionRatio, 3), s->InteractionRatio > 1))
                     .arg(s->InteractionStage)
                     .arg(s->InteractionSpan);
    } else {
        lines << QStringLiteral("No shape checked");
    }
    lines << QStringLiteral("Lagging: %1 (under %2 psf)")
                 .arg(failed(QString::fromStdString(a.Lagging.Text).toHtmlEscaped(), !a.Lagging.Ok), fixed(a.LaggingPressure, 0));
    lines << QStringLiteral("Deflection: not computed for a restrained wall; stage 1's (the "
                            "cantilever) %1")
                 .arg(a.Deflection ? fixed(*a.Deflection, 2) + QStringLiteral(" in") : QStringLiteral("none"));

    // The supports: force on one beam and the stage that governs it; an anchor's loads and lengths.
    QString table = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Support</th><th>Depth<br>(ft)</th>"
        "<th>Force<br>(kips)</th><th>Stage</th><th>Design<br>load (kips)</th><th>Test<br>load (kips)</th>"
        "<th>Free<br>(ft)</th><th>Bond<br>(ft)</th><th>Total<br>(ft)</th></tr>");
    // Each table cell is right-aligned and shows "-" for an empty value.
    const auto cell = [&](const std::optional<double>& v, int d) {
        return QStringLiteral("<td align=\"right\">%1</td>").arg(v ? fixed(*v, d) : QStringLiteral("-"));
    };
    for (std::size_t i = 0; i < a.Supports.size(); ++i) {
        const tRestrainedSupport& s = a.Supports[i];
        const bool anchor = s.Support.Kind == tSupportKind::Anchor;
        // An unnamed support is called by its 1-based index; a named one is escaped for the
        // rich-text label.
        QString name = s.Support.Label.empty() ? QStringLiteral("%1").arg(i + 1)
                                               : QString::fromStdString(s.Support.Label).toHtmlEscaped();
        name += anchor ? QStringLiteral(", anchor at %1 deg").arg(QString::fromStdString(FormatShortest(s.Support.Inclination)))
                       : QStringLiteral(", strut");
        table += QStringLiteral("<tr><td>%1</td>").arg(name) + cell(s.Support.Depth, 2) + cell(s.Force, 2) +
                 QStringLiteral("<td align=\"right\">%1</td>").arg(s.GoverningStage) +
                 cell(s.DesignLoad, 2) + cell(anchor ? s.TestLoad : std::nullopt, 2) +
                 cell(anchor ? s.FreeLength : std::nullopt, 2) + cell(anchor ? s.BondLength : std::nullopt, 2) +
                 cell(anchor ? s.TotalLength : std::nullopt, 2) + QStringLiteral("</tr>");
    }
    table += QStringLiteral("</table>");

    // The stage chosen.
    const int index = std::clamp(cbSite_Stage->currentIndex(), 0, int(a.Stages.size()) - 1);
    const tRestrainedStage& st = a.Stages[std::size_t(index)];
    QStringList stage;
    stage << QStringLiteral("<b>Stage %1</b>: dug to %2 ft, %3 supports, %4")
                 .arg(st.Number)
                 .arg(fixed(st.Height, 2))
                 .arg(st.Supports)
                 .arg(QString::fromLatin1(st.Method));
    // The reaction line appears only when the stage has one, with a note when it was not positive.
    if (st.R)
        stage << QStringLiteral("Reaction at the excavation line, R: %1 kips%2")
                     .arg(fixed(*st.R, 2), st.RIgnored ? QStringLiteral(" (not positive: the embedded part takes no load from above)")
                                                       : QString());
    stage << QStringLiteral("D0 (FS) %1, D0 at FS 1 %2, D %3")
                 .arg(feet(st.D0, 2), feet(st.D0_FS1, 2), feet(st.Embedment, 2));
    stage << QStringLiteral("Maximum moment %1 ft-kips at %2 ft; maximum shear %3 kips at %4 ft")
                 .arg(fixed(st.MaxMoment, 2), fixed(st.MaxMomentDepth, 2), fixed(st.MaxShear, 2),
                      fixed(st.MaxShearDepth, 2));
    // Support forces are numbered from 1 in the order of the stage's list.
    for (std::size_t i = 0; i < st.SupportForces.size(); ++i)
        stage << QStringLiteral("Support %1 force: %2 kips").arg(i + 1).arg(fixed(st.SupportForces[i], 2));
    lbSite_Restrained->setText(lines.join(QStringLiteral("<br>")) + QStringLiteral("<br>") + table +
                               QStringLiteral("<br>") + stage.join(QStringLiteral("<br>")));
}

// Every value label is reset to "-" and unmarked, and the verdicts are cleared before the reason
// is shown.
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
    // The page has no margins of its own: the scroll area and the charts reach the edges.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbSite_Results"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // The panel is created without a parent; setWidget gives it to the scroll area, which then
    // owns it.
    Panel = new TSiteResultsPanel;
    scroll->setWidget(Panel);
    Values = scroll;
    // The values' column is sized at once from the empty panel, and again after each ShowSite,
    // when the text has changed.
    FitValues();
    Charts = new TSiteChartsView(this);
    // A stage chosen in the panel redraws the charts for that stage.
    connect(Panel, &TSiteResultsPanel::StageChosen, this, [this](int stage) { ShowStageCharts(stage); });
    // The values get stretch 0 and the charts 1, so all extra width goes to the charts.
    layout->addWidget(scroll, 0);
    layout->addWidget(Charts, 1);
}

// The values' column as wide as its longest line, so no value is cut; the charts take the rest.
void TSiteResultsPage::FitValues() {
    // adjustSize makes the size hints below reflect the labels' current text.
    Panel->adjustSize();
    // The wrapped lines (the design to build, the verdicts) take what the values leave.
    const int wanted = std::max(Panel->minimumSizeHint().width(), std::min(360, Panel->sizeHint().width()));
    // The vertical scroll bar's width and 4 px more are added so the bar does not cover the
    // values, since horizontal scrolling is off.
    Values->setMinimumWidth(wanted + Values->verticalScrollBar()->sizeHint().width() + 4);
}

void TSiteResultsPage::ShowSite(const tSiteAnalysisInput& input, char separator) {
    // A failing analysis throws ESiteError; the panel then shows the reason and the charts are
    // emptied rather than left at the last site.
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

tSiteChartData RestrainedStageChartData(const tSiteWall& wall, const tSite& site, const tRestrainedStage& st) {
    tSiteChartData d;
    // A stage without a toe at FS 1 or without pieces gives empty data, which the view does not
    // draw.
    if (!st.D0_FS1 || st.Pieces.empty()) return d;
    // The stage's ground: the site's values that follow H follow the stage's height.
    tSiteWall w = wall;
    w.H = st.Height;
    tSite ground = site;
    // The ground is prepared with the supports removed, so its pressures are those of the
    // unsupported site at the stage's height.
    ground.Supports.clear();
    const tSiteProblem problem = PrepareSite(w, ground);
    // The charts reach from the top down to the toe at FS 1: h 15 ft and D0_FS1 6.5 ft give a
    // bottom at 21.5 ft.
    const double h = st.Height, bottom = h + *st.D0_FS1;
    // The trapezoid is 0 outside (0, h), rises linearly to the apparent pressure at TrapezoidTop,
    // stays flat to TrapezoidBottom, then falls to 0 at h; with 600 psf and a top at 3 ft, z = 1.5
    // ft gives 300 psf.
    const auto apparent = [&](double z) {
        if (z <= 0 || z >= h) return 0.0;
        if (z < st.TrapezoidTop) return st.ApparentPressure * z / st.TrapezoidTop;
        if (z <= st.TrapezoidBottom) return st.ApparentPressure;
        return st.ApparentPressure * (h - z) / (h - st.TrapezoidBottom);
    };
    // kips per ft of depth at FS 1, positive towards the excavation.
    const auto q = [&](double z, tSide side) {
        const tPressures p = PressuresAt(problem, z, side);
        if (z < h || (z == h && side == tSide::Above))
            return p.Driving + (apparent(z) - p.Active) * p.ActiveWidth / 1000;
        return p.Driving - p.Resisting;
    };
    // The interval ends are every depth where the load or the piece can change: top, excavation
    // line, toe, the trapezoid's corners, the site's breakpoints and the pieces' tops; they are
    // sorted, cut to [0, bottom], and ends closer than 1e-9 ft merged.
    std::vector<double> ends{0, h, bottom, st.TrapezoidTop, st.TrapezoidBottom};
    for (const tBreakpoint& b : SiteBreakpoints(problem, bottom)) ends.push_back(b.Depth);
    for (const tRestrainedPiece& p : st.Pieces) ends.push_back(p.Top);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::remove_if(ends.begin(), ends.end(), [&](double z) { return z < 0 || z > bottom; }), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end(), [](double a, double b) { return std::fabs(a - b) < 1e-9; }), ends.end());
    // V = Vc + Alpha, M = Mc + Alpha z + Beta on each piece, Vc and Mc the loads' own shear
    // and moment from the top, integrated by the midpoint rule on steps of at most 0.02 ft.
    const auto record = [&](double z, double vc, double mc, bool last) {
        const tRestrainedPiece* piece = nullptr;
        for (const tRestrainedPiece& p : st.Pieces)
            if (z >= p.Top - 1e-9 && z <= p.Bottom + 1e-9) {
                piece = &p;
                if (!last) break; // the piece ending here first, then the one starting here
            }
        if (!piece) return;
        d.Shear.push_back({z, vc + piece->Alpha});
        d.Moment.push_back({z, mc + piece->Alpha * z + piece->Beta});
    };
    double vc = 0, mc = 0;
    // Each interval gets at least one step and steps of at most 0.02 ft: an interval 0.05 ft long
    // takes 3 steps of about 0.0167 ft.
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const double a = ends[i], b = ends[i + 1];
        const int steps = std::max(1, int(std::ceil((b - a) / 0.02)));
        const double dz = (b - a) / steps;
        record(a, vc, mc, false);
        // Interior ends are recorded twice, once on each side; the first end (the top) is recorded
        // once.
        if (i > 0) record(a, vc, mc, true);
        // The net load is read from below at an interval's start and from above at its end, so a
        // jump in load at an end appears as two points at the same depth.
        d.NetLoad.push_back({a, q(a, tSide::Below)});
        for (int k = 0; k < steps; ++k) {
            const double qm = q(a + (k + 0.5) * dz, tSide::Below);
            // The moment is advanced before the shear so it uses the shear at the step's start; M
            // += V dz + q dz^2 / 2 and V += q dz are exact when q is constant over the step.
            mc += vc * dz + qm * dz * dz / 2;
            vc += qm * dz;
            // Only points inside the interval are recorded here; the interval's end is recorded at
            // the start of the next one, and the toe after the loop.
            if (k + 1 < steps) {
                const double z = a + (k + 1) * dz;
                record(z, vc, mc, false);
                d.NetLoad.push_back({z, q(z, tSide::Below)});
            }
        }
        d.NetLoad.push_back({b, q(b, tSide::Above)});
        d.Breakpoints.push_back(b);
    }
    record(bottom, vc, mc, false);
    // The last end recorded is the toe itself, so it is dropped and only the interior ends remain
    // as breakpoints.
    if (!d.Breakpoints.empty()) d.Breakpoints.pop_back();
    d.H = h;
    d.Bottom = bottom;
    d.HasDeflection = false;
    d.NoDeflection = "not computed for a restrained wall";
    // Only the first st.Supports of the site's supports are marked, bounded by how many the site
    // has; an unnamed one is called by kind and 1-based index, as "strut 3".
    for (std::size_t i = 0; i < std::size_t(st.Supports) && i < site.Supports.size(); ++i) {
        const tSupport& s = site.Supports[i];
        d.Supports.push_back({s.Depth, !s.Label.empty() ? s.Label
                                       : (s.Kind == tSupportKind::Anchor ? "anchor " : "strut ") + std::to_string(i + 1)});
    }
    return d;
}

// Copies are kept so a stage can be charted later, when the user picks it, from this wall and
// site.
void TSiteResultsPage::SetDesign(const tSiteWall& wall, const tSite& site) {
    FWall = wall;
    FSite = site;
}

// Without an analysis, or for stage 0 or a stage past the last, the charts and note are left as
// they are.
void TSiteResultsPage::ShowStageCharts(int stage) {
    // Stage 1 is the cantilever site analysis; a restrained stage is drawn from its pieces.
    if (!Restrained || stage < 1 || std::size_t(stage) > Restrained->Stages.size()) return;
    // Stage 1 uses the cantilever analysis's own charts when there is one; otherwise stage 1 is
    // drawn from its pieces like the others.
    if (stage == 1 && Restrained->Cantilever) {
        Charts->SetData(SiteChartData(*Restrained->Cantilever));
        Charts->SetNote(QStringLiteral("Stage 1, the cantilever dug to %1 ft before the first support.")
                            .arg(QString::fromStdString(FormatShortest(Restrained->Stages.front().Height))));
        return;
    }
    tSiteChartData data;
    // A site that PrepareSite or the pressures reject throws ESiteError; the charts are then
    // emptied but the stage's note is still shown.
    try {
        data = RestrainedStageChartData(FWall, FSite, Restrained->Stages[std::size_t(stage) - 1]);
    } catch (const ESiteError&) {
        data = {};
    }
    Charts->SetData(std::move(data));
    Charts->SetNote(QStringLiteral("Stage %1 at FS 1, its supports marked; a deflected shape is not computed "
                                   "for a restrained wall.")
                        .arg(stage));
}

void TSiteResultsPage::ShowSite(const tDesignSiteAnalysis& site, char separator) {
    // The note and the stored analysis are cleared first, so nothing from an earlier supported
    // wall remains when a cantilever is shown.
    Charts->SetNote({});
    Restrained.reset();
    if (site.HasSupports) {
        Restrained = site.Restrained;
        Panel->ShowRestrained(site.Restrained, QString::fromStdString(site.RestrainedError), separator);
        // ShowRestrained has just selected the final stage, so the charts open on it; with no
        // restrained analysis ShownStage is 0 and ShowStageCharts returns at once.
        ShowStageCharts(Panel->ShownStage());
        FitValues();
        return;
    }
    // An analysis that exists fills the panel and charts; without one, the rule the site breaks is
    // shown and the charts are emptied.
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

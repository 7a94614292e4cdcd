// The cross-check group of the Results tab: its rows as one table that builds and fills them.
#include "CrossCheckGroup.h"

#include <QGridLayout>
#include <QLabel>

#include "beam_shapes.h"
#include "calculation.h"
#include "crosscheck.h"
#include "misc.h"
#include "result_style.h"
#include "results.h"

namespace {

// One line of the group: its caption, the value label's object name, the member of
// tCrossCheckValues it shows, its decimals and its unit (an empty unit means no unit column).
struct tRow {
    const char* Caption;
    const char* Name; // object name of the value label
    std::optional<double> tCrossCheckValues::*Value;
    int Decimals;
    const char* Unit;
};

using result_style::Format;
using result_style::LabelFont;
using result_style::Maroon;
using result_style::ValueWidth;

// The order here fixes the order of ValueLabels, which ShowValues walks in step with these rows;
// the moment ratio row must stay last, because the constructor takes the last label as
// lbCC_MomentRatio.
const tRow Rows[] = {
    {"Embedment, D = 1.2 D0:", "lbCC_Embedment", &tCrossCheckValues::Embedment, 2, "ft"},
    {"Depth of Zero Shear, Y:", "lbCC_ZeroShearDepth", &tCrossCheckValues::ZeroShearDepth, 2, "ft"},
    {"Maximum Moment:", "lbCC_MaxMoment", &tCrossCheckValues::MaxMoment, 2, "ft-kips"},
    {"Required Section Modulus, Sx:", "lbCC_RequiredSx", &tCrossCheckValues::RequiredSx, 2, "in^3"},
    {"Ratio to Embedment Depth, e:", "lbCC_EmbedmentRatio", &tCrossCheckValues::EmbedmentRatio, 2,
     ""},
    {"Ratio to Maximum Moment:", "lbCC_MomentRatio", &tCrossCheckValues::MomentRatio, 2, ""},
};

// Unmarking sets the default palette's text colour, so a label marked by one result is cleared by
// the next.
void SetMarked(QLabel* label, bool marked) {
    label->setFont(LabelFont(marked));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     marked ? Maroon : QPalette().color(QPalette::WindowText));
    label->setPalette(palette);
}

} // namespace

// StressRatio, ProvidedSx and Fbx fill no row; ShowValues uses them only to build its message.
// ShapeName is set only when the wall has a shape.
tCrossCheckValues CrossCheckValuesOf(const tKestrow& wall) {
    const tCrossCheck check = CrossCheckOf(wall);
    tCrossCheckValues v;
    v.Embedment = check.Embedment;
    v.ZeroShearDepth = check.ZeroShearDepth;
    v.MaxMoment = check.MaxMoment;
    v.RequiredSx = check.RequiredSx;
    v.StressRatio = check.StressRatio;
    const tCrossCheckRatios ratios = CrossCheckRatiosOf(check, wall);
    v.EmbedmentRatio = ratios.Embedment;
    v.MomentRatio = ratios.Moment;
    v.ProvidedSx = wall.ProvidedSx();
    v.Fbx = wall.AISC_Fbx();
    if (const tBeamShape* shape = wall.Shape()) v.ShapeName = shape->ColumnText(1);
    v.Error = check.Error;
    v.Note = check.Note;
    return v;
}

TCrossCheckGroup::TCrossCheckGroup(QWidget* parent)
    : QGroupBox("Cross-check: simplified method", parent) {
    setObjectName("gbCrossCheck");
    setFont(LabelFont(true));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int line = 0;
    for (const tRow& row : Rows) {
        auto* caption = new QLabel(row.Caption, this);
        caption->setFont(LabelFont());
        auto* value = new QLabel("Lb", this);
        value->setObjectName(row.Name);
        value->setFont(LabelFont());
        value->setFixedWidth(ValueWidth);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ValueLabels.push_back(value);
        grid->addWidget(caption, line, 0);
        grid->addWidget(value, line, 1);
        // Rows with an empty unit leave the third column empty.
        if (*row.Unit) {
            auto* unit = new QLabel(row.Unit, this);
            unit->setFont(LabelFont());
            grid->addWidget(unit, line, 2);
        }
        ++line;
    }
    lbCC_MomentRatio = ValueLabels.back();
    // Each wrapped label spans all three columns and stays hidden until ShowValues gives it text.
    const auto wrapped = [&](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setFont(LabelFont());
        label->setWordWrap(true);
        label->hide();
        grid->addWidget(label, line++, 0, 1, 3);
        return label;
    };
    lbCC_Message = wrapped("lbCC_Message");
    // The message label is always marked, being set once here.
    SetMarked(lbCC_Message, true);
    lbCC_Note = wrapped("lbCC_Note");
}

void TCrossCheckGroup::ShowValues(const tCrossCheckValues& v, char separator) {
    auto label = ValueLabels.begin();
    for (const tRow& row : Rows) {
        // An empty value reads "none" rather than a number.
        const std::optional<double>& value = v.*row.Value;
        (*label++)->setText(value ? Format(*value, row.Decimals, separator) : "none");
    }
    const bool momentHigh = CrossCheckMomentHigh(v.MomentRatio);
    SetMarked(lbCC_MomentRatio, momentHigh);

    // Only one message shows, chosen in order: an error, a marked stress ratio, then a high moment
    // ratio. The stress message converts the moment to kip-in: 100 ft-kips on Sx 50 in^3 gives fb
    // = 100 * 12 / 50 = 24 ksi; ProvidedSx > 0 keeps the division defined.
    QString message;
    if (!v.Error.empty())
        message = QString::fromStdString(v.Error);
    else if (v.StressRatio && StressRatioMarked(*v.StressRatio) && v.MaxMoment &&
             v.ProvidedSx > 0)
        // The quantity that fails, with the stresses it compares: the method's moment on the
        // chosen shape against this design's allowable stress.
        message = "The simplified method gives a bending stress ratio of " +
                  Format(*v.StressRatio, 3, separator) + " (fb " +
                  Format(*v.MaxMoment * 12 / v.ProvidedSx, 1, separator) + " ksi > Fb " +
                  Format(v.Fbx, 1, separator) + " ksi)";
    else if (momentHigh)
        message = "The simplified method's maximum moment is " +
                  Format(*v.MomentRatio, 2, separator) + " times this design's.";
    lbCC_Message->setText(message);
    // An empty message hides the label, so its row takes no space.
    lbCC_Message->setVisible(!message.isEmpty());
    lbCC_Note->setText(QString::fromStdString(v.Note));
    lbCC_Note->setVisible(!v.Note.empty());
}

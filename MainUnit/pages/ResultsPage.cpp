// The Results tab: the result rows as one table that both builds and fills the labels.
#include "ResultsPage.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "FitLabel.h"
#include "calculation.h"
#include "misc.h"
#include "result_style.h"
#include "results.h"
#include "site_analysis.h"

namespace {

enum class tRowKind {
    Value,   // caption, right-aligned number, unit label
    Located, // caption, "<value><words><location> ft" in one wide label
    Text,    // caption, the model's text unchanged in one wide label
    Heading, // one caption across the group
};

// One line of a group. Caption, unit, decimals, the check it feeds and its failing mark are
// the result table's (results.h); the tab adds the colon, its label names and its layout.
struct tResultRow {
    tRowKind Kind;
    const char* Result; // the result's name in the result table; Heading: the heading's text
    const char* Name = nullptr; // object name of the value label
    double tResultValues::*Value = nullptr;
    const char* UnitName = nullptr; // object name of the unit label, where the window refers to it
    const char* At = nullptr;       // Located: the words between the value and its depth
    double tResultValues::*Location = nullptr; // Located: depth below the top, ft
    std::string tResultValues::*Text = nullptr;
    bool CaptionRight = false;     // a caption right-aligned under its heading, without a colon
    const char* Caption = nullptr; // where the tab words the caption otherwise
};

using V = tResultValues;
using K = tRowKind;

const tResultRow GeotechnicalRows[] = {
    {K::Value, "ActiveFluidPressure", "lbGA_ActiveFluidPressure", &V::ActiveFluidPressure},
    {K::Value, "PassiveFluidPressure", "lbGA_PassiveFluidPressure", &V::PassiveFluidPressure},
    {K::Value, "Pa", "lbGA_ActiveEarthPressureThrust", &V::Pa, "lbLTBCheck_RLabelLb"},
    {K::Value, "H2", "lbGA_ResitingHeight", &V::H2},
    {K::Value, "H3", "lbGA_MomentCoupleHeight", &V::H3},
    {K::Value, "EmbedmentDepth", "lbGA_EmbedmentDepth", &V::EmbedmentDepth},
    {K::Value, "CoupleForce", "lbGA_BalancingCoupleForce", &V::CoupleForce},
};

const tResultRow StructuralRows[] = {
    {K::Value, "RequiredSx", "lbSD_RequiredSx", &V::RequiredSx},
    {K::Value, "ProvidedSx", "lbSD_ProvidedSx", &V::ProvidedSx},
    {.Kind = K::Located,
     .Result = "MaxMoment",
     .Name = "lbSD_MaximumMoment",
     .Value = &V::MaxMoment,
     .At = " ft-kips at ",
     .Location = &V::MaxMomentLocation},
    {.Kind = K::Located,
     .Result = "MaxDeflection",
     .Name = "lbSD_MaximumDeflection",
     .Value = &V::MaxDeflection,
     .At = " in. at ",
     .Location = &V::MaxDeflectionLocation},
    {K::Heading, "AISC Code Check for X-Axis Bending:"},
    {.Kind = K::Value,
     .Result = "AISC_fbx",
     .Name = "lbSD_AISC_fbx",
     .Value = &V::AISC_fbx,
     .CaptionRight = true},
    {.Kind = K::Value,
     .Result = "AISC_Fbx",
     .Name = "lbSD_AISC_Fbx_",
     .Value = &V::AISC_Fbx,
     .CaptionRight = true},
    {.Kind = K::Value,
     .Result = "AISC_BendingSR",
     .Name = "lbSD_AISC_SR",
     .Value = &V::AISC_BendingSR,
     .CaptionRight = true},
    {K::Heading, "AISC Code Check for Gross Shear:"},
    {.Kind = K::Value,
     .Result = "AISC_fv",
     .Name = "lbSD_AISC_fv",
     .Value = &V::AISC_fv,
     .CaptionRight = true},
    {.Kind = K::Value,
     .Result = "AISC_Fv",
     .Name = "lbSD_AISC_Fv_",
     .Value = &V::AISC_Fv,
     .CaptionRight = true},
    {.Kind = K::Value,
     .Result = "AISC_ShearSR",
     .Name = "lbSD_AISC_SR2",
     .Value = &V::AISC_ShearSR,
     .CaptionRight = true},
    {K::Heading, "Beam in the Drill Hole:"},
    {.Kind = K::Value,
     .Result = "BeamDiagonal",
     .Name = "lbSD_BeamDiagonal",
     .Value = &V::BeamDiagonal,
     .CaptionRight = true},
    {.Kind = K::Value,
     .Result = "HoleDiameterInches",
     .Name = "lbSD_HoleDiameter",
     .Value = &V::HoleDiameterInches,
     .CaptionRight = true},
};

const tResultRow WoodRows[] = {
    {.Kind = K::Value,
     .Result = "WoodSoilPressure",
     .Name = "lbLDWood_SoilPressure",
     .Value = &V::WoodSoilPressure,
     .Caption = "Soil Pressure: "},
    {K::Value, "WoodMaxBM", "lbLDWood_MaxBM", &V::WoodMaxBM},
    {K::Value, "WoodLaggingArea", "lbLDWood_LaggingArea", &V::WoodLaggingArea},
    {K::Value, "WoodSectionModulus", "lbLDWood_SectionModulus", &V::WoodSectionModulus},
    {.Kind = K::Text,
     .Result = "WoodLaggingSize",
     .Name = "lbLDWood_LaggingSize",
     .Text = &V::WoodLaggingSize},
};

const tResultRow SteelRows[] = {
    {K::Value, "SteelMaxBM", "lbLDSteel_MaxBM", &V::SteelMaxBM},
    {K::Value, "SteelSectionModulus", "lbLDSteel_SectionModulus", &V::SteelSectionModulus},
    {.Kind = K::Text,
     .Result = "SteelLaggingSize",
     .Name = "lbLDSteel_LaggingSize",
     .Text = &V::SteelLaggingSize},
};

// The result table's row of a tab row; every name above is in it.
const tResultProperty& ResultOf(const tResultRow& row) {
    const tResultProperty* result = FindResultProperty(row.Result);
    if (result == nullptr) throw std::logic_error(std::string("No result property ") + row.Result);
    return *result;
}

QString CaptionOf(const tResultRow& row) {
    if (row.Kind == K::Heading) return QString::fromUtf8(row.Result);
    if (row.Caption) return QString::fromUtf8(row.Caption);
    const QString caption = QString::fromUtf8(ResultOf(row).Caption);
    return row.CaptionRight ? caption : caption + u':';
}

// The groups in the order their value labels are kept.
const std::span<const tResultRow> RowTables[] = {GeotechnicalRows, StructuralRows, WoodRows,
                                                 SteelRows};

using result_style::Format;
using result_style::LabelFont;
using result_style::ValueWidth;
constexpr int LocatedWidth = 185; // pixels, maximum moment and deflection
constexpr int TextWidth = 209;    // pixels, the lagging sizes

QLabel* MakeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(LabelFont());
    return label;
}

QString RowText(const tResultRow& row, const tResultValues& v, char separator) {
    switch (row.Kind) {
    case K::Value:
        return Format(v.*row.Value, ResultOf(row).Decimals, separator);
    case K::Located: {
        const int decimals = ResultOf(row).Decimals;
        return Format(v.*row.Value, decimals, separator) + row.At +
               Format(v.*row.Location, decimals, separator) + " ft";
    }
    case K::Text:
        return QString::fromStdString(v.*row.Text);
    case K::Heading:
        break;
    }
    return {};
}

// Lays out one group's rows: caption | value | unit, the located values across
// value and unit, headings and texts across the whole group. Returns the value
// labels in row order.
std::vector<QLabel*> BuildRows(QGroupBox* group, std::span<const tResultRow> rows,
                               std::vector<std::pair<std::string, QLabel*>>& verdicts) {
    std::vector<QLabel*> values;
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int line = 0;
    for (const tResultRow& row : rows) {
        QLabel* caption = MakeLabel(CaptionOf(row), group);
        if (row.Kind == K::Heading) {
            grid->addWidget(caption, line++, 0, 1, 3);
            continue;
        }
        // Never cut: a value wider than its label is drawn smaller.
        QLabel* value = new TFitLabel("Lb", group);
        value->setFont(LabelFont());
        value->setObjectName(row.Name);
        values.push_back(value);
        if (row.Kind == K::Text) {
            // The size text follows its caption: from the value column it
            // would widen the group past half the page.
            value->setFixedWidth(TextWidth);
            value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            auto* text = new QHBoxLayout;
            text->setSpacing(grid->horizontalSpacing());
            text->addWidget(caption);
            text->addWidget(value);
            text->addStretch(1);
            grid->addLayout(text, line++, 0, 1, 3);
            continue;
        }
        if (row.CaptionRight) caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, line, 0);
        if (row.Kind == K::Value) {
            value->setFixedWidth(ValueWidth);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(value, line, 1);
            const tResultProperty& result = ResultOf(row);
            if (*result.Unit) {
                QLabel* unit = MakeLabel(QString::fromUtf8(result.Unit), group);
                if (row.UnitName) unit->setObjectName(row.UnitName);
                grid->addWidget(unit, line, 2);
            }
            if (result.Check) {
                QLabel* verdict = MakeLabel(QString(), group);
                verdict->setObjectName(QString::fromLatin1(row.Name) + "_Check");
                grid->addWidget(verdict, line, 3);
                verdicts.emplace_back(result.Check, verdict);
            }
        } else {
            value->setFixedWidth(LocatedWidth);
            value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Over the unit and verdict columns too, which it leaves narrow.
            grid->addWidget(value, line, 1, 1, 3);
        }
        ++line;
    }
    grid->setRowStretch(line, 1);
    return values;
}

} // namespace

tResultValues ResultValuesOf(const tKestrow& wall) {
    tResultValues v;
    v.ActiveFluidPressure = wall.ActiveFluidPressure();
    v.PassiveFluidPressure = wall.PassiveFluidPressure();
    v.Pa = wall.Pa();
    v.H2 = wall.H2();
    v.H3 = wall.H3();
    v.EmbedmentDepth = wall.EmbedmentDepth();
    v.CoupleForce = wall.CoupleForce();
    v.RequiredSx = wall.RequiredSx();
    v.ProvidedSx = wall.ProvidedSx();
    v.MaxMoment = wall.MaxMoment();
    v.MaxMomentLocation = wall.MaxMomentLocation();
    v.MaxDeflection = wall.MaxDeflection();
    v.MaxDeflectionLocation = wall.MaxDeflectionLocation();
    v.AISC_fbx = wall.AISC_fbx();
    v.AISC_Fbx = wall.AISC_Fbx();
    v.AISC_BendingSR = wall.AISC_BendingSR();
    v.AISC_fv = wall.AISC_fv();
    v.AISC_Fv = wall.AISC_Fv();
    v.AISC_ShearSR = wall.AISC_ShearSR();
    v.BeamDiagonal = wall.BeamDiagonal();
    v.HoleDiameterInches = wall.HoleDiameterInches();
    v.WoodSoilPressure = wall.WoodSoilPressure();
    v.WoodMaxBM = wall.WoodMaxBM();
    v.WoodLaggingArea = wall.WoodLaggingArea();
    v.WoodSectionModulus = wall.WoodSectionModulus();
    v.WoodLaggingSize = wall.WoodLaggingSize();
    v.SteelMaxBM = wall.SteelMaxBM();
    v.SteelSectionModulus = wall.SteelSectionModulus();
    v.SteelLaggingSize = wall.SteelLaggingSize();
    v.SteelPlateLagging = wall.SteelPlateLagging();
    v.Checks = DesignChecks(wall);
    v.CrossCheck = CrossCheckValuesOf(wall);
    return v;
}

TResultsPage::TResultsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("tabResults");
    CreateGroups();
}

TResultsPage::~TResultsPage() = default;

void TResultsPage::CreateGroups() {
    const auto makeGroup = [this](const char* name, const char* title) {
        auto* group = new QGroupBox(title, this);
        group->setObjectName(name);
        QFont bold = LabelFont();
        bold.setBold(true);
        group->setFont(bold);
        return group;
    };
    GroupBox8 = makeGroup("GroupBox8", "Geotechnical Analysis");
    GroupBox1 = makeGroup("GroupBox1", "Structural Design");
    gbLDWood = makeGroup("gbLDWood", "Lagging Design");
    gbLDSteel = makeGroup("gbLDSteel", "Lagging Design");

    QGroupBox* groups[] = {GroupBox8, GroupBox1, gbLDWood, gbLDSteel};
    for (int g = 0; g < 4; ++g) {
        std::vector<QLabel*> labels = BuildRows(groups[g], RowTables[g], VerdictLabels);
        ValueLabels.insert(ValueLabels.end(), labels.begin(), labels.end());
    }
    lbSD_RequiredSx = GroupBox1->findChild<QLabel*>("lbSD_RequiredSx");
    gbLDWood->hide(); // the default design uses steel plate lagging

    lbDesignChecks = MakeLabel(QString(), this);
    lbDesignChecks->setObjectName("lbDesignChecks");
    lbDesignChecks->setWordWrap(true);

    btnResults_Print = new QPushButton("Print", this);
    btnResults_Print->setObjectName("btnResults_Print");

    // Geotechnical top left, structural top right, the lagging group (one of
    // the two, at the same place) under the geotechnical one. They scroll when
    // the window is too low for them (a small screen), while Print stays at the
    // bottom left in view.
    auto* content = new QWidget;
    content->setObjectName("pnResultsContent");
    auto* grid = new QGridLayout(content);
    grid->addWidget(GroupBox8, 0, 0, Qt::AlignTop);
    grid->addWidget(GroupBox1, 0, 1, 2, 1, Qt::AlignTop);
    grid->addWidget(gbLDWood, 1, 0, Qt::AlignTop);
    grid->addWidget(gbLDSteel, 1, 0, Qt::AlignTop);
    // The summary of the checks under the lagging group, the simplified method's figures
    // under the structural design they second-guess.
    grid->addWidget(lbDesignChecks, 2, 0, Qt::AlignTop);
    gbCrossCheck = new TCrossCheckGroup(this);
    grid->addWidget(gbCrossCheck, 2, 1, Qt::AlignTop);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("sbResults");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll, 1);
    auto* bottom = new QHBoxLayout;
    const QMargins margins = grid->contentsMargins();
    bottom->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    bottom->addWidget(btnResults_Print);
    bottom->addStretch(1);
    outer->addLayout(bottom);
}

void TResultsPage::MarkValue(QLabel* label, bool failed) {
    if (failed) {
        QFont font = lbSD_RequiredSx->font();
        font.setBold(true);
        label->setFont(font);
        QPalette palette = lbSD_RequiredSx->palette();
        palette.setColor(QPalette::WindowText, result_style::Maroon);
        label->setPalette(palette);
    } else {
        label->setFont(lbSD_RequiredSx->font());
        label->setPalette(lbSD_RequiredSx->palette());
    }
}

void TResultsPage::ShowResults(const tKestrow& wall, char decimalSeparator) {
    ShowResultValues(ResultValuesOf(wall), decimalSeparator);
}

void TResultsPage::ShowResults(const tKestrow& wall, const tDesignSiteAnalysis& site,
                               tDesignBasis basis, char decimalSeparator) {
    tResultValues values = ResultValuesOf(wall);
    values.BasisChecks = DesignChecksOnBasis(wall, std::string(), site, basis);
    values.Basis = basis;
    ShowResultValues(values, decimalSeparator);
}

void TResultsPage::ShowResultValues(const tResultValues& values, char decimalSeparator) {
    auto label = ValueLabels.begin();
    for (std::span<const tResultRow> rows : RowTables) {
        for (const tResultRow& row : rows) {
            if (row.Kind == K::Heading) continue;
            (*label)->setText(RowText(row, values, decimalSeparator));
            const tResultMark mark = ResultOf(row).Mark;
            if (mark != tResultMark::None)
                MarkValue(*label, ResultMarked(mark, values.*row.Value, values.RequiredSx));
            ++label;
        }
    }
    for (const auto& entry : VerdictLabels) {
        const auto& name = entry.first;
        QLabel* const verdict = entry.second;
        const auto check = std::find_if(values.Checks.begin(), values.Checks.end(),
                                        [&](const tDesignCheck& c) { return c.Name == name; });
        verdict->setText(check == values.Checks.end() ? QString()
                         : check->Ok                  ? QStringLiteral("OK")
                                                      : QStringLiteral("NOT OK"));
        MarkValue(verdict, check != values.Checks.end() && !check->Ok);
        // Kestrow's verdict keeps its text on every basis; on the site analysis's basis the
        // reader is told it does not decide the design.
        const auto onBasis =
            std::find_if(values.BasisChecks.begin(), values.BasisChecks.end(),
                         [&](const tDesignCheck& c) { return c.Name == name; });
        verdict->setToolTip(onBasis != values.BasisChecks.end() && !onBasis->Governing
                                ? QStringLiteral("Not governing: the design basis is the site "
                                                 "analysis")
                                : QString());
    }
    if (values.BasisChecks.empty()) {
        lbDesignChecks->setText(values.Checks.empty()
                                    ? QString()
                                    : QString::fromStdString(ChecksSummary(values.Checks)));
        MarkValue(lbDesignChecks, !values.Checks.empty() && !ChecksOk(values.Checks));
    } else {
        lbDesignChecks->setText(
            QString::fromStdString(BasisSummary(values.BasisChecks, values.Basis)));
        MarkValue(lbDesignChecks, !BasisOk(values.BasisChecks));
    }
    gbLDWood->setVisible(!values.SteelPlateLagging);
    gbLDSteel->setVisible(values.SteelPlateLagging);
    gbCrossCheck->ShowValues(values.CrossCheck, decimalSeparator);
}

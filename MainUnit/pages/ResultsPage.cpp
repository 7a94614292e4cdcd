// The Results tab: the result rows as one table that both builds and fills the labels.
#include "ResultsPage.h"

#include <algorithm>
#include <span>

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

namespace {

enum class tRowKind {
    Value,   // caption, right-aligned number, unit label
    Located, // caption, "<value><words><location> ft" in one wide label
    Text,    // caption, the model's text unchanged in one wide label
    Heading, // one caption across the group
};

struct tResultRow {
    tRowKind Kind;
    const char* Caption;
    const char* Name = nullptr; // object name of the value label
    double tResultValues::*Value = nullptr;
    int Decimals = 0;
    const char* Unit = nullptr; // Value: the unit label's text; Located: the words before the place
    const char* UnitName = nullptr; // object name of the unit label, where the window refers to it
    double tResultValues::*Location = nullptr; // Located: depth below the top, ft
    std::string tResultValues::*Text = nullptr;
    bool (*Failed)(const tResultValues&) = nullptr; // marks the value maroon bold when true
    bool CaptionRight = false;
    const char* Check = nullptr; // the design check whose verdict stands beside the value
};

// A provided section modulus below the required one fails, equality passes.
bool SectionModulusFails(const tResultValues& v) {
    return v.RequiredSx > v.ProvidedSx;
}
// A stress ratio fails at 1 or more: decided on the value, so 0.9996 (shown
// as 1.000) passes.
bool RatioFails(double ratio) {
    return IsEqual(1, ratio) || ratio > 1;
}
bool BendingFails(const tResultValues& v) {
    return RatioFails(v.AISC_BendingSR);
}
bool ShearFails(const tResultValues& v) {
    return RatioFails(v.AISC_ShearSR);
}

using V = tResultValues;
using K = tRowKind;

const tResultRow GeotechnicalRows[] = {
    {K::Value, "Equivalent Active Fluid Pressure:", "lbGA_ActiveFluidPressure",
     &V::ActiveFluidPressure, 1, "psf/ft"},
    {K::Value, "Equivalent Passive Fluid Pressure:", "lbGA_PassiveFluidPressure",
     &V::PassiveFluidPressure, 1, "psf/ft"},
    {K::Value, "Active Earth Pressure Thrust, Pa:", "lbGA_ActiveEarthPressureThrust", &V::Pa, 2,
     "K/ft", "lbLTBCheck_RLabelLb"},
    {K::Value, "Resiting Height, H2:", "lbGA_ResitingHeight", &V::H2, 2, "ft"},
    {K::Value, "Moment Couple Height, H3:", "lbGA_MomentCoupleHeight", &V::H3, 2, "ft"},
    {K::Value, "Embedment Depth, e:", "lbGA_EmbedmentDepth", &V::EmbedmentDepth, 1, "ft"},
    {K::Value, "Balancing Couple Force, F1, F2:", "lbGA_BalancingCoupleForce", &V::CoupleForce, 2,
     "kips"},
};

const tResultRow StructuralRows[] = {
    {K::Value, "Required Section Modulus, Sx:", "lbSD_RequiredSx", &V::RequiredSx, 2, "in^3"},
    {.Kind = K::Value,
     .Caption = "Provided Section Modulus, Sx:",
     .Name = "lbSD_ProvidedSx",
     .Value = &V::ProvidedSx,
     .Decimals = 2,
     .Unit = "in^3",
     .Failed = SectionModulusFails,
     .Check = "section_modulus"},
    {.Kind = K::Located,
     .Caption = "Maximum Moment:",
     .Name = "lbSD_MaximumMoment",
     .Value = &V::MaxMoment,
     .Decimals = 2,
     .Unit = " ft-kips at ",
     .Location = &V::MaxMomentLocation},
    {.Kind = K::Located,
     .Caption = "Maximum Deflection:",
     .Name = "lbSD_MaximumDeflection",
     .Value = &V::MaxDeflection,
     .Decimals = 2,
     .Unit = " in. at ",
     .Location = &V::MaxDeflectionLocation},
    {K::Heading, "AISC Code Check for X-Axis Bending:"},
    {.Kind = K::Value,
     .Caption = "fbx",
     .Name = "lbSD_AISC_fbx",
     .Value = &V::AISC_fbx,
     .Decimals = 2,
     .Unit = "ksi",
     .CaptionRight = true},
    {.Kind = K::Value,
     .Caption = "Fbx",
     .Name = "lbSD_AISC_Fbx_",
     .Value = &V::AISC_Fbx,
     .Decimals = 2,
     .Unit = "ksi",
     .CaptionRight = true},
    {.Kind = K::Value,
     .Caption = "S.R.",
     .Name = "lbSD_AISC_SR",
     .Value = &V::AISC_BendingSR,
     .Decimals = 3,
     .Failed = BendingFails,
     .CaptionRight = true,
     .Check = "bending"},
    {K::Heading, "AISC Code Check for Gross Shear:"},
    {.Kind = K::Value,
     .Caption = "fv",
     .Name = "lbSD_AISC_fv",
     .Value = &V::AISC_fv,
     .Decimals = 2,
     .Unit = "ksi",
     .CaptionRight = true},
    {.Kind = K::Value,
     .Caption = "Fv",
     .Name = "lbSD_AISC_Fv_",
     .Value = &V::AISC_Fv,
     .Decimals = 2,
     .Unit = "ksi",
     .CaptionRight = true},
    {.Kind = K::Value,
     .Caption = "S.R.",
     .Name = "lbSD_AISC_SR2",
     .Value = &V::AISC_ShearSR,
     .Decimals = 3,
     .Failed = ShearFails,
     .CaptionRight = true,
     .Check = "shear"},
};

const tResultRow WoodRows[] = {
    {K::Value, "Soil Pressure: ", "lbLDWood_SoilPressure", &V::WoodSoilPressure, 0, "psf"},
    {K::Value, "Maximum Bending Moment:", "lbLDWood_MaxBM", &V::WoodMaxBM, 0, "lb-ft/ft"},
    {K::Value, "Lagging Area Required:", "lbLDWood_LaggingArea", &V::WoodLaggingArea, 2, "in^2"},
    {.Kind = K::Value,
     .Caption = "Section Modulus of Lagging:",
     .Name = "lbLDWood_SectionModulus",
     .Value = &V::WoodSectionModulus,
     .Decimals = 2,
     .Unit = "in^3",
     .Check = "lagging"},
    {.Kind = K::Text,
     .Caption = "Lagging Size:",
     .Name = "lbLDWood_LaggingSize",
     .Text = &V::WoodLaggingSize},
};

const tResultRow SteelRows[] = {
    {K::Value, "Maximum Bending Moment:", "lbLDSteel_MaxBM", &V::SteelMaxBM, 2, "k-ft"},
    {.Kind = K::Value,
     .Caption = "Section Modulus, Sx:",
     .Name = "lbLDSteel_SectionModulus",
     .Value = &V::SteelSectionModulus,
     .Decimals = 2,
     .Unit = "in^3",
     .Check = "lagging"},
    {.Kind = K::Text,
     .Caption = "Lagging Size:",
     .Name = "lbLDSteel_LaggingSize",
     .Text = &V::SteelLaggingSize},
};

// The groups in the order their value labels are kept.
const std::span<const tResultRow> RowTables[] = {GeotechnicalRows, StructuralRows, WoodRows,
                                                 SteelRows};

constexpr int ValueWidth = 73;    // pixels, every right-aligned number
constexpr int LocatedWidth = 185; // pixels, maximum moment and deflection
constexpr int TextWidth = 209;    // pixels, the lagging sizes

QFont LabelFont() {
    QFont font("Arial");
    font.setPixelSize(13);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

QLabel* MakeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(LabelFont());
    return label;
}

QString Format(double value, int decimals, char separator) {
    return QString::fromStdString(FormatFixed(value, decimals, separator));
}

QString RowText(const tResultRow& row, const tResultValues& v, char separator) {
    switch (row.Kind) {
    case K::Value:
        return Format(v.*row.Value, row.Decimals, separator);
    case K::Located:
        return Format(v.*row.Value, row.Decimals, separator) + row.Unit +
               Format(v.*row.Location, row.Decimals, separator) + " ft";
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
        QLabel* caption = MakeLabel(row.Caption, group);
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
            if (row.Unit) {
                QLabel* unit = MakeLabel(row.Unit, group);
                if (row.UnitName) unit->setObjectName(row.UnitName);
                grid->addWidget(unit, line, 2);
            }
            if (row.Check) {
                QLabel* verdict = MakeLabel(QString(), group);
                verdict->setObjectName(QString::fromLatin1(row.Name) + "_Check");
                grid->addWidget(verdict, line, 3);
                verdicts.emplace_back(row.Check, verdict);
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
        palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
        label->setPalette(palette);
    } else {
        label->setFont(lbSD_RequiredSx->font());
        label->setPalette(lbSD_RequiredSx->palette());
    }
}

void TResultsPage::ShowResults(const tKestrow& wall, char decimalSeparator) {
    ShowResultValues(ResultValuesOf(wall), decimalSeparator);
}

void TResultsPage::ShowResultValues(const tResultValues& values, char decimalSeparator) {
    auto label = ValueLabels.begin();
    for (std::span<const tResultRow> rows : RowTables) {
        for (const tResultRow& row : rows) {
            if (row.Kind == K::Heading) continue;
            (*label)->setText(RowText(row, values, decimalSeparator));
            if (row.Failed) MarkValue(*label, row.Failed(values));
            ++label;
        }
    }
    for (const auto& [name, verdict] : VerdictLabels) {
        const auto check = std::find_if(values.Checks.begin(), values.Checks.end(),
                                        [&](const tDesignCheck& c) { return c.Name == name; });
        verdict->setText(check == values.Checks.end() ? QString()
                         : check->Ok                  ? QStringLiteral("OK")
                                                      : QStringLiteral("NOT OK"));
        MarkValue(verdict, check != values.Checks.end() && !check->Ok);
    }
    lbDesignChecks->setText(
        values.Checks.empty() ? QString() : QString::fromStdString(ChecksSummary(values.Checks)));
    MarkValue(lbDesignChecks, !values.Checks.empty() && !ChecksOk(values.Checks));
    gbLDWood->setVisible(!values.SteelPlateLagging);
    gbLDSteel->setVisible(values.SteelPlateLagging);
    gbCrossCheck->ShowValues(values.CrossCheck, decimalSeparator);
}

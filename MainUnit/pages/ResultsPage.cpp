// The Results tab: the result rows as one table that both builds and fills the labels.
#include "ResultsPage.h"

#include <algorithm>
#include <array>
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
#include "design_to_build_rows.h"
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

// What the tab adds to a shown result: its value label's object name, where its value lies in
// tResultValues, and, where the tab words it differently, its caption. What is shown, in which
// order, under which headings, and the result's caption, unit, decimals, check and failing
// mark are the result table's (results.h).
struct tResultWidget {
    const char* Result;
    const char* Name; // object name of the value label
    double tResultValues::*Value = nullptr;
    const char* UnitName = nullptr; // object name of the unit label, where the window refers to it
    double tResultValues::*Location = nullptr; // a value with its depth: depth below the top, ft
    std::string tResultValues::*Text = nullptr;
    const char* Caption = nullptr; // where the tab words the caption otherwise
};

using V = tResultValues;
using K = tRowKind;

const tResultWidget ResultWidgets[] = {
    {"ActiveFluidPressure", "lbGA_ActiveFluidPressure", &V::ActiveFluidPressure},
    {"PassiveFluidPressure", "lbGA_PassiveFluidPressure", &V::PassiveFluidPressure},
    {"Pa", "lbGA_ActiveEarthPressureThrust", &V::Pa, "lbLTBCheck_RLabelLb"},
    {"H2", "lbGA_ResitingHeight", &V::H2},
    {"H3", "lbGA_MomentCoupleHeight", &V::H3},
    {"EmbedmentDepth", "lbGA_EmbedmentDepth", &V::EmbedmentDepth},
    {"CoupleForce", "lbGA_BalancingCoupleForce", &V::CoupleForce},
    {"RequiredSx", "lbSD_RequiredSx", &V::RequiredSx},
    {"ProvidedSx", "lbSD_ProvidedSx", &V::ProvidedSx},
    {.Result = "MaxMoment",
     .Name = "lbSD_MaximumMoment",
     .Value = &V::MaxMoment,
     .Location = &V::MaxMomentLocation},
    {.Result = "MaxDeflection",
     .Name = "lbSD_MaximumDeflection",
     .Value = &V::MaxDeflection,
     .Location = &V::MaxDeflectionLocation},
    {"AISC_fbx", "lbSD_AISC_fbx", &V::AISC_fbx},
    {"AISC_Fbx", "lbSD_AISC_Fbx_", &V::AISC_Fbx},
    {"AISC_BendingSR", "lbSD_AISC_SR", &V::AISC_BendingSR},
    {"AISC_fv", "lbSD_AISC_fv", &V::AISC_fv},
    {"AISC_Fv", "lbSD_AISC_Fv_", &V::AISC_Fv},
    {"AISC_ShearSR", "lbSD_AISC_SR2", &V::AISC_ShearSR},
    {"BeamDiagonal", "lbSD_BeamDiagonal", &V::BeamDiagonal},
    {"HoleDiameterInches", "lbSD_HoleDiameter", &V::HoleDiameterInches},
    {.Result = "WoodSoilPressure",
     .Name = "lbLDWood_SoilPressure",
     .Value = &V::WoodSoilPressure,
     .Caption = "Soil Pressure: "},
    {"WoodMaxBM", "lbLDWood_MaxBM", &V::WoodMaxBM},
    {"WoodLaggingArea", "lbLDWood_LaggingArea", &V::WoodLaggingArea},
    {"WoodSectionModulus", "lbLDWood_SectionModulus", &V::WoodSectionModulus},
    {.Result = "WoodLaggingSize", .Name = "lbLDWood_LaggingSize", .Text = &V::WoodLaggingSize},
    {"SteelMaxBM", "lbLDSteel_MaxBM", &V::SteelMaxBM},
    {"SteelSectionModulus", "lbLDSteel_SectionModulus", &V::SteelSectionModulus},
    {.Result = "SteelLaggingSize", .Name = "lbLDSteel_LaggingSize", .Text = &V::SteelLaggingSize},
};

// One line of a group: a result line of the result table with what the tab adds to it.
struct tResultRow {
    tRowKind Kind;
    const char* Result; // the result's name in the result table; Heading: the heading's text
    const tResultWidget* Widget = nullptr;
    bool CaptionRight = false; // a caption right-aligned under its heading, without a colon
    QString At = {};           // Located: the words between the value and its depth
};

const tResultProperty& ResultOf(const tResultRow& row) {
    const tResultProperty* result = FindResultProperty(row.Result);
    if (result == nullptr) throw std::logic_error(std::string("No result property ") + row.Result);
    return *result;
}

std::vector<tResultRow> RowsOf(tResultGroup group) {
    std::vector<tResultRow> rows;
    for (const tResultLine& line : ResultLines()) {
        if (line.Group != group) continue;
        if (line.Heading) {
            rows.push_back({K::Heading, line.Heading});
            continue;
        }
        const auto widget = std::find_if(std::begin(ResultWidgets), std::end(ResultWidgets),
                                         [&](const tResultWidget& w) {
                                             return std::string_view(w.Result) == line.Result;
                                         });
        if (widget == std::end(ResultWidgets))
            throw std::logic_error(std::string("The Results tab has no label for ") + line.Result);
        tResultRow row{K::Value, line.Result, widget, line.Sub};
        if (line.Depth) {
            row.Kind = K::Located;
            row.At = u' ' + QString::fromUtf8(line.At) + u' ';
        } else if (widget->Text) {
            row.Kind = K::Text;
        }
        rows.push_back(row);
    }
    return rows;
}

QString CaptionOf(const tResultRow& row) {
    if (row.Kind == K::Heading) return QString::fromUtf8(row.Result);
    if (row.Widget->Caption) return QString::fromUtf8(row.Widget->Caption);
    const QString caption = QString::fromUtf8(ResultOf(row).Caption);
    return row.CaptionRight ? caption : caption + u':';
}

// The groups in the order their value labels are kept.
constexpr int GroupCount = int(std::size(ShownResultGroups));
const std::vector<tResultRow>& RowTable(int group) {
    static const auto tables = [] {
        std::array<std::vector<tResultRow>, GroupCount> made;
        for (int g = 0; g < GroupCount; ++g) made[std::size_t(g)] = RowsOf(ShownResultGroups[g]);
        return made;
    }();
    return tables[std::size_t(group)];
}

using result_style::Format;
using result_style::LabelFont;
using result_style::ValueWidth;
constexpr int LocatedWidth = 185; // pixels, maximum moment and deflection
constexpr int TextWidth = 209;    // pixels, the lagging sizes
constexpr int DesignValueWidth = 140; // pixels, the design to build's values

QLabel* MakeLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(LabelFont());
    return label;
}

QString RowText(const tResultRow& row, const tResultValues& v, char separator) {
    switch (row.Kind) {
    case K::Value:
        return Format(v.*row.Widget->Value, ResultOf(row).Decimals, separator);
    case K::Located: {
        const int decimals = ResultOf(row).Decimals;
        return Format(v.*row.Widget->Value, decimals, separator) + row.At +
               Format(v.*row.Widget->Location, decimals, separator) + " ft";
    }
    case K::Text:
        return QString::fromStdString(v.*row.Widget->Text);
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
        value->setObjectName(row.Widget->Name);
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
                if (row.Widget->UnitName) unit->setObjectName(row.Widget->UnitName);
                grid->addWidget(unit, line, 2);
            }
            if (result.Check) {
                QLabel* verdict = MakeLabel(QString(), group);
                verdict->setObjectName(QString::fromLatin1(row.Widget->Name) + "_Check");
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
    const auto makeGroup = [this](const char* name, tResultGroup shown) {
        auto* group = new QGroupBox(ResultGroupTitle(shown), this);
        group->setObjectName(name);
        QFont bold = LabelFont();
        bold.setBold(true);
        group->setFont(bold);
        return group;
    };
    GroupBox8 = makeGroup("GroupBox8", tResultGroup::Geotechnical);
    GroupBox1 = makeGroup("GroupBox1", tResultGroup::Structural);
    gbLDWood = makeGroup("gbLDWood", tResultGroup::WoodLagging);
    gbLDSteel = makeGroup("gbLDSteel", tResultGroup::SteelLagging);

    QGroupBox* groups[GroupCount] = {GroupBox8, GroupBox1, gbLDWood, gbLDSteel};
    for (int g = 0; g < GroupCount; ++g) {
        std::vector<QLabel*> labels = BuildRows(groups[g], RowTable(g), VerdictLabels);
        ValueLabels.insert(ValueLabels.end(), labels.begin(), labels.end());
    }
    lbSD_RequiredSx = GroupBox1->findChild<QLabel*>("lbSD_RequiredSx");
    gbLDWood->hide(); // the default design uses steel plate lagging

    // The design to build: the rows the report's site page prints (the shape is on the
    // Parameters tab), each value with its method, and the verdict on the basis under them.
    gbDesignToBuild = new QGroupBox(QStringLiteral("Design to build"), this);
    gbDesignToBuild->setObjectName("gbDesignToBuild");
    {
        QFont bold = LabelFont();
        bold.setBold(true);
        gbDesignToBuild->setFont(bold);
        auto* rows = new QGridLayout(gbDesignToBuild);
        rows->setHorizontalSpacing(6);
        rows->setVerticalSpacing(4);
        int line = 0;
        for (const tDesignRow& row : DesignToBuildRows(tDesignToBuild{})) {
            if (std::string_view(row.Name) == "Shape") continue;
            const QString name = QStringLiteral("lbDB_") + QString::fromLatin1(row.Name);
            // Short captions keep the group about as wide as the groups above it, so that the
            // structural design keeps its place: the deflection's value names its fixity.
            const std::string_view key(row.Name);
            QString caption = QString::fromStdString(row.Caption) + u':';
            if (key == "Deflection") caption = QStringLiteral("Deflection:");
            if (key == "OrderLength") caption = QStringLiteral("Order length:");
            rows->addWidget(MakeLabel(caption, gbDesignToBuild), line, 0);
            QLabel* value = new TFitLabel(QStringLiteral("Lb"), gbDesignToBuild);
            value->setFont(LabelFont());
            value->setObjectName(name);
            value->setFixedWidth(DesignValueWidth);
            rows->addWidget(value, line, 1);
            // Drawn smaller rather than cut where a vertical scroll bar takes its room.
            QLabel* method = new TFitLabel(QString(), gbDesignToBuild);
            method->setFont(LabelFont());
            method->setObjectName(name + QStringLiteral("_Method"));
            method->setMinimumWidth(result_style::ValueWidth);
            rows->addWidget(method, line, 2);
            DesignLabels[row.Name] = {value, method};
            ++line;
        }
        lbDesignChecks = MakeLabel(QString(), gbDesignToBuild);
        lbDesignChecks->setObjectName("lbDesignChecks");
        lbDesignChecks->setWordWrap(true);
        rows->addWidget(lbDesignChecks, line, 0, 1, 3);
        ++line;
        lbCantileverNotice = MakeLabel(
            QStringLiteral("The wall has supports: Kestrow's own results on this tab (geotechnical "
                           "analysis, structural and lagging design) are those of its method, which "
                           "applies to cantilever walls only and does not govern; the restrained "
                           "analysis on the Site tab decides."),
            gbDesignToBuild);
        lbCantileverNotice->setObjectName("lbCantileverNotice");
        lbCantileverNotice->setWordWrap(true);
        lbCantileverNotice->setStyleSheet(QStringLiteral("color: maroon;"));
        lbCantileverNotice->setVisible(false);
        rows->addWidget(lbCantileverNotice, line, 0, 1, 3);
    }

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
    // The design to build with the verdict under the lagging group, in view without scrolling
    // in the window's designed size; the simplified method's figures under the structural
    // design they second-guess.
    grid->addWidget(gbDesignToBuild, 2, 0, Qt::AlignTop);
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

void TResultsPage::ShowResults(const tKestrow& wall, const tDesignResults& results,
                               char decimalSeparator) {
    tResultValues values = ResultValuesOf(wall);
    values.BasisChecks = results.Checks;
    values.Basis = results.Basis;
    values.Design = results.Design;
    values.HasSupports = results.Site.HasSupports;
    ShowResultValues(values, decimalSeparator);
}

void TResultsPage::ShowResultValues(const tResultValues& values, char decimalSeparator) {
    auto label = ValueLabels.begin();
    for (int g = 0; g < GroupCount; ++g) {
        const std::vector<tResultRow>& rows = RowTable(g);
        for (const tResultRow& row : rows) {
            if (row.Kind == K::Heading) continue;
            (*label)->setText(RowText(row, values, decimalSeparator));
            const tResultMark mark = ResultOf(row).Mark;
            if (mark != tResultMark::None)
                MarkValue(*label, ResultMarked(mark, values.*row.Widget->Value, values.RequiredSx));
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
    if (lbCantileverNotice) lbCantileverNotice->setVisible(values.HasSupports);
    gbLDWood->setVisible(!values.SteelPlateLagging);
    gbLDSteel->setVisible(values.SteelPlateLagging);
    gbCrossCheck->ShowValues(values.CrossCheck, decimalSeparator);
    ShowDesign(values, decimalSeparator);
}

void TResultsPage::ShowDesign(const tResultValues& values, char decimalSeparator) {
    std::map<std::string, tDesignRow> rows;
    if (values.Design)
        for (const tDesignRow& row : DesignToBuildRows(*values.Design, decimalSeparator))
            rows.emplace(row.Name, row);
    for (const auto& [name, labels] : DesignLabels) {
        const auto row = rows.find(name);
        QString value =
            row == rows.end() ? QStringLiteral("none") : QString::fromStdString(row->second.Value);
        // A size with its dressed thickness or a reason in brackets: the size here, all of it
        // in the tooltip.
        const qsizetype bracket = value.indexOf(QStringLiteral(" ("));
        labels.first->setToolTip(bracket > 0 ? value : QString());
        if (bracket > 0) value.truncate(bracket);
        labels.first->setText(value);
        labels.second->setText(row == rows.end() ? QString()
                                                 : QString::fromStdString(row->second.Method));
    }
    // Kestrow's own figure keeps its place and text; where the design to build takes the site
    // analysis's instead, the reader is told so.
    const tDesignToBuild* d = values.Design ? &*values.Design : nullptr;
    const auto notGoverning = [&](const std::string* source, const char* what) {
        if (d == nullptr || source == nullptr || *source != "site") return QString();
        if (values.Basis == tDesignBasis::Site)
            return QStringLiteral("Not governing: the design basis is the site analysis");
        return QStringLiteral("Not governing: the design to build takes the site analysis's %1")
            .arg(QString::fromUtf8(what));
    };
    const struct {
        const char* Label;
        const std::string* Source;
        const char* What;
    } kestrows[] = {
        {"lbGA_EmbedmentDepth", d ? &d->Source.Embedment : nullptr, "embedment, which is larger"},
        {"lbSD_MaximumDeflection", d ? &d->Source.Deflection : nullptr,
         "deflection at its stated fixity"},
        {"lbLDWood_LaggingSize", d ? &d->Source.LaggingSize : nullptr, "lagging, which is thicker"},
        {"lbLDSteel_LaggingSize", d ? &d->Source.LaggingSize : nullptr,
         "lagging, which is thicker"},
    };
    for (const auto& k : kestrows)
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(k.Label)))
            label->setToolTip(notGoverning(k.Source, k.What));
}

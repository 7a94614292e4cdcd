// The Parameters tab: the six roll-outs with their rows, the Explanation of
// Variables picture, the input handlers and RefreshInputs.
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "MainUnit/MainUnit.h"
#include "MainUnit/controls.h"
#include "art.h"
#include "calculation/calculation.h"
#include "dw_diagram/diagram_settings.h"

namespace {

// One numeric input row: the roll-out it sits in, the editor's name, the wall
// model property it edits (whose row in the input table gives the caption, the
// unit and the tooltip) and its change handler.
struct tNumericRow {
    int Rollout; // 0 Soils Data, 1 Geometry, 2 Seismic Design, 3 Lagging Design
    const char* Name;
    const char* Property;
    void (TMainForm::*Handler)();
};

// In the order RefreshInputs writes them.
const std::array<tNumericRow, 17> NumericRows{{
    {0, "eSoilsData_phi", "Phi", &TMainForm::eSoilsData_phiValueChanged},
    {0, "eSoilsData_gamma", "Gamma", &TMainForm::eSoilsData_gammaValueChanged},
    {0, "eSoilsData_qs", "Qs", &TMainForm::eSoilsData_qsValueChanged},
    {0, "eSoilsData_FSp", "FSp", &TMainForm::eSoilsData_FSpValueChanged},
    {0, "eSoilsData_PW_B", "PW_B", &TMainForm::eSoilsData_PW_BValueChanged},
    {0, "eSoilsData_beta", "Beta", &TMainForm::eSoilsData_betaValueChanged},
    {0, "eSoilsData_x", "X", &TMainForm::eSoilsData_xValueChanged},
    {1, "eGeometry_H", "H", &TMainForm::eGeometry_HValueChanged},
    {1, "eGeometry_S", "S", &TMainForm::eGeometry_SValueChanged},
    {1, "eGeometry_B", "B", &TMainForm::eGeometry_BValueChanged},
    {2, "eSeismicDesign_Load", "SeismicLoad", &TMainForm::eSeismicDesign_LoadValueChanged},
    {2, "eSeismicDesign_Location", "SeismicLocation",
     &TMainForm::eSeismicDesign_LocationValueChanged},
    {3, "eLaggingDesign_BendingStress", "LaggingFb",
     &TMainForm::eLaggingDesign_BendingStressValueChanged},
    {3, "eLaggingDesign_ShearStress", "LaggingFv",
     &TMainForm::eLaggingDesign_ShearStressValueChanged},
    {3, "eLaggingDesign_SizeFactor", "LaggingCd",
     &TMainForm::eLaggingDesign_SizeFactorValueChanged},
    {3, "eLaggingDesign_FlatFactor", "LaggingCfy",
     &TMainForm::eLaggingDesign_FlatFactorValueChanged},
    {3, "eLaggingDesign_CompressionStress", "LaggingCp",
     &TMainForm::eLaggingDesign_CompressionStressValueChanged},
}};
constexpr int FirstLaggingRow = 12;

const tInputProperty& PropertyNamed(const char* name) {
    for (const tInputProperty& property : InputProperties())
        if (std::strcmp(property.Name, name) == 0) return property;
    throw std::logic_error(std::string("No input property ") + name);
}

constexpr int NumericEditorWidth = 65;
constexpr int TextEditorWidth = 217;

// A roll-out's rows: caption left and vertically centred, editor, unit.
QGridLayout* RowsOf(TRollout* rollout) {
    auto* grid = new QGridLayout(rollout->Content());
    grid->setContentsMargins(8, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    return grid;
}

QLabel* AddCaption(QGridLayout* grid, int row, const QString& caption) {
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long caption without its own line break wraps onto two lines.
    label->setWordWrap(!caption.contains(QLatin1Char('\n')) && caption.size() > 36);
    grid->addWidget(label, row, 0, Qt::AlignVCenter);
    grid->setRowStretch(row, 1);
    return label;
}

void AddUnit(QGridLayout* grid, int row, const QString& unit) {
    auto* label = new QLabel(unit);
    label->setMinimumWidth(36);
    grid->addWidget(label, row, 2, Qt::AlignLeft | Qt::AlignVCenter);
}

// The widgets a roll-out's rows reach with Tab, row by row, left to right; a
// row's container (the logo row) gives its own focusable children in order.
void AppendTabStops(const TRollout* rollout, std::vector<QWidget*>& stops) {
    stops.push_back(rollout->Header());
    const auto* grid = qobject_cast<const QGridLayout*>(rollout->Content()->layout());
    if (!grid) return;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem* item = grid->itemAtPosition(row, column);
            QWidget* widget = item ? item->widget() : nullptr;
            if (!widget) continue;
            std::vector<QWidget*> found;
            if (widget->focusPolicy() & Qt::TabFocus)
                found.push_back(widget);
            else
                for (QWidget* child :
                     widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (child->focusPolicy() & Qt::TabFocus) found.push_back(child);
            for (QWidget* stop : found)
                if (std::find(stops.begin(), stops.end(), stop) == stops.end())
                    stops.push_back(stop);
        }
}

} // namespace

QWidget* TMainForm::BuildParametersTab() {
    tabParameters = new QWidget;
    tabParameters->setObjectName(QStringLiteral("tabParameters"));
    QFont rowFont(QStringLiteral("Arial"));
    rowFont.setPixelSize(13);

    // Left: the roll-out column.
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("pnRollouts"));
    column->setFont(rowFont);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(6, 6, 6, 6);
    stack->setSpacing(1);
    rolloutInfo =
        new TRollout(QStringLiteral("rolloutInfo"), QStringLiteral("Project Information"), 313);
    rolloutSoilsData =
        new TRollout(QStringLiteral("rolloutSoilsData"), QStringLiteral("Soils Data"), 258);
    rolloutGeometry =
        new TRollout(QStringLiteral("rolloutGeometry"), QStringLiteral("Geometry"), 136);
    rolloutSteelShape =
        new TRollout(QStringLiteral("rolloutSteelShape"), QStringLiteral("Steel Shape"), 198);
    rolloutSeismicDesign =
        new TRollout(QStringLiteral("rolloutSeismicDesign"), QStringLiteral("Seismic Design"), 110);
    rolloutLaggingDesign =
        new TRollout(QStringLiteral("rolloutLaggingDesign"), QStringLiteral("Lagging Design"), 260);
    for (TRollout* rollout : {rolloutInfo, rolloutSoilsData, rolloutGeometry, rolloutSteelShape,
                              rolloutSeismicDesign, rolloutLaggingDesign}) {
        rollout->setFixedWidth(337);
        stack->addWidget(rollout);
        connect(rollout, &TRollout::Expanded, this, [this](TRollout* sender) {
            RunGuarded([this, sender] { rolloutExpand(sender); });
        });
    }
    stack->addStretch(1);
    BuildRolloutInfo();
    BuildInputRollouts();

    auto* left = new QScrollArea;
    left->setObjectName(QStringLiteral("sbRollouts"));
    left->setWidget(column);
    left->setWidgetResizable(true);
    left->setFixedWidth(385);
    left->setMinimumHeight(200);
    left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Right: the Explanation of Variables picture.
    gbExplanation = new QGroupBox(QStringLiteral("Explanation of Variables"));
    gbExplanation->setObjectName(QStringLiteral("gbExplanation"));
    QFont groupFont(QStringLiteral("Arial"));
    groupFont.setPixelSize(13);
    groupFont.setBold(true);
    gbExplanation->setFont(groupFont);
    auto* explanationLayout = new QVBoxLayout(gbExplanation);
    explanationLayout->setContentsMargins(4, 4, 4, 4);
    auto* picture =
        new TSvgPicture(QString::fromLatin1(kestrow::art::ExplanationPicture), {381, 485});
    picture->setObjectName(QStringLiteral("imgExplanation"));
    explanationLayout->addWidget(picture);
    auto* right = new QScrollArea;
    right->setObjectName(QStringLiteral("sbExplanation"));
    right->setWidget(gbExplanation);
    right->setWidgetResizable(true);
    right->setFrameShape(QFrame::NoFrame);

    // Bottom left: Calculate and Print, kept at the bottom edge.
    btnTieback1_Calculate = new QPushButton(QStringLiteral("Calculate"));
    btnTieback1_Calculate->setObjectName(QStringLiteral("btnTieback1_Calculate"));
    btnTieback1_Print = new QPushButton(QStringLiteral("Print"));
    btnTieback1_Print->setObjectName(QStringLiteral("btnTieback1_Print"));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    for (QPushButton* button : {btnTieback1_Calculate, btnTieback1_Print}) {
        button->setFixedSize(113, 41);
        button->setFont(rowFont);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(btnTieback1_Calculate, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnTieback1_CalculateClick(); }); });

    auto* grid = new QGridLayout(tabParameters);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(left, 0, 0);
    grid->addWidget(right, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Tab walks the column as it is seen: each roll-out's header, then its
    // rows (skipped while it is closed), then Calculate and Print.
    std::vector<QWidget*> stops;
    for (const TRollout* rollout : {rolloutInfo, rolloutSoilsData, rolloutGeometry,
                                    rolloutSteelShape, rolloutSeismicDesign, rolloutLaggingDesign})
        AppendTabStops(rollout, stops);
    stops.push_back(btnTieback1_Calculate);
    stops.push_back(btnTieback1_Print);
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1], stops[i]);
    return tabParameters;
}

QWidget* TMainForm::BuildRolloutInfo() {
    QGridLayout* grid = RowsOf(rolloutInfo);
    // The project information is saved with the design: typing into it is
    // a change worth asking about.
    auto textRow = [this, grid](int row, const char* name, const QString& caption) {
        AddCaption(grid, row, caption);
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(TextEditorWidth);
        grid->addWidget(edit, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        connect(edit, &QLineEdit::textEdited, this, [this] { SetDesignModified(true); });
        return edit;
    };
    eInfo_DesignedBy = textRow(0, "eInfo_DesignedBy", QStringLiteral("Designed By:"));
    eInfo_Organization = textRow(1, "eInfo_Organization", QStringLiteral("Organization:"));

    AddCaption(grid, 2, QStringLiteral("Company Logo:"));
    auto* logo = new QWidget;
    logo->setFixedWidth(TextEditorWidth);
    auto* logoRow = new QHBoxLayout(logo);
    logoRow->setContentsMargins(0, 0, 0, 0);
    btnInfo_LoadLogo = new QPushButton(QStringLiteral("Load"));
    btnInfo_LoadLogo->setObjectName(QStringLiteral("btnInfo_LoadLogo"));
    btnInfo_LoadLogo->setFixedSize(75, 25);
    auto* thumb = new TClickLabel;
    imgInfo_LogoThumb = thumb;
    thumb->setObjectName(QStringLiteral("imgInfo_LogoThumb"));
    thumb->setFixedSize(49, 49);
    thumb->setAlignment(Qt::AlignCenter);
    thumb->setCursor(Qt::PointingHandCursor);
    thumb->hide();
    btnInfo_RemoveLogo = new QPushButton(QStringLiteral("Remove"));
    btnInfo_RemoveLogo->setObjectName(QStringLiteral("btnInfo_RemoveLogo"));
    btnInfo_RemoveLogo->setFixedSize(60, 25);
    btnInfo_RemoveLogo->setEnabled(false);
    logoRow->addWidget(btnInfo_LoadLogo, 0, Qt::AlignVCenter);
    logoRow->addWidget(btnInfo_RemoveLogo, 0, Qt::AlignVCenter);
    logoRow->addSpacing(6);
    logoRow->addWidget(thumb, 0, Qt::AlignVCenter);
    logoRow->addStretch(1);
    logo->setFixedHeight(51);
    grid->addWidget(logo, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    connect(btnInfo_LoadLogo, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnInfo_LoadLogoClick(); }); });
    connect(btnInfo_RemoveLogo, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnInfo_RemoveLogoClick(); }); });
    connect(thumb, &TClickLabel::Clicked, this,
            [this] { RunGuarded([this] { imgInfo_LogoThumbClick(); }); });

    AddCaption(grid, 3, QStringLiteral("Date:"));
    dpInfo_Date = new QDateEdit(QDate::currentDate());
    dpInfo_Date->setObjectName(QStringLiteral("dpInfo_Date"));
    dpInfo_Date->setCalendarPopup(true);
    dpInfo_Date->setMinimumDate(QDate(100, 1, 1));
    dpInfo_Date->setFixedWidth(130);
    grid->addWidget(dpInfo_Date, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // Only the user's own changes count: New and Open set the date and then
    // clear the mark themselves.
    connect(dpInfo_Date, &QDateEdit::dateChanged, this, [this] { SetDesignModified(true); });

    eInfo_Project = textRow(4, "eInfo_Project", QStringLiteral("Project:"));
    eInfo_JobNum = textRow(5, "eInfo_JobNum", QStringLiteral("Job #:"));
    eInfo_Client = textRow(6, "eInfo_Client", QStringLiteral("Client:"));
    eInfo_WallLocation = textRow(7, "eInfo_WallLocation", QStringLiteral("Wall Location:"));
    return rolloutInfo;
}

void TMainForm::BuildInputRollouts() {
    const std::array<TRollout*, 4> owners{rolloutSoilsData, rolloutGeometry, rolloutSeismicDesign,
                                          rolloutLaggingDesign};
    std::array<QGridLayout*, 4> grids{};
    std::array<int, 4> rows{};
    for (std::size_t i = 0; i < owners.size(); ++i)
        grids[i] = RowsOf(owners[i]);

    // The lagging kind comes first in its roll-out.
    AddCaption(grids[3], 0, QString::fromLatin1(PropertyNamed("SteelPlateLagging").Caption));
    cbLaggingDesign_LaggingDesign = new QComboBox;
    cbLaggingDesign_LaggingDesign->setObjectName(QStringLiteral("cbLaggingDesign_LaggingDesign"));
    cbLaggingDesign_LaggingDesign->addItems(
        {QStringLiteral("Wood"), QStringLiteral("Steel Plate")});
    cbLaggingDesign_LaggingDesign->setFixedWidth(105);
    grids[3]->addWidget(cbLaggingDesign_LaggingDesign, 0, 1, 1, 2,
                        Qt::AlignLeft | Qt::AlignVCenter);
    rows[3] = 1;
    connect(cbLaggingDesign_LaggingDesign, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { cbLaggingDesign_LaggingDesignChange(); }); });

    const char separator = LocaleDecimalSeparator();
    for (const tNumericRow& row : NumericRows) {
        const tInputProperty& property = PropertyNamed(row.Property);
        QGridLayout* grid = grids[static_cast<std::size_t>(row.Rollout)];
        int& at = rows[static_cast<std::size_t>(row.Rollout)];
        AddCaption(grid, at, QString::fromLatin1(property.Caption));
        auto* edit = new TNumEdit;
        edit->setObjectName(QString::fromLatin1(row.Name));
        edit->setFixedWidth(NumericEditorWidth);
        edit->setToolTip(QString::fromStdString(InputHint(property, separator)));
        grid->addWidget(edit, at, 1, Qt::AlignLeft | Qt::AlignVCenter);
        AddUnit(grid, at, QString::fromLatin1(property.Unit));
        ++at;
        auto handler = row.Handler;
        connect(edit, &TNumEdit::ValueChanged, this,
                [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
        // Typed text makes Calculate pressable at once, not only at the next tick.
        connect(edit, &QLineEdit::textEdited, this, &TMainForm::timerMainTimer);
        NumEdits.push_back(edit);
    }

    // Steel Shape: the catalogue list and the three values the user cannot change.
    QGridLayout* steel = RowsOf(rolloutSteelShape);
    AddCaption(steel, 0, QString::fromLatin1(PropertyNamed("ShapeIndex").Caption));
    cbSteelShape_SBSize = new QComboBox;
    cbSteelShape_SBSize->setObjectName(QStringLiteral("cbSteelShape_SBSize"));
    cbSteelShape_SBSize->setFixedWidth(129);
    cbSteelShape_SBSize->setMaxVisibleItems(20);
    steel->addWidget(cbSteelShape_SBSize, 0, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    connect(cbSteelShape_SBSize, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { cbSteelShape_SBSizeChange(); }); });
    struct tFixedRow {
        TNumEdit** Edit;
        const char* Name;
        const char* Caption;
        const char* Unit;
    };
    const tFixedRow fixed[] = {
        {&eSteelShape_E, "eSteelShape_E", "Modulos of Elasticity, E:", "ksi"},
        {&eSteelShape_Ix, "eSteelShape_Ix", "Moment of Inertia, Ix:", "in^4"},
        {&eSteelShape_fh, "eSteelShape_fh", "Allowable Bending Stress, fy:", "ksi"},
    };
    int at = 1;
    for (const tFixedRow& row : fixed) {
        AddCaption(steel, at, QString::fromLatin1(row.Caption));
        auto* edit = new TNumEdit;
        edit->setObjectName(QString::fromLatin1(row.Name));
        edit->setFixedWidth(NumericEditorWidth);
        edit->SetReadOnlyLook(true);
        steel->addWidget(edit, at, 1, Qt::AlignLeft | Qt::AlignVCenter);
        AddUnit(steel, at, QString::fromLatin1(row.Unit));
        *row.Edit = edit;
        ++at;
    }
    btnSteelShape_FindLightest = new QPushButton(QStringLiteral("Find Lightest..."));
    btnSteelShape_FindLightest->setObjectName(QStringLiteral("btnSteelShape_FindLightest"));
    steel->addWidget(btnSteelShape_FindLightest, at, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    connect(btnSteelShape_FindLightest, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnSteelShape_FindLightestClick(); }); });
}

// --- Roll-outs: at most one open.

void TMainForm::rolloutExpand(TRollout* sender) {
    CollapseOtherRollouts(sender->objectName());
}

void TMainForm::CollapseOtherRollouts(const QString& name) {
    for (TRollout* rollout : {rolloutInfo, rolloutSoilsData, rolloutGeometry, rolloutSteelShape,
                              rolloutSeismicDesign, rolloutLaggingDesign})
        if (rollout->objectName() != name) rollout->Collapse();
}

// --- Input handlers: the wall model clamps, RefreshInputs shows what it holds.

void TMainForm::CommitTypedEntries() {
    // Normally only the editor being typed in differs; a commit refreshes all.
    for (TNumEdit* edit : NumEdits)
        if (edit->HasTypedText()) edit->Commit();
}

bool TMainForm::HasTypedEntries() const {
    for (const TNumEdit* edit : NumEdits)
        if (edit->HasTypedText()) return true;
    return false;
}

void TMainForm::NumericValueChanged(int row) {
    if (Updating) return;
    SetDesignModified(true);
    const tInputProperty& property =
        PropertyNamed(NumericRows[static_cast<std::size_t>(row)].Property);
    try {
        property.Set(*Wall, NumEdits[static_cast<std::size_t>(row)]->Value());
    } catch (...) {
        // An unreadable entry counts as 0, clamped like any other value.
        property.Set(*Wall, 0);
    }
    RefreshInputs();
}

void TMainForm::eSoilsData_phiValueChanged() {
    NumericValueChanged(0);
}
void TMainForm::eSoilsData_gammaValueChanged() {
    NumericValueChanged(1);
}
void TMainForm::eSoilsData_qsValueChanged() {
    NumericValueChanged(2);
}
void TMainForm::eSoilsData_FSpValueChanged() {
    NumericValueChanged(3);
}
void TMainForm::eSoilsData_PW_BValueChanged() {
    NumericValueChanged(4);
}
void TMainForm::eSoilsData_betaValueChanged() {
    NumericValueChanged(5);
}
void TMainForm::eSoilsData_xValueChanged() {
    NumericValueChanged(6);
}
void TMainForm::eGeometry_HValueChanged() {
    NumericValueChanged(7);
}
void TMainForm::eGeometry_SValueChanged() {
    NumericValueChanged(8);
}
void TMainForm::eGeometry_BValueChanged() {
    NumericValueChanged(9);
}
void TMainForm::eSeismicDesign_LoadValueChanged() {
    NumericValueChanged(10);
}
void TMainForm::eSeismicDesign_LocationValueChanged() {
    NumericValueChanged(11);
}
void TMainForm::eLaggingDesign_BendingStressValueChanged() {
    NumericValueChanged(12);
}
void TMainForm::eLaggingDesign_ShearStressValueChanged() {
    NumericValueChanged(13);
}
void TMainForm::eLaggingDesign_SizeFactorValueChanged() {
    NumericValueChanged(14);
}
void TMainForm::eLaggingDesign_FlatFactorValueChanged() {
    NumericValueChanged(15);
}
void TMainForm::eLaggingDesign_CompressionStressValueChanged() {
    NumericValueChanged(16);
}

void TMainForm::cbSteelShape_SBSizeChange() {
    if (Updating) return;
    SetDesignModified(true);
    try {
        Wall->SetShapeIndex(cbSteelShape_SBSize->currentIndex());
    } catch (...) {
        Wall->SetShapeIndex(0);
    }
    RefreshInputs();
}

void TMainForm::cbLaggingDesign_LaggingDesignChange() {
    if (Updating) return;
    SetDesignModified(true);
    try {
        Wall->SetSteelPlateLagging(cbLaggingDesign_LaggingDesign->currentIndex() == 1);
    } catch (...) {
        Wall->SetSteelPlateLagging(true);
    }
    RefreshInputs();
}

void TMainForm::RefreshInputs() {
    // Writing an editor commits it; Updating keeps the handlers from writing
    // back into the wall model. Cleared again even when a read fails.
    struct tUpdatingScope {
        bool& Flag;
        explicit tUpdatingScope(bool& flag) : Flag(flag) { Flag = true; }
        ~tUpdatingScope() { Flag = false; }
    } updating(Updating);

    auto write = [this](int row) {
        const tInputProperty& property =
            PropertyNamed(NumericRows[static_cast<std::size_t>(row)].Property);
        NumEdits[static_cast<std::size_t>(row)]->SetValue(property.Get(*Wall));
    };
    for (int row = 0; row < 10; ++row) // Phi .. B
        write(row);
    // An index outside the list leaves the list without a selection.
    const int shape = Wall->ShapeIndex();
    cbSteelShape_SBSize->setCurrentIndex(shape >= 0 && shape < cbSteelShape_SBSize->count() ? shape
                                                                                            : -1);
    eSteelShape_E->SetValue(Wall->E());
    eSteelShape_Ix->SetValue(Wall->Ix());
    eSteelShape_fh->SetValue(Wall->Fy());
    write(10);
    write(11);
    const bool steelPlate = Wall->SteelPlateLagging();
    cbLaggingDesign_LaggingDesign->setCurrentIndex(steelPlate ? 1 : 0);
    for (std::size_t row = FirstLaggingRow; row < NumEdits.size(); ++row)
        NumEdits[row]->setEnabled(!steelPlate);
    for (int row = FirstLaggingRow; row < static_cast<int>(NumEdits.size()); ++row)
        write(row);
    // Every change of the design passes through here or through Calculate,
    // so the commands follow it from here instead of polling.
    timerMainTimer();
}

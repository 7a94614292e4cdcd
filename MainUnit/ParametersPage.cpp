// The Parameters tab: the six roll-outs with their rows, the Explanation of
// Variables picture and the Calculate and Print buttons.
#include "MainUnit/ParametersPage.h"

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
#include <cmath>
#include <stdexcept>

#include "MainUnit/controls.h"
#include "art.h"
#include "calculation/calculation.h"
#include "project_file.h"
#include "dw_diagram/diagram_settings.h"
#include "project/project_file.h"

namespace {

// The enumerators' order is used as an index into the owners, grids and rows arrays of
// BuildInputRollouts, so it must stay in step with the owners list there. Project Information and
// Steel Shape have no entry because none of this table's rows go in them.
enum class tRolloutOf { SoilsData, Geometry, SeismicDesign, LaggingDesign };

// One numeric input row: the roll-out it sits in, the editor's name and the
// input it edits, whose row in the input table gives the caption, the unit and
// the tooltip.
struct tNumericRow {
    // Cast to std::size_t, this picks the roll-out's grid and its next free row.
    tRolloutOf Rollout;
    // Becomes the editor's object name.
    const char* Name;
    // Looked up with PropertyNamed, so a name the input table lacks stops the page's construction
    // with an exception.
    const char* Input;
};

// Top to bottom in each roll-out.
const tNumericRow NumericRows[] = {
    {tRolloutOf::SoilsData, "eSoilsData_phi", "Phi"},
    {tRolloutOf::SoilsData, "eSoilsData_gamma", "Gamma"},
    {tRolloutOf::SoilsData, "eSoilsData_qs", "Qs"},
    {tRolloutOf::SoilsData, "eSoilsData_FSp", "FSp"},
    {tRolloutOf::SoilsData, "eSoilsData_PW_B", "PW_B"},
    {tRolloutOf::SoilsData, "eSoilsData_beta", "Beta"},
    {tRolloutOf::SoilsData, "eSoilsData_x", "X"},
    {tRolloutOf::Geometry, "eGeometry_H", "H"},
    {tRolloutOf::Geometry, "eGeometry_S", "S"},
    {tRolloutOf::Geometry, "eGeometry_B", "B"},
    {tRolloutOf::SeismicDesign, "eSeismicDesign_Load", "SeismicLoad"},
    {tRolloutOf::SeismicDesign, "eSeismicDesign_Location", "SeismicLocation"},
    {tRolloutOf::LaggingDesign, "eLaggingDesign_BendingStress", "LaggingFb"},
    {tRolloutOf::LaggingDesign, "eLaggingDesign_ShearStress", "LaggingFv"},
    {tRolloutOf::LaggingDesign, "eLaggingDesign_SizeFactor", "LaggingCd"},
    {tRolloutOf::LaggingDesign, "eLaggingDesign_FlatFactor", "LaggingCfy"},
    {tRolloutOf::LaggingDesign, "eLaggingDesign_CompressionStress", "LaggingCp"},
};

// Turns a failed lookup into a std::logic_error naming the property, so a wrong table entry fails
// while the page is built instead of being dereferenced as nullptr.
const tInputProperty& PropertyNamed(const char* name) {
    const tInputProperty* property = FindInputProperty(name);
    if (property == nullptr) throw std::logic_error(std::string("No input property ") + name);
    return *property;
}

// Shared by the input editors and the three read-only steel values, so their columns line up
// across roll-outs.
constexpr int NumericEditorWidth = 65;
// Shared by the project text editors and the logo row's container, so the Load and Remove row is
// as wide as the text fields.
constexpr int TextEditorWidth = 217;

// A roll-out's rows: caption left and vertically centred, editor, unit.
QGridLayout* RowsOf(TRollout* rollout) {
    // Installed on the roll-out's content widget, which is where AppendTabStops finds it again
    // through Content()->layout().
    auto* grid = new QGridLayout(rollout->Content());
    grid->setContentsMargins(8, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Only the caption column takes spare width, so editors and units keep their sizes at the
    // right.
    grid->setColumnStretch(0, 1);
    return grid;
}

QLabel* AddCaption(QGridLayout* grid, int row, const QString& caption) {
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long caption without its own line break wraps onto two lines.
    label->setWordWrap(!caption.contains(QLatin1Char('\n')) && caption.size() > 36);
    grid->addWidget(label, row, 0, Qt::AlignVCenter);
    // Each row gets stretch 1, so a roll-out's extra height is shared evenly between its rows.
    grid->setRowStretch(row, 1);
    return label;
}

void AddUnit(QGridLayout* grid, int row, const QString& unit) {
    auto* label = new QLabel(unit);
    // Each roll-out has its own grid, so a fixed minimum for the unit column keeps editors of
    // different roll-outs at the same place when their units differ in length.
    label->setMinimumWidth(36);
    grid->addWidget(label, row, 2, Qt::AlignLeft | Qt::AlignVCenter);
}

// The widgets a roll-out's rows reach with Tab, row by row, left to right; a
// row's container (the logo row) gives its own focusable children in order.
void AppendTabStops(const TRollout* rollout, std::vector<QWidget*>& stops) {
    // The header comes first so that Tab reaches it before the rows it opens.
    stops.push_back(rollout->Header());
    const auto* grid = qobject_cast<const QGridLayout*>(rollout->Content()->layout());
    // With no grid on the content, the roll-out adds its header only.
    if (!grid) return;
    // itemAtPosition also returns a widget that spans cells at each cell it covers. A combo box
    // spanning columns 1 and 2 is therefore met twice, which is why stops are added only once.
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem* item = grid->itemAtPosition(row, column);
            QWidget* widget = item ? item->widget() : nullptr;
            if (!widget) continue;
            std::vector<QWidget*> found;
            // Captions and the logo row's plain container do not take Tab focus. For the
            // container, its direct children that do take Tab focus stand in for it.
            if (widget->focusPolicy() & Qt::TabFocus)
                found.push_back(widget);
            else
                for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (child->focusPolicy() & Qt::TabFocus) found.push_back(child);
            for (QWidget* stop : found)
                if (std::find(stops.begin(), stops.end(), stop) == stops.end())
                    stops.push_back(stop);
        }
}

// Both conversions below count days from this origin.
const QDate DateZero(1899, 12, 30); // day 0 of the stored dates

} // namespace

// modf keeps the whole part, truncated toward zero: 12.75 gives day 12 and -1.25 gives day -1. A
// NaN or an infinity leaves day at 0, which is the origin.
QDate CalendarDateOf(double date) {
    double day = 0;
    if (std::isfinite(date)) std::modf(date, &day);
    // The bound also keeps the day well inside what the qint64 cast and addDays can take.
    if (std::fabs(day) > 3.0e6) day = 0; // outside any calendar the date field can show
    // The date field's own limits.
    return std::clamp(DateZero.addDays(static_cast<qint64>(day)), QDate(100, 1, 1),
                      QDate(9999, 12, 31));
}

double DateOnDay(double date, const QDate& day) {
    double whole = 0;
    const double fraction = std::isfinite(date) ? std::fabs(std::modf(date, &whole)) : 0.0;
    const double days = static_cast<double>(DateZero.daysTo(day));
    return days < 0 ? days - fraction : days + fraction;
}

// The roll-out column and the buttons share one 13-pixel Arial font.
TParametersPage::TParametersPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tabParameters"));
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
    // All six roll-outs get one fixed width, so their rows line up down the column.
    for (TRollout* rollout : {rolloutInfo, rolloutSoilsData, rolloutGeometry, rolloutSteelShape,
                              rolloutSeismicDesign, rolloutLaggingDesign}) {
        rollout->setFixedWidth(337);
        stack->addWidget(rollout);
    }
    // The trailing stretch keeps the roll-outs packed at the top when some are closed.
    stack->addStretch(1);
    // The rows must be built here, before the tab order and the connections below, which read the
    // grids and Editors.
    BuildRolloutInfo();
    BuildInputRollouts();

    // The scroll area is wider than a roll-out plus the column's margins, which leaves room for
    // the vertical scroll bar. Horizontal scrolling is off, and setWidgetResizable lets the column
    // follow the area's height.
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
    // The picture is drawn from the text in kestrow::art at the size given.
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
    // The stretch after the buttons keeps Calculate and Print at the left.
    buttons->addStretch(1);

    // Row 0 and column 1 take all spare space, so the picture grows with the window. The buttons
    // span both columns in row 1 at the bottom.
    auto* grid = new QGridLayout(this);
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
    // Each pair of neighbours is chained, so N stops take N−1 calls, and a single stop takes none.
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1], stops[i]);
    // Connections come last, once every editor and button exists.
    ConnectEditors();
}

// Every editor is connected from the tables it was made from: the numeric
// editors from the input table, the project texts from the project
// information table.
void TParametersPage::ConnectEditors() {
    // Each lambda keeps its own copy of the input's name and the editor pointer.
    for (const tInputEditor& editor : Editors) {
        const QString input = QString::fromLatin1(editor.Input->Name);
        TNumEdit* edit = editor.Edit;
        connect(edit, &TNumEdit::ValueChanged, this, [this, input, edit] {
            double value = 0;
            try {
                // The editor's Value may throw on text it cannot read.
                value = edit->Value();
            } catch (...) {
                value = 0; // an unreadable entry counts as 0, clamped like any other value
            }
            emit InputCommitted(input, value);
        });
        // textEdited fires only on the user's typing, not on setText, so values written by
        // ShowInputs raise no EntryTyped.
        connect(edit, &QLineEdit::textEdited, this, &TParametersPage::EntryTyped);
        // A unit typed with the number, converted or refused: said with the input's caption.
        const QString caption = QString::fromLatin1(editor.Input->Caption)
                                    .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                    .simplified();
        connect(edit, &TNumEdit::Notice, this, [this, caption](const QString& text, bool refused) {
            emit Notice(caption + QLatin1Char(' ') + text, refused);
        });
    }
    for (const tProjectInfoField& field : ProjectInfoFields()) {
        // The date field is skipped here; it is connected on its own below.
        if (field.IsDate()) continue;
        const QString key = QString::fromLatin1(field.Key);
        // Found by the object name that BuildRolloutInfo gave each text editor from the same
        // table.
        auto* edit = findChild<QLineEdit*>(QString::fromLatin1(field.Control));
        connect(edit, &QLineEdit::textEdited, this,
                [this, key](const QString& text) { emit ProjectTextEdited(key, text); });
    }
    // dateChanged fires on setDate as well as on the user's pick, so the ShowingInfo flag keeps
    // ShowProjectInfo's write from being reported as an edit.
    connect(dpInfo_Date, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!ShowingInfo) emit ProjectDateEdited(date);
    });
    connect(btnTieback1_Calculate, &QPushButton::clicked, this,
            &TParametersPage::CalculateRequested);
}

void TParametersPage::ShowProjectInfo(const tProjectInfo& info) {
    for (const tProjectInfoField& field : ProjectInfoFields()) {
        if (field.IsDate()) continue;
        auto* edit = findChild<QLineEdit*>(QString::fromLatin1(field.Control));
        // The field holds a pointer to the tProjectInfo member with its text.
        const QString text = QString::fromStdString(info.*field.Text);
        if (edit->text() != text) edit->setText(text);
    }
    // The flag is raised only around the one setDate call that could emit dateChanged.
    ShowingInfo = true;
    dpInfo_Date->setDate(CalendarDateOf(info.Date));
    ShowingInfo = false;
}

void TParametersPage::BuildRolloutInfo() {
    QGridLayout* grid = RowsOf(rolloutInfo);
    // The project information rows in file order, the logo after the second text.
    auto textRow = [grid](int row, const char* key) {
        const tProjectInfoField& field = *FindProjectInfoField(key);
        // The caption from the table gets a colon appended.
        AddCaption(grid, row, QString::fromUtf8(field.Caption) + u':');
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(field.Control));
        edit->setFixedWidth(TextEditorWidth);
        // As long as a project file holds: a longer text could be saved but not opened again,
        // and a shorter bound would cut an opened one without a word.
        edit->setMaxLength(int(MaxProjectTextBytes));
        grid->addWidget(edit, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        return edit;
    };
    // Rows 0 and 1 are texts, row 2 is the logo, row 3 is the date, and rows 4 to 7 are the
    // remaining texts.
    eInfo_DesignedBy = textRow(0, "DesignedBy");
    eInfo_Organization = textRow(1, "Organization");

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
    // The row starts as if no logo were loaded: the thumbnail is hidden and Remove is disabled.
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
    // Fixed just above the 49-pixel thumbnail, so the row keeps its height whether or not the
    // thumbnail shows.
    logo->setFixedHeight(51);
    grid->addWidget(logo, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);

    const tProjectInfoField& date = *FindProjectInfoField("Date");
    AddCaption(grid, 3, QString::fromUtf8(date.Caption) + u':');
    // Shows today until ShowProjectInfo writes the project's date.
    dpInfo_Date = new QDateEdit(QDate::currentDate());
    dpInfo_Date->setObjectName(QString::fromLatin1(date.Control));
    dpInfo_Date->setCalendarPopup(true);
    // Matches the lower bound CalendarDateOf clamps to, so any converted date is one the field
    // accepts.
    dpInfo_Date->setMinimumDate(QDate(100, 1, 1));
    dpInfo_Date->setFixedWidth(130);
    grid->addWidget(dpInfo_Date, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);

    eInfo_Project = textRow(4, "Project");
    eInfo_JobNum = textRow(5, "JobNum");
    eInfo_Client = textRow(6, "Client");
    eInfo_WallLocation = textRow(7, "WallLocation");
}

void TParametersPage::BuildInputRollouts() {
    // Same order as tRolloutOf, so the enumerator's value indexes owners, grids and rows alike.
    const std::array<TRollout*, 4> owners{rolloutSoilsData, rolloutGeometry, rolloutSeismicDesign,
                                          rolloutLaggingDesign};
    std::array<QGridLayout*, 4> grids{};
    std::array<int, 4> rows{};
    for (std::size_t i = 0; i < owners.size(); ++i)
        grids[i] = RowsOf(owners[i]);

    // The lagging kind comes first in its roll-out.
    AddCaption(grids[3], 0, QString::fromLatin1(PropertyNamed("SteelPlateLagging").Caption));
    // Item 0 is wood and item 1 is steel plate; ShowInputs selects the item by that mapping.
    cbLaggingDesign_LaggingDesign = new QComboBox;
    cbLaggingDesign_LaggingDesign->setObjectName(QStringLiteral("cbLaggingDesign_LaggingDesign"));
    cbLaggingDesign_LaggingDesign->addItems(
        {QStringLiteral("Wood"), QStringLiteral("Steel Plate")});
    cbLaggingDesign_LaggingDesign->setFixedWidth(105);
    grids[3]->addWidget(cbLaggingDesign_LaggingDesign, 0, 1, 1, 2,
                        Qt::AlignLeft | Qt::AlignVCenter);
    // The combo box takes row 0 of Lagging Design, so its numeric rows start at row 1.
    rows[3] = 1;

    // The separator is read once and used in every tooltip.
    const char separator = LocaleDecimalSeparator();
    // Each roll-out counts its own rows. Soils Data gets rows 0–6, Geometry 0–2, Seismic Design
    // 0–1 and Lagging Design 1–5, which makes seventeen editors.
    for (const tNumericRow& row : NumericRows) {
        const tInputProperty& property = PropertyNamed(row.Input);
        const auto rollout = static_cast<std::size_t>(row.Rollout);
        QGridLayout* grid = grids[rollout];
        int& at = rows[rollout];
        AddCaption(grid, at, QString::fromLatin1(property.Caption));
        auto* edit = new TNumEdit;
        edit->setObjectName(QString::fromLatin1(row.Name));
        edit->setFixedWidth(NumericEditorWidth);
        edit->setToolTip(QString::fromStdString(InputHint(property, separator)));
        edit->SetUnit(QString::fromLatin1(property.Unit));
        grid->addWidget(edit, at, 1, Qt::AlignLeft | Qt::AlignVCenter);
        AddUnit(grid, at, QString::fromLatin1(property.Unit));
        ++at;
        // Editors and EditorRollouts grow together, so index i of one names the roll-out of index
        // i of the other.
        Editors.push_back({&property, edit});
        EditorRollouts.push_back(owners[rollout]);
    }

    // Steel Shape: the catalogue list and the three values the user cannot change.
    QGridLayout* steel = RowsOf(rolloutSteelShape);
    AddCaption(steel, 0, QString::fromLatin1(PropertyNamed("ShapeIndex").Caption));
    cbSteelShape_SBSize = new QComboBox;
    cbSteelShape_SBSize->setObjectName(QStringLiteral("cbSteelShape_SBSize"));
    cbSteelShape_SBSize->setFixedWidth(129);
    cbSteelShape_SBSize->setMaxVisibleItems(20);
    steel->addWidget(cbSteelShape_SBSize, 0, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    struct tFixedRow {
        // Points at the page's own field, so the loop stores each new editor into eSteelShape_E,
        // _Ix or _fh.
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
    // These three read-only editors are kept out of Editors. They commit nothing, EditorOf never
    // finds them, and ShowInputs writes them directly.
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
    // After the three fixed rows, at is 4, so Find Lightest sits in row 4 across the editor and
    // unit columns.
    steel->addWidget(btnSteelShape_FindLightest, at, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
}

std::vector<TRollout*> TParametersPage::Rollouts() const {
    return {rolloutInfo,       rolloutSoilsData,     rolloutGeometry,
            rolloutSteelShape, rolloutSeismicDesign, rolloutLaggingDesign};
}

void TParametersPage::CollapseOtherRollouts(const QString& name) {
    // Compared by object name, so a name that matches no roll-out closes all six.
    for (TRollout* rollout : Rollouts())
        if (rollout->objectName() != name) rollout->Collapse();
}

TNumEdit* TParametersPage::EditorOf(const std::string& input) const {
    // A linear scan that compares the table's C string with the std::string.
    for (const tInputEditor& editor : Editors)
        if (editor.Input->Name == input) return editor.Edit;
    return nullptr;
}

void TParametersPage::ShowRollout(const TRollout* rollout, const tKestrow& wall) {
    // Relies on Editors and EditorRollouts being parallel. Only the editors built into that
    // roll-out are written.
    for (std::size_t i = 0; i < Editors.size(); ++i)
        if (EditorRollouts[i] == rollout) Editors[i].Edit->SetValue(Editors[i].Input->Get(wall));
}

void TParametersPage::ShowInputs(const tKestrow& wall) {
    ShowRollout(rolloutSoilsData, wall);
    ShowRollout(rolloutGeometry, wall);
    // An index outside the list leaves the list without a selection.
    const int shape = wall.ShapeIndex();
    // For example, shape 25 in a 20-item list, or -1, clears the selection.
    cbSteelShape_SBSize->setCurrentIndex(shape >= 0 && shape < cbSteelShape_SBSize->count() ? shape
                                                                                            : -1);
    eSteelShape_E->SetValue(wall.E());
    eSteelShape_Ix->SetValue(wall.Ix());
    eSteelShape_fh->SetValue(wall.Fy());
    ShowRollout(rolloutSeismicDesign, wall);
    // The wood values are kept but not edited while steel plate lagging is chosen.
    const bool steelPlate = wall.SteelPlateLagging();
    cbLaggingDesign_LaggingDesign->setCurrentIndex(steelPlate ? 1 : 0);
    // The enabled state is set before the lagging values are written, and the wood editors still
    // receive the wall's values while disabled.
    for (std::size_t i = 0; i < Editors.size(); ++i)
        if (EditorRollouts[i] == rolloutLaggingDesign) Editors[i].Edit->setEnabled(!steelPlate);
    ShowRollout(rolloutLaggingDesign, wall);
}

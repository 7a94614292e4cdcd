// The Parameters tab: the six roll-outs with their editors, the Explanation of Variables picture
// and the Calculate and Print buttons. Each numeric editor is made from, and found by, its row in
// the input table, so an editor always shows and edits the input it was made for.
#pragma once

#include <QDate>
#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct tInputProperty;
struct tProjectInfo;
class tKestrow;
class TNumEdit;
class TRollout;

// A stored project date (days since 30 December 1899, the fraction the time of
// day) as the date field shows it: its day, or that origin for a value outside
// any calendar the field can show.
QDate CalendarDateOf(double date);
// The stored date after the user picked `day`: the new day with the time of
// day that `date` carried (before the origin the day counts down while the time
// of day still counts up, so the fraction's sign follows the day's).
double DateOnDay(double date, const QDate& day);

// The page reads the design and tells what the user did through its signals;
// it never changes the design itself.
class TParametersPage : public QWidget {
    Q_OBJECT
public:
    explicit TParametersPage(QWidget* parent = nullptr);

    // One numeric editor and the input it edits.
    struct tInputEditor {
        const tInputProperty* Input;
        TNumEdit* Edit;
    };
    // The seventeen numeric editors, top to bottom.
    const std::vector<tInputEditor>& InputEditors() const { return Editors; }
    // The numeric editor of the named input (the input table's name), or nullptr.
    TNumEdit* EditorOf(const std::string& input) const;

    // Writes what the wall holds into every editor and list, and enables the wood lagging
    // values only for wood lagging. Writing an editor commits it.
    void ShowInputs(const tKestrow& wall);
    // Writes the project information into its editors and the date field
    // without raising ProjectTextEdited or ProjectDateEdited; an editor that
    // already shows its text is left alone, so typing keeps its cursor.
    void ShowProjectInfo(const tProjectInfo& info);
    // Closes every roll-out but the named one.
    void CollapseOtherRollouts(const QString& name);
    // The six roll-outs, top to bottom.
    std::vector<TRollout*> Rollouts() const;

    // --- Controls (owned by their Qt parents), named as their object names.
    TRollout *rolloutInfo = nullptr, *rolloutSoilsData = nullptr, *rolloutGeometry = nullptr,
             *rolloutSteelShape = nullptr, *rolloutSeismicDesign = nullptr,
             *rolloutLaggingDesign = nullptr;
    QLineEdit *eInfo_DesignedBy = nullptr, *eInfo_Organization = nullptr, *eInfo_Project = nullptr,
              *eInfo_JobNum = nullptr, *eInfo_Client = nullptr, *eInfo_WallLocation = nullptr;
    QDateEdit* dpInfo_Date = nullptr;
    QPushButton *btnInfo_LoadLogo = nullptr, *btnInfo_RemoveLogo = nullptr;
    QPushButton* btnSteelShape_FindLightest = nullptr;
    QLabel* imgInfo_LogoThumb = nullptr;
    QComboBox *cbSteelShape_SBSize = nullptr, *cbLaggingDesign_LaggingDesign = nullptr;
    TNumEdit *eSteelShape_E = nullptr, *eSteelShape_Ix = nullptr, *eSteelShape_fh = nullptr;
    QGroupBox* gbExplanation = nullptr;
    QPushButton *btnTieback1_Calculate = nullptr, *btnTieback1_Print = nullptr;

signals:
    // A numeric editor committed a value (an unreadable entry reads as 0).
    void InputCommitted(const QString& input, double value);
    // Text typed into a numeric editor and not yet committed.
    void EntryTyped();
    // The user changed a project text (its key in the project information
    // table) or picked a date.
    void ProjectTextEdited(const QString& key, const QString& text);
    void ProjectDateEdited(const QDate& date);
    void CalculateRequested();
    // A passing notice for the status bar: a unit typed with a number, converted or refused.
    void Notice(const QString& text, bool refused);

private:
    void BuildRolloutInfo();
    void ConnectEditors();
    void BuildInputRollouts();
    void ShowRollout(const TRollout* rollout, const tKestrow& wall);

    std::vector<tInputEditor> Editors;
    // The roll-out of each editor of Editors.
    std::vector<const TRollout*> EditorRollouts;
    // True while ShowProjectInfo writes the date field.
    bool ShowingInfo = false;
};

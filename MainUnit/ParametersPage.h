// The Parameters tab: the six roll-outs with their editors, the Explanation of Variables picture
// and the Calculate and Print buttons. Each numeric editor is made from, and found by, its row in
// the input table, so an editor always shows and edits the input it was made for.
#pragma once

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
class tKestrow;
class TNumEdit;
class TRollout;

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

private:
    void BuildRolloutInfo();
    void BuildInputRollouts();
    void ShowRollout(const TRollout* rollout, const tKestrow& wall);

    std::vector<tInputEditor> Editors;
    // The roll-out of each editor of Editors.
    std::vector<const TRollout*> EditorRollouts;
};

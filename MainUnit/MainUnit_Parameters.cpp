// The Parameters tab's handlers: each editor of the page is connected to the
// handler of its input, the wall model clamps, RefreshInputs shows what it holds.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "MainUnit/MainUnit.h"
#include "SitePage.h"
#include "MainUnit/ParametersPage.h"
#include "MainUnit/controls.h"
#include "calculation/calculation.h"

namespace {

// The window's handler of each numeric input, by the input's name.
struct tInputHandler {
    const char* Input;
    void (TMainForm::*Handler)();
};

const tInputHandler InputHandlers[] = {
    {"Phi", &TMainForm::eSoilsData_phiValueChanged},
    {"Gamma", &TMainForm::eSoilsData_gammaValueChanged},
    {"Qs", &TMainForm::eSoilsData_qsValueChanged},
    {"FSp", &TMainForm::eSoilsData_FSpValueChanged},
    {"PW_B", &TMainForm::eSoilsData_PW_BValueChanged},
    {"Beta", &TMainForm::eSoilsData_betaValueChanged},
    {"X", &TMainForm::eSoilsData_xValueChanged},
    {"H", &TMainForm::eGeometry_HValueChanged},
    {"S", &TMainForm::eGeometry_SValueChanged},
    {"B", &TMainForm::eGeometry_BValueChanged},
    {"SeismicLoad", &TMainForm::eSeismicDesign_LoadValueChanged},
    {"SeismicLocation", &TMainForm::eSeismicDesign_LocationValueChanged},
    {"LaggingFb", &TMainForm::eLaggingDesign_BendingStressValueChanged},
    {"LaggingFv", &TMainForm::eLaggingDesign_ShearStressValueChanged},
    {"LaggingCd", &TMainForm::eLaggingDesign_SizeFactorValueChanged},
    {"LaggingCfy", &TMainForm::eLaggingDesign_FlatFactorValueChanged},
    {"LaggingCp", &TMainForm::eLaggingDesign_CompressionStressValueChanged},
};

} // namespace

QWidget* TMainForm::BuildParametersTab() {
    Parameters = new TParametersPage;
    TParametersPage& p = *Parameters;
    tabParameters = Parameters;
    rolloutInfo = p.rolloutInfo;
    rolloutSoilsData = p.rolloutSoilsData;
    rolloutGeometry = p.rolloutGeometry;
    rolloutSteelShape = p.rolloutSteelShape;
    rolloutSeismicDesign = p.rolloutSeismicDesign;
    rolloutLaggingDesign = p.rolloutLaggingDesign;
    eInfo_DesignedBy = p.eInfo_DesignedBy;
    eInfo_Organization = p.eInfo_Organization;
    eInfo_Project = p.eInfo_Project;
    eInfo_JobNum = p.eInfo_JobNum;
    eInfo_Client = p.eInfo_Client;
    eInfo_WallLocation = p.eInfo_WallLocation;
    dpInfo_Date = p.dpInfo_Date;
    btnInfo_LoadLogo = p.btnInfo_LoadLogo;
    btnInfo_RemoveLogo = p.btnInfo_RemoveLogo;
    btnSteelShape_FindLightest = p.btnSteelShape_FindLightest;
    imgInfo_LogoThumb = p.imgInfo_LogoThumb;
    cbSteelShape_SBSize = p.cbSteelShape_SBSize;
    cbLaggingDesign_LaggingDesign = p.cbLaggingDesign_LaggingDesign;
    eSteelShape_E = p.eSteelShape_E;
    eSteelShape_Ix = p.eSteelShape_Ix;
    eSteelShape_fh = p.eSteelShape_fh;
    gbExplanation = p.gbExplanation;
    btnTieback1_Calculate = p.btnTieback1_Calculate;
    btnTieback1_Print = p.btnTieback1_Print;

    for (TRollout* rollout : p.Rollouts())
        connect(rollout, &TRollout::Expanded, this, [this](TRollout* sender) {
            RunGuarded([this, sender] { rolloutExpand(sender); });
        });
    connect(btnTieback1_Calculate, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnTieback1_CalculateClick(); }); });
    // The project information is saved with the design: typing into it is
    // a change worth asking about.
    for (QLineEdit* edit : {eInfo_DesignedBy, eInfo_Organization, eInfo_Project, eInfo_JobNum,
                            eInfo_Client, eInfo_WallLocation})
        connect(edit, &QLineEdit::textEdited, this, [this] { SetDesignModified(true); });
    connect(btnInfo_LoadLogo, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnInfo_LoadLogoClick(); }); });
    connect(btnInfo_RemoveLogo, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnInfo_RemoveLogoClick(); }); });
    connect(static_cast<TClickLabel*>(imgInfo_LogoThumb), &TClickLabel::Clicked, this,
            [this] { RunGuarded([this] { imgInfo_LogoThumbClick(); }); });
    // Only the user's own changes count: New and Open set the date and then
    // clear the mark themselves.
    connect(dpInfo_Date, &QDateEdit::dateChanged, this, [this] { SetDesignModified(true); });
    connect(cbLaggingDesign_LaggingDesign, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { cbLaggingDesign_LaggingDesignChange(); }); });
    for (const tInputHandler& handler : InputHandlers) {
        TNumEdit* edit = p.EditorOf(handler.Input);
        if (edit == nullptr)
            throw std::logic_error(std::string("No editor of the input ") + handler.Input);
        auto method = handler.Handler;
        connect(edit, &TNumEdit::ValueChanged, this,
                [this, method] { RunGuarded([this, method] { (this->*method)(); }); });
        // Typed text makes Calculate pressable at once, not only at the next tick.
        connect(edit, &QLineEdit::textEdited, this, &TMainForm::timerMainTimer);
    }
    connect(cbSteelShape_SBSize, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { cbSteelShape_SBSizeChange(); }); });
    connect(btnSteelShape_FindLightest, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnSteelShape_FindLightestClick(); }); });
    return Parameters;
}

// --- Roll-outs: at most one open.

void TMainForm::rolloutExpand(TRollout* sender) {
    CollapseOtherRollouts(sender->objectName());
}

void TMainForm::CollapseOtherRollouts(const QString& name) {
    Parameters->CollapseOtherRollouts(name);
}

// --- Input handlers.

void TMainForm::CommitTypedEntries() {
    // Normally only the editor being typed in differs; a commit refreshes all.
    for (const TParametersPage::tInputEditor& editor : Parameters->InputEditors())
        if (editor.Edit->HasTypedText()) editor.Edit->Commit();
}

bool TMainForm::HasTypedEntries() const {
    for (const TParametersPage::tInputEditor& editor : Parameters->InputEditors())
        if (editor.Edit->HasTypedText()) return true;
    return false;
}

void TMainForm::NumericValueChanged(const char* input) {
    if (Updating) return;
    SetDesignModified(true);
    const tInputProperty* found = FindInputProperty(input);
    TNumEdit* edit = Parameters->EditorOf(input);
    if (found == nullptr || edit == nullptr)
        throw std::logic_error(std::string("No editor of the input ") + input);
    const tInputProperty& property = *found;
    try {
        property.Set(*Wall, edit->Value());
    } catch (...) {
        // An unreadable entry counts as 0, clamped like any other value.
        property.Set(*Wall, 0);
    }
    RefreshInputs();
}

void TMainForm::eSoilsData_phiValueChanged() {
    NumericValueChanged("Phi");
}
void TMainForm::eSoilsData_gammaValueChanged() {
    NumericValueChanged("Gamma");
}
void TMainForm::eSoilsData_qsValueChanged() {
    NumericValueChanged("Qs");
}
void TMainForm::eSoilsData_FSpValueChanged() {
    NumericValueChanged("FSp");
}
void TMainForm::eSoilsData_PW_BValueChanged() {
    NumericValueChanged("PW_B");
}
void TMainForm::eSoilsData_betaValueChanged() {
    NumericValueChanged("Beta");
}
void TMainForm::eSoilsData_xValueChanged() {
    NumericValueChanged("X");
}
void TMainForm::eGeometry_HValueChanged() {
    NumericValueChanged("H");
}
void TMainForm::eGeometry_SValueChanged() {
    NumericValueChanged("S");
}
void TMainForm::eGeometry_BValueChanged() {
    NumericValueChanged("B");
}
void TMainForm::eSeismicDesign_LoadValueChanged() {
    NumericValueChanged("SeismicLoad");
}
void TMainForm::eSeismicDesign_LocationValueChanged() {
    NumericValueChanged("SeismicLocation");
}
void TMainForm::eLaggingDesign_BendingStressValueChanged() {
    NumericValueChanged("LaggingFb");
}
void TMainForm::eLaggingDesign_ShearStressValueChanged() {
    NumericValueChanged("LaggingFv");
}
void TMainForm::eLaggingDesign_SizeFactorValueChanged() {
    NumericValueChanged("LaggingCd");
}
void TMainForm::eLaggingDesign_FlatFactorValueChanged() {
    NumericValueChanged("LaggingCfy");
}
void TMainForm::eLaggingDesign_CompressionStressValueChanged() {
    NumericValueChanged("LaggingCp");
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

    Parameters->ShowInputs(*Wall);
    // The Site tab shows the wall's soil as its top layer and checks its rules against H.
    if (tabSite) tabSite->SetDesign(SiteWallOf(*Wall), Site);
    // Every change of the design passes through here or through Calculate,
    // so the commands follow it from here instead of polling.
    timerMainTimer();
}

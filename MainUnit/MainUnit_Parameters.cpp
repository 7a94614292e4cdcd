// The Parameters tab's handlers: the page tells what the user did, the window
// asks the design document for the change, and RefreshInputs shows what the
// document holds once it has told the window.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <stdexcept>

#include "MainUnit/MainUnit.h"
#include "SitePage.h"
#include "MainUnit/ParametersPage.h"
#include "MainUnit/controls.h"
#include "calculation/calculation.h"
#include "dw_diagram/diagram_settings.h"

namespace {

// How long the status bar says that a value was limited.
constexpr int ClampNoticeMilliseconds = 5000;

} // namespace

QWidget* TMainForm::BuildParametersTab() {
    Parameters = new TParametersPage;
    TParametersPage& p = *Parameters;
    tabParameters = Parameters;

    for (TRollout* rollout : p.Rollouts())
        connect(rollout, &TRollout::Expanded, this, [this](TRollout* sender) {
            RunGuarded([this, sender] { rolloutExpand(sender); });
        });
    connect(&p, &TParametersPage::CalculateRequested, this,
            [this] { RunGuarded([this] { btnTieback1_CalculateClick(); }); });
    connect(&p, &TParametersPage::InputCommitted, this, [this](const QString& input, double value) {
        RunGuarded([&] { NumericValueChanged(input, value); });
    });
    // A unit typed with a number: said in the status bar until the next notice, and joined to
    // what the bounds then did to the converted value.
    connect(&p, &TParametersPage::Notice, this, [this](const QString& text, bool refused) {
        UnitNotice = refused ? QString() : text;
        statusBar()->showMessage(text);
    });
    // Typed text makes Calculate pressable at once.
    connect(&p, &TParametersPage::EntryTyped, this, &TMainForm::timerMainTimer);
    // The project information is saved with the design: each edit is a change
    // of the document, worth asking about before it is replaced.
    connect(&p, &TParametersPage::ProjectTextEdited, this,
            [this](const QString& key, const QString& text) {
                RunGuarded([&] { EditValue(key.toStdString(), text.toStdString()); });
            });
    connect(&p, &TParametersPage::ProjectDateEdited, this, [this](const QDate& day) {
        RunGuarded([&] { EditValue("Date", DateOnDay(Document->Info().Date, day)); });
    });
    connect(p.btnInfo_LoadLogo, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnInfo_LoadLogoClick(); }); });
    connect(p.btnInfo_RemoveLogo, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { btnInfo_RemoveLogoClick(); }); });
    connect(static_cast<TClickLabel*>(p.imgInfo_LogoThumb), &TClickLabel::Clicked, this,
            [this] { RunGuarded([this] { imgInfo_LogoThumbClick(); }); });
    connect(p.cbLaggingDesign_LaggingDesign, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { cbLaggingDesign_LaggingDesignChange(); }); });
    connect(p.cbSteelShape_SBSize, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { cbSteelShape_SBSizeChange(); }); });
    connect(p.btnSteelShape_FindLightest, &QPushButton::clicked, this,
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

void TMainForm::NumericValueChanged(const QString& input, double value) {
    if (Updating || !Document) return; // a refresh, or the window still being built
    const std::string name = input.toStdString();
    try {
        EditValue(name, value);
    } catch (...) {
        // A value that cannot be set counts as 0, clamped like any other value.
        value = 0;
        EditValue(name, value);
    }
    // The editor already shows the limit; the status bar says why, for a few seconds.
    if (const tInputProperty* property = FindInputProperty(name)) {
        const std::string notice = ClampNotice(*property, Document->Wall(), value,
                                               property->Get(Document->Wall()),
                                               LocaleDecimalSeparator());
        if (!notice.empty()) {
            const QString limited = QString::fromStdString(notice);
            if (UnitNotice.isEmpty())
                statusBar()->showMessage(limited, ClampNoticeMilliseconds);
            else
                statusBar()->showMessage(UnitNotice + QStringLiteral("; ") + limited);
        }
    }
    UnitNotice.clear();
}

void TMainForm::cbSteelShape_SBSizeChange() {
    if (Updating || !Document) return; // a refresh, or the window still being built
    EditValue("ShapeIndex",
                           static_cast<double>(Parameters->cbSteelShape_SBSize->currentIndex()));
}

void TMainForm::cbLaggingDesign_LaggingDesignChange() {
    if (Updating || !Document) return; // a refresh, or the window still being built
    EditValue("SteelPlateLagging",
                           Parameters->cbLaggingDesign_LaggingDesign->currentIndex() == 1 ? 1.0
                                                                                          : 0.0);
}

void TMainForm::RefreshInputs() {
    // Writing an editor commits it; Updating keeps the handlers from writing
    // back into the document. Cleared again even when a read fails.
    struct tUpdatingScope {
        bool& Flag;
        explicit tUpdatingScope(bool& flag) : Flag(flag) { Flag = true; }
        ~tUpdatingScope() { Flag = false; }
    } updating(Updating);

    Parameters->ShowInputs(Document->Wall());
    // The Site tab shows the wall's soil as its top layer and checks its rules against H.
    if (tabSite) tabSite->SetDesign(SiteWallOf(Document->Wall()), Document->Site());
    // Every change of the design passes through here or through Calculate,
    // so the commands follow it from here instead of polling.
    timerMainTimer();
}

// The document changed: an input shows its clamped value in every editor, the
// project information in its fields, the title the name and the mark.
void TMainForm::DocumentChanged(const tDocumentEvent& event) {
    const bool input = event.Kind == tDocumentEvent::tKind::ValueReplaced &&
                       FindInputProperty(event.Change->Name) != nullptr;
    if (event.Kind == tDocumentEvent::tKind::DesignReplaced ||
        event.Kind == tDocumentEvent::tKind::ValueReplaced)
        Parameters->ShowProjectInfo(Document->Info());
    if (input || event.Kind == tDocumentEvent::tKind::DesignReplaced) RefreshInputs();
    UpdateTitle();
}

// Undo and Redo: every committed edit of the design (an input, a project text or the date, the
// shape, the lagging kind, the site) is one command on the window's stack, around the design
// document's own calls. An edit can move more than the value edited (a friction angle lowered
// below the backfill slope limits the slope too), so a command restores every value of the
// design as it was, in the order the wall model takes them, rather than the one value alone.
#include "MainUnit/MainUnit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <functional>
#include <memory>

#include "SitePage.h"
#include "calculation/calculation.h"

namespace {

// Every value the document saves, in file order: the inputs with a fixed field, then the
// project information.
std::vector<std::string> SavedValueNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < ProjectFileInputCount; ++i)
        names.emplace_back(InputProperties()[i].Name);
    for (const tProjectInfoField& field : ProjectInfoFields())
        names.emplace_back(field.Key);
    return names;
}

using tValues = std::vector<std::pair<std::string, tDocumentValue>>;

tValues ValuesOf(const tDesignDocument& document) {
    tValues values;
    for (const std::string& name : SavedValueNames())
        values.emplace_back(name, document.Value(name));
    return values;
}

// Puts back the values that differ, in file order, so each setter sees the values it is held
// to (the slope sees the friction angle) as they were.
void Restore(tDesignDocument& document, const tValues& values) {
    for (const auto& [name, value] : values)
        if (document.Value(name) != value) document.ReplaceValue(name, value);
}

// One value replaced, by name, as the user committed it.
class TValueCommand : public QUndoCommand {
public:
    TValueCommand(tDesignDocument& document, std::string name, tDocumentValue value,
                  const QString& text)
        : QUndoCommand(text), Document(document), Name(std::move(name)), Value(std::move(value)),
          Before(ValuesOf(document)) {}

    // The edit itself, before the command goes on the stack: a value the document refuses
    // throws here and leaves both the design and the stack as they were.
    void Apply() {
        Document.ReplaceValue(Name, Value);
        After = ValuesOf(Document);
        // A value committed as it already was changes nothing there is to undo.
        if (After == Before) setObsolete(true);
    }
    void redo() override { Restore(Document, After); }
    void undo() override { Restore(Document, Before); }

    // A project text is edited keystroke by keystroke: the keystrokes of one field in a row
    // are one edit to undo.
    int id() const override { return std::holds_alternative<std::string>(Value) ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const TValueCommand*>(other);
        if (next->Name != Name) return false;
        Value = next->Value;
        After = next->After;
        setObsolete(After == Before);
        return true;
    }

private:
    tDesignDocument& Document;
    std::string Name;
    tDocumentValue Value;
    tValues Before, After;
};

// The site replaced as a whole, as its page edits it.
class TSiteCommand : public QUndoCommand {
public:
    TSiteCommand(tDesignDocument& document, tSite site, std::function<void()> shown)
        : QUndoCommand(QStringLiteral("Site")), Document(document), After(std::move(site)),
          Before(document.Site()), Shown(std::move(shown)) {}

    void redo() override {
        Document.ReplaceSite(After);
        // The page made this edit itself the first time; afterwards it is told.
        if (Done) Shown();
        Done = true;
    }
    void undo() override {
        Document.ReplaceSite(Before);
        Shown();
    }

private:
    tDesignDocument& Document;
    tSite After, Before;
    std::function<void()> Shown;
    bool Done = false;
};

// The company logo, from one file (or none) to another.
class TLogoCommand : public QUndoCommand {
public:
    TLogoCommand(QString before, QString after, std::function<void(const QString&)> set)
        : QUndoCommand(QStringLiteral("Company Logo")), Before(std::move(before)),
          After(std::move(after)), Set(std::move(set)) {}
    void redo() override { Set(After); }
    void undo() override { Set(Before); }

private:
    QString Before, After;
    std::function<void(const QString&)> Set;
};

} // namespace

void TMainForm::BuildEditMenu() {
    UndoStack = new QUndoStack(this);
    UndoStack->setObjectName(QStringLiteral("UndoStack"));
    // Back at the state last saved or opened, the design is as its file holds it.
    connect(UndoStack, &QUndoStack::indexChanged, this, [this] { FollowSavedState(); });
    connect(UndoStack, &QUndoStack::cleanChanged, this, [this] { FollowSavedState(); });
    miEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    miEdit->setObjectName(QStringLiteral("miEdit"));
    Undo1 = UndoStack->createUndoAction(this, QStringLiteral("&Undo"));
    Undo1->setObjectName(QStringLiteral("Undo1"));
    Undo1->setShortcuts(QKeySequence::Undo);
    Redo1 = UndoStack->createRedoAction(this, QStringLiteral("&Redo"));
    Redo1->setObjectName(QStringLiteral("Redo1"));
    Redo1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // An editor holding typed text keeps Ctrl+Z for its own text (it takes the shortcut
    // first); committed, the keys undo the design's edits.
    for (QAction* action : {Undo1, Redo1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        miEdit->addAction(action);
    }
}

void TMainForm::EditValue(const std::string& name, const tDocumentValue& value) {
    const tInputProperty* input = FindInputProperty(name);
    const tProjectInfoField* info = FindProjectInfoField(name);
    QString caption = QString::fromStdString(name);
    if (input != nullptr)
        caption = QString::fromUtf8(input->Caption).replace('\n', ' ').remove(':');
    else if (info != nullptr)
        caption = QString::fromUtf8(info->Caption);
    auto command = std::make_unique<TValueCommand>(*Document, name, value, caption);
    command->Apply();
    UndoStack->push(command.release()); // redo() finds the values already in place
}

void TMainForm::EditSite(const tSite& site) {
    UndoStack->push(new TSiteCommand(*Document, site, [this] { RefreshInputs(); }));
}

void TMainForm::EditLogo(const QString& fileName) {
    UndoStack->push(new TLogoCommand(LogoFileName, fileName,
                                     [this](const QString& file) { SetLogoFile(file); }));
}

void TMainForm::FollowSavedState() {
    if (!Document) return;
    const int saved = UndoStack->cleanIndex(), now = UndoStack->index();
    // A saved state no longer on the history (edits made after undoing past it) is not
    // reached again.
    bool modified = saved < 0;
    for (int i = std::min(saved, now); !modified && i < std::max(saved, now); ++i)
        modified = dynamic_cast<const TLogoCommand*>(UndoStack->command(i)) == nullptr;
    if (Document->Modified() != modified) {
        Document->SetModified(modified);
        UpdateTitle();
    }
}

void TMainForm::ForgetEdits() {
    UndoStack->clear();
}

void TMainForm::MarkEditsSaved() {
    UndoStack->setClean();
}

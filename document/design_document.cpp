// The design document: the wall model and the project information behind one
// replace-value call, the project file's loading and saving, the file name and
// the modified mark.
#include "design_document.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

tDesignDocument::tDesignDocument(const tBeamShapes* shapes)
    : FShapes(shapes), FWall(std::make_unique<tKestrow>(true)) {
    FWall->SetShapes(shapes);
}

// FShapes is declared before FWall, so it is initialised while `wall` still holds the model. If it
// came after the move, `wall` would already be empty.
tDesignDocument::tDesignDocument(std::unique_ptr<tKestrow> wall, tProjectInfo info, tSite site)
    : FShapes(wall ? wall->Shapes() : nullptr), FWall(std::move(wall)), FInfo(std::move(info)),
      FSite(std::move(site)) {
    if (!FWall) throw std::invalid_argument("A design document needs a wall model");
}

tDesignDocument::~tDesignDocument() = default;

// Looks among the wall model's inputs first, then among the project information keys.
bool tDesignDocument::IsValueName(std::string_view name) {
    return FindInputProperty(std::string(name)) != nullptr ||
           FindProjectInfoField(name) != nullptr;
}

// An input name wins over a project information key of the same name, because it is looked up
// first. The date comes back as a double; a text field is read through its pointer to member.
tDocumentValue tDesignDocument::Value(std::string_view name) const {
    if (const tInputProperty* input = FindInputProperty(std::string(name)))
        return input->Get(*FWall);
    if (const tProjectInfoField* field = FindProjectInfoField(name)) {
        if (field->IsDate()) return FInfo.Date;
        return FInfo.*field->Text;
    }
    throw std::invalid_argument("The design holds no value named " + std::string(name));
}

tValueChange tDesignDocument::ReplaceValue(std::string_view name, const tDocumentValue& value) {
    // Value throws for an unknown name before anything is touched. That is also why the project
    // branch below can dereference its lookup without a null check.
    tValueChange change{std::string(name), Value(name), {}};
    if (const tInputProperty* input = FindInputProperty(change.Name)) {
        if (!std::holds_alternative<double>(value))
            throw std::invalid_argument("The input " + change.Name + " takes a number");
        // The setter may clamp. New is read back through Value afterwards, so it holds what the
        // model kept: asking for H 50 gives New 32.
        input->Set(*FWall, std::get<double>(value));
    } else {
        const tProjectInfoField& field = *FindProjectInfoField(name);
        // The kind is checked before any assignment, so a text for the date, or a number for a
        // text, throws and leaves the information unchanged.
        if (field.IsDate() != std::holds_alternative<double>(value))
            throw std::invalid_argument(std::string("The project information ") + field.Caption +
                                        (field.IsDate() ? " takes a number" : " takes a text"));
        if (field.IsDate())
            FInfo.Date = std::get<double>(value);
        else
            FInfo.*field.Text = std::get<std::string>(value);
    }
    change.New = Value(name);
    // Marked modified even when the new value equals the old one. The results are not dropped
    // here: an input edit leaves the wall Changed, which Results checks, and a project text edit
    // leaves them valid.
    FModified = true;
    Notify({tDocumentEvent::tKind::ValueReplaced, &change});
    return change;
}

tSite tDesignDocument::ReplaceSite(const tSite& site) {
    tSite old = FSite;
    FSite = site;
    // Marking the wall changed as well as dropping FResults keeps Results null until the next
    // Calculate.
    FWall->MarkChanged();
    FResults.reset();
    FModified = true;
    Notify({tDocumentEvent::tKind::SiteReplaced});
    return old;
}

void tDesignDocument::Calculate() {
    // Dropped first, so a throw from the wall's Calculate leaves no results. The new results are
    // built only after that calculation returns.
    FResults.reset();
    FWall->Calculate();
    FResults = std::make_unique<tDesignResults>(DesignResultsOf(*FWall, std::string(), FSite));
}

const tDesignResults* tDesignDocument::Results() const {
    // Every edit of an input marks the wall model changed, and so does a new site; a new design
    // or a load replaces the results outright.
    if (!FResults || FWall->Changed()) return nullptr;
    return FResults.get();
}

void tDesignDocument::NewDesign(double today) {
    // The new model is fully set up before it replaces the old one, and it keeps the same
    // catalogue. Designed By and Organization are not among the four texts cleared, so they stay.
    auto wall = std::make_unique<tKestrow>(true);
    wall->SetShapes(FShapes);
    FWall = std::move(wall);
    FResults.reset();
    FSite = {};
    FInfo.Date = today;
    for (std::string tProjectInfo::*text : {&tProjectInfo::Project, &tProjectInfo::JobNum,
                                            &tProjectInfo::Client, &tProjectInfo::WallLocation})
        (FInfo.*text).clear();
    FFileName.clear();
    FModified = false;
    Notify({tDocumentEvent::tKind::DesignReplaced});
}

bool tDesignDocument::Load(const std::string& path) {
    tProjectRecord record;
    if (!ReadProjectFile(path, record)) return false;
    // The whole file is read before anything is applied, so a damaged file
    // leaves the design as it was.
    ApplyProject(record, *FWall);
    // Load applies the file to the existing model through its setters, so the wall is left
    // Changed. The old results are dropped explicitly as well.
    FResults.reset();
    // Taken from the record and the wall after ApplyProject has limited the values.
    FClampedOnLoad = ClampedOnApply(record, *FWall);
    FInfo = record.Info;
    FSite = record.Site;
    FFileName = path;
    FModified = false;
    Notify({tDocumentEvent::tKind::DesignReplaced});
    return true;
}

bool tDesignDocument::Save(const std::string& path) {
    // CaptureProject sees only the wall and the information, so the site is added to the record
    // separately.
    tProjectRecord record = CaptureProject(*FWall, FInfo);
    record.Site = FSite;
    if (!WriteProjectFile(path, record)) return false;
    // Reached only when the write succeeded, so a failed save keeps the old name and the modified
    // mark.
    SetNamed(path);
    return true;
}

void tDesignDocument::SetModified(bool modified) {
    // Listeners hear of a real change only; setting the mark it already has sends nothing.
    if (FModified == modified) return;
    FModified = modified;
    Notify({tDocumentEvent::tKind::StateChanged});
}

void tDesignDocument::SetNamed(const std::string& fileName) {
    FFileName = fileName;
    FModified = false;
    Notify({tDocumentEvent::tKind::StateChanged});
}

std::size_t tDesignDocument::AddListener(tListener listener) {
    // Ids start at 1 and only grow, so they are never reused, and removing a stale id cannot drop
    // a newer listener.
    FListeners.emplace_back(FNextListener, std::move(listener));
    return FNextListener++;
}

void tDesignDocument::RemoveListener(std::size_t id) {
    // An id that is not registered removes nothing.
    std::erase_if(FListeners, [id](const auto& entry) { return entry.first == id; });
}

void tDesignDocument::Notify(const tDocumentEvent& event) {
    // A copy: a listener may add or remove listeners while it is told.
    const auto listeners = FListeners;
    // A listener removed by an earlier one during this call still receives this event, because the
    // loop runs over the copy.
    for (const auto& [id, listener] : listeners)
        listener(event);
}

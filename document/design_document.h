// The design document: everything the designer edits and saves, in one place
// and without Qt. The wall model with its inputs, the project information, the
// file the design was last saved to or opened from, and whether it changed
// since. Every edit is one call, ReplaceValue, that names the value and
// reports the old and the new one, so that a layer above (the window's undo)
// can record, reverse and repeat it.
#pragma once

#include "calculation.h"
#include "design_to_build.h"
#include "project_file.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class tBeamShapes;

// A value of the document: a number (an input of the wall model, the project
// date) or a text (the other project information).
using tDocumentValue = std::variant<double, std::string>;

// One edit as it was made: the value's name (an input's property name such as
// "H" or "ShapeIndex", or a project information key such as "Client" or
// "Date"), what it held before, and what it holds now (after the wall model's
// clamping: asking for H 50 gives New 32).
struct tValueChange {
    std::string Name;
    tDocumentValue Old, New;
};

// What the document tells its listeners.
struct tDocumentEvent {
    enum class tKind {
        ValueReplaced,  // one value, described by Change
        DesignReplaced, // New or a load: any value may differ
        StateChanged,   // the file name or the modified mark
        SiteReplaced,   // the site as a whole
    };
    tKind Kind;
    const tValueChange* Change = nullptr; // only for ValueReplaced
};

class tDesignDocument {
public:
    using tListener = std::function<void(const tDocumentEvent&)>;

    // A new design: the wall model's defaults with the catalogue attached (the
    // first shape chosen; `shapes` may be null and must outlive the document),
    // empty project texts, date 0, no file name, not modified.
    explicit tDesignDocument(const tBeamShapes* shapes);
    // Takes over a wall model and project information already set up (as
    // kestrow-cli builds them from its options); not modified.
    tDesignDocument(std::unique_ptr<tKestrow> wall, tProjectInfo info, tSite site = {});
    ~tDesignDocument();
    tDesignDocument(const tDesignDocument&) = delete;
    tDesignDocument& operator=(const tDesignDocument&) = delete;

    // --- Reading.
    const tKestrow& Wall() const { return *FWall; }
    const tProjectInfo& Info() const { return FInfo; }
    const tBeamShapes* Shapes() const { return FShapes; }
    // The ground, water and loads around the wall, saved in the site's block
    // after the fixed fields.
    const tSite& Site() const { return FSite; }
    // The value with this name; throws std::invalid_argument for a name that is
    // neither an input nor a project information key.
    tDocumentValue Value(std::string_view name) const;
    // Whether a name is one that Value and ReplaceValue take.
    static bool IsValueName(std::string_view name);

    // --- Editing. The one way a value changes: the wall model's setter (which
    // clamps and marks the results stale) or the project information field.
    // Marks the document modified, tells the listeners, and returns the change
    // as made. An input takes a number (a text is refused); the texts take a
    // text, the date a number (days since 30 December 1899). Throws
    // std::invalid_argument for an unknown name or a value of the wrong kind;
    // nothing changes then.
    tValueChange ReplaceValue(std::string_view name, const tDocumentValue& value);

    // Runs the wall model's calculation and makes every other result of the
    // design once: the cross-check, the site analysis, the checks on the
    // design basis and the design to build (errors of the wall model's
    // calculation pass through, as the wall model raises them, and leave no
    // results). Results are not part of what is saved: the modified mark
    // stays as it is.
    void Calculate();
    // The results of the last Calculate, or null while they do not belong to
    // the design as it stands (after any edit of an input, even to the same
    // value, a new site, New or a load; the project's texts and date are not
    // part of them). Valid until the next call that changes the design.
    const tDesignResults* Results() const;

    // --- The design as a whole.
    // New: the wall model's defaults with the same catalogue, no site, the date
    // `today`, Project, Job #, Client and Wall Location emptied (Designed By
    // and Organization stay), no file name, not modified.
    void NewDesign(double today);
    // Reads a project file into the design: the inputs through the wall
    // model's setters in file order (each clamped as it arrives), then the
    // project information. Returns false when the file cannot be opened;
    // throws EProjectFileError for a damaged file. Either way a failed load
    // changes nothing. On success the design is named after the file and not
    // modified.
    bool Load(const std::string& path);
    // The values of the last file loaded that lay outside their ranges and were limited as
    // they arrived, each as a notice naming the input, the file's value and the limit.
    const std::vector<std::string>& ClampedOnLoad() const { return FClampedOnLoad; }
    // Writes the design to a project file (a temporary file replaced when all
    // of it is on disk). Returns false when the file cannot be created; throws
    // EProjectFileError for what is not a regular file and for a failed write.
    // On success the design is named after the file and not modified.
    bool Save(const std::string& path);

    // --- The file and the modified mark.
    const std::string& FileName() const { return FFileName; }
    bool Modified() const { return FModified; }
    // For changes the document cannot see for itself.
    void SetModified(bool modified);

    // --- Listeners, told after the document changed. Returns an id for
    // RemoveListener.
    std::size_t AddListener(tListener listener);
    void RemoveListener(std::size_t id);

    // The site is replaced as a whole, as its page edits it: the wall's results
    // become stale and the document modified. Returns the site held before.
    tSite ReplaceSite(const tSite& site);

private:
    void Notify(const tDocumentEvent& event);
    void SetNamed(const std::string& fileName);

    const tBeamShapes* FShapes = nullptr;
    std::unique_ptr<tKestrow> FWall;
    tProjectInfo FInfo;
    tSite FSite;
    std::string FFileName;
    bool FModified = false;
    std::vector<std::string> FClampedOnLoad;
    std::vector<std::pair<std::size_t, tListener>> FListeners;
    // The results of the last Calculate; they belong to the design only while the wall model
    // is not Changed and no site, New or load replaced what they were made of.
    std::unique_ptr<tDesignResults> FResults;
    std::size_t FNextListener = 1;
};

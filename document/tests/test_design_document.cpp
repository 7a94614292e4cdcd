// The design document: one replace-value call for every edit, with the old and
// the new value as made; New, loading and saving; the modified mark and the
// listeners that a window or an undo stack hang on it.
#include "design_document.h"

#include "beam_shapes.h"
#include "site_analysis.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using kestrow_testing::ReadAll;
using kestrow_testing::tTempFolder;

namespace {

// Every event a document sends, with a copy of each change.
struct tRecorder {
    // The lambda captures `this`, so a recorder must stay where it was made. The change is copied
    // because Change points at a local of ReplaceValue that lives only during the call.
    explicit tRecorder(tDesignDocument& document) {
        document.AddListener([this](const tDocumentEvent& event) {
            Kinds.push_back(event.Kind);
            if (event.Change) Changes.push_back(*event.Change);
        });
    }
    std::vector<tDocumentEvent::tKind> Kinds;
    std::vector<tValueChange> Changes;
};

using tKind = tDocumentEvent::tKind;

} // namespace

// Each Old is the value in a new document without a catalogue. Each New is what the model kept
// after its setter, which is not always what was asked.
TEST(DesignDocument, ReplaceValueReportsTheValueAsHeldBeforeAndAfter) {
    struct tCase {
        const char* Name;
        tDocumentValue Asked, Old, New;
    } cases[] = {
        {"H", 50.0, 12.0, 32.0}, // clamped to the range
        {"FSp", 1.2, 1.33, 1.33},
        {"Beta", 35.0, 0.0, 30.0}, // against the phi held now
        {"ShapeIndex", 3.0, 0.0, 3.0},
        {"SteelPlateLagging", 0.0, 1.0, 0.0},
        {"SeismicLoad", -2.5, 0.0, -2.5},
        {"Client", std::string("City of Dunmore"), std::string(), std::string("City of Dunmore")},
        {"Date", 46000.5, 0.0, 46000.5},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh document per case keeps each Old the default, whatever the earlier cases did.
        tDesignDocument document(nullptr);
        tRecorder recorder(document);
        const tValueChange change = document.ReplaceValue(c.Name, c.Asked);
        EXPECT_EQ(change.Name, c.Name);
        EXPECT_EQ(change.Old, c.Old);
        EXPECT_EQ(change.New, c.New);
        EXPECT_EQ(document.Value(c.Name), c.New);
        EXPECT_TRUE(document.Modified());
        // Exactly one event per edit, and it carries the value as made.
        ASSERT_EQ(recorder.Kinds, std::vector<tKind>{tKind::ValueReplaced});
        EXPECT_EQ(recorder.Changes.front().New, c.New);

        // Replacing with the old value is the way back.
        document.ReplaceValue(c.Name, change.Old);
        // Putting back change.Old restores the value, as an undo would.
        EXPECT_EQ(document.Value(c.Name), c.Old);
    }
}

TEST(DesignDocument, AnInputEditMarksTheResultsStale) {
    tDesignDocument document(nullptr);
    // Changed is true before any edit and stays true after one: a new design has no results to
    // keep.
    EXPECT_TRUE(document.Wall().Changed()); // a new design has no results
    document.ReplaceValue("H", 14.0);
    EXPECT_EQ(document.Wall().H(), 14);
    EXPECT_TRUE(document.Wall().Changed());
}

// One Calculate makes every result once; they are read until the design changes under them.
TEST(DesignDocument, CalculateMakesTheResultsThatEditsMakeStale) {
    // The catalogue the build tool made beside the tests; a new design takes its first shape, as
    // checked below.
    const auto shapes = LoadBeamShapes(KESTROW_BIN_DIR "/data.dat");
    tTempFolder folder("document");
    const std::string path = (folder / "wall.kst").string();
    tDesignDocument document(shapes.get());
    // Saved first, so the "a load" step has a file to read; it holds the default design.
    ASSERT_TRUE(document.Save(path));
    EXPECT_EQ(document.Results(), nullptr); // a new design has none

    using tStep = std::function<void(tDesignDocument&)>;
    // The steps run in order on one document. Each iteration calculates again first, so every step
    // is checked against fresh results. Repeating H 14 shows that an unchanged value still stales
    // them.
    const std::pair<const char*, tStep> staling[] = {
        {"an input", [](tDesignDocument& d) { d.ReplaceValue("H", 14.0); }},
        {"the same input again", [](tDesignDocument& d) { d.ReplaceValue("H", 14.0); }},
        {"the site", [](tDesignDocument& d) { d.ReplaceSite(tSite{}); }},
        {"New", [](tDesignDocument& d) { d.NewDesign(46000); }},
        {"a load", [&path](tDesignDocument& d) { ASSERT_TRUE(d.Load(path)); }},
    };
    for (const auto& [name, step] : staling) {
        SCOPED_TRACE(name);
        // The counter shows that Calculate makes the site analysis once and that reading Results
        // makes none.
        const unsigned long before = SiteAnalysesMade();
        document.Calculate();
        EXPECT_EQ(SiteAnalysesMade(), before + 1);
        const tDesignResults* results = document.Results();
        ASSERT_NE(results, nullptr);
        EXPECT_TRUE(results->CalcError.empty());
        EXPECT_TRUE(results->CrossCheck);
        EXPECT_TRUE(results->Site.Analysis);
        EXPECT_EQ(results->Design.Shape, shapes->ShapeAt(0)->ColumnText(1));
        EXPECT_EQ(results->Design.BeamLength.has_value(), true);
        // Reading makes nothing, and the project's texts are not results.
        document.ReplaceValue("Client", std::string("City of Dunmore"));
        // The same pointer after the Client edit shows that project texts leave the results in
        // place.
        EXPECT_EQ(document.Results(), results);
        EXPECT_EQ(SiteAnalysesMade(), before + 1);
        step(document);
        EXPECT_EQ(document.Results(), nullptr);
    }

    // A calculation that fails leaves no results.
    tDesignDocument unshaped(nullptr);
    EXPECT_ANY_THROW(unshaped.Calculate());
    EXPECT_EQ(unshaped.Results(), nullptr);
}

TEST(DesignDocument, AWrongNameOrKindChangesNothing) {
    // Every rejected call below must throw before anything changes: H keeps 12, the information
    // stays empty, no mark and no event.
    tDesignDocument document(nullptr);
    tRecorder recorder(document);
    EXPECT_THROW(document.ReplaceValue("Height", 14.0), std::invalid_argument);
    EXPECT_THROW(document.ReplaceValue("H", std::string("14")), std::invalid_argument);
    EXPECT_THROW(document.ReplaceValue("Client", 3.0), std::invalid_argument);
    EXPECT_THROW(document.ReplaceValue("Date", std::string("today")), std::invalid_argument);
    EXPECT_THROW(document.Value("Height"), std::invalid_argument);
    EXPECT_EQ(document.Wall().H(), 12);
    EXPECT_EQ(document.Info(), tProjectInfo());
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(recorder.Kinds.empty());
    EXPECT_TRUE(tDesignDocument::IsValueName("WallLocation"));
    // "E" is neither an input nor a project key, so it is refused.
    EXPECT_FALSE(tDesignDocument::IsValueName("E")); // a constant, not an input
}

TEST(DesignDocument, SavedAndLoadedDesignsAreNamedAndUnmodified) {
    tTempFolder folder("document");
    const std::string path = (folder / "wall.kst").string();
    tDesignDocument source(nullptr);
    source.ReplaceValue("Phi", 34.0);
    source.ReplaceValue("Beta", 20.0);
    source.ReplaceValue("SteelPlateLagging", 0.0);
    source.ReplaceValue("DesignedBy", std::string("Zoë"));
    source.ReplaceValue("Date", 45678.75);
    // Attached after the edits, so only the save's own event is recorded: one StateChanged.
    tRecorder saved(source);
    ASSERT_TRUE(source.Save(path));
    EXPECT_EQ(source.FileName(), path);
    EXPECT_FALSE(source.Modified());
    EXPECT_EQ(saved.Kinds, std::vector<tKind>{tKind::StateChanged});
    // Every text empty but "Zoë", 3 bytes in its code page.
    EXPECT_EQ(ReadAll(path).size(), 176u + 3);

    tDesignDocument target(nullptr);
    // This Client text must be gone after the load, since the information is compared with the
    // source's in full.
    target.ReplaceValue("Client", std::string("kept only until the load"));
    tRecorder loaded(target);
    ASSERT_TRUE(target.Load(path));
    EXPECT_EQ(loaded.Kinds, std::vector<tKind>{tKind::DesignReplaced});
    EXPECT_EQ(target.FileName(), path);
    EXPECT_FALSE(target.Modified());
    EXPECT_EQ(target.Info(), source.Info());
    // Every input the model exposes is compared, not just the ones edited.
    for (const tInputProperty& p : InputProperties())
        EXPECT_EQ(p.Get(target.Wall()), p.Get(source.Wall())) << p.Name;
    // The load went through the setters, so the wall needs calculating again.
    EXPECT_TRUE(target.Wall().Changed());
}

TEST(DesignDocument, AFailedLoadChangesNothing) {
    tTempFolder folder("document");
    tDesignDocument document(nullptr);
    document.ReplaceValue("H", 20.0);
    ASSERT_TRUE(document.Save((folder / "good.kst").string()));
    document.ReplaceValue("Project", std::string("unsaved"));
    const std::string damaged = (folder / "damaged.kst").string();
    // Sixty zero bytes make the damaged file: it opens, but reading it throws.
    std::ofstream(damaged, std::ios::binary) << std::string(60, '\0');

    tRecorder recorder(document);
    // A missing file returns false and a damaged one throws. Neither sends an event or touches the
    // wall, the unsaved Project text, the name or the mark.
    EXPECT_FALSE(document.Load((folder / "missing.kst").string()));
    EXPECT_THROW(document.Load(damaged), EProjectFileError);
    EXPECT_TRUE(recorder.Kinds.empty());
    EXPECT_EQ(document.Wall().H(), 20);
    EXPECT_EQ(document.Info().Project, "unsaved");
    EXPECT_EQ(document.FileName(), (folder / "good.kst").string());
    EXPECT_TRUE(document.Modified());

    // A save that cannot create its file keeps the name and the mark too.
    EXPECT_FALSE(document.Save((folder / "no such folder" / "x.kst").string()));
    EXPECT_EQ(document.FileName(), (folder / "good.kst").string());
    EXPECT_TRUE(document.Modified());
}

TEST(DesignDocument, NewKeepsWhoDesignedItAndEmptiesTheRest) {
    tDesignDocument document(nullptr);
    // The first two members are the ones New keeps, as the expectation below shows.
    const tProjectInfo info{"A. Designer", "Shoring Ltd.", "Garage", "J-17", "City", "North", 45.5};
    // Each field is set by its key and with its own kind: a number for the date, a text otherwise.
    for (const tProjectInfoField& field : ProjectInfoFields())
        document.ReplaceValue(field.Key, field.IsDate() ? tDocumentValue(info.Date)
                                                        : tDocumentValue(info.*field.Text));
    document.ReplaceValue("H", 20.0);
    // The mark is already set by the edits, so this call sends nothing.
    document.SetModified(true);
    tRecorder recorder(document);
    document.NewDesign(46001);
    EXPECT_EQ(document.Info(), (tProjectInfo{"A. Designer", "Shoring Ltd.", "", "", "", "", 46001}));
    EXPECT_EQ(document.Wall().H(), 12);
    EXPECT_TRUE(document.FileName().empty());
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(recorder.Kinds, std::vector<tKind>{tKind::DesignReplaced});
}

TEST(DesignDocument, ARemovedListenerHearsNoMore) {
    tDesignDocument document(nullptr);
    int heard = 0;
    const std::size_t id = document.AddListener([&](const tDocumentEvent&) { ++heard; });
    document.SetModified(true);
    // The mark is already true, so this call notifies nobody. After the removal, even a real
    // change is not heard, which leaves one event in all.
    document.SetModified(true); // no change, nothing to tell
    document.RemoveListener(id);
    document.SetModified(false);
    EXPECT_EQ(heard, 1);
}

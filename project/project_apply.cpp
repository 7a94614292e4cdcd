// Moving a project record into and out of the wall model, through the input
// table's getters and setters.
#include "project_file.h"

#include "calculation.h"

tProjectRecord CaptureProject(const tKestrow& wall, const tProjectInfo& info) {
    tProjectRecord record;
    for (std::size_t i = 0; i < record.Inputs.size(); ++i)
        record.Inputs[i] = InputProperties()[i].Get(wall);
    record.Info = info;
    return record;
}

// In file order: each setter clamps as the value arrives, so Beta is held to
// the Phi set just before it.
void ApplyProject(const tProjectRecord& record, tKestrow& wall) {
    for (std::size_t i = 0; i < record.Inputs.size(); ++i)
        InputProperties()[i].Set(wall, record.Inputs[i]);
}

tSiteWall SiteWallOfRecord(const tProjectRecord& record) {
    tKestrow wall(true);
    ApplyProject(record, wall);
    return SiteWallOf(wall);
}

std::vector<std::string> ClampedOnApply(const tProjectRecord& record, const tKestrow& wall) {
    // The inputs whose setters have bounds.
    static const char* const bounded[] = {"Phi", "Gamma", "Qs", "FSp", "PW_B",
                                          "Beta", "X",     "H",  "S",   "B"};
    std::vector<std::string> notices;
    for (const char* name : bounded) {
        const tInputProperty* property = FindInputProperty(name);
        if (property == nullptr) continue;
        std::string notice = ClampNotice(*property, wall, record.Input(name), property->Get(wall));
        if (!notice.empty()) notices.push_back(std::move(notice));
    }
    return notices;
}

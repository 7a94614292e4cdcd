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

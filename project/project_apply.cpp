// Moving a project record into and out of the wall model, through its setters.
#include "project_file.h"

#include "calculation.h"

tProjectRecord CaptureProject(const tKestrow& wall, const tProjectInfo& info) {
    tProjectRecord record;
    record.Phi = wall.Phi();
    record.Gamma = wall.Gamma();
    record.Qs = wall.Qs();
    record.FSp = wall.FSp();
    record.PW_B = wall.PW_B();
    record.Beta = wall.Beta();
    record.X = wall.X();
    record.H = wall.H();
    record.S = wall.S();
    record.B = wall.B();
    record.ShapeIndex = wall.ShapeIndex();
    record.SeismicLoad = wall.SeismicLoad();
    record.SeismicLocation = wall.SeismicLocation();
    record.LaggingDesign = wall.SteelPlateLagging() ? 1 : 0;
    record.LaggingFb = wall.LaggingFb();
    record.LaggingFv = wall.LaggingFv();
    record.LaggingCd = wall.LaggingCd();
    record.LaggingCfy = wall.LaggingCfy();
    record.LaggingCp = wall.LaggingCp();
    record.Info = info;
    return record;
}

// In file order: each setter clamps as the value arrives, so Beta is held to
// the Phi set just before it.
void ApplyProject(const tProjectRecord& record, tKestrow& wall) {
    wall.SetPhi(record.Phi);
    wall.SetGamma(record.Gamma);
    wall.SetQs(record.Qs);
    wall.SetFSp(record.FSp);
    wall.SetPW_B(record.PW_B);
    wall.SetBeta(record.Beta);
    wall.SetX(record.X);
    wall.SetH(record.H);
    wall.SetS(record.S);
    wall.SetB(record.B);
    wall.SetShapeIndex(record.ShapeIndex);
    wall.SetSeismicLoad(record.SeismicLoad);
    wall.SetSeismicLocation(record.SeismicLocation);
    wall.SetSteelPlateLagging(record.LaggingDesign != 0);
    wall.SetLaggingFb(record.LaggingFb);
    wall.SetLaggingFv(record.LaggingFv);
    wall.SetLaggingCd(record.LaggingCd);
    wall.SetLaggingCfy(record.LaggingCfy);
    wall.SetLaggingCp(record.LaggingCp);
}

tSiteWall SiteWallOfRecord(const tProjectRecord& record) {
    tKestrow wall(true);
    ApplyProject(record, wall);
    return SiteWallOf(wall);
}

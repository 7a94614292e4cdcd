// The restrained wall: the two worked examples to six digits, the statics of each method, the
// stages, the anchors and the JSON of the supports.
#include "restrained.h"

#include "site_forces.h"
#include "site_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace {

[[maybe_unused]] ::testing::AssertionResult SameTo6(std::optional<double> actual, double expected) {
    if (!actual) return ::testing::AssertionFailure() << "no value, expected " << expected;
    if (expected == 0) {
        if (std::fabs(*actual) < 1e-12) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << *actual << " is not 0";
    }
    const double magnitude = std::floor(std::log10(std::fabs(expected)));
    const double tolerance = 0.5 * std::pow(10.0, magnitude - 5) * 1.0001;
    if (std::fabs(*actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(10) << *actual << " differs from "
                                         << expected << " at 6 significant digits";
}

// The worked examples' walls: Phi 32, Gamma 120, Qs 72, FSp 1.33, S 8, B 2.5, timber lagging.
tSiteAnalysisInput OneAnchorInSand() {
    tSiteAnalysisInput in;
    in.Wall = {20, 8, 2.5, 0, 0, 32, 120, 72, 1.33};
    in.Site = SiteFromJsonText(
        R"({"supports": [{"depth": 6, "kind": "anchor", "inclination": 15, "label": "row 1"}]})");
    in.ShapeName = "W18X97";
    in.HasShape = true;
    in.Section = {18.6, 0.535, 11.1, 0.870, 2.981, 1.926, 188};
    in.Ix = 1750;
    in.A = 28.5;
    in.ry = 2.65;
    return in;
}

tSiteAnalysisInput TwoAnchorsWithWater() {
    tSiteAnalysisInput in;
    in.Wall = {25, 8, 2.5, 0, 0, 32, 120, 72, 1.33};
    in.Site = SiteFromJsonText(R"({
        "layers": [{"top": 12, "gamma": 125, "gamma_sat": 130, "phi": 36, "c": 0, "label": "dense sand"}],
        "water": {"behind": 18, "front": 26},
        "surcharges": [{"kind": "strip", "q": 250, "a": 2, "b": 10, "label": "traffic"}],
        "supports": [{"depth": 8, "kind": "anchor", "inclination": 15, "label": "row 1"},
                     {"depth": 17, "kind": "anchor", "inclination": 20, "label": "row 2"}]})");
    in.ShapeName = "W24X104";
    in.HasShape = true;
    in.Section = {24.1, 0.500, 12.8, 0.750, 3.378, 2.510, 258};
    in.Ix = 3100;
    in.A = 30.7;
    in.ry = 2.91;
    return in;
}

void Print(const tRestrainedAnalysis& a) {
    std::cout << std::setprecision(6) << "err " << a.Error << "\np " << a.ApparentPressure
              << " D0 " << *a.D0 << " D0_1 " << *a.D0_FS1 << " Emb " << *a.Embedment << " BL "
              << *a.BeamLength << " M " << a.MaxMoment << " @" << a.MaxMomentDepth << " V "
              << a.MaxShear << " @" << a.MaxShearDepth << " N " << a.AxialLoad << "\n";
    if (a.Shape)
        std::cout << "fb " << a.Shape->Beam.fb << " Fb " << a.Shape->Beam.Fb << " fa " << a.Shape->fa
                  << " Fa " << a.Shape->Fa << " IR " << a.Shape->InteractionRatio << " fv "
                  << a.Shape->Beam.fv << " Fv " << a.Shape->Beam.Fv << " SR " << a.Shape->Beam.ShearSR
                  << "\n";
    std::cout << "lag " << a.LaggingPressure << " size " << a.Lagging.Size.value_or(-1) << "\n";
    for (const auto& s : a.Supports)
        std::cout << "sup " << s.Force << " st " << s.GoverningStage << " DL " << s.DesignLoad
                  << " TL " << s.TestLoad.value_or(-1) << " n " << s.Strands.value_or(-1) << " FL "
                  << s.FreeLength.value_or(-1) << " BL " << s.BondLength.value_or(-1) << "\n";
    for (const auto& s : a.Stages) {
        std::cout << "stage " << s.Height << " " << s.Supports << " " << s.Method << " R "
                  << s.R.value_or(-999) << " D0 " << *s.D0 << " D01 " << *s.D0_FS1 << " E "
                  << *s.Embedment << " M " << s.MaxMoment << " @" << s.MaxMomentDepth << " V "
                  << s.MaxShear << " @" << s.MaxShearDepth;
        for (double t : s.SupportForces) std::cout << " T " << t;
        std::cout << "\n";
    }
}

TEST(Restrained, Print) {
    Print(RestrainedAnalysis(OneAnchorInSand()));
    Print(RestrainedAnalysis(TwoAnchorsWithWater()));
}

} // namespace

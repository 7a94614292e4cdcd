// Allowable stresses of a rolled beam, as the ninth edition's Chapter F gives them with Cb = 1.
#include "beam_check.h"

#include <algorithm>
#include <cmath>

tBeamCheck CheckBeam(const tBeamSection& s, double Fy, double Lb, double Mmax, double Vmax) {
    constexpr double Cb = 1;
    tBeamCheck r;
    const double rootFy = std::sqrt(Fy);
    r.FlangeRatio = s.bf / (2 * s.tf);
    r.WebRatio = s.d / s.tw;
    r.ShearRatio = (s.d - 2 * s.tf) / s.tw;
    r.WebCompact = r.WebRatio <= 640 / rootFy;
    if (r.FlangeRatio <= 65 / rootFy)
        r.Flange = tFlangeClass::Compact;
    else if (r.FlangeRatio <= 95 / rootFy)
        r.Flange = tFlangeClass::Noncompact;
    else
        r.Flange = tFlangeClass::Slender;
    // Appendix B5, unstiffened projecting flanges of rolled beams.
    if (r.Flange == tFlangeClass::Slender)
        r.Qs = r.FlangeRatio < 176 / rootFy
                   ? 1.415 - 0.00437 * r.FlangeRatio * rootFy
                   : 20000 / (Fy * r.FlangeRatio * r.FlangeRatio);

    // Lc in inches, then in ft.
    r.Lc = std::min(76 * s.bf / rootFy, 20000 / (s.dAf * Fy)) / 12;
    const double cap = 0.60 * Fy;
    const bool braced = Lb == 0;
    const bool withinLc = braced || Lb <= r.Lc;
    if (r.Flange == tFlangeClass::Compact && r.WebCompact && withinLc) {
        r.Rule = tBendingRule::Compact;
        r.Fb = 0.66 * Fy;
    } else if (r.Flange == tFlangeClass::Noncompact && r.WebCompact && withinLc) {
        r.Rule = tBendingRule::NoncompactFlange;
        r.Fb = Fy * (0.79 - 0.002 * r.FlangeRatio * rootFy);
    } else if (r.Flange == tFlangeClass::Slender && withinLc) {
        // Appendix B5: a slender projecting flange reduces the allowable to 0.60 Fy Qs.
        r.Rule = tBendingRule::SlenderFlange;
        r.Fb = cap * r.Qs;
    } else if (braced) {
        r.Rule = tBendingRule::Braced;
        r.Fb = cap;
    } else {
        r.Rule = tBendingRule::LateralTorsional;
        const double l = 12 * Lb;
        r.SlendernessLT = l / s.rT;
        const double lower = std::sqrt(102000 * Cb / Fy), upper = std::sqrt(510000 * Cb / Fy);
        if (r.SlendernessLT < lower)
            r.F1_6or7 = cap;
        else if (r.SlendernessLT <= upper)
            r.F1_6or7 =
                (2.0 / 3 - Fy * r.SlendernessLT * r.SlendernessLT / (1530000 * Cb)) * Fy; // F1-6
        else
            r.F1_6or7 = 170000 * Cb / (r.SlendernessLT * r.SlendernessLT); // F1-7
        r.F1_8 = 12000 * Cb / (l * s.dAf);
        // Chapter F's value; B5 caps a slender flange's at 0.60 Fy Qs, the lesser of the two
        // (not their product: Qs reduces the local buckling limit, not the lateral one).
        r.Fb = std::min(std::max(r.F1_6or7, r.F1_8), cap);
        if (r.Flange == tFlangeClass::Slender) r.Fb = std::min(r.Fb, cap * r.Qs);
    }
    r.fb = Mmax * 12 / s.Sx;
    r.RequiredSx = Mmax * 12 / r.Fb;
    r.BendingSR = r.fb / r.Fb;

    // Shear on the gross web, with web buckling beyond 380 / sqrt(Fy) (kv = 5.34, no
    // stiffeners).
    constexpr double kv = 5.34;
    r.fv = Vmax / (s.d * s.tw);
    if (r.ShearRatio <= 380 / rootFy) {
        r.Fv = 0.40 * Fy;
    } else {
        const double cv = 45000 * kv / (Fy * r.ShearRatio * r.ShearRatio);
        r.Cv = cv < 0.8 ? cv : 190 / r.ShearRatio * std::sqrt(kv / Fy);
        r.Fv = Fy / 2.89 * r.Cv;
    }
    r.ShearSR = r.fv / r.Fv;
    return r;
}

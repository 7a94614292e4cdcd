// The soldier beam checked by the allowable stress design of steel buildings (the ninth
// edition's Chapter F and its Appendix B5): bending about the strong axis with flange
// slenderness and lateral-torsional buckling for any yield stress and unbraced length, and
// shear in the web with its buckling coefficient. A pure function of the section, the steel
// and the two forces: the site analysis computes the forces once and checks every shape with it.
#pragma once

struct tBeamSection {
    double d = 0;   // in, depth
    double tw = 0;  // in, web thickness
    double bf = 0;  // in, flange width
    double tf = 0;  // in, flange thickness
    double rT = 0;  // in, radius of gyration of the compression flange plus a third of the web
    double dAf = 0; // 1/in, depth over the compression flange area
    double Sx = 0;  // in^3
};

// Which rule gives the allowable bending stress.
enum class tFlangeClass { Compact, Noncompact, Slender };
enum class tBendingRule {
    Compact,        // 0.66 Fy: compact section within Lc
    NoncompactFlange, // Fy (0.79 - 0.002 (bf/2tf) sqrt(Fy)) within Lc
    Braced,         // Lb = 0, noncompact web: 0.60 Fy
    SlenderFlange,  // Appendix B5, Lb <= Lc (or braced): 0.60 Fy Qs
    // The larger of F1-6 or F1-7 and F1-8, at most 0.60 Fy; for a slender flange (B5) also
    // at most 0.60 Fy Qs.
    LateralTorsional,
};

struct tBeamCheck {
    // Section ratios and limits.
    double FlangeRatio = 0; // bf / 2tf
    double WebRatio = 0;    // d / tw
    double ShearRatio = 0;  // h / tw, h = d - 2 tf
    tFlangeClass Flange = tFlangeClass::Compact;
    bool WebCompact = true; // d/tw <= 640 / sqrt(Fy)
    double Qs = 1;          // projecting flange reduction, 1 unless slender
    double Lc = 0;          // ft, the unbraced length up to which a compact section keeps 0.66 Fy
    double SlendernessLT = 0; // l / rT, l = 12 Lb
    double F1_6or7 = 0;     // ksi, F1-6 or F1-7 (0.60 Fy below the lower limit); 0 when braced
    double F1_8 = 0;        // ksi; 0 when braced
    tBendingRule Rule = tBendingRule::Compact;

    double fb = 0;         // ksi, Mmax / Sx
    double Fb = 0;         // ksi, allowable
    double RequiredSx = 0; // in^3, Mmax / Fb
    double BendingSR = 0;  // fb / Fb

    double Cv = 1;  // web shear buckling coefficient, 1 when h/tw <= 380 / sqrt(Fy)
    double fv = 0;  // ksi, Vmax / (d tw)
    double Fv = 0;  // ksi, allowable
    double ShearSR = 0;
};

// Fy in ksi, Lb in ft (0 when the compression flange is braced), the largest moment in
// ft-kips and the largest shear in kips, both magnitudes. Cb = 1 (a cantilever). A section
// value of 0 or below gives ratios that are not numbers or infinite, which no check passes.
tBeamCheck CheckBeam(const tBeamSection& section, double Fy, double Lb, double Mmax, double Vmax);

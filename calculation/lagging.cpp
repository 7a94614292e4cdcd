// Lagging design: timber boards and steel plate spanning between two soldier beams.
#include "lagging.h"

#include "sheet_line.h"
#include "calculation.h"
#include "checked_real.h"

std::string WoodLaggingSizeFor(double sectionModulus) {
    if (sectionModulus < 2.4) return "2x12 Lagging-pessure treated";
    if (sectionModulus < 11.5) return "3x12 Lagging-pressure treated";
    return "4x12 Lagging-pressure treated";
}

std::string SteelLaggingSizeFor(double sectionModulus) {
    if (sectionModulus >= 0.75) return "1.0 inch Steel Plate";
    return "5/8 inch Steel Plate";
}

// psf: the active pressure Ka gamma z at a depth equal to the clear span S - B
double tKestrow::WoodSoilPressure() const {
    return (tReal(Ka()) * (tReal(FS) - FB) * FGamma).Value();
}

// lb-ft per ft of height
double tKestrow::WoodMaxBM() const {
    const tReal span = tReal(FS) - FB;
    return (tReal(WoodSoilPressure()) * (span / 3) * (span * 0.3125 + tReal(FB) / 2)).Value();
}

// in^2: bearing at the beam flange under compression perpendicular to grain
double tKestrow::WoodLaggingArea() const {
    return Guarded(
        [this] { return (1.5 * tReal(FLaggingCp) / (tReal(FLaggingCfy) * FLaggingFv)).Value(); });
}

// in^3: the moment in lb-in over the adjusted allowable bending stress (psi)
double WoodSectionModulusOf(double maxBM, double fb, double cd, double cfy) {
    return (12 * tReal(maxBM) / (tReal(fb) * cd * cfy)).Value();
}

double tKestrow::WoodSectionModulus() const {
    return Guarded([this] {
        return WoodSectionModulusOf(WoodMaxBM(), FLaggingFb, FLaggingCd, FLaggingCfy);
    });
}

std::string tKestrow::WoodLaggingSize() const {
    return WoodLaggingSizeFor(WoodSectionModulus());
}

// k-ft: the equivalent active fluid pressure in kips over the shored height, simply supported
double tKestrow::SteelMaxBM() const {
    return (tReal(ActiveFluidPressure()) * 0.001 * (tReal(FH) * FH) / 8).Value();
}

// in^3
double tKestrow::SteelSectionModulus() const {
    return (12 * tReal(SteelMaxBM()) / FFy).Value();
}

std::string tKestrow::SteelLaggingSize() const {
    return SteelLaggingSizeFor(SteelSectionModulus());
}

// A dressed 4x12 is 3.5 in thick and 11.25 in wide; laid flat, a foot of wall
// height is carried by 11.25 in of board: S = b t^2 / 6.
double tKestrow::WoodLaggingCapacity() const {
    return 11.25 * 3.5 * 3.5 / 6;
}

// The 1.0-inch plate, per 12 in of wall height.
double tKestrow::SteelLaggingCapacity() const {
    return 12 * 1.0 * 1.0 / 6;
}

// --- The calculation sheet's lines for both kinds of lagging.

tSheetSection LaggingSheetSection(const tKestrow& w) {
    tSheetSection s{"Lagging", {}, {}};
    const double ka = w.Ka(), sp = w.S(), b = w.B();
    const double p = w.WoodSoilPressure(), m = w.WoodMaxBM(), sw = w.WoodSectionModulus();
    s.Lines.push_back(SheetLine("Timber: soil pressure", "p", "WoodSoilPressure", p, "psf",
                                "Ka x (S − B) x γ", "{0} x ({1} − {2}) x {3}",
                                {{"Ka", ka}, {"S", sp}, {"B", b}, {"Gamma", w.Gamma()}}, 0));
    s.Lines.push_back(SheetLine("Timber: maximum bending moment", "Mw", "WoodMaxBM", m, "lb-ft/ft",
                                "p x ((S − B) / 3) x ((S − B) x 0.3125 + B / 2)",
                                "{0} x (({1} − {2}) / 3) x (({1} − {2}) x 0.3125 + {2} / 2)",
                                {{"WoodSoilPressure", p}, {"S", sp}, {"B", b}}, 0));
    s.Lines.push_back(SheetLine("Timber: lagging area required", "A", "WoodLaggingArea",
                                w.WoodLaggingArea(), "in^2", "1.5 x Cp / (Cfy x Fv)",
                                "1.5 x {0} / ({1} x {2})",
                                {{"LaggingCp", w.LaggingCp()},
                                 {"LaggingCfy", w.LaggingCfy()},
                                 {"LaggingFv", w.LaggingFv()}},
                                2));
    s.Lines.push_back(SheetLine("Timber: section modulus required", "Sw", "WoodSectionModulus", sw,
                                "in^3", "12 x Mw / (Fb x Cd x Cfy)", "12 x {0} / ({1} x {2} x {3})",
                                {{"WoodMaxBM", m},
                                 {"LaggingFb", w.LaggingFb()},
                                 {"LaggingCd", w.LaggingCd()},
                                 {"LaggingCfy", w.LaggingCfy()}},
                                2));
    tSheetLine size = SheetLine("Timber: lagging size", "", "", 0, "",
                                "Sw < 2.4: 2x12; Sw < 11.5: 3x12; otherwise 4x12", "Sw = {0}",
                                {{"WoodSectionModulus", sw}});
    size.HasResult = false;
    size.Text = w.WoodLaggingSize();
    s.Lines.push_back(size);
    s.Lines.push_back(SheetLine("Timber: section modulus of the largest size (4x12)", "S4x12",
                                "WoodLaggingCapacity", w.WoodLaggingCapacity(), "in^3",
                                "11.25 x 3.5² / 6 (dressed 11.25 x 3.5 in, laid flat)"));

    // The plate's moment in lb-ft per ft of wall, the unit of the timber's: the engine's kip-ft
    // times 1000, and back to kips in Sp.
    const double mp = w.SteelMaxBM(), ssx = w.SteelSectionModulus();
    const double mpPounds = mp * 1000;
    s.Lines.push_back(SheetLine("Steel plate: maximum bending moment", "Mp", "SteelMaxBMPounds",
                                mpPounds, "lb-ft/ft", "γa x H² / 8", "{0} x {1}² / 8",
                                {{"ActiveFluidPressure", w.ActiveFluidPressure()}, {"H", w.H()}},
                                0));
    s.Lines.push_back(SheetLine("Steel plate: section modulus required", "Sp",
                                "SteelSectionModulus", ssx, "in^3", "12 x Mp / 1000 / fy",
                                "12 x {0} / 1000 / {1}",
                                {{"SteelMaxBMPounds", mpPounds}, {"Fy", w.Fy()}}, 2));
    size = SheetLine("Steel plate: lagging size", "", "", 0, "",
                     "Sp ≥ 0.75: 1.0 inch; otherwise 5/8 inch", "Sp = {0}",
                     {{"SteelSectionModulus", ssx}});
    size.HasResult = false;
    size.Text = w.SteelLaggingSize();
    s.Lines.push_back(size);
    s.Lines.push_back(SheetLine("Steel plate: section modulus of the largest size (1.0 inch)",
                                "S1.0", "SteelLaggingCapacity", w.SteelLaggingCapacity(), "in^3",
                                "12 x 1.0² / 6 (per 12 in of wall height)"));
    s.Notes.push_back(std::string("The design uses ") +
                      (w.SteelPlateLagging() ? "steel plate" : "timber") +
                      " lagging; both kinds are computed for every design.");
    return s;
}

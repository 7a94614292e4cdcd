// Lagging design: timber boards and steel plate spanning between two soldier beams.
#include "lagging.h"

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
double tKestrow::WoodSectionModulus() const {
    return Guarded([this] {
        return (12 * tReal(WoodMaxBM()) / (tReal(FLaggingFb) * FLaggingCd * FLaggingCfy)).Value();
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

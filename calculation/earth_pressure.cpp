// Earth pressure and embedment: Rankine active pressure with sloping backfill, the passive
// wedge below the excavation and the couple that balances the overturning moment.
#include "calculation.h"

#include "sheet_line.h"
#include "checked_real.h"

#include <cmath>

namespace {

// Degrees to radians, to the digits the design method was calibrated with.
constexpr double DegToRad = 0.0174532925;

// Every result of the analysis, each evaluated once from the inputs in the order they depend
// on one another. A guarded result that fails is 0, and the results after it go on with that 0.
struct tEarthPressure {
    double Ka, Kp, SurchargePressure, ActiveFluidPressure, PassiveFluidPressure, Pa, H2;
    double DesignMoment, DesignH3, DesignEmbedment, BeamLength, DesignCoupleForce;
};

} // namespace

double SlopingBackfillKa(double phi, double beta) {
    return Guarded([&] {
        const double b = beta * DegToRad, p = phi * DegToRad;
        const tReal c = std::cos(b), d = std::cos(p);
        const tReal root = Sqrt(c * c - d * d);
        return (c * (c - root) / (c + root)).Value();
    });
}

namespace {

tEarthPressure EarthPressureOf(const tKestrow& w) {
    tEarthPressure r;
    r.Ka = SlopingBackfillKa(w.Phi(), w.Beta());
    const tReal ka = r.Ka, h = w.H(), s = w.S(), b = w.B(), pwb = w.PW_B();
    r.Kp = Guarded([&] { return (1 / ka).Value(); });
    // psf; psf per ft of depth
    r.SurchargePressure = (tReal(w.Qs()) * ka).Value();
    r.ActiveFluidPressure = (tReal(w.Gamma()) * ka).Value();
    // psf per ft of depth, reduced by the factor of safety on passive resistance
    r.PassiveFluidPressure = Guarded([&] { return (tReal(r.Kp) * w.Gamma() / w.FSp()).Value(); });
    // kips on one beam: the triangular soil pressure and the surcharge over the shored height,
    // both over the spacing S. The surcharge term is Ka Ps, i.e. Ka^2 Qs, as the method has it.
    const tReal pa = tReal(r.ActiveFluidPressure) / 1000 * h * h / 2 * s +
                     ka * r.SurchargePressure * h / 1000 * s;
    r.Pa = pa.Value();
    // ft: depth of the passive wedge that balances Pa, plus the ignored depth X
    r.H2 = Guarded([&] {
        return (Sqrt(2 * pa / (tReal(r.PassiveFluidPressure) * (b * pwb * 0.001))) + w.X()).Value();
    });
    // ft-kips
    const tReal h2 = r.H2, arm = 2 * h2 + h;
    const tReal moment =
        pa * (h2 + h / 3) - pa * h2 / 3 + (ka * r.SurchargePressure / 1000) * arm * arm / 2;
    r.DesignMoment = moment.Value();
    // ft: the height of the couple that balances that moment in the passive wedge
    r.DesignH3 = Guarded(
        [&] { return Sqrt(moment / (h2 * 0.001 * pwb * r.PassiveFluidPressure * b)).Value(); });
    // ft below the excavation; ft from the top of the shoring to the foot of the beam
    r.DesignEmbedment = (2 * tReal(r.DesignH3) + h2).Value();
    r.BeamLength = (tReal(r.DesignEmbedment) + h).Value();
    // kips
    r.DesignCoupleForce = Guarded([&] { return (pa / r.DesignH3).Value(); });
    return r;
}

} // namespace

double tKestrow::Ka() const {
    return EarthPressureOf(*this).Ka;
}
double tKestrow::Kp() const {
    return EarthPressureOf(*this).Kp;
}
double tKestrow::SurchargePressure() const {
    return EarthPressureOf(*this).SurchargePressure;
}
double tKestrow::ActiveFluidPressure() const {
    return EarthPressureOf(*this).ActiveFluidPressure;
}
double tKestrow::PassiveFluidPressure() const {
    return EarthPressureOf(*this).PassiveFluidPressure;
}
double tKestrow::Pa() const {
    return EarthPressureOf(*this).Pa;
}
double tKestrow::H2() const {
    return EarthPressureOf(*this).H2;
}
double tKestrow::DesignMoment() const {
    return EarthPressureOf(*this).DesignMoment;
}
double tKestrow::DesignH3() const {
    return EarthPressureOf(*this).DesignH3;
}
double tKestrow::DesignEmbedment() const {
    return EarthPressureOf(*this).DesignEmbedment;
}
double tKestrow::BeamLength() const {
    return EarthPressureOf(*this).BeamLength;
}
double tKestrow::DesignCoupleForce() const {
    return EarthPressureOf(*this).DesignCoupleForce;
}

// --- The calculation sheet's lines for the analysis above, from the same evaluation.

tSheetSection EarthPressureSheetSection(const tKestrow& w) {
    const tEarthPressure r = EarthPressureOf(w);
    tSheetSection s{"Earth pressure", {}, {}};
    tSheetLine ka =
        SheetLine("Active earth pressure coefficient, sloping backfill", "Ka", "Ka", r.Ka, "",
                  "cos β (cos β − √(cos²β − cos²φ)) / (cos β + √(cos²β − cos²φ)), with β = Beta x "
                  "0.0174532925 and φ = Phi x 0.0174532925 (radians)",
                  "cos β = cos({0} x 0.0174532925), cos φ = cos({1} x 0.0174532925)",
                  {{"Beta", w.Beta()}, {"Phi", w.Phi()}});
    ka.Form = tSheetForm::Words; // the two angles the formula starts from
    s.Lines.push_back(std::move(ka));
    s.Lines.push_back(SheetLine("Passive earth pressure coefficient", "Kp", "Kp", r.Kp, "",
                                "1 / Ka", "1 / {0}", {{"Ka", r.Ka}}));
    s.Lines.push_back(SheetLine("Surcharge pressure", "Ps", "SurchargePressure",
                                r.SurchargePressure, "psf", "Qs x Ka", "{0} x {1}",
                                {{"Qs", w.Qs()}, {"Ka", r.Ka}}));
    s.Lines.push_back(SheetLine("Equivalent active fluid pressure", "γa", "ActiveFluidPressure",
                                r.ActiveFluidPressure, "psf/ft", "γ x Ka", "{0} x {1}",
                                {{"Gamma", w.Gamma()}, {"Ka", r.Ka}}, 1));
    s.Lines.push_back(SheetLine("Equivalent passive fluid pressure", "γp", "PassiveFluidPressure",
                                r.PassiveFluidPressure, "psf/ft", "Kp x γ / FSp", "{0} x {1} / {2}",
                                {{"Kp", r.Kp}, {"Gamma", w.Gamma()}, {"FSp", w.FSp()}}, 1));
    s.Lines.push_back(SheetLine(
        "Active earth pressure thrust on one beam", "Pa", "Pa", r.Pa, "kips",
        "γa / 1000 x H² / 2 x S + Ka² x Qs x H / 1000 x S (the surcharge term is Ka x Ps)",
        "{0} / 1000 x {1}² / 2 x {2} + {3}² x {4} x {1} / 1000 x {2}",
        {{"ActiveFluidPressure", r.ActiveFluidPressure},
         {"H", w.H()},
         {"S", w.S()},
         {"Ka", r.Ka},
         {"Qs", w.Qs()}},
        2));
    s.Lines.push_back(SheetLine("Resisting height", "H2", "H2", r.H2, "ft",
                                "√(2 Pa / (γp x B x PW_B x 0.001)) + X",
                                "√(2 x {0} / ({1} x {2} x {3} x 0.001)) + {4}",
                                {{"Pa", r.Pa},
                                 {"PassiveFluidPressure", r.PassiveFluidPressure},
                                 {"B", w.B()},
                                 {"PW_B", w.PW_B()},
                                 {"X", w.X()}},
                                2));
    return s;
}

tSheetSection EmbedmentSheetSection(const tKestrow& w) {
    const tEarthPressure r = EarthPressureOf(w);
    tSheetSection s{"Embedment", {}, {}};
    s.Lines.push_back(
        SheetLine("Design moment", "Md", "DesignMoment", r.DesignMoment, "ft-kips",
                  "Pa (H2 + H/3) − Pa H2 / 3 + (Ka x Ps / 1000) (2 H2 + H)² / 2",
                  "{0} x ({1} + {2}/3) − {0} x {1} / 3 + ({3} x {4} / 1000) x (2 x {1} + {2})² / 2",
                  {{"Pa", r.Pa},
                   {"H2", r.H2},
                   {"H", w.H()},
                   {"Ka", r.Ka},
                   {"SurchargePressure", r.SurchargePressure}}));
    s.Lines.push_back(SheetLine("Design moment couple height", "H3d", "DesignH3", r.DesignH3, "ft",
                                "√(Md / (H2 x 0.001 x PW_B x γp x B))",
                                "√({0} / ({1} x 0.001 x {2} x {3} x {4}))",
                                {{"DesignMoment", r.DesignMoment},
                                 {"H2", r.H2},
                                 {"PW_B", w.PW_B()},
                                 {"PassiveFluidPressure", r.PassiveFluidPressure},
                                 {"B", w.B()}}));
    s.Lines.push_back(SheetLine("Design embedment", "ed", "DesignEmbedment", r.DesignEmbedment,
                                "ft", "2 H3d + H2", "2 x {0} + {1}",
                                {{"DesignH3", r.DesignH3}, {"H2", r.H2}}));
    s.Lines.push_back(SheetLine("Beam length", "L", "BeamLength", r.BeamLength, "ft", "ed + H",
                                "{0} + {1}",
                                {{"DesignEmbedment", r.DesignEmbedment}, {"H", w.H()}}));
    s.Lines.push_back(SheetLine("Design couple force", "Fd", "DesignCoupleForce",
                                r.DesignCoupleForce, "kips", "Pa / H3d", "{0} / {1}",
                                {{"Pa", r.Pa}, {"DesignH3", r.DesignH3}}));
    for (tSheetLine& line : ReportedEmbedmentSheetLines(w))
        s.Lines.push_back(std::move(line));
    return s;
}

// Earth pressure and embedment: Rankine active pressure with sloping backfill, the passive
// wedge below the excavation and the couple that balances the overturning moment.
#include "calculation.h"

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

tEarthPressure EarthPressureOf(const tKestrow& w) {
    tEarthPressure r;
    r.Ka = Guarded([&] {
        const double beta = w.Beta() * DegToRad, phi = w.Phi() * DegToRad;
        const tReal c = std::cos(beta), d = std::cos(phi);
        const tReal root = Sqrt(c * c - d * d);
        return (c * (c - root) / (c + root)).Value();
    });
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

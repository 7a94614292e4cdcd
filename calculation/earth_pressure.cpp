// Earth pressure and embedment: Rankine active pressure with sloping backfill, the passive
// wedge below the excavation and the couple that balances the overturning moment.
#include "calculation.h"

#include "checked_real.h"

#include <cmath>

namespace {
// Degrees to radians, to the digits the design method was calibrated with.
constexpr double DegToRad = 0.0174532925;
} // namespace

double tKestrow::Ka() const {
    return Guarded([this] {
        const double b = FBeta * DegToRad, p = FPhi * DegToRad;
        const tReal c = std::cos(b), d = std::cos(p);
        const tReal r = Sqrt(c * c - d * d);
        return (c * (c - r) / (c + r)).Value();
    });
}

double tKestrow::Kp() const {
    return Guarded([this] { return (1 / tReal(Ka())).Value(); });
}

// psf
double tKestrow::SurchargePressure() const {
    return (tReal(FQs) * Ka()).Value();
}

// psf per ft of depth
double tKestrow::ActiveFluidPressure() const {
    return (tReal(FGamma) * Ka()).Value();
}

// psf per ft of depth, reduced by the factor of safety on passive resistance
double tKestrow::PassiveFluidPressure() const {
    return Guarded([this] { return (tReal(Kp()) * FGamma / FFSp).Value(); });
}

// kips on one beam: the triangular soil pressure plus the surcharge over the shored height,
// both over the spacing S. The surcharge term is Ka * Ps, i.e. Ka^2 * Qs, as the method has it.
double tKestrow::Pa() const {
    const tReal ka = Ka(), h = FH, s = FS;
    return (tReal(ActiveFluidPressure()) / 1000 * h * h / 2 * s +
            ka * SurchargePressure() * h / 1000 * s)
        .Value();
}

// ft: depth of passive wedge below the excavation that balances Pa, plus the ignored depth X.
double tKestrow::H2() const {
    return Guarded([this] {
        const tReal pa = Pa();
        return (Sqrt(2 * pa / (tReal(PassiveFluidPressure()) * (tReal(FB) * FPW_B * 0.001))) + FX)
            .Value();
    });
}

// ft-kips about the top of the couple
double tKestrow::DesignMoment() const {
    const tReal pa = Pa(), h2 = H2(), h = FH;
    const tReal arm = 2 * h2 + h;
    return (pa * (h2 + h / 3) - pa * h2 / 3 +
            (tReal(Ka()) * SurchargePressure() / 1000) * arm * arm / 2)
        .Value();
}

// ft
double tKestrow::DesignH3() const {
    return Guarded([this] {
        const tReal moment = DesignMoment();
        return Sqrt(moment / (tReal(H2()) * 0.001 * FPW_B * PassiveFluidPressure() * FB)).Value();
    });
}

// ft below the excavation
double tKestrow::DesignEmbedment() const {
    return (2 * tReal(DesignH3()) + H2()).Value();
}

// ft from the top of the shoring to the foot of the beam
double tKestrow::BeamLength() const {
    return (tReal(DesignEmbedment()) + FH).Value();
}

// kips
double tKestrow::DesignCoupleForce() const {
    return Guarded([this] { return (tReal(Pa()) / DesignH3()).Value(); });
}

// The integration of the site's loads. Each piece between two breakpoints is cut into cells on
// which the load is a polynomial: exactly so for the linear earth and water pressures (two
// Gauss-Legendre nodes reproduce a line), and for the surcharges the polynomial through twelve
// Gauss-Legendre nodes. A surcharge's curve is analytic with its nearest singularity at least
// sqrt(z^2 + s^2) from depth z (s its offset from the wall); a cell no longer than 0.35 times that
// distance keeps the singularity outside a Bernstein ellipse of parameter above 11, so the
// interpolant is within 11^-12 (below 1e-12) of the load and its integrals, the shear, moment and
// moment area, are exact polynomials of it. The tests compare them with a fine reference.
#include "site_forces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double CellPolynomialAt(const tLoadCell::tPoly& p, int terms, double t) {
    double v = 0;
    for (int k = terms - 1; k >= 0; --k)
        v = v * t + p[k];
    return v;
}

double CellCoordinate(const tLoadCell& c, double z) {
    return (2 * z - c.Top - c.Bottom) / (c.Bottom - c.Top);
}

namespace {

constexpr int SurchargeNodes = SurchargeGaussNodes;
// ft: the longest step between the samples that look for the roots of the shear and the load
// inside a cell (at least 8 per cell); two roots closer than this, a bump of the moment or the
// shear narrower than a quarter foot, would be missed.
constexpr double RootScanStep = 0.25;
constexpr double CellToDistance = 0.35;
static_assert(SurchargeNodes + 2 <= tLoadCell::MaxTerms);

// Gauss-Legendre nodes and weights on [-1, 1], by Newton's method on the Legendre polynomial.
struct tGaussRule {
    std::vector<double> Nodes, Weights;
};
tGaussRule GaussLegendre(int n) {
    tGaussRule rule;
    for (int i = 0; i < n; ++i) {
        long double x = std::cos(3.14159265358979323846L * (i + 0.75L) / (n + 0.5L)), dp = 0;
        for (int iter = 0; iter < 100; ++iter) {
            long double p0 = 1, p1 = x;
            for (int k = 2; k <= n; ++k) {
                const long double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            dp = n * (x * p1 - p0) / (x * x - 1);
            const long double dx = p1 / dp;
            x -= dx;
            if (std::fabs(dx) < 1e-19L) break;
        }
        rule.Nodes.push_back(double(x));
        rule.Weights.push_back(double(2 / ((1 - x * x) * dp * dp)));
    }
    return rule;
}

// The monomial coefficients (in t) of the polynomial through the values at the nodes: row k of
// the matrix gives the coefficient of t^k from the n values.
std::vector<std::vector<double>> InterpolationMatrix(const std::vector<double>& nodes) {
    const int n = int(nodes.size());
    std::vector<std::vector<double>> m(n, std::vector<double>(n));
    for (int i = 0; i < n; ++i) {
        std::vector<long double> c(1, 1.0L); // the Lagrange polynomial of node i
        long double denominator = 1;
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            std::vector<long double> next(c.size() + 1, 0.0L);
            for (std::size_t k = 0; k < c.size(); ++k) {
                next[k + 1] += c[k];
                next[k] -= c[k] * nodes[j];
            }
            c = std::move(next);
            denominator *= (long double)nodes[i] - nodes[j];
        }
        for (int k = 0; k < n; ++k)
            m[k][i] = double(c[k] / denominator);
    }
    return m;
}

struct tRules {
    tGaussRule Linear = GaussLegendre(2), Surcharge = GaussLegendre(SurchargeNodes),
               Area = GaussLegendre(8); // exact for the moment area's degree of at most 15
    std::vector<std::vector<double>> LinearFit = InterpolationMatrix(Linear.Nodes),
                                     SurchargeFit = InterpolationMatrix(Surcharge.Nodes);
};
const tRules& Rules() {
    static const tRules rules;
    return rules;
}

using tPoly = tLoadCell::tPoly;

double Horner(const tPoly& p, int terms, double t) { return CellPolynomialAt(p, terms, t); }

// (h/2) x the integral of p from -1 to t, as a polynomial of one more term.
void Antiderivative(const tPoly& p, int terms, double h, tPoly& out) {
    out.fill(0);
    for (int k = 0; k < terms; ++k)
        out[k + 1] = p[k] / (k + 1) * h / 2;
    out[0] = -Horner(out, terms + 1, -1);
}

double TOf(const tLoadCell& c, double z) { return CellCoordinate(c, z); }

void AddCell(std::vector<tLoadCell>& cells, const tSiteLoadModel& model, double top,
             double bottom, bool surcharge) {
    const tRules& rules = Rules();
    const tGaussRule& rule = surcharge ? rules.Surcharge : rules.Linear;
    const auto& fit = surcharge ? rules.SurchargeFit : rules.LinearFit;
    const int n = int(rule.Nodes.size());
    tLoadCell c;
    c.Top = top;
    c.Bottom = bottom;
    c.Terms = n;
    if (cells.size() >= std::size_t(MaxLoadCells)) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "The site's loads are too concentrated to integrate: more than %d cells "
                      "down to %.4g ft, as a surcharge shapes its curve within %.3g ft of the "
                      "wall (the site's bounds keep it at least 0.01 ft away).",
                      MaxLoadCells, top, model.SurchargeScale);
        throw ESiteAnalysisStop(text);
    }
    std::array<double, tLoadCell::MaxTerms> d{}, r{};
    for (int i = 0; i < n; ++i) {
        const double z = top + (bottom - top) * (rule.Nodes[i] + 1) / 2;
        const tNetLoad load = model.Load(z);
        if (!std::isfinite(load.Driving) || !std::isfinite(load.Resisting)) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "The %s load on the beam at %.6g ft is not a finite number.",
                          std::isfinite(load.Driving) ? "resisting" : "driving", z);
            throw ESiteAnalysisStop(text);
        }
        d[i] = load.Driving;
        r[i] = load.Resisting;
    }
    for (int k = 0; k < n; ++k) {
        double sd = 0, sr = 0;
        for (int i = 0; i < n; ++i) {
            sd += fit[k][i] * d[i];
            sr += fit[k][i] * r[i];
        }
        c.LoadD[k] = sd;
        c.LoadR[k] = sr;
    }
    const double h = bottom - top;
    Antiderivative(c.LoadD, n, h, c.ShearD);
    Antiderivative(c.LoadR, n, h, c.ShearR);
    Antiderivative(c.ShearD, n + 1, h, c.MomentD);
    Antiderivative(c.ShearR, n + 1, h, c.MomentR);
    if (!cells.empty()) {
        const tLoadCell& p = cells.back();
        const double ph = p.Bottom - p.Top;
        c.Vd0 = p.Vd0 + Horner(p.ShearD, p.Terms + 1, 1);
        c.Vr0 = p.Vr0 + Horner(p.ShearR, p.Terms + 1, 1);
        c.Md0 = p.Md0 + p.Vd0 * ph + Horner(p.MomentD, p.Terms + 2, 1);
        c.Mr0 = p.Mr0 + p.Vr0 * ph + Horner(p.MomentR, p.Terms + 2, 1);
    }
    cells.push_back(c);
}

// Cells from the top down, none across a breakpoint, built as deep as the scans reach: a toe
// tens of feet down needs no cells for the two hundred feet the scan may search.
class tCellBuilder {
public:
    tCellBuilder(const tSiteLoadModel& model, double limit) : Model(model), Limit(limit) {
        for (double b : model.Breakpoints)
            if (b > 0 && b < limit) Cuts.push_back(b);
        Cuts.push_back(limit);
        std::sort(Cuts.begin(), Cuts.end());
        Cuts.erase(std::unique(Cuts.begin(), Cuts.end()), Cuts.end());
    }
    // Cells down to at least z (at most the limit).
    void Ensure(std::vector<tLoadCell>& cells, double z) {
        if (z <= End || End >= Limit) return;
        Extend(cells, std::min(Limit, std::max(z, 2 * End)));
    }

private:
    void Extend(std::vector<tLoadCell>& cells, double zmax) {
        const double s = Model.SurchargeScale;
        while (End < zmax) {
            const double cut = *std::upper_bound(Cuts.begin(), Cuts.end(), End);
            // A piece ends at its breakpoint; without one near, linear loads take one cell down
            // to zmax and surcharge curves cells of their own length.
            if (!(s > 0)) {
                const double bottom = std::min(cut, std::max(zmax, End + 1));
                AddCell(cells, Model, End, bottom, false);
                End = bottom;
                continue;
            }
            // Cells that grow with the distance to the surcharge's singularities; the last two
            // of a piece share what is left, so none is a sliver.
            const double h = CellToDistance * std::hypot(End, s), rest = cut - End;
            const double b = rest <= h ? cut : rest < 2 * h ? End + rest / 2 : End + h;
            AddCell(cells, Model, End, b, true);
            End = b;
        }
    }

    const tSiteLoadModel& Model;
    double Limit;
    std::vector<double> Cuts;
    double End = 0;
};

const tLoadCell& CellAt(const std::vector<tLoadCell>& cells, double z) {
    auto it = std::upper_bound(cells.begin(), cells.end(), z,
                               [](double v, const tLoadCell& c) { return v < c.Top; });
    if (it != cells.begin()) --it;
    return *it;
}

// Driving and resisting shear and moment at z.
struct tParts {
    double Vd, Vr, Md, Mr;
};
tParts PartsAt(const std::vector<tLoadCell>& cells, double z) {
    const tLoadCell& c = CellAt(cells, z);
    const double t = TOf(c, z), dz = z - c.Top;
    return {c.Vd0 + Horner(c.ShearD, c.Terms + 1, t), c.Vr0 + Horner(c.ShearR, c.Terms + 1, t),
            c.Md0 + c.Vd0 * dz + Horner(c.MomentD, c.Terms + 2, t),
            c.Mr0 + c.Vr0 * dz + Horner(c.MomentR, c.Terms + 2, t)};
}
// The driving and resisting moment alone, and the shear alone, for the scans.
std::pair<double, double> MomentsAt(const std::vector<tLoadCell>& cells, double z) {
    const tLoadCell& c = CellAt(cells, z);
    const double t = TOf(c, z), dz = z - c.Top;
    return {c.Md0 + c.Vd0 * dz + Horner(c.MomentD, c.Terms + 2, t),
            c.Mr0 + c.Vr0 * dz + Horner(c.MomentR, c.Terms + 2, t)};
}
std::pair<double, double> ShearsAt(const std::vector<tLoadCell>& cells, double z) {
    const tLoadCell& c = CellAt(cells, z);
    const double t = TOf(c, z);
    return {c.Vd0 + Horner(c.ShearD, c.Terms + 1, t), c.Vr0 + Horner(c.ShearR, c.Terms + 1, t)};
}

} // namespace

std::vector<tLoadCell> LoadCells(const tSiteLoadModel& model, double zmax) {
    std::vector<tLoadCell> cells;
    tCellBuilder builder(model, zmax);
    builder.Ensure(cells, zmax);
    return cells;
}

void GaussLegendreRule(int n, std::vector<double>& nodes, std::vector<double>& weights) {
    const tGaussRule rule = GaussLegendre(n);
    nodes = rule.Nodes;
    weights = rule.Weights;
}

tShearMoment ShearMomentAt(const tSiteForces& forces, double z, double fs) {
    if (forces.Cells.empty()) return {};
    const tParts p = PartsAt(forces.Cells, z);
    return {p.Vd - p.Vr / fs, p.Md - p.Mr / fs};
}

double NetLoadAt(const tSiteForces& forces, double z, double fs) {
    if (forces.Cells.empty()) return 0;
    const tLoadCell& c = CellAt(forces.Cells, z);
    const double t = TOf(c, z);
    return Horner(c.LoadD, c.Terms, t) - Horner(c.LoadR, c.Terms, t) / fs;
}

double DeflectionAreaAt(const tSiteForces& forces, double z, double zf) {
    const tGaussRule& rule = Rules().Area;
    double sum = 0;
    for (const tLoadCell& c : forces.Cells) {
        const double a = std::max(c.Top, z), b = std::min(c.Bottom, zf);
        if (!(b > a)) continue;
        double part = 0;
        for (std::size_t i = 0; i < rule.Nodes.size(); ++i) {
            const double s = a + (b - a) * (rule.Nodes[i] + 1) / 2;
            const double t = TOf(c, s), dz = s - c.Top;
            const double m = c.Md0 + c.Vd0 * dz + Horner(c.MomentD, c.Terms + 2, t) -
                             (c.Mr0 + c.Vr0 * dz + Horner(c.MomentR, c.Terms + 2, t));
            part += rule.Weights[i] * m * (s - z);
        }
        sum += part * (b - a) / 2;
    }
    return sum;
}

namespace {

tSiteForces SiteForcesOrStop(const tSiteLoadModel& model, double FS, double FD);

// A result that is not a finite number is no result: it names itself as the error.
void KeepFinite(tSiteForces& r) {
    const std::pair<const char*, std::optional<double>*> values[] = {
        {"the toe depth D0", &r.D0},
        {"the toe depth at FS 1", &r.D0_FS1},
        {"the embedment", &r.Embedment},
        {"the beam length", &r.BeamLength},
        {"the length to order", &r.OrderLength},
        {"the depth of zero shear", &r.ZeroShearDepth},
        {"the maximum moment", &r.MaxMoment},
        {"the depth of the maximum moment", &r.MaxMomentDepth},
        {"the maximum shear", &r.MaxShear},
        {"the depth of the maximum shear", &r.MaxShearDepth},
        {"the top deflection fixed at zero shear", &r.TopDeflectionAreaZeroShear},
        {"the top deflection fixed at the toe", &r.TopDeflectionAreaToe}};
    bool finite = std::isfinite(r.DrivingMomentAtToe) && std::isfinite(r.ResistingMomentAtToe);
    const char* which = "the moments about the toe";
    for (const auto& [name, value] : values)
        if (*value && !std::isfinite(**value)) {
            finite = false;
            which = name;
            break;
        }
    for (const tPieceForce& f : r.Pieces)
        finite = finite && std::isfinite(f.Driving) && std::isfinite(f.DrivingArm) &&
                 std::isfinite(f.Resisting) && std::isfinite(f.ResistingArm);
    if (finite) return;
    throw ESiteAnalysisStop(std::string("The site analysis found no finite value of ") + which +
                            ".");
}

} // namespace

tSiteForces SiteForces(const tSiteLoadModel& model, double FS, double FD) {
    try {
        tSiteForces r = SiteForcesOrStop(model, FS, FD);
        KeepFinite(r);
        return r;
    } catch (const ESiteAnalysisStop& e) {
        // Nothing of a stopped analysis is shown: no partial toe, no partial curves.
        tSiteForces r;
        r.FS = FS;
        r.FD = FD;
        r.H = model.H;
        r.X = model.X;
        r.Error = e.what();
        return r;
    }
}

namespace {

tSiteForces SiteForcesOrStop(const tSiteLoadModel& model, double FS, double FD) {
    tSiteForces r;
    r.FS = FS;
    r.FD = FD;
    r.H = model.H;
    r.X = model.X;
    const double H = model.H, X = model.X;
    // One more step than the scan can reach, so the last bisection has its cell.
    tCellBuilder builder(model, H + X + ToeSearchLimit + 2 * ToeScanStep);
    builder.Ensure(r.Cells, H + X + std::max(2 * H, 10.0));
    const auto moment = [&](double fs) {
        return [&, fs](double z) {
            builder.Ensure(r.Cells, z);
            const auto [md, mr] = MomentsAt(r.Cells, z);
            return md - mr / fs;
        };
    };
    const auto shear1 = [&](double z) {
        const auto [vd, vr] = ShearsAt(r.Cells, z);
        return vd - vr;
    };

    r.D0 = FirstRootAfterPositive(moment(FS), H, X, ToeSearchLimit);
    r.D0_FS1 = FirstRootAfterPositive(moment(1), H, X, ToeSearchLimit);
    const auto noToe = [&](double fs) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", fs);
        return std::string("No toe depth within ") + std::to_string(int(ToeSearchLimit)) +
               " ft below X balances the moments about the toe at FS " + buffer +
               ": the passive resistance never overcomes the loads.";
    };
    if (!r.D0) {
        r.Error = noToe(FS);
    } else {
        r.Embedment = FD * *r.D0;
        r.BeamLength = H + *r.Embedment;
        r.OrderLength = std::ceil(*r.BeamLength);
        // The pieces of the balance about the toe.
        const double toe = H + *r.D0;
        std::vector<double> cuts{0};
        for (double b : model.Breakpoints)
            if (b > 0 && b < toe) cuts.push_back(b);
        cuts.push_back(toe);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        tParts upper = PartsAt(r.Cells, 0);
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            const double u = cuts[i - 1], v = cuts[i];
            const tParts lower = PartsAt(r.Cells, v);
            // The integral of p (toe - s) ds over [u, v] = toe dV - [V s] + dM.
            const auto momentAboutToe = [&](double vu, double vv, double mu, double mv) {
                return toe * (vv - vu) - (vv * v - vu * u) + (mv - mu);
            };
            tPieceForce f{u, v, lower.Vd - upper.Vd, 0, lower.Vr - upper.Vr, 0};
            const double md = momentAboutToe(upper.Vd, lower.Vd, upper.Md, lower.Md);
            const double mr = momentAboutToe(upper.Vr, lower.Vr, upper.Mr, lower.Mr);
            if (f.Driving != 0) f.DrivingArm = md / f.Driving;
            if (f.Resisting != 0) f.ResistingArm = mr / f.Resisting;
            r.DrivingMomentAtToe += md;
            r.ResistingMomentAtToe += mr;
            r.Pieces.push_back(f);
            upper = lower;
        }
    }
    if (!r.D0_FS1) {
        if (r.Error.empty()) r.Error = noToe(1);
        return r;
    }
    const double end = H + *r.D0_FS1;
    if (const auto y = FirstRootAfterPositive(shear1, H, X, *r.D0_FS1)) r.ZeroShearDepth = *y;

    // The largest moment at the roots of the shear and the ends of the cells; the largest
    // shear at the roots of the load and the same ends.
    std::vector<double> shearRoots, loadRoots, ends{0, end};
    for (const tLoadCell& c : r.Cells) {
        if (c.Top >= end) break;
        const double b = std::min(c.Bottom, end);
        ends.push_back(c.Top);
        ends.push_back(b);
        SignChangeRoots(shear1, c.Top, b, RootScanStep, shearRoots);
        // The load inside the cell only: at its ends it may jump.
        const auto load = [&c](double z) {
            const double t = TOf(c, z);
            return Horner(c.LoadD, c.Terms, t) - Horner(c.LoadR, c.Terms, t);
        };
        SignChangeRoots(load, c.Top, b, RootScanStep, loadRoots);
    }
    const auto largest = [](const std::vector<double>& a, const std::vector<double>& b,
                            auto value, std::optional<double>& best,
                            std::optional<double>& at) {
        for (const auto* list : {&a, &b})
            for (double z : *list) {
                const double v = std::fabs(value(z));
                if (!best || v > *best) best = v, at = z;
            }
    };
    largest(ends, shearRoots, [&](double z) { return moment(1)(z); }, r.MaxMoment,
            r.MaxMomentDepth);
    largest(ends, loadRoots, shear1, r.MaxShear, r.MaxShearDepth);

    if (r.ZeroShearDepth)
        r.TopDeflectionAreaZeroShear = DeflectionAreaAt(r, 0, H + *r.ZeroShearDepth);
    r.TopDeflectionAreaToe = DeflectionAreaAt(r, 0, end);
    if (!r.ZeroShearDepth && r.Error.empty())
        r.Error = "The shear at FS 1 has no zero below X above the toe.";
    return r;
}

} // namespace

std::vector<tBeamSample> SampleBeam(const tSiteForces& forces, double EIx, int count) {
    std::vector<tBeamSample> samples;
    if (!forces.D0_FS1 || count < 2) return samples;
    const double end = forces.H + *forces.D0_FS1;
    const double zs = forces.ZeroShearDepth ? forces.H + *forces.ZeroShearDepth : end;
    const double scale = 1728 / EIx;
    for (int i = 0; i < count; ++i) {
        tBeamSample s;
        s.Depth = end * i / (count - 1);
        const tShearMoment vm = ShearMomentAt(forces, s.Depth, 1);
        s.NetLoad = NetLoadAt(forces, s.Depth, 1);
        s.Shear = vm.V;
        s.Moment = vm.M;
        s.DeflectionToe = scale * DeflectionAreaAt(forces, s.Depth, end);
        if (s.Depth < zs) s.DeflectionZeroShear = scale * DeflectionAreaAt(forces, s.Depth, zs);
        samples.push_back(s);
    }
    return samples;
}

// The restrained analysis: apparent pressure, free-earth support or the hinge method, stage by
// stage, the beam by chapters E, F and H, the anchors and the lagging.
#include "restrained.h"

#include "design_search.h"
#include "misc.h"
#include "site_forces.h"
#include "site_pressure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace {

// Converts degrees to radians for the tangents and cosines of anchor inclinations and of the
// failure plane angle.
constexpr double Degree = std::numbers::pi / 180;
// ft: the longest step between the samples that look for roots inside a cell.
constexpr double RootStep = 0.25;


// The loads alone in one cell at FS: q and the shear Vc from the top.
double LoadIn(const tLoadCell& c, double z, double fs) {
    // The net load q in one cell. The cell's polynomials are evaluated at the cell coordinate t,
    // and only the resisting part is divided by fs. For example, a driving 2 and a resisting 3 at
    // fs 1.5 give 2 - 3 / 1.5 = 0.
    const double t = CellCoordinate(c, z);
    return CellPolynomialAt(c.LoadD, c.Terms, t) - CellPolynomialAt(c.LoadR, c.Terms, t) / fs;
}
double ShearIn(const tLoadCell& c, double z, double fs) {
    // The shear adds each part's value at the cell top (Vd0, Vr0) to its integrated polynomial.
    // That polynomial has one more term than the load's because it is the load's integral. The
    // resisting part is again divided by fs.
    const double t = CellCoordinate(c, z);
    return c.Vd0 + CellPolynomialAt(c.ShearD, c.Terms + 1, t) - (c.Vr0 + CellPolynomialAt(c.ShearR, c.Terms + 1, t)) / fs;
}

// Lengths in the notes and error texts, for example 12.5 gives "12.50 ft".
std::string Feet(double v) { return FormatFixed(v, 2) + " ft"; }

// One stage's ground: the site prepared for the stage's height, the apparent trapezoid and the
// integrated loads.
class tStageGround {
public:
    // Problem is prepared from copies of the wall at the stage height and of the site without its
    // supports. Z holds the stage's support depths. Apparent reads the first and last of them, so
    // Z needs at least one depth before Apparent is called.
    tStageGround(const tSiteAnalysisInput& in, double height, const std::vector<double>& supports)
        : Problem(PrepareSite(StageWall(in.Wall, height), StageSite(in.Site))), H(height) {
        Z = supports;
    }

    // The wall is taken by value, so only this stage's copy gets the new H and the caller's wall
    // keeps its own.
    static tSiteWall StageWall(tSiteWall wall, double height) {
        wall.H = height;
        return wall;
    }
    // Taken by value for the same reason: the caller's site keeps its supports.
    static tSite StageSite(tSite site) {
        site.Supports.clear(); // the stage's supports are the analysis's; the rules hold on the design
        return site;
    }

    // The apparent pressure of the stage (psf): P_a, P_T and the trapezoid. Returns an error
    // when the cut is in soft clay.
    std::string Apparent(const tRestrainedSettings& settings, tRestrainedStage& stage) {
        // P_a: the active earth pressure alone, linear between the breakpoints, so two
        // Gauss-Legendre nodes per piece integrate it exactly.
        std::vector<double> cuts{0};
        // Pieces run from 0 through each breakpoint above H down to H, and each piece is
        // integrated by the two-point rule. For a piece from 4 to 10, m = 7 and h = 3, so the
        // nodes fall at 7 +/- 1.732 and the sum of the two is weighted by h.
        for (const tBreakpoint& b : SiteBreakpoints(Problem, H))
            cuts.push_back(b.Depth);
        cuts.push_back(H);
        const double g = 1 / std::sqrt(3.0);
        double pa = 0;
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            const double u = cuts[i - 1], v = cuts[i], m = (u + v) / 2, h = (v - u) / 2;
            // A piece of zero length, such as a breakpoint lying exactly at H, adds nothing and is
            // skipped.
            if (!(v > u)) continue;
            pa += h * (PressuresAt(Problem, m - g * h).Active + PressuresAt(Problem, m + g * h).Active);
        }
        stage.Pa = pa;
        stage.PT = settings.ApparentFactor * pa;

        // A cut mostly in clay (c > 0, phi < 15 deg over more than half the height): P_T at
        // least the clay coefficient x gamma_avg H^2; soft clay is refused.
        double clay = 0, clayC = 0, weight = 0;
        // The water level behind the wall, if any, splits each layer into a moist part and a
        // saturated part for the average unit weight.
        const tOptional water = Problem.Site.WaterBehind;
        for (const tPreparedLayer& l : Problem.Layers) {
            // Each layer is clipped to the stage height, and layers wholly below H are skipped.
            const double top = std::min(l.Top, H), bottom = std::min(l.Bottom, H);
            if (!(bottom > top)) continue;
            // The saturated thickness is the part of the layer below the water, clamped to the
            // layer. A layer from 5 to 15 with water at 8 has 7 ft wet and 3 ft at Gamma.
            const double wet = water ? std::clamp(bottom - std::max(top, *water), 0.0, bottom - top) : 0;
            weight += l.Gamma * (bottom - top - wet) + l.GammaSat * wet;
            // Only layers with cohesion and phi under 15 deg count as clay. clayC collects c
            // weighted by thickness, so clayC / clay is the average c of the clay.
            if (l.C > 0 && l.Phi < 15) {
                clay += bottom - top;
                clayC += l.C * (bottom - top);
            }
        }
        if (clay > H / 2) {
            const double gammaAvg = weight / H, c = clayC / clay;
            // The stability number gamma_avg H / c. For example, gamma_avg 120, H 20 and c 500
            // give 4.8, which is above 4, so the stage is refused and no trapezoid is set.
            if (gammaAvg * H / c > 4)
                return "soft clay: a basal heave check and the soft-clay pressures are needed; "
                       "Kestrow does not make them";
            // The clay minimum replaces P_T only when it is larger, and ClayMinimum records that
            // it did, for the notes.
            const double least = settings.ClayCoefficient * gammaAvg * H * H;
            if (least > stage.PT) {
                stage.PT = least;
                stage.ClayMinimum = true;
            }
        }
        // The trapezoid rises from zero at the top to P at 2/3 of z1 and falls from P at 2/3 of
        // the way from zn to H. Its area is P (H - z1/3 - (H - zn)/3). For H 20, z1 6, zn 14 and
        // P_T 3200, the corners lie at 4 and 16 and P = 3200 / 16 = 200.
        const double z1 = Z.front(), zn = Z.back();
        TrapTop = 2 * z1 / 3;
        TrapBottom = H - 2 * (H - zn) / 3;
        P = stage.PT / (H - z1 / 3 - (H - zn) / 3);
        stage.ApparentPressure = P;
        stage.TrapezoidTop = TrapTop;
        stage.TrapezoidBottom = TrapBottom;
        return {};
    }

    // psf at depth z (0 at and below H).
    double ApparentAt(double z) const {
        // The pressure is zero at the top and at H. It rises linearly to TrapTop, stays at P down
        // to TrapBottom, then falls linearly to H.
        if (z <= 0 || z >= H) return 0;
        if (z < TrapTop) return P * z / TrapTop;
        if (z <= TrapBottom) return P;
        return P * (H - z) / (H - TrapBottom);
    }

    // The loads: above H the apparent pressure in place of the active, below it the site's.
    void Integrate(const tSite& site) {
        Model.H = H;
        Model.X = Problem.Wall.X;
        // The cells break at the site's breakpoints over the whole depth, at the two trapezoid
        // corners and at each support. These are the depths where the load changes its form.
        for (const tBreakpoint& b :
             SiteBreakpoints(Problem, std::numeric_limits<double>::infinity()))
            Model.Breakpoints.push_back(b.Depth);
        for (double z : {TrapTop, TrapBottom})
            Model.Breakpoints.push_back(z);
        for (double z : Z)
            Model.Breakpoints.push_back(z);
        Model.SurchargeScale = SurchargeScale(site);
        // The lambda captures this. Moving or copying a tStageGround after Integrate would leave
        // Load reading the old object, so RestrainedStage keeps it behind a unique_ptr and the
        // final ground stays a named local.
        Model.Load = [this](double z) {
            const tPressures p = PressuresAt(Problem, z, tSide::Below);
            // At and below H the site's driving and resisting loads stand unchanged. Above H, the
            // difference between the apparent and the active pressure is added to the driving
            // load, scaled by ActiveWidth / 1000.
            if (z >= H) return tNetLoad{p.Driving, p.Resisting};
            return tNetLoad{p.Driving + (ApparentAt(z) - p.Active) * p.ActiveWidth / 1000, p.Resisting};
        };
        Loads.H = H;
        Loads.X = Model.X;
        // Cells as deep as a toe usually lies; the scans reach for the rest when they need it.
        Built = H + Model.X + std::max(2 * H, 10.0);
        Loads.Cells = LoadCells(Model, Built);
    }
    // The loads integrated down to at least z (at most the scan's reach).
    void Ensure(double z) {
        // A deeper request rebuilds the cells once, to the full reach of the toe scan. Later
        // requests within that depth return at once.
        if (z <= Built) return;
        Built = H + Model.X + ToeSearchLimit + 2 * ToeScanStep;
        Loads.Cells = LoadCells(Model, Built);
    }
    // Unlike At, Vc and Mc below read the cells as built and never extend them.
    tShearMoment At(double z, double fs) {
        Ensure(z);
        return ShearMomentAt(Loads, z, fs);
    }

    double Vc(double z, double fs) const { return ShearMomentAt(Loads, z, fs).V; }
    double Mc(double z, double fs) const { return ShearMomentAt(Loads, z, fs).M; }

    tSiteProblem Problem;
    double H;
    std::vector<double> Z;
    double TrapTop = 0, TrapBottom = 0, P = 0;
    tSiteLoadModel Model;
    tSiteForces Loads;
    double Built = 0; // ft, the depth the cells reach
};

// The largest |M| and |V| of a piece at FS 1: at its ends, the cells' ends inside it, the roots
// of V (for M) and of q (for V).
void Extrema(const tStageGround& g, tRestrainedPiece& p) {
    // Candidates for the extremes: the piece ends, the ends of each cell inside the piece, the
    // depths where the piece's shear vanishes (for |M|) and those where q vanishes (for |V|).
    std::vector<double> at{p.Top, p.Bottom}, shearRoots, loadRoots;
    for (const tLoadCell& c : g.Loads.Cells) {
        if (c.Bottom <= p.Top) continue;
        // The cells lie from the top down, so the first cell starting at or below the piece bottom
        // ends the scan.
        if (c.Top >= p.Bottom) break;
        const double a = std::max(c.Top, p.Top), b = std::min(c.Bottom, p.Bottom);
        at.push_back(a);
        at.push_back(b);
        SignChangeRoots([&](double z) { return ShearIn(c, z, 1) + p.Alpha; }, a, b, RootStep, shearRoots);
        SignChangeRoots([&](double z) { return LoadIn(c, z, 1); }, a, b, RootStep, loadRoots);
    }
    std::sort(at.begin(), at.end());
    // Alpha and Beta carry the supports above the piece, so its moment is Mc + Alpha z + Beta and
    // its shear is Vc + Alpha, both linear in the reactions.
    const auto moment = [&](double z) { return g.Mc(z, 1) + p.Alpha * z + p.Beta; };
    const auto shear = [&](double z) { return g.Vc(z, 1) + p.Alpha; };
    bool first = true;
    for (const auto* list : {&at, &shearRoots})
        for (double z : *list) {
            const double m = std::fabs(moment(z));
            // On equal magnitudes the shallower depth is kept, which makes the result independent
            // of the order of the candidates.
            if (first || m > p.MaxMoment || (m == p.MaxMoment && z < p.MaxMomentDepth))
                p.MaxMoment = m, p.MaxMomentDepth = z;
            first = false;
        }
    first = true;
    for (const auto* list : {&at, &loadRoots})
        for (double z : *list) {
            const double v = std::fabs(shear(z));
            if (first || v > p.MaxShear || (v == p.MaxShear && z < p.MaxShearDepth))
                p.MaxShear = v, p.MaxShearDepth = z;
            first = false;
        }
}

// Every stage failure for a missing toe uses this text, naming the search limit and the FS at
// which no root was found.
std::string NoToe(double fs, const char* about) {
    return "No toe depth within " + std::to_string(int(ToeSearchLimit)) +
           " ft below X balances the moments " + about + " at FS " + FormatFixed(fs, 2) +
           ": the passive resistance never overcomes the loads.";
}

// A restrained stage of height H with the supports at depths z (inclinations incl). Returns
// the error when it has no solution.
std::string RestrainedStage(const tSiteAnalysisInput& in, double FS, double FD,
                            const std::vector<double>& z, const std::vector<double>& incl,
                            tRestrainedStage& s) {
    // Held through a unique_ptr so that the ground's address, captured by its load model, stays
    // fixed for the whole stage.
    auto g = std::make_unique<tStageGround>(in, s.Height, z);
    // Apparent must run before Integrate, because the load model reads the trapezoid corners and P
    // that Apparent sets.
    if (std::string e = g->Apparent(in.Site.Restrained, s); !e.empty()) return e;
    g->Integrate(in.Site);
    const double H = s.Height, X = in.Wall.X;
    const double minD = in.Site.Restrained.MinEmbedment;
    const int m = int(z.size());
    s.Supports = m;
    // One force per support. The hinge segments add into these, so they start at zero.
    s.SupportForces.assign(m, 0);

    // One support: free-earth support about it, the moment of the loads about the support
    // M_1 = integral of q (z - z1) = (L - z1) Vc(L) - Mc(L), L = H + d.
    bool hinge = m >= 2;
    if (m == 1) {
        const double z1 = z[0];
        // m1(fs) gives, for a depth d below H, the moment of all loads down to L = H + d about the
        // support at z1.
        const auto m1 = [&](double fs) {
            return [&, fs](double d) {
                const tShearMoment vm = g->At(H + d, fs);
                return (H + d - z1) * vm.V - vm.M;
            };
        };
        // "Not positive" with the rounding of a moment that vanishes exactly (a symmetric load
        // about the support, as a uniform load with H = 2 z1 gives) counted as zero.
        const double roundoff = 1e-10 * (H + X) * std::fabs(g->At(H + X, 1).V);
        // A positive moment at X means the loads turn the wall about the support in the sense the
        // free-earth method assumes. Otherwise the stage falls back to the hinge method and is
        // noted.
        if (m1(1)(X) > roundoff) {
            s.Method = FreeEarthMethod;
            s.D0 = FirstRootAfterPositive(m1(FS), 0, X, ToeSearchLimit);
            s.D0_FS1 = FirstRootAfterPositive(m1(1), 0, X, ToeSearchLimit);
            if (!s.D0) return NoToe(FS, "about the support");
            if (!s.D0_FS1) return NoToe(1, "about the support");
            // The free-earth embedment is the toe depth at FS, raised to MinEmbedment. FD is
            // applied only in the hinge method.
            s.Embedment = std::max(*s.D0, minD);
            const double L = H + *s.D0_FS1;
            // The support takes the whole shear of the loads down to the toe at FS 1, so that the
            // shear closes to zero there.
            const double T = g->Vc(L, 1);
            s.SupportForces[0] = T;
            s.Pieces.push_back({0, z1, 0, 0});
            // Below the support, the support's force T takes away T from the shear and T (z - z1)
            // from the moment, which gives Alpha -T and Beta T z1.
            s.Pieces.push_back({z1, L, -T, T * z1});
        } else {
            hinge = true;
            s.Fallback = true;
        }
    }
    if (hinge) {
        s.Method = HingeMethod;
        // Segments: the first from the top, resting on z1 and the next support (or H); the
        // others from one support to the next, the last to H.
        std::vector<double> bounds = z;
        bounds.push_back(H);
        for (int k = 0; k < m; ++k) {
            tHingeSegment seg;
            seg.Top = k == 0 ? 0 : z[k];
            seg.Upper = z[k];
            seg.Bottom = bounds[k + 1];
            const double a = seg.Top, u = seg.Upper, b = seg.Bottom;
            // The loads' shear and moment at the segment top. The segment's own load and moment
            // are taken as differences from these.
            const double va = g->Vc(a, 1), ma = g->Mc(a, 1);
            seg.Load = g->Vc(b, 1) - va;
            // The segment's moment of its loads about its bottom, divided by the lever arm from
            // the upper support. Take a segment from 6 to 14 with a load of 10 whose resultant
            // lies at 10: the moment is 40, so the upper reaction is 40 / 8 = 5 and the lower one
            // 5.
            const double aboutBottom = g->Mc(b, 1) - ma - (b - a) * va;
            seg.UpperReaction = aboutBottom / (b - u);
            seg.LowerReaction = seg.Load - seg.UpperReaction;
            s.SupportForces[k] += seg.UpperReaction;
            // The lower reaction goes to the next support, except on the last segment, where it
            // becomes R, the load the embedded part takes at H.
            if (k + 1 < m) s.SupportForces[k + 1] += seg.LowerReaction;
            // Only the first segment can have a stretch above its support: the cantilever from the
            // top to z1.
            if (u > a) s.Pieces.push_back({a, u, -va, -ma + a * va});
            // The shear and moment are reset to zero at the segment top, and the upper reaction
            // acts from u down. Each piece therefore carries only its own segment's loads.
            s.Pieces.push_back({u, b, -va - seg.UpperReaction, -ma + a * va + seg.UpperReaction * u});
            s.Segments.push_back(seg);
        }
        const double R = s.Segments.back().LowerReaction;
        s.R = R;
        // An R that is not positive, NaN included, is ignored: the embedded part is then loaded by
        // the soil alone.
        s.RIgnored = !(R > 0);
        const double r = s.RIgnored ? 0 : R;
        const double vH = g->Vc(H, 1), mH = g->Mc(H, 1);
        // The embedded part: a cantilever loaded by R at H,
        // M_R = R d + integral from H to H + d of q (H + d - z).
        const auto mR = [&](double fs) {
            return [&, fs](double d) {
                const tShearMoment vm = g->At(H + d, fs);
                // The moment about the toe at H + d of R acting at H plus the loads between H and
                // H + d, taken as differences from the values at H.
                return r * d + vm.M - mH - d * vH;
            };
        };
        const auto toe = [&](double fs) -> std::optional<double> {
            if (s.RIgnored) {
                // Without a load from above: does the moment grow just past X at all?
                const bool grows = X > 0 ? mR(fs)(X) > 0 : NetLoadAt(g->Loads, H, fs) > 0;
                if (!grows) {
                    s.NoEmbedmentNeeded = true;
                    // The toe is then set at X itself, and the least embedment governs D.
                    return X;
                }
            }
            return FirstRootAfterPositive(mR(fs), 0, X, ToeSearchLimit);
        };
        s.D0 = toe(FS);
        s.D0_FS1 = toe(1);
        if (!s.D0) return NoToe(FS, "about the toe of the embedded part");
        if (!s.D0_FS1) return NoToe(1, "about the toe of the embedded part");
        // The hinge method's embedment is FD times the toe depth at FS, raised to MinEmbedment.
        s.Embedment = std::max(FD * *s.D0, minD);
        const double L = H + *s.D0_FS1;
        // The embedded piece carries R at H and the loads below H. It exists only when the toe at
        // FS 1 lies below H.
        if (L > H) s.Pieces.push_back({H, L, r - vH, -r * H - mH + H * vH});
    }

    for (tRestrainedPiece& p : s.Pieces)
        Extrema(*g, p);
    // The stage's maxima over its pieces. With strict comparison the first piece keeps the extreme
    // on equal values.
    bool first = true;
    for (const tRestrainedPiece& p : s.Pieces) {
        if (first || p.MaxMoment > s.MaxMoment) s.MaxMoment = p.MaxMoment, s.MaxMomentDepth = p.MaxMomentDepth;
        if (first || p.MaxShear > s.MaxShear) s.MaxShear = p.MaxShear, s.MaxShearDepth = p.MaxShearDepth;
        first = false;
    }

    // Spans between the top, the supports and the toe at D0(1), with their axial force.
    std::vector<double> bounds{0};
    bounds.insert(bounds.end(), z.begin(), z.end());
    bounds.push_back(H + *s.D0_FS1);
    double N = 0;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        // Each span below a support carries the vertical components of every support above it. A
        // support force of 20 kips at 15 deg adds 20 x 0.268 = 5.36 kips. A strut's inclination is
        // 0, so it adds nothing.
        if (i > 0) N += s.SupportForces[i - 1] * std::tan(incl[i - 1] * Degree);
        tRestrainedSpan span{bounds[i], bounds[i + 1], N, 0,
                             i == 0 || i + 2 == bounds.size() ? 1.0 : 0.85};
        for (const tRestrainedPiece& p : s.Pieces)
            if (p.Top >= span.Top && p.Bottom <= span.Bottom)
                span.MaxMoment = std::max(span.MaxMoment, p.MaxMoment);
        s.Spans.push_back(span);
    }
    s.Axial = N;
    return {};
}

// Every restrained check carries the method "restrained" and a text starting "restrained analysis:
// ", so each place that lists the checks can tell them from the other methods'.
tDesignCheck Check(const char* name, double value, double limit, bool ok, std::string text) {
    tDesignCheck c;
    c.Name = name;
    c.Value = value;
    c.Limit = limit;
    c.Ok = ok;
    c.Text = "restrained analysis: " + std::move(text);
    c.Method = "restrained";
    return c;
}

} // namespace

// Each strand is limited to 0.6 fpu Aps, about 35.15 kips, under the design load and to 0.8 fpu
// Aps, about 46.87 kips, under the test load. A design load of 60 and a test load of 80 both need
// about 1.71 strands, so 2. The small epsilon keeps an exact count from rounding up, and even a
// zero load gives one strand.
int StrandsFor(double designLoad, double testLoad) {
    constexpr double Aps = 0.217, fpu = 270;
    const double n = std::max(designLoad / (0.6 * fpu * Aps), testLoad / (0.8 * fpu * Aps));
    return std::max(1, int(std::ceil(n - 1e-12)));
}

// The shape's bending and shear come from CheckBeam under the envelope forces. The combined axial
// and bending check is then run over every span of every stage, and the span with the largest
// ratio is kept with its fa, Fa and stage and span numbers.
tRestrainedShapeCheck CheckRestrainedShape(const tRestrainedAnalysis& a, const tBeamSection& section,
                                           double Ix, double A, double ry) {
    tRestrainedShapeCheck c;
    c.Beam = CheckBeam(section, a.Fy, a.Lb, a.MaxMoment, a.MaxShear);
    const double rx = std::sqrt(Ix / A);
    // Cc is the slenderness that separates the inelastic buckling formula from the elastic one.
    const double Cc = std::sqrt(2 * std::numbers::pi * std::numbers::pi * a.E / a.Fy);
    bool first = true;
    for (const tRestrainedStage& s : a.Stages)
        for (std::size_t i = 0; i < s.Spans.size(); ++i) {
            const tRestrainedSpan& span = s.Spans[i];
            const double lx = 12 * (span.Bottom - span.Top);
            // Lengths in ft become inches. The strong axis uses the span's length, the weak axis
            // uses Lb, and the larger slenderness governs Fa.
            const double klrx = lx / rx, klr = std::max(klrx, 12 * a.Lb / ry);
            // E2-1 up to Cc, E2-2 beyond.
            double Fa;
            if (klr <= Cc) {
                const double q = klr / Cc;
                // For example, at klr = Cc, q = 1, so Fa = 0.5 Fy / (5/3 + 3/8 - 1/8), about 0.26
                // Fy.
                Fa = (1 - q * q / 2) * a.Fy / (5.0 / 3 + 3 * q / 8 - q * q * q / 8);
            } else {
                Fa = 12 * std::numbers::pi * std::numbers::pi * a.E / (23 * klr * klr);
            }
            // fb turns ft-kips into in-kips before dividing by Sx, so it is in the same units as
            // c.Beam.Fb.
            const double fa = span.N / A, fb = 12 * span.MaxMoment / section.Sx;
            double ratio;
            // A small axial stress (at most 15 percent of Fa) uses the simple sum. Larger ones use
            // the larger of the amplified and the yield forms.
            if (fa / Fa <= 0.15) {
                ratio = fa / Fa + fb / c.Beam.Fb; // H1-3
            } else {
                // Fe is taken with the strong-axis slenderness alone, as the moment acts about
                // that axis.
                const double Fe = 12 * std::numbers::pi * std::numbers::pi * a.E / (23 * klrx * klrx);
                ratio = std::max(fa / Fa + span.Cm * fb / ((1 - fa / Fe) * c.Beam.Fb), // H1-1
                                 fa / (0.60 * a.Fy) + fb / c.Beam.Fb);                 // H1-2
            }
            if (first || ratio > c.InteractionRatio) {
                c.InteractionRatio = ratio;
                c.fa = fa;
                c.Fa = Fa;
                c.InteractionStage = s.Number;
                c.InteractionSpan = int(i) + 1;
            }
            first = false;
        }
    // Bending passes only when both the combined ratio and the plain bending ratio are at most 1.
    c.BendingOk = c.InteractionRatio <= 1 && c.Beam.BendingSR <= 1;
    c.ShearOk = c.Beam.ShearSR <= 1;
    return c;
}

tRestrainedAnalysis RestrainedAnalysis(const tSiteAnalysisInput& in) {
    // Any std::exception thrown from here on ends the analysis; AnalyseRestrained turns it into an
    // error text.
    CheckSiteRules(in.Wall, in.Site);
    const tSite& site = in.Site;
    tRestrainedAnalysis a;
    a.H = in.Wall.H;
    // A passive FS set for the site overrides the wall's own FSp.
    a.FS = site.Settings.FSPassive.value_or(in.Wall.FSp);
    a.FD = site.Settings.FD;
    a.Fy = site.Settings.Fy;
    a.E = in.E;
    const int n = int(site.Supports.size());
    const double over = site.Restrained.Overexcavation;

    // The final height's ground: a cut mostly in soft clay is refused before any stage (its
    // basal heave governs); the lagging takes its apparent pressure.
    std::vector<double> depths;
    for (const tSupport& s : site.Supports)
        depths.push_back(s.Depth);
    // The full height with every support. This ground serves both the soft-clay refusal and,
    // later, the lagging pressure, whose trapezoid it supplies.
    tStageGround finalGround(in, a.H, depths);
    {
        // Only the error and the ground's trapezoid are wanted here. The stage values written into
        // scratch are discarded.
        tRestrainedStage scratch;
        if (std::string e = finalGround.Apparent(site.Restrained, scratch); !e.empty()) {
            a.Error = e;
            return a;
        }
    }

    // Stage 1: the cantilever dug to the first support's level plus the overexcavation.
    {
        tSiteAnalysisInput first = in;
        // Stage 1 is dug to the first support plus the overexcavation, capped at H. A support at 6
        // with 2 ft of overexcavation gives an 8 ft cantilever.
        first.Wall.H = std::min(site.Supports.front().Depth + over, a.H);
        first.Site.Supports.clear();
        // The cantilever stage is the site analysis itself with no supports. Its forces, toe
        // depths and, later, its deflection are read from a.Cantilever.
        a.Cantilever = SiteAnalysis(first);
        const tSiteAnalysis& c = *a.Cantilever;
        tRestrainedStage s;
        s.Number = 1;
        s.Height = first.Wall.H;
        s.Method = CantileverStageMethod;
        const tSiteForces& f = c.Forces;
        s.D0 = f.D0;
        s.D0_FS1 = f.D0_FS1;
        s.Embedment = f.Embedment;
        // Any cantilever error, or missing forces or toe, stops the whole analysis with the stage
        // named.
        if (!c.Error.empty() || !f.MaxMoment || !f.MaxShear || !f.D0_FS1) {
            a.Error = "Stage 1, the cantilever " + Feet(s.Height) + " high: " +
                      (c.Error.empty() ? std::string("no forces") : c.Error);
            return a;
        }
        s.MaxMoment = *f.MaxMoment;
        s.MaxMomentDepth = *f.MaxMomentDepth;
        s.MaxShear = *f.MaxShear;
        s.MaxShearDepth = *f.MaxShearDepth;
        // The cantilever's one span runs from the top to its toe at FS 1, with no axial force and
        // Cm 1.
        s.Spans.push_back({0, s.Height + *f.D0_FS1, 0, s.MaxMoment, 1.0});
        a.Stages.push_back(s);
    }
    // Stages 2..n: dug below support k - 1 to support k's level plus the overexcavation;
    // stage n + 1: the final height with every support.
    for (int k = 1; k <= n; ++k) {
        tRestrainedStage s;
        s.Number = k + 1;
        s.Height = k < n ? std::min(site.Supports[k].Depth + over, a.H) : a.H;
        std::vector<double> z, incl;
        for (int i = 0; i < k; ++i) {
            z.push_back(site.Supports[i].Depth);
            incl.push_back(site.Supports[i].Kind == tSupportKind::Anchor ? site.Supports[i].Inclination : 0);
        }
        // The first stage without a solution stops the analysis. Its message names the stage, its
        // height and its support count.
        if (std::string e = RestrainedStage(in, a.FS, a.FD, z, incl, s); !e.empty()) {
            a.Error = "Stage " + std::to_string(k + 1) + ", " + Feet(s.Height) + " high with " +
                      std::to_string(k) + (k == 1 ? " support: " : " supports: ") + e;
            return a;
        }
        a.Stages.push_back(std::move(s));
    }

    // The envelope over the stages: the first stage with the largest value governs.
    const tRestrainedStage& last = a.Stages.back();
    a.ApparentPressure = last.ApparentPressure;
    a.D0 = last.D0;
    a.D0_FS1 = last.D0_FS1;
    double length = 0;
    for (const tRestrainedStage& s : a.Stages) {
        // The beam must reach the deepest toe of any stage. A 16 ft stage with an embedment of 8
        // gives 24 ft, which beats a 20 ft stage with 3 (23 ft), so the embedment below the final
        // H is 4.
        length = std::max(length, s.Height + *s.Embedment);
        if (s.Number == 1 || s.MaxMoment > a.MaxMoment) a.MaxMoment = s.MaxMoment, a.MaxMomentDepth = s.MaxMomentDepth;
        if (s.Number == 1 || s.MaxShear > a.MaxShear) a.MaxShear = s.MaxShear, a.MaxShearDepth = s.MaxShearDepth;
        a.AxialLoad = std::max(a.AxialLoad, s.Axial);
        if (s.Fallback)
            a.Notes.push_back("Stage " + std::to_string(s.Number) +
                              ": the loads above the support turn the wall about it (its moment "
                              "at the excavation line is not positive), so the hinge method is used.");
        if (s.RIgnored)
            a.Notes.push_back("Stage " + std::to_string(s.Number) + ": R = " + FormatFixed(*s.R, 2) +
                              " kips is not positive: the embedded part takes no load from above.");
        if (s.NoEmbedmentNeeded)
            a.Notes.push_back("Stage " + std::to_string(s.Number) +
                              ": the soil at the excavation line resists at once; no embedment is "
                              "needed for the lateral loads and the least embedment sets D.");
        if (s.ClayMinimum)
            a.Notes.push_back("Stage " + std::to_string(s.Number) +
                              ": the cut is mostly in clay; the apparent load is the clay "
                              "coefficient's.");
    }
    a.BeamLength = length;
    a.Embedment = length - a.H;
    // The length to order is the beam length rounded up to a whole foot.
    a.OrderLength = std::ceil(length);

    // Each support: its largest force over the stages in which it stands.
    for (int i = 0; i < n; ++i) {
        tRestrainedSupport r;
        r.Support = site.Supports[i];
        bool first = true;
        for (const tRestrainedStage& s : a.Stages)
            if (int(s.SupportForces.size()) > i && (first || s.SupportForces[i] > r.Force)) {
                r.Force = s.SupportForces[i];
                r.GoverningStage = s.Number;
                first = false;
            }
        const bool anchor = r.Support.Kind == tSupportKind::Anchor;
        const double incl = anchor ? r.Support.Inclination * Degree : 0;
        // The horizontal force resolved along the tendon. 20 kips at 15 deg gives a vertical of
        // 5.36 and a design load of 20.71 kips.
        r.Vertical = r.Force * std::tan(incl);
        r.DesignLoad = r.Force / std::cos(incl);
        r.Carries = r.Force > 0;
        if (anchor) {
            // Every anchor gets a test load, even one that carries nothing. Strands and lengths
            // are set only when it carries a load.
            r.TestLoad = site.Anchors.TestFactor * r.DesignLoad;
            if (r.Carries) {
                r.Strands = StrandsFor(r.DesignLoad, *r.TestLoad);
                // The active failure plane rises from the excavation line at the wall at
                // 45 + phi/2 from the horizontal, phi of the layer holding the depth H.
                const tSiteProblem problem =
                    PrepareSite(in.Wall, tStageGround::StageSite(site));
                const double phi = problem.Layers[LayerAt(problem, a.H, tSide::Below)].Phi;
                // The tendon's length from the wall to the plane. The plane lies (H - y) / tan(45
                // + phi/2) from the wall at depth y, and the tendon drops tan(incl) per foot. With
                // H 20, support at 6, phi 30 and 15 deg: 14 / (1.732 + 0.268) = 7 ft horizontally,
                // or 7.25 ft along the tendon.
                const double toPlane = (a.H - r.Support.Depth) /
                                       ((std::tan((45 + phi / 2) * Degree) + std::tan(incl)) * std::cos(incl));
                // The free length passes the plane by H / 5, at least 5 ft, and is at least the
                // site's minimum. The example above gives 7.25 + 5 = 12.25 ft.
                r.FreeLength = std::max(site.Anchors.MinFreeLength, toPlane + std::max(a.H / 5, 5.0));
                // The bond length carries the design load times FSBond at the given load transfer
                // per foot, and is at least the site's minimum.
                r.BondLength = std::max(site.Anchors.MinBondLength,
                                        r.DesignLoad * site.Anchors.FSBond / site.Anchors.LoadTransfer);
                r.TotalLength = *r.FreeLength + *r.BondLength;
            }
        }
        if (!r.Carries)
            a.Notes.push_back("Support " + std::to_string(i + 1) + " at " + Feet(r.Support.Depth) +
                              " carries no load in this design.");
        a.Supports.push_back(r);
    }

    // Lb: the setting, else the longest unbraced stretch of the final stage.
    if (site.Settings.Lb) {
        a.Lb = *site.Settings.Lb;
    } else {
        a.Lb = site.Supports.front().Depth;
        for (int i = 1; i < n; ++i)
            a.Lb = std::max(a.Lb, site.Supports[i].Depth - site.Supports[i - 1].Depth);
        // The last stretch runs from the lowest support to the toe at FS 1, so it depends on the
        // final stage's D0_FS1.
        a.Lb = std::max(a.Lb, a.H + *a.D0_FS1 - site.Supports.back().Depth);
    }

    // The deflection of the cantilever stage against the limit read with the final height.
    if (site.Settings.DeflectionLimit) a.DeflectionLimit = site.Settings.DeflectionLimit->Inches(a.H);

    // The lagging under the final stage's apparent pressure: R reduces the earth pressure of
    // cohesionless layers only.
    {
        const tStageGround& g = finalGround;
        const double R = site.Settings.LaggingR;
        // The site analysis's lagging pressure with the apparent pressure in place of the
        // active earth pressure: R on it in cohesionless layers, point loads at their peak.
        const auto parts = [&](double depth, tSide side) {
            const tLaggingPressure l = LaggingPressureAt(g.Problem, depth, side, R);
            const double earth = g.ApparentAt(depth) * (l.Cohesive ? 1 : R);
            return std::pair{earth + l.Water + l.Uniform, l.Total - l.EarthOnLagging + earth};
        };
        const auto lagging = [&](double depth, tSide side) { return parts(depth, side).second; };
        // The cuts are the top, H, the trapezoid corners and the site's breakpoints, sorted and
        // freed of repeats so that no piece has zero length.
        std::vector<double> cuts{0, a.H, g.TrapTop, g.TrapBottom};
        for (const tBreakpoint& b : SiteBreakpoints(g.Problem, a.H))
            cuts.push_back(b.Depth);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        double best = -1, at = 0;
        const auto consider = [&](double depth, double v) {
            if (v > best) best = v, at = depth;
        };
        const std::vector<tSurcharge>& loads = site.Surcharges;
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            const double u = cuts[i - 1], v = cuts[i];
            consider(u, lagging(u, tSide::Below));
            consider(v, lagging(v, tSide::Above));
            // Each piece is read just below its top cut and just above its bottom cut, so a jump
            // at a cut counts on both sides.
            if (loads.empty()) continue; // straight between the cuts: the ends hold the largest
            // The straight part's slope from its ends, the surcharges' exactly: the maxima at
            // the slope's sign changes from + to -, bisected to the last bit.
            const double line = (parts(v, tSide::Above).first - parts(u, tSide::Below).first) / (v - u);
            const auto slope = [&](double z) {
                double value = line;
                for (const tSurcharge& load : loads)
                    value += SurchargePeakSlope(load, z);
                return value;
            };
            // Only maxima strictly inside the piece are added; the ends were already considered.
            for (const double z : SlopeMaxima(slope, u, v))
                if (z > u && z < v) consider(z, lagging(z, tSide::Below));
        }
        a.LaggingPressure = best;
        a.LaggingPressureDepth = at;
        tLaggingInput l;
        l.Pressure = best;
        // The lagging span comes from the beam spacing and, when there is a shape, its flange
        // width and web thickness.
        l.Span = LaggingSpan(in.Wall.S, in.HasShape, in.Section.bf, in.Section.tw);
        l.DeflectionN = site.Settings.LaggingDeflectionN;
        l.SteelPlate = in.SteelPlateLagging;
        l.Fb = in.LaggingFb;
        l.Fv = in.LaggingFv;
        l.Cd = in.LaggingCd;
        l.Cfy = in.LaggingCfy;
        a.Lagging = CheckLagging(l);
    }

    if (in.HasShape) {
        a.ShapeName = in.ShapeName;
        a.Sx = in.Section.Sx;
        a.Ix = in.Ix;
        a.A = in.A;
        a.ry = in.ry;
        // Without a positive A and r_y the axial and combined checks cannot run, so the analysis
        // ends with an error after its forces are set.
        if (!(in.A > 0) || !(in.ry > 0)) {
            a.Error = "The steel shape catalogue does not carry the area A and the radius of "
                      "gyration r_y of " + in.ShapeName +
                      ": the restrained analysis needs them for the axial and combined checks "
                      "(a catalogue of an earlier build; use the catalogue shipped with this one).";
            return a;
        }
        a.Shape = CheckRestrainedShape(a, in.Section, in.Ix, in.A, in.ry);
        const tSiteAnalysis& c = *a.Cantilever;
        // The deflection shown is the cantilever stage's, from its own shape check, when that
        // stage has one.
        if (c.Shape) a.Deflection = c.Shape->Deflection;
        if (a.DeflectionLimit)
            a.DeflectionOk = a.Deflection && std::fabs(*a.Deflection) <= *a.DeflectionLimit;
    }
    a.Notes.push_back("The deflection of a restrained wall is not computed; the one shown is the "
                      "cantilever stage's (stage 1).");
    return a;
}

// A failed analysis gives a single failing check with its error. Otherwise the checks are bending,
// shear, deflection (only when a limit is set) and lagging.
std::vector<tDesignCheck> RestrainedChecks(const tRestrainedAnalysis& a) {
    std::vector<tDesignCheck> checks;
    const auto fixed = [](double v) { return FormatFixed(v, 3); };
    if (!a.Error.empty()) {
        checks.push_back(Check("restrained_analysis", 0, 0, false, a.Error));
        return checks;
    }
    if (!a.Shape) {
        checks.push_back(Check("restrained_analysis", 0, 0, false, "no shape to check"));
    } else {
        const tRestrainedShapeCheck& s = *a.Shape;
        // The reported ratio is the larger of the combined and the plain bending ratios, the two
        // that BendingOk requires.
        const double ratio = std::max(s.InteractionRatio, s.Beam.BendingSR);
        const bool ok = s.BendingOk;
        checks.push_back(Check("restrained_bending", ratio, 1, ok,
                               "bending and axial interaction ratio " + fixed(ratio) +
                                   (ok ? " <= " : " > ") + fixed(1)));
        checks.push_back(Check("restrained_shear", s.Beam.ShearSR, 1, s.ShearOk,
                               "shear stress ratio " + fixed(s.Beam.ShearSR) +
                                   (s.ShearOk ? " <= " : " > ") + fixed(1)));
        if (a.DeflectionLimit) {
            // Without a deflection, NaN stands as the value and the check follows DeflectionOk,
            // which is false then.
            const double y = a.Deflection.value_or(std::numeric_limits<double>::quiet_NaN());
            checks.push_back(Check("restrained_deflection", y, *a.DeflectionLimit, a.DeflectionOk,
                                   "deflection of stage 1 (the cantilever stage) " +
                                       fixed(std::fabs(y)) + " in" +
                                       (a.DeflectionOk ? " <= " : " > ") +
                                       fixed(*a.DeflectionLimit) + " in"));
        }
    }
    const tLaggingCheck& l = a.Lagging;
    // The lagging check's value is the design pressure and its limit the pressure the chosen (or
    // largest) size carries.
    checks.push_back(Check("restrained_lagging", a.LaggingPressure, l.Carries, l.Ok,
                           std::string("lagging ") + (l.Ok ? "" : "NOT OK, ") + l.Text));
    return checks;
}

tDesignRestrainedAnalysis AnalyseRestrained(const tSiteAnalysisInput& input) {
    tDesignRestrainedAnalysis r;
    // Any std::exception from the analysis becomes the error text, and Analysis is left unset.
    try {
        r.Analysis = RestrainedAnalysis(input);
    } catch (const std::exception& e) {
        r.Error = std::string("No restrained analysis: ") + e.what();
    }
    return r;
}

tBasisChecks RestrainedSearchBasis(std::shared_ptr<const tRestrainedAnalysis> analysis) {
    tBasisChecks checks;
    // In this basis the restrained analysis alone judges each candidate shape.
    checks.KestrowGoverns = false;
    checks.ShapeChecks = [analysis](const tSteelCheckInput& s, double ix, tShapeResult& r) {
        // A missing or failed analysis, or a shape without a positive A or r_y, fails every
        // candidate through the CheckSiteAnalysis flag.
        if (!analysis || !analysis->Error.empty()) return unsigned(CheckSiteAnalysis);
        const double A = s.A.value_or(0), ry = s.ry.value_or(0);
        if (!(A > 0) || !(ry > 0)) return unsigned(CheckSiteAnalysis);
        const tBeamSection section{s.d.value_or(0),  s.tw.value_or(0), s.bf.value_or(0),
                                   s.tf.value_or(0), s.rT.value_or(0), s.dAf.value_or(0),
                                   s.Sx.value_or(0)};
        const tRestrainedShapeCheck c = CheckRestrainedShape(*analysis, section, ix, A, ry);
        r.SiteBendingSR = std::max(c.InteractionRatio, c.Beam.BendingSR);
        r.SiteShearSR = c.Beam.ShearSR;
        // The result is a set of flag bits, zero when every restrained check passes.
        unsigned failed = 0;
        if (!c.BendingOk) failed |= CheckSiteBending;
        if (!c.ShearOk) failed |= CheckSiteShear;
        // The deflection is checked only with a limit and a cantilever stage. The candidate shape
        // is checked on the cantilever's own analysis, as in RestrainedAnalysis.
        if (analysis->DeflectionLimit && analysis->Cantilever) {
            const tSiteShapeCheck d = CheckSiteShape(*analysis->Cantilever, section, ix);
            r.SiteDeflection = d.Deflection;
            if (!d.Deflection || std::fabs(*d.Deflection) > *analysis->DeflectionLimit)
                failed |= CheckSiteDeflection;
        }
        return failed;
    };
    return checks;
}

const std::vector<tRestrainedField>& RestrainedFields() {
    using A = const tRestrainedAnalysis&;
    using O = std::optional<double>;
    // Fields of the shape check are empty values when the analysis has no shape.
    static const auto shape = [](A a, auto get) { return a.Shape ? O(get(*a.Shape)) : O(); };
    // The table is built once, on the first call, and the same vector is returned to every caller.
    static const std::vector<tRestrainedField> fields = {
        {"ApparentPressure", "psf", 1, "Apparent earth pressure, p", [](A a) { return O(a.ApparentPressure); }},
        {"D0", "ft", 2, "Toe depth below the excavation line at FS, D0", [](A a) { return a.D0; }},
        {"D0_FS1", "ft", 2, "Toe depth at FS 1", [](A a) { return a.D0_FS1; }},
        {"Embedment", "ft", 2, "Embedment, the longest stage's beam less H", [](A a) { return a.Embedment; }},
        {"BeamLength", "ft", 2, "Beam length, the largest stage height + its D", [](A a) { return a.BeamLength; }},
        {"OrderLength", "ft", 0, "Length to order", [](A a) { return a.OrderLength; }},
        {"MaxMoment", "ft-kips", 2, "Maximum moment at FS 1 over the stages", [](A a) { return O(a.MaxMoment); }},
        {"MaxMomentDepth", "ft", 2, "Depth of the maximum moment from the top", [](A a) { return O(a.MaxMomentDepth); }},
        {"MaxShear", "kips", 2, "Maximum shear at FS 1 over the stages", [](A a) { return O(a.MaxShear); }},
        {"MaxShearDepth", "ft", 2, "Depth of the maximum shear from the top", [](A a) { return O(a.MaxShearDepth); }},
        {"AxialLoad", "kips", 2, "Axial load at the toe, the supports' vertical components", [](A a) { return O(a.AxialLoad); }},
        {"fb", "ksi", 2, "Bending stress, fb = Mmax / Sx", [](A a) { return shape(a, [](const tRestrainedShapeCheck& c) { return c.Beam.fb; }); }},
        {"Fb", "ksi", 2, "Allowable bending stress, Fb", [](A a) { return shape(a, [](const tRestrainedShapeCheck& c) { return c.Beam.Fb; }); }},
        {"fa", "ksi", 3, "Axial stress of the governing span, fa = N / A", [](A a) { return shape(a, [](const tRestrainedShapeCheck& c) { return c.fa; }); }},
        {"Fa", "ksi", 2, "Allowable axial stress of that span, Fa", [](A a) { return shape(a, [](const tRestrainedShapeCheck& c) { return c.Fa; }); }},
        {"InteractionRatio", "", 3, "Combined axial and bending ratio (chapter H)", [](A a) { return shape(a, [](const tRestrainedShapeCheck& c) { return c.InteractionRatio; }); }},
        {"fv", "ksi", 2, "Shear stress, fv = Vmax / (d tw)", [](A a) { return shape(a, [](const tRestrainedShapeCheck& c) { return c.Beam.fv; }); }},
        {"Fv", "ksi", 2, "Allowable shear stress, Fv", [](A a) { return shape(a, [](const tRestrainedShapeCheck& c) { return c.Beam.Fv; }); }},
        {"ShearSR", "", 3, "Shear stress ratio, fv / Fv", [](A a) { return shape(a, [](const tRestrainedShapeCheck& c) { return c.Beam.ShearSR; }); }},
        {"LaggingPressure", "psf", 1, "Lagging design pressure (arching inside)", [](A a) { return O(a.LaggingPressure); }},
        {"LaggingSize", "in", 3, "Lagging size (nominal timber or plate thickness)", [](A a) { return a.Lagging.Size; }},
    };
    return fields;
}

nlohmann::ordered_json RestrainedToJson(const tRestrainedAnalysis& a) {
    using oj = nlohmann::ordered_json;
    // An absent value becomes JSON null, so each field and length key is always present.
    const auto value = [](std::optional<double> v) { return v ? oj(*v) : oj(); };
    oj j = oj::object();
    for (const tRestrainedField& f : RestrainedFields())
        j[f.Name] = value(f.Get(a));
    // The lagging verdict is written beside the table's fields, as it is not a number.
    j["LaggingOK"] = a.Lagging.Ok;
    oj supports = oj::array();
    for (const tRestrainedSupport& s : a.Supports) {
        const bool anchor = s.Support.Kind == tSupportKind::Anchor;
        supports.push_back({{"depth", s.Support.Depth},
                            {"kind", anchor ? "anchor" : "strut"},
                            {"inclination", anchor ? s.Support.Inclination : 0.0},
                            {"Force", s.Force},
                            {"GoverningStage", s.GoverningStage},
                            {"DesignLoad", s.DesignLoad},
                            {"TestLoad", value(s.TestLoad)},
                            {"Strands", s.Strands ? oj(*s.Strands) : oj()},
                            {"FreeLength", value(s.FreeLength)},
                            {"BondLength", value(s.BondLength)},
                            {"TotalLength", value(s.TotalLength)}});
    }
    j["supports"] = supports;
    oj stages = oj::array();
    // One entry per stage, from stage 1 (the cantilever) to the final height.
    for (const tRestrainedStage& s : a.Stages)
        stages.push_back({{"height", s.Height},
                          {"supports", s.Supports},
                          {"method", s.Method},
                          {"R", value(s.R)},
                          {"D0", value(s.D0)},
                          {"D0_FS1", value(s.D0_FS1)},
                          {"Embedment", value(s.Embedment)},
                          {"MaxMoment", s.MaxMoment},
                          {"MaxMomentDepth", s.MaxMomentDepth},
                          {"MaxShear", s.MaxShear},
                          {"MaxShearDepth", s.MaxShearDepth},
                          {"SupportForces", s.SupportForces}});
    j["stages"] = stages;
    return j;
}

// Reads the last stage's trapezoid, that is the final height with every support. With no stages,
// or only the cantilever stage, it gives 0, as stage 1 sets no trapezoid.
double ApparentPressureAt(const tRestrainedAnalysis& a, double z) {
    if (a.Stages.empty()) return 0;
    const tRestrainedStage& s = a.Stages.back();
    const double H = s.Height, P = s.ApparentPressure;
    // Outside the stage's height the pressure is zero, and inside it follows the same trapezoid as
    // the stage's ground.
    if (s.Number == 1 || z <= 0 || z >= H) return 0;
    if (z < s.TrapezoidTop) return P * z / s.TrapezoidTop;
    if (z <= s.TrapezoidBottom) return P;
    return P * (H - z) / (H - s.TrapezoidBottom);
}

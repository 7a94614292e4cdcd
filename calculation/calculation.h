// The wall model: one cantilever soldier-beam-and-lagging design, its inputs,
// the earth pressure analysis, the beam distributions, the steel beam checks
// and the lagging design.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class tBeamShape;
class tBeamShapes;

// One sample of one load case. The foot values are those at the beam's foot.
struct tCasePoint {
    double FootShear = 0, FootMoment = 0, FootSlope = 0, FootDeflection = 0;
    double Shear = 0, Moment = 0, Slope = 0, Deflection = 0;
};

// One sample of the final distribution: kips, ft-kips, degrees, inches.
struct tBeamPoint {
    double Shear = 0, Moment = 0, Slope = 0, Deflection = 0;
};

// A point handed to a diagram: X the depth below the top of the shoring (ft),
// Y the value at that depth.
struct tDiagramPoint {
    double X = 0, Y = 0;
};

class tKestrow {
public:
    static constexpr int PointCount = 1001;

    explicit tKestrow(bool loadDefaults);
    virtual ~tKestrow();
    tKestrow(const tKestrow&) = delete;
    tKestrow& operator=(const tKestrow&) = delete;

    // --- Inputs. Every setter marks the model changed, then clamps silently to
    // the bounds of its row in InputProperties() (below), where the default,
    // the unit and the meaning of each input are written too.
    bool Changed() const { return FChanged; }
    // Marks the results stale when something the wall does not hold, but its design does (the
    // site), was edited.
    void MarkChanged() { FChanged = true; }

    double Phi() const { return FPhi; }
    void SetPhi(double value);
    double Gamma() const { return FGamma; }
    void SetGamma(double value);
    double Qs() const { return FQs; }
    void SetQs(double value);
    double FSp() const { return FFSp; }
    void SetFSp(double value);
    double PW_B() const { return FPW_B; }
    void SetPW_B(double value);
    double Beta() const { return FBeta; }
    void SetBeta(double value);
    double X() const { return FX; }
    void SetX(double value);
    double H() const { return FH; }
    void SetH(double value);
    double S() const { return FS; }
    void SetS(double value);
    double B() const { return FB; }
    void SetB(double value);
    int ShapeIndex() const { return FShapeIndex; }
    void SetShapeIndex(int value);
    double SeismicLoad() const { return FSeismicLoad; }
    void SetSeismicLoad(double value);
    double SeismicLocation() const { return FSeismicLocation; }
    void SetSeismicLocation(double value);
    bool SteelPlateLagging() const { return FSteelPlateLagging; }
    void SetSteelPlateLagging(bool value);
    double LaggingFb() const { return FLaggingFb; }
    void SetLaggingFb(double value);
    double LaggingFv() const { return FLaggingFv; }
    void SetLaggingFv(double value);
    double LaggingCd() const { return FLaggingCd; }
    void SetLaggingCd(double value);
    double LaggingCfy() const { return FLaggingCfy; }
    void SetLaggingCfy(double value);
    double LaggingCp() const { return FLaggingCp; }
    void SetLaggingCp(double value);

    double E() const { return FE; }   // ksi, fixed 29000
    double Fy() const { return FFy; } // ksi, fixed 30

    // --- Catalogue. The wall never owns the catalogue.
    void SetShapes(const tBeamShapes* shapes);
    const tBeamShapes* Shapes() const { return FShapes; }
    const tBeamShape* Shape() const;
    double Ix() const; // in^4 of the chosen shape, 0 without one; throws EConvertError

    // --- Earth pressure and embedment (guarded results give 0 on failure).
    double Ka() const;
    double Kp() const;
    double SurchargePressure() const;
    double ActiveFluidPressure() const;
    double PassiveFluidPressure() const;
    double Pa() const;
    double H2() const;
    double DesignMoment() const;
    double DesignH3() const;
    double DesignEmbedment() const;
    double BeamLength() const;
    double DesignCoupleForce() const;

    // --- Distributions.
    double LoadStart(int k) const;
    double LoadEnd(int k) const;
    double LoadAtStart(int k) const;
    double LoadAtEnd(int k) const;
    double CoupleDepth(int n) const;
    double CoupleLoad(int n) const;

    // Empties the arrays and builds them anew; clears Changed when it runs to
    // its end. Stops silently on a beam length that is negative, NaN or 0.
    // Throws EDesignError, with the arrays empty, when the backfill slope is
    // steeper than the friction angle (the active pressure has no solution).
    // Throws EMathError (EZeroDivide, EInvalidOp, EOverflow) on an arithmetic
    // failure, and EConvertError when the shape's Ix is not a number, leaving
    // the arrays built so far and Changed as they are. An arithmetic failure
    // whose cause is known (no shape, a shape with Ix 0, an input too large to
    // compute) carries that cause as its first line and the arithmetic text as
    // its second.
    void Calculate();

    double MaxMoment() const;
    double MaxMomentLocation() const;
    double MaxDeflection() const;
    double MaxDeflectionLocation() const;
    double H3() const;
    double EmbedmentDepth() const;
    double CoupleForce() const;

    tDiagramPoint ShearPoint(int i) const;
    tDiagramPoint MomentPoint(int i) const;
    tDiagramPoint SlopePoint(int i) const;
    tDiagramPoint DeflectionPoint(int i) const;

    // The stored arrays, read-only (each empty or PointCount long).
    // The load cases and their sum are built when first read after a Calculate.
    const std::vector<tCasePoint>& LoadCase(int k) const;
    const std::vector<tCasePoint>& PointLoads() const;
    const std::vector<tCasePoint>& Totals() const;
    const std::vector<tBeamPoint>& Points() const { return FPoints; }
    double C1() const { return FC1; }
    double C2() const { return FC2; }
    double C3() const { return FC3; }
    double C4() const { return FC4; }

    // --- Steel beam checks (each gives 0 when its own computation fails).
    double RequiredSx() const;
    double ProvidedSx() const;
    double AISC_fbx() const;
    double AISC_Fbx() const;
    double AISC_BendingSR() const;
    double AISC_fv() const;
    double AISC_Fv() const;
    double AISC_ShearSR() const;
    // in: the diagonal of the chosen shape, sqrt(d² + bf²) (0 without a shape), and the drill
    // hole's diameter 12 B it must pass through.
    double BeamDiagonal() const;
    double HoleDiameterInches() const;
    double AISC_Lc() const;
    double AISC_Lu() const;
    double AISC_kc() const;
    double AISC_Qs() const;
    double AISC_FbInelastic() const;
    double AISC_FbElastic() const;
    double AISC_FbFlangeArea() const;
    double AISC_FbNoncompact() const;

    // --- Lagging design.
    double WoodSoilPressure() const;
    double WoodMaxBM() const;
    double WoodLaggingArea() const;
    double WoodSectionModulus() const;
    std::string WoodLaggingSize() const;
    double SteelMaxBM() const;
    double SteelSectionModulus() const;
    std::string SteelLaggingSize() const;
    // in^3 per ft of wall height that the largest size provides: a dressed 4x12
    // board laid flat (11.25 x 3.5^2 / 6), and a 1.0-inch plate (12 x 1.0^2 / 6).
    double WoodLaggingCapacity() const;
    double SteelLaggingCapacity() const;

private:
    void Solve();
    std::string FailureCause() const;
    bool SolvesWith(double tKestrow::*input, double value) const;
    void BuildLoadCase(int k);
    void BuildPointLoads();
    void SumCases();
    void SolveConstants();
    void BuildPoints();
    bool CalculateDirect(double length);
    void BuildStagesIfPending() const;

    // The loads of the last Calculate (ft, kips/ft, kips; EI in ksi x in^4), from which the
    // load cases and their sum are built when they are first read.
    struct tStagedLoads {
        double Cases[2][4] = {}; // a, b, wa, wb
        double Loads[3][2] = {}; // depth, force
        double Length = 0, EI = 0;
        bool Pending = false;
    };

    bool FChanged = true;
    double FPhi = 0, FGamma = 0, FQs = 0, FFSp = 0, FPW_B = 0, FBeta = 0, FX = 0;
    double FH = 0, FS = 0, FB = 0;
    int FShapeIndex = 0;
    double FE = 29000, FFy = 30;
    double FSeismicLoad = 0, FSeismicLocation = 0;
    bool FSteelPlateLagging = true;
    double FLaggingFb = 0, FLaggingFv = 0, FLaggingCd = 0, FLaggingCfy = 0, FLaggingCp = 0;
    const tBeamShapes* FShapes = nullptr;
    mutable std::array<std::vector<tCasePoint>, 2> LoadCases;
    mutable std::vector<tCasePoint> FPointLoads;
    mutable std::vector<tCasePoint> FTotals;
    mutable tStagedLoads FStaged;
    double FC1 = 0, FC2 = 0, FC3 = 0, FC4 = 0;
    std::vector<tBeamPoint> FPoints;
};

// The Rankine active coefficient for sloping backfill (along the slope), from the friction
// angle and the backfill slope in degrees: the wall's own Ka, 0 when the slope is steeper
// than the friction angle. 1 for phi = 0 on level ground.
double SlopingBackfillKa(double phi, double beta);

// in: the closed-form deflection at the top (MaxDeflection) for a thrust Pa (kips), a
// surcharge pressure (psf), a shored height (ft), E (ksi) and Ix (in^4); 0 when it fails.
double TopDeflection(double pa, double surchargePressure, double height, double e, double ix);

// An input's fixed field in the project file's first 144 bytes. The layout of
// those bytes is frozen: 19 fields, back to back, two of them 32-bit integers.
// An input added later has no fixed field (Type None) and is saved elsewhere.
enum class tFileFieldType { None, Real64, Integer32 };
struct tProjectFileField {
    tFileFieldType Type = tFileFieldType::None;
    const char* Name = nullptr; // as a message about a damaged file names it
};
// How many inputs have a fixed field: always the first ones of the table.
inline constexpr std::size_t ProjectFileInputCount = 19;

// The editable inputs, by their property names, in project-file order: the one
// description of each input that the wall model's defaults and clamping, the
// project file, the command line, the window and the report read.
struct tInputProperty {
    const char* Name;    // "Phi", "Gamma", ..., "ShapeIndex", "SteelPlateLagging", ...
    const char* Caption; // as the Parameters tab shows it; '\n' breaks it onto two lines
    const char* Unit;    // "deg", "pcf", ... or ""
    double Default;      // what a new design holds
    // The setter's interval: below Min becomes Min, otherwise above Max becomes
    // Max. -inf and +inf where the wall model accepts any value.
    double Min, Max;
    // The input whose value, held when this one is written, is the upper bound
    // in place of Max ("Phi" for Beta), or nullptr.
    const char* MaxInput;
    int Decimals;                   // places the report's input page shows
    const char* Meaning;            // one line: what the value is, with its symbol
    double (*Get)(const tKestrow&); // ShapeIndex and SteelPlateLagging as numbers
    void (*Set)(tKestrow&, double); // SteelPlateLagging: 0 is wood, else steel plate;
                                    // ShapeIndex: the whole part, NaN is -1 (no shape)
    tProjectFileField File;         // the fixed field that holds it, if any

    bool Bounded() const;
};
const std::vector<tInputProperty>& InputProperties();
const tInputProperty* FindInputProperty(const std::string& name);

// The range text of an input, for tooltips and scripts: meaning, range with
// unit, default ("Soil friction angle, phi: 10 to 37 deg, default 30"; an
// input without limits says "any value").
std::string InputHint(const tInputProperty& property, char decimalSeparator = '.');

// What the setter did to a value it was given, when its bounds changed it: "Friction angle
// limited to 37 deg (10 to 37)", with the bound input's value held by `wall` as Beta's upper
// limit; empty when `stored` (the value the wall now holds) is what was given, or when the
// input has no bounds.
std::string ClampNotice(const tInputProperty& property, const tKestrow& wall, double given,
                        double stored, char decimalSeparator = '.');

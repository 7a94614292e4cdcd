// The wall model: one cantilever soldier-beam-and-lagging design, its inputs,
// the earth pressure analysis, the beam distributions, the steel beam checks
// and the lagging design.
#pragma once

#include <array>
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

    // --- Inputs. Every setter marks the model changed, then clamps silently.
    bool Changed() const { return FChanged; }

    double Phi() const { return FPhi; } // degrees, [10, 37]
    void SetPhi(double value);
    double Gamma() const { return FGamma; } // pcf, [85, 135]
    void SetGamma(double value);
    double Qs() const { return FQs; } // psf, [72, 1000]
    void SetQs(double value);
    double FSp() const { return FFSp; } // [1.33, 2.0]
    void SetFSp(double value);
    double PW_B() const { return FPW_B; } // multiple of B, [2, 3]
    void SetPW_B(double value);
    double Beta() const { return FBeta; } // degrees, [0, Phi at the time of writing]
    void SetBeta(double value);
    double X() const { return FX; } // ft, [0, 5]
    void SetX(double value);
    double H() const { return FH; } // ft, [5, 32]
    void SetH(double value);
    double S() const { return FS; } // ft, [4.5, 10]
    void SetS(double value);
    double B() const { return FB; } // ft, [1.5, 3]
    void SetB(double value);
    int ShapeIndex() const { return FShapeIndex; }
    void SetShapeIndex(int value);
    double SeismicLoad() const { return FSeismicLoad; } // kips, applied as one point load
    void SetSeismicLoad(double value);
    double SeismicLocation() const { return FSeismicLocation; } // ft below the top
    void SetSeismicLocation(double value);
    bool SteelPlateLagging() const { return FSteelPlateLagging; }
    void SetSteelPlateLagging(bool value);
    double LaggingFb() const { return FLaggingFb; } // psi
    void SetLaggingFb(double value);
    double LaggingFv() const { return FLaggingFv; } // psi
    void SetLaggingFv(double value);
    double LaggingCd() const { return FLaggingCd; }
    void SetLaggingCd(double value);
    double LaggingCfy() const { return FLaggingCfy; }
    void SetLaggingCfy(double value);
    double LaggingCp() const { return FLaggingCp; } // psi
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
    // Throws EMathError (EZeroDivide, EInvalidOp, EOverflow) on an arithmetic
    // failure, and EConvertError when the shape's Ix is not a number, leaving
    // the arrays built so far and Changed as they are.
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

private:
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

// in: the closed-form deflection at the top (MaxDeflection) for a thrust Pa (kips), a
// surcharge pressure (psf), a shored height (ft), E (ksi) and Ix (in^4); 0 when it fails.
double TopDeflection(double pa, double surchargePressure, double height, double e, double ix);

// The editable inputs, by their property names, in project-file order: one
// table that the project file, the command line and the window read.
struct tInputProperty {
    const char* Name;               // "Phi", "Gamma", ..., "ShapeIndex", "SteelPlateLagging", ...
    const char* Unit;               // "deg", "pcf", ... or ""
    double (*Get)(const tKestrow&); // ShapeIndex and SteelPlateLagging as numbers
    void (*Set)(tKestrow&, double); // SteelPlateLagging: 0 is wood, else steel plate;
                                    // ShapeIndex: the whole part, NaN is -1 (no shape)
};
const std::vector<tInputProperty>& InputProperties();
const tInputProperty* FindInputProperty(const std::string& name);

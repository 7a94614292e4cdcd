// The site of a wall: the ground below the top layer, the groundwater, the loads behind the
// wall besides the uniform surcharge, the geotechnical report's pressures and the settings of
// the site analysis. The wall model keeps what it holds (H, S, B, X, Beta, FSp, the shape, Qs,
// and Phi and Gamma as the soil of the top layer); the site holds only what it adds.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A value the user may leave unset: "none", or a value that follows the wall (d_min and Lb
// follow H, the top layer's gamma_sat follows Gamma). Stored as absent, never as a number.
using tOptional = std::optional<double>;

// A layer below the top one. It reaches from its top down to the next layer's top; the last
// one has no bottom. A layer whose top is 0 replaces the wall's soil for the site.
struct tSiteLayer {
    double Top = 0;        // ft from the top of the shoring
    double Gamma = 115;    // pcf, moist unit weight (above the water)
    double GammaSat = 125; // pcf, saturated unit weight (below the water)
    double Phi = 30;       // degrees
    double C = 0;          // psf, cohesion
    std::string Label;     // at most MaxLabelLength bytes of UTF-8
    bool operator==(const tSiteLayer&) const = default;
};

enum class tSurchargeKind { Strip, Line, Point };

// A load behind the wall besides the uniform Qs.
//   strip: Load q psf from Offset a ft behind the wall to a + Width b ft;
//   line:  Load Q kips per ft of wall, parallel to it, at Offset x ft;
//   point: Load P kips at Offset x ft, opposite a beam.
struct tSurcharge {
    tSurchargeKind Kind = tSurchargeKind::Strip;
    double Load = 0;
    double Offset = 0;
    double Width = 0; // strips only
    std::string Label;
    bool operator==(const tSurcharge&) const = default;
};

// Pressures taken from the geotechnical report instead of the layers and the water.
struct tSiteEfp {
    bool Enabled = false;
    double Ea = 35;   // pcf, active equivalent fluid pressure
    double Ep = 400;  // pcf, passive equivalent fluid pressure
    tOptional Cap;    // psf, largest passive pressure; none = no cap
    double M = 2;     // passive width as a multiple of B
    bool operator==(const tSiteEfp&) const = default;
};

enum class tDesignBasis { Both, Site, Kestrow };
// The net water pressure on the pile below the excavation line: carried on B down to the toe,
// or none (the pile below H stands in water on every side).
enum class tWaterBelowExcavation { Net, None };
enum class tDeflectionFixity { Toe, ZeroShear };

// A deflection limit: inches, or the shored height over n ("H/n", 12 H / n inches).
struct tDeflectionLimit {
    bool PerHeight = false; // true: Value is n of H/n
    double Value = 0;
    bool operator==(const tDeflectionLimit&) const = default;
    double Inches(double heightFt) const { return PerHeight ? 12 * heightFt / Value : Value; }
};

struct tSiteSettings {
    double FD = 1.2;     // embedment factor, D = F_D x D0
    tOptional FSPassive; // factor of safety on passive resistance; none = the wall's FSp
    tOptional Arching;   // none = automatic, min(max(0.08 phi, 1), 3)
    tOptional Lb;        // ft, unbraced length of the beam; none = H
    double Fy = 50;      // ksi
    std::optional<tDeflectionLimit> DeflectionLimit; // none = no verdict
    tDeflectionFixity DeflectionFixity = tDeflectionFixity::Toe;
    double LaggingR = 0.6; // arching reduction of the cohesionless earth pressure on lagging
    tDesignBasis Basis = tDesignBasis::Both;
    // pcf: the least active pressure m z in a layer with cohesion (z from the top); 0: none.
    double MinActiveEfp = 30;
    tWaterBelowExcavation WaterBelowExcavation = tWaterBelowExcavation::Net;
    tOptional LaggingDeflectionN; // n of a plate deflection limit l/n; none = no verdict
    bool operator==(const tSiteSettings&) const = default;
};

// A support of a restrained wall: a ground anchor (a tendon inclined below the horizontal,
// one per beam) or a strut (horizontal), at a depth from the top of the shoring.
enum class tSupportKind { Anchor, Strut };
struct tSupport {
    double Depth = 0;        // ft from the top of the shoring
    tSupportKind Kind = tSupportKind::Anchor;
    double Inclination = 15; // degrees below the horizontal; 0 for a strut
    std::string Label;
    bool operator==(const tSupport&) const = default;
};

// The ground anchors' design values.
struct tAnchorSettings {
    double LoadTransfer = 10;  // kips per ft, ultimate load transfer of the bond zone
    double FSBond = 2;         // factor of safety on the bond
    double MinFreeLength = 15; // ft
    double MinBondLength = 15; // ft
    double TestFactor = 1.33;  // test load over design load
    bool operator==(const tAnchorSettings&) const = default;
};

// The restrained analysis's settings.
struct tRestrainedSettings {
    double ApparentFactor = 1.3; // P_T over the active thrust P_a
    double Overexcavation = 2;   // ft below a support's level before it is installed
    double ClayCoefficient = 0.3; // P_T at least this x gamma_avg H^2 in a cut mostly in clay
    double MinEmbedment = 5;     // ft, the least D of a restrained stage
    bool operator==(const tRestrainedSettings&) const = default;
};

struct tSite {
    tOptional TopGammaSat; // pcf; none = the wall's Gamma
    double TopC = 0;       // psf
    std::vector<tSiteLayer> Layers;
    tOptional WaterBehind; // ft from the top of the shoring; none = no water
    tOptional WaterFront;  // ft from the top of the shoring, at least H; none = no water
    std::vector<tSurcharge> Surcharges;
    tOptional UniformQ; // psf, the site's uniform surcharge; none = the wall's Qs, 0 = none
    double PMin = 72; // psf, the least lateral surcharge over the top DMin
    tOptional DMin;   // ft; none = H
    tSiteEfp Efp;
    tSiteSettings Settings;
    // A restrained wall: its supports from the top down (none: a cantilever), its anchors'
    // and its analysis's settings.
    std::vector<tSupport> Supports;
    tAnchorSettings Anchors;
    tRestrainedSettings Restrained;

    bool operator==(const tSite&) const = default;
    bool IsDefault() const { return *this == tSite{}; }
};

constexpr int MaxSiteLayers = 10;
constexpr int MaxSurcharges = 20;
constexpr int MaxSupports = 6;
constexpr int MaxLabelLength = 64; // bytes of UTF-8
constexpr double GammaWater = 62.4; // pcf

// What the site reads of the wall: its geometry, its top soil and its factors.
struct tSiteWall {
    double H = 12, S = 8, B = 2, X = 0; // ft
    double Beta = 0;                    // degrees, backfill slope
    double Phi = 30, Gamma = 115;       // the top layer: degrees, pcf
    double Qs = 72;                     // psf, uniform surcharge
    double FSp = 1.33;                  // factor of safety on passive resistance
};

class tKestrow;
tSiteWall SiteWallOf(const tKestrow& wall);

// A site that is not valid, alone or with its wall. The message starts with the path of the
// value (`layers[2].phi: 52 is above 45`) or names the rule between values it breaks.
class ESiteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of the site's input table: what the tab, the file, the command line and the manual
// read of each site value. Lists are tables of such rows ("layers[].phi").
enum class tSiteValueKind {
    Number,   // always a number
    Optional, // a number or none (null)
    Follows,  // a number, or null to follow the wall value named in FollowsWall
    Choice,   // a text from Choices
    Switch,   // true or false
    Text,     // a label, at most MaxLabelLength bytes
};
struct tSiteInputProperty {
    const char* Name;    // the JSON path: "top_layer.gamma_sat", "layers[].phi", "p_min"
    const char* Caption; // as the Site tab shows it
    const char* Unit;    // "ft", "pcf", "psf", "deg", "kips", "kips/ft", "ksi", "in" or ""
    tSiteValueKind Kind;
    double Default;          // for numbers; NaN where the default is none or follows the wall
    const char* DefaultText; // the default in words: "72", "none", "H", "Gamma", "auto", "both"
    double Min, Max;         // bounds of a number, inclusive unless MinExclusive
    bool MinExclusive;
    const char* FollowsWall; // "H", "Gamma", "Qs", "FSp" or nullptr
    const char* Choices;     // "auto" for arching; "toe|zero_shear"; "both|site|kestrow"; "l/n"
    const char* Meaning;     // one line: what the value is
    // 0 is taken besides Min to Max: a strip at the wall face (a = 0) is a load of its own
    // kind, while a near edge a hair's breadth from the wall is no site anyone builds.
    bool ZeroAllowed = false;
};
const std::vector<tSiteInputProperty>& SiteInputProperties();
const tSiteInputProperty* FindSiteInputProperty(const std::string& name);

// Checks one number against its row: throws ESiteError "<path>: <value> is above <max>".
// A number that is not finite is refused by the same words whichever the row.
void CheckSiteNumber(const tSiteInputProperty& row, double value, const std::string& path);
// Refuses a label longer than MaxLabelLength bytes or holding a control character (a line
// break, a tab, a NUL, ...): a label is one line of a table, a CSV header and a sheet.
void CheckSiteLabel(const std::string& label, const std::string& path);
// The shortest text that reads back as the same number (52, 0.6, 1e-05).
std::string SiteNumberText(double value);

// One broken rule between values, with the path of the value that breaks it.
struct tSiteRuleBreak {
    std::string Path;    // "layers[1].top", "water.front", "layers[0].phi", "surcharges"
    std::string Message; // the whole message, starting with the path
};
// The site's own values and rules, without its wall: bounds, layer order, counts, labels.
std::vector<tSiteRuleBreak> SiteValueBreaks(const tSite& site);
// The rules between values, checked on the whole design: every value within its row's bounds,
// layer tops increasing, at most MaxSiteLayers layers and MaxSurcharges surcharges, labels no
// longer than MaxLabelLength, z_wf at least H, Beta at most the phi of each layer of the list
// (the wall's own soil is the wall model's to check; PrepareSite refuses it as well), at most
// MaxSupports supports with increasing depths, each from 1 ft to H - 1 ft.
std::vector<tSiteRuleBreak> SiteRuleBreaks(const tSiteWall& wall, const tSite& site);
// Throws ESiteError with the first broken rule.
void CheckSiteRules(const tSiteWall& wall, const tSite& site);

// The site's input table and the rules between its values.
#include "site.h"

#include "calculation.h"
#include "misc.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Rows whose default is not a plain number use this NaN as their numeric default and show the
// default as text instead. That covers rows that follow a wall value, optional rows, choices and
// text.
constexpr double None = std::numeric_limits<double>::quiet_NaN();
using K = tSiteValueKind;

// Depths are ft from the top of the shoring; no site reaches below 200 ft of it.
constexpr double MaxDepth = 200;
// ft: the nearest a line or point load, or a strip's near edge other than at the wall face,
// comes to the wall, and the narrowest strip. A surcharge's curve has its singularity that far
// from the top of the wall; the analysis's cells grow from a fraction of it, so these bounds
// are what keeps their number bounded (site_forces.h).
constexpr double MinSurchargeOffset = 0.01;
// This is the Min of the surcharges[].b row. With the row's plain lower bound, CheckSiteNumber
// rejects a width below 0.1 ft, including 0.
constexpr double MinStripWidth = 0.1;

} // namespace

const std::vector<tSiteInputProperty>& SiteInputProperties() {
    // The table is built once, on the first call, and lives for the rest of the program. Pointers
    // that FindSiteInputProperty returns into it therefore stay valid. Each entry's name is the
    // key that the checks below look it up by.
    static const std::vector<tSiteInputProperty> rows{
        {"top_layer.gamma_sat", "Saturated unit weight of the top layer", "pcf", K::Follows, None,
         "Gamma", 70, 160, false, "Gamma", nullptr,
         "Unit weight of the top layer below the water, gamma_sat"},
        {"top_layer.c", "Cohesion of the top layer", "psf", K::Number, 0, "0", 0, 10000, false,
         nullptr, nullptr, "Cohesion of the top layer, c"},
        {"layers[].top", "Top", "ft", K::Number, 0, "0", 0, MaxDepth, false, nullptr, nullptr,
         "Depth of the layer's top from the top of the shoring; the layer reaches to the next"},
        {"layers[].gamma", "gamma", "pcf", K::Number, 115, "115", 70, 160, false, nullptr, nullptr,
         "Moist unit weight of the layer (above the water), gamma"},
        {"layers[].gamma_sat", "gamma_sat", "pcf", K::Number, 125, "125", 70, 160, false, nullptr,
         nullptr, "Saturated unit weight of the layer (below the water), gamma_sat"},
        {"layers[].phi", "phi", "deg", K::Number, 30, "30", 0, 45, false, nullptr, nullptr,
         "Friction angle of the layer, phi"},
        {"layers[].c", "c", "psf", K::Number, 0, "0", 0, 10000, false, nullptr, nullptr,
         "Cohesion of the layer, c"},
        {"layers[].label", "Label", "", K::Text, None, "\"\"", 0, 0, false, nullptr, nullptr,
         "A short name of the layer, at most 64 characters"},
        {"water.behind", "Water behind the wall", "ft", K::Optional, None, "none", 0, MaxDepth,
         false, nullptr, nullptr, "Depth of the groundwater behind the wall, z_wb"},
        {"water.front", "Water in front of the wall", "ft", K::Optional, None, "none", 0, MaxDepth,
         false, nullptr, nullptr,
         "Depth of the groundwater in front of the wall, z_wf, at least H"},
        {"surcharges[].kind", "Kind", "", K::Choice, None, "strip", 0, 0, false, nullptr,
         "strip|line|point", "A strip, a line load parallel to the wall, or a point load"},
        {"surcharges[].q", "q", "psf", K::Number, 0, "0", 0, 20000, false, nullptr, nullptr,
         "Pressure of a strip load, q"},
        {"surcharges[].a", "a", "ft", K::Number, 0, "0", MinSurchargeOffset, MaxDepth, false,
         nullptr, nullptr,
         "Distance from the wall to the near edge of a strip load, a: 0 at the wall face, "
         "else at least 0.01 ft",
         true},
        {"surcharges[].b", "b", "ft", K::Number, 1, "1", MinStripWidth, MaxDepth, false, nullptr,
         nullptr, "Width of a strip load, b, at least 0.1 ft"},
        {"surcharges[].Q", "Q", "kips/ft", K::Number, 0, "0", 0, 1000, false, nullptr, nullptr,
         "Load of a line load per ft of wall, Q"},
        {"surcharges[].P", "P", "kips", K::Number, 0, "0", 0, 10000, false, nullptr, nullptr,
         "A point load opposite a beam, P"},
        {"surcharges[].x", "x", "ft", K::Number, 1, "1", MinSurchargeOffset, MaxDepth, false,
         nullptr, nullptr, "Distance from the wall to a line or point load, x, at least 0.01 ft"},
        {"surcharges[].label", "Label", "", K::Text, None, "\"\"", 0, 0, false, nullptr, nullptr,
         "A short name of the load, at most 64 characters"},
        {"uniform_q", "Uniform surcharge of the site", "psf", K::Follows, None, "Qs", 0, 1000,
         false, "Qs", nullptr,
         "Uniform surcharge behind the wall in the site analysis, q; 0 is none"},
        {"p_min", "Minimum lateral surcharge", "psf", K::Number, 72, "72", 0, 1000, false, nullptr,
         nullptr, "The sum of the surcharges is at least p_min over the top d_min"},
        {"d_min", "Depth of the minimum surcharge", "ft", K::Follows, None, "H", 0, MaxDepth,
         false, "H", nullptr, "Depth over which p_min applies, d_min"},
        {"efp.enabled", "Pressures from the geotechnical report", "", K::Switch, 0, "false", 0, 1,
         false, nullptr, nullptr,
         "The report's equivalent fluid pressures replace those of the layers and the water"},
        {"efp.E_a", "Active equivalent fluid pressure", "pcf", K::Number, 35, "35", 0, 300, false,
         nullptr, nullptr, "Active pressure per ft of depth, E_a"},
        {"efp.E_p", "Passive equivalent fluid pressure", "pcf", K::Number, 400, "400", 0, 5000,
         false, nullptr, nullptr, "Passive pressure per ft below H + X, E_p"},
        {"efp.cap", "Passive pressure cap", "psf", K::Optional, None, "none", 0, 100000, false,
         nullptr, nullptr, "Largest passive pressure, or none"},
        {"efp.m", "Passive width factor", "", K::Number, 2, "2", 0.5, 5, false, nullptr, nullptr,
         "Passive width as a multiple of B, m (at most S)"},
        {"settings.F_D", "Embedment factor", "", K::Number, 1.2, "1.2", 1, 2, false, nullptr,
         nullptr, "The embedment is F_D times the depth D0 where the moments balance"},
        {"settings.FS_passive", "Factor of safety on passive resistance", "", K::Follows, None,
         "FSp", 1, 3, false, "FSp", nullptr,
         "The site analysis divides the passive resistance by FS_passive"},
        {"settings.arching", "Arching factor", "", K::Optional, None, "auto", 0.5, 5, false,
         nullptr, "auto",
         "Passive width over B: auto is 0.08 phi, at least 1 and at most 3, or a number"},
        {"settings.Lb", "Unbraced length of the beam", "ft", K::Follows, None, "H", 0, MaxDepth,
         false, "H", nullptr, "Unbraced length of the compression flange, Lb; 0 where braced"},
        {"settings.Fy", "Yield stress of the beam", "ksi", K::Number, 50, "50", 36, 100, false,
         nullptr, nullptr, "Yield stress of the soldier beam's steel, Fy"},
        {"settings.deflection_limit", "Deflection limit", "in", K::Optional, None, "none", 0,
         100, true, nullptr, "H/n",
         "Largest deflection at the top: inches, or H/n, or none for no verdict"},
        {"settings.deflection_fixity", "Deflection fixity", "", K::Choice, None, "toe", 0, 0, false,
         nullptr, "toe|zero_shear", "Where the beam is taken as fixed for the checked deflection"},
        {"settings.lagging_R", "Lagging arching reduction", "", K::Number, 0.6, "0.6", 0.3, 1,
         false, nullptr, nullptr, "Reduction of the lagging load by soil arching, R"},
        {"settings.basis", "Design basis", "", K::Choice, None, "both", 0, 0, false, nullptr,
         "both|site|kestrow", "Which method's checks drive the verdicts and the search"},
        {"settings.min_active_efp", "Minimum active pressure in cohesive layers", "pcf", K::Number,
         30, "30", 0, 100, false, nullptr, nullptr,
         "In a layer with c > 0 the active pressure is at least m z (z from the top); 0: none"},
        {"settings.water_below_excavation", "Net water below the excavation", "", K::Choice, None,
         "net", 0, 0, false, nullptr, "net|none",
         "net: the net water pressure acts on B down to the toe; none: not below H"},
        {"settings.lagging_deflection_limit", "Lagging plate deflection limit", "", K::Optional,
         None, "none", 10, 10000, false, nullptr, "l/n",
         "Largest deflection of a steel plate as its span over n, \"l/n\", or none for no verdict"},
        {"supports[].depth", "Depth", "ft", K::Number, 0, "0", 0, MaxDepth, false, nullptr, nullptr,
         "Depth of the support from the top of the shoring, from 1 ft to H - 1 ft"},
        {"supports[].kind", "Kind", "", K::Choice, None, "anchor", 0, 0, false, nullptr,
         "anchor|strut", "A ground anchor (inclined) or a strut (horizontal)"},
        {"supports[].inclination", "Inclination", "deg", K::Number, 15, "15", 0, 45, false,
         nullptr, nullptr, "Inclination of an anchor below the horizontal"},
        {"supports[].label", "Label", "", K::Text, None, "\"\"", 0, 0, false, nullptr, nullptr,
         "A short name of the support, at most 64 characters"},
        {"anchors.load_transfer", "Anchor load transfer", "kips/ft", K::Number, 10, "10", 0.5, 50,
         false, nullptr, nullptr, "Ultimate load transfer of the bond zone per ft of bond"},
        {"anchors.FS_bond", "Factor of safety on the bond", "", K::Number, 2, "2", 1, 4, false,
         nullptr, nullptr, "The bond length carries the design load times this"},
        {"anchors.min_free_length", "Least free length", "ft", K::Number, 15, "15", 0, 100, false,
         nullptr, nullptr, "Shortest unbonded length of an anchor"},
        {"anchors.min_bond_length", "Least bond length", "ft", K::Number, 15, "15", 0, 100, false,
         nullptr, nullptr, "Shortest bond length of an anchor"},
        {"anchors.test_factor", "Test load factor", "", K::Number, 1.33, "1.33", 1, 2, false,
         nullptr, nullptr, "Test load over the design load of an anchor"},
        {"restrained.apparent_factor", "Apparent pressure factor", "", K::Number, 1.3, "1.3", 1, 2,
         false, nullptr, nullptr, "Total apparent load over the active thrust above H, P_T / P_a"},
        {"restrained.overexcavation", "Overexcavation", "ft", K::Number, 2, "2", 0, 5, false,
         nullptr, nullptr, "Depth dug below a support's level before it is installed"},
        {"restrained.clay_coefficient", "Clay apparent pressure coefficient", "", K::Number, 0.3,
         "0.3", 0.2, 0.4, false, nullptr, nullptr,
         "In a cut mostly in clay, P_T is at least this x gamma H^2"},
        {"restrained.min_embedment", "Least embedment of a restrained stage", "ft", K::Number, 5,
         "5", 0, 20, false, nullptr, nullptr, "Every restrained stage's D is at least this"},
    };
    // The caller gets a reference to the one static vector, never a copy.
    return rows;
}

// The search is linear and needs an exact match on the row's name. List rows are named with empty
// brackets, so a caller passes "layers[].top" rather than an indexed path such as "layers[2].top".
// An unknown name returns nullptr.
const tSiteInputProperty* FindSiteInputProperty(const std::string& name) {
    for (const tSiteInputProperty& p : SiteInputProperties())
        if (name == p.Name) return &p;
    return nullptr;
}

// Every message in this file formats its numbers through this one function, so a value and the
// bound it breaks read alike.
std::string SiteNumberText(double value) { return FormatShortest(value); }

// Checks run in a fixed order and the first failure throws. Finiteness comes first because a NaN
// fails every comparison below and would otherwise pass both the Min and Max tests. An exact 0 on
// a zero-allowed row then returns before any bound is looked at.
void CheckSiteNumber(const tSiteInputProperty& row, double value, const std::string& path) {
    const std::string v = SiteNumberText(value);
    if (!std::isfinite(value)) throw ESiteError(path + ": " + v + " is not a number");
    if (row.ZeroAllowed && value == 0) return;
    // A zero-allowed row leaves a gap between 0 and Min. On the strip offset row (Min 0.01), 0
    // passes at the line above, 0.005 throws here, and 0.02 goes on to the Max test.
    if (row.ZeroAllowed && value < row.Min)
        throw ESiteError(path + ": " + v + " is neither 0 nor at least " +
                         SiteNumberText(row.Min) + " (0 is at the wall face)");
    // With MinExclusive the value must be strictly above Min. On such a row with Min 0, a value of
    // 0 throws "is not above 0". Without it, Min itself is allowed and only smaller values throw.
    if (row.MinExclusive ? !(value > row.Min) : value < row.Min)
        throw ESiteError(path + ": " + v + (row.MinExclusive ? " is not above " : " is below ") +
                         SiteNumberText(row.Min));
    // Max is inclusive: a value equal to Max passes.
    if (value > row.Max)
        throw ESiteError(path + ": " + v + " is above " + SiteNumberText(row.Max));
}

// The length limit counts bytes of the string, so a multibyte UTF-8 character uses more than one
// of the MaxLabelLength allowed.
void CheckSiteLabel(const std::string& label, const std::string& path) {
    if (label.size() > std::size_t(MaxLabelLength))
        throw ESiteError(path + ": " + std::to_string(label.size()) + " bytes is longer than " +
                         std::to_string(MaxLabelLength));
    // Every byte is scanned on its own. UTF-8 lead and continuation bytes from 0x80 up pass unless
    // they form the C1 pair tested below. The first control character throws, so later ones go
    // unreported.
    for (std::size_t i = 0; i < label.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        // C0 controls, DEL, and the C1 controls U+0080 to U+009F (0xC2 0x80-0x9F in UTF-8).
        const bool c1 = c == 0xC2 && i + 1 < label.size() &&
                        static_cast<unsigned char>(label[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(label[i + 1]) <= 0x9F;
        // For a C1 pair, the second byte equals its code point. So bytes 0xC2 0x85 report U+0085,
        // while a tab reports U+0009. The byte position in the message is 1-based.
        if (c < 0x20 || c == 0x7F || c1) {
            // "U+" plus four hex digits plus the terminator is 7 bytes. The printed value never
            // exceeds 0xFF, so 8 always fits.
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X",
                          c1 ? unsigned(static_cast<unsigned char>(label[i + 1])) : unsigned(c));
            throw ESiteError(path + ": the control character " + code + " at byte " +
                             std::to_string(i + 1) +
                             " is not allowed in a label (a label is one line of text)");
        }
    }
}

namespace {

// This builds the path of one list item's field. Indexed("layers", 2, "top") gives
// "layers[2].top", the row name with its index filled in.
std::string Indexed(const char* list, std::size_t i, const char* key) {
    return std::string(list) + "[" + std::to_string(i) + "]." + key;
}

// Adds a break when the number is out of its row's bounds.
void Bounds(std::vector<tSiteRuleBreak>& out, const char* row, double value,
            const std::string& path) {
    // Turning the throw into a collected break lets one pass report every value out of bounds
    // rather than stopping at the first. The row argument must name an entry of the table, because
    // the lookup's result is dereferenced unchecked.
    try {
        CheckSiteNumber(*FindSiteInputProperty(row), value, path);
    } catch (const ESiteError& e) {
        out.push_back({path, e.what()});
    }
}

void LabelRule(std::vector<tSiteRuleBreak>& out, const std::string& label,
               const std::string& path) {
    // Label faults are collected the same way; at most one break per label, the first fault found.
    try {
        CheckSiteLabel(label, path);
    } catch (const ESiteError& e) {
        out.push_back({path, e.what()});
    }
}

} // namespace

// Each value is checked against its own row, and list items are checked for order. Rules that need
// the wall's values are added by SiteRuleBreaks. Optional values are checked only when set; an
// unset one takes the default its row names.
std::vector<tSiteRuleBreak> SiteValueBreaks(const tSite& site) {
    std::vector<tSiteRuleBreak> out;
    if (site.TopGammaSat) Bounds(out, "top_layer.gamma_sat", *site.TopGammaSat, "top_layer.gamma_sat");
    Bounds(out, "top_layer.c", site.TopC, "top_layer.c");
    // An over-long list is reported once, but the loop still checks every layer, so each item's
    // faults appear as well.
    if (site.Layers.size() > std::size_t(MaxSiteLayers))
        out.push_back({"layers", "layers: " + std::to_string(site.Layers.size()) +
                                     " layers are more than " + std::to_string(MaxSiteLayers)});
    for (std::size_t i = 0; i < site.Layers.size(); ++i) {
        const tSiteLayer& l = site.Layers[i];
        Bounds(out, "layers[].top", l.Top, Indexed("layers", i, "top"));
        Bounds(out, "layers[].gamma", l.Gamma, Indexed("layers", i, "gamma"));
        Bounds(out, "layers[].gamma_sat", l.GammaSat, Indexed("layers", i, "gamma_sat"));
        Bounds(out, "layers[].phi", l.Phi, Indexed("layers", i, "phi"));
        Bounds(out, "layers[].c", l.C, Indexed("layers", i, "c"));
        LabelRule(out, l.Label, Indexed("layers", i, "label"));
        // Tops must strictly increase. With tops 0, 10, 10, layers[2].top breaks. The negated
        // comparison also breaks on a NaN top. The first layer has nothing above it to compare
        // with.
        if (i > 0 && !(l.Top > site.Layers[i - 1].Top)) {
            const std::string path = Indexed("layers", i, "top");
            out.push_back({path, path + ": " + SiteNumberText(l.Top) + " is not below layers[" +
                                     std::to_string(i - 1) + "].top " +
                                     SiteNumberText(site.Layers[i - 1].Top) +
                                     " (layer tops must increase downward)"});
        }
    }
    if (site.WaterBehind) Bounds(out, "water.behind", *site.WaterBehind, "water.behind");
    if (site.WaterFront) Bounds(out, "water.front", *site.WaterFront, "water.front");
    if (site.Surcharges.size() > std::size_t(MaxSurcharges))
        out.push_back({"surcharges", "surcharges: " + std::to_string(site.Surcharges.size()) +
                                         " loads are more than " + std::to_string(MaxSurcharges)});
    for (std::size_t i = 0; i < site.Surcharges.size(); ++i) {
        const tSurcharge& s = site.Surcharges[i];
        // Load and Offset serve every kind but are checked against that kind's rows. A strip's
        // Offset uses the "a" row, where 0 is allowed, while a line or point load's uses "x" (at
        // least 0.01 ft). An Offset of 0 therefore passes for a strip and breaks for a point load.
        // A strip's Width is the only field checked for one kind alone.
        switch (s.Kind) {
        case tSurchargeKind::Strip:
            Bounds(out, "surcharges[].q", s.Load, Indexed("surcharges", i, "q"));
            Bounds(out, "surcharges[].a", s.Offset, Indexed("surcharges", i, "a"));
            Bounds(out, "surcharges[].b", s.Width, Indexed("surcharges", i, "b"));
            break;
        case tSurchargeKind::Line:
            Bounds(out, "surcharges[].Q", s.Load, Indexed("surcharges", i, "Q"));
            Bounds(out, "surcharges[].x", s.Offset, Indexed("surcharges", i, "x"));
            break;
        case tSurchargeKind::Point:
            Bounds(out, "surcharges[].P", s.Load, Indexed("surcharges", i, "P"));
            Bounds(out, "surcharges[].x", s.Offset, Indexed("surcharges", i, "x"));
            break;
        }
        // Every load's label is checked whatever its kind.
        LabelRule(out, s.Label, Indexed("surcharges", i, "label"));
    }
    Bounds(out, "p_min", site.PMin, "p_min");
    if (site.DMin) Bounds(out, "d_min", *site.DMin, "d_min");
    Bounds(out, "efp.E_a", site.Efp.Ea, "efp.E_a");
    Bounds(out, "efp.E_p", site.Efp.Ep, "efp.E_p");
    if (site.Efp.Cap) Bounds(out, "efp.cap", *site.Efp.Cap, "efp.cap");
    Bounds(out, "efp.m", site.Efp.M, "efp.m");
    const tSiteSettings& st = site.Settings;
    Bounds(out, "settings.F_D", st.FD, "settings.F_D");
    if (st.Arching) Bounds(out, "settings.arching", *st.Arching, "settings.arching");
    if (st.Lb) Bounds(out, "settings.Lb", *st.Lb, "settings.Lb");
    Bounds(out, "settings.Fy", st.Fy, "settings.Fy");
    // The limit has two forms. In H/n form, Value is n and must lie from 10 to 10000, checked here
    // because the row's bounds of 0 to 100 are for inches. H/360 passes and H/5 breaks. The inches
    // form goes through the row.
    if (st.DeflectionLimit) {
        const tDeflectionLimit& d = *st.DeflectionLimit;
        if (d.PerHeight) {
            if (!(d.Value >= 10 && d.Value <= 10000))
                out.push_back({"settings.deflection_limit",
                               "settings.deflection_limit: H/" + SiteNumberText(d.Value) +
                                   " needs n from 10 to 10000"});
        } else {
            Bounds(out, "settings.deflection_limit", d.Value, "settings.deflection_limit");
        }
    }
    Bounds(out, "settings.lagging_R", st.LaggingR, "settings.lagging_R");
    if (site.UniformQ) Bounds(out, "uniform_q", *site.UniformQ, "uniform_q");
    if (st.FSPassive) Bounds(out, "settings.FS_passive", *st.FSPassive, "settings.FS_passive");
    Bounds(out, "settings.min_active_efp", st.MinActiveEfp, "settings.min_active_efp");
    // The lagging limit is kept only as n of l/n and is checked inline against 10 to 10000. So l/5
    // breaks.
    if (st.LaggingDeflectionN && !(*st.LaggingDeflectionN >= 10 && *st.LaggingDeflectionN <= 10000))
        out.push_back({"settings.lagging_deflection_limit",
                       "settings.lagging_deflection_limit: l/" +
                           SiteNumberText(*st.LaggingDeflectionN) + " needs n from 10 to 10000"});
    if (site.Supports.size() > std::size_t(MaxSupports))
        out.push_back({"supports", "supports: " + std::to_string(site.Supports.size()) +
                                       " supports are more than " + std::to_string(MaxSupports)});
    // Supports follow the layer pattern: bounds per field, a label check, and strictly increasing
    // depth. Depths are checked against the excavation line only in SiteRuleBreaks.
    for (std::size_t i = 0; i < site.Supports.size(); ++i) {
        const tSupport& s = site.Supports[i];
        Bounds(out, "supports[].depth", s.Depth, Indexed("supports", i, "depth"));
        // Only an anchor's inclination is checked, since a strut is horizontal and its inclination
        // is not used here.
        if (s.Kind == tSupportKind::Anchor)
            Bounds(out, "supports[].inclination", s.Inclination,
                   Indexed("supports", i, "inclination"));
        LabelRule(out, s.Label, Indexed("supports", i, "label"));
        // With depths 5, 12, 12, supports[2].depth breaks. The first support has no predecessor to
        // compare with.
        if (i > 0 && !(s.Depth > site.Supports[i - 1].Depth)) {
            const std::string path = Indexed("supports", i, "depth");
            out.push_back({path, path + ": " + SiteNumberText(s.Depth) + " is not below supports[" +
                                     std::to_string(i - 1) + "].depth " +
                                     SiteNumberText(site.Supports[i - 1].Depth) +
                                     " (support depths must increase downward)"});
        }
    }
    // Anchor and restrained settings are always present, so each is checked unconditionally.
    const tAnchorSettings& an = site.Anchors;
    Bounds(out, "anchors.load_transfer", an.LoadTransfer, "anchors.load_transfer");
    Bounds(out, "anchors.FS_bond", an.FSBond, "anchors.FS_bond");
    Bounds(out, "anchors.min_free_length", an.MinFreeLength, "anchors.min_free_length");
    Bounds(out, "anchors.min_bond_length", an.MinBondLength, "anchors.min_bond_length");
    Bounds(out, "anchors.test_factor", an.TestFactor, "anchors.test_factor");
    const tRestrainedSettings& re = site.Restrained;
    Bounds(out, "restrained.apparent_factor", re.ApparentFactor, "restrained.apparent_factor");
    Bounds(out, "restrained.overexcavation", re.Overexcavation, "restrained.overexcavation");
    Bounds(out, "restrained.clay_coefficient", re.ClayCoefficient, "restrained.clay_coefficient");
    Bounds(out, "restrained.min_embedment", re.MinEmbedment, "restrained.min_embedment");
    return out;
}

// The output lists the value breaks first, then the water in front, then the support depths, then
// the layers against Beta. CheckSiteRules reports only the first break, so a value out of bounds
// wins over any rule that involves the wall.
std::vector<tSiteRuleBreak> SiteRuleBreaks(const tSiteWall& wall, const tSite& site) {
    std::vector<tSiteRuleBreak> out = SiteValueBreaks(site);
    // Water in front shallower than H would stand above the excavation line. A depth equal to H
    // passes.
    if (site.WaterFront && *site.WaterFront < wall.H)
        out.push_back({"water.front", "water.front: " + SiteNumberText(*site.WaterFront) +
                                          " is above the excavation line H " +
                                          SiteNumberText(wall.H) +
                                          " (the water in front must be at least H deep)"});

    // A support stands between 1 ft below the top and 1 ft above the excavation line: the
    // apparent pressure's trapezoid and the hinge at H need the room.
    for (std::size_t i = 0; i < site.Supports.size(); ++i) {
        // With H = 20, depths 1 and 19 pass, 0.5 breaks as too shallow and 19.5 as too deep. When
        // H is below 2 ft, no depth passes.
        const double z = site.Supports[i].Depth;
        const std::string path = Indexed("supports", i, "depth");
        if (z < 1)
            out.push_back({path, path + ": " + SiteNumberText(z) +
                                     " is less than 1 ft below the top of the shoring"});
        else if (z > wall.H - 1)
            out.push_back({path, path + ": " + SiteNumberText(z) +
                                     " is not at least 1 ft above the excavation line H " +
                                     SiteNumberText(wall.H) +
                                     " (a support stands from 1 ft to H - 1 ft)"});
    }

    // Beta at most each layer's phi: a steeper backfill than a layer's friction angle has no
    // active pressure in it (Rankine's root becomes imaginary). The wall's own soil is held to
    // this by the wall model, whose calculation names it; the site's pressures refuse it too.
    for (std::size_t i = 0; i < site.Layers.size(); ++i) {
        const tSiteLayer& l = site.Layers[i];
        // Equality is allowed: Beta 20 passes a layer with phi 20 and breaks one with phi 18. Each
        // offending layer gets its own break.
        if (wall.Beta > l.Phi) {
            const std::string path = Indexed("layers", i, "phi");
            // A labelled layer is named by its label in quotes, otherwise by its index, so the
            // message points the user at the layer they named.
            const std::string name = l.Label.empty() ? "layers[" + std::to_string(i) + "]"
                                                     : "\"" + l.Label + "\"";
            out.push_back({path, path + ": " + SiteNumberText(l.Phi) + " is below Beta " +
                                     SiteNumberText(wall.Beta) +
                                     " (Beta must be at most each layer's phi): layer " + name +
                                     " has no active pressure"});
        }
    }
    return out;
}

// Only the first break's message is thrown, and its path is dropped. Callers that need every break
// call SiteRuleBreaks instead.
void CheckSiteRules(const tSiteWall& wall, const tSite& site) {
    const std::vector<tSiteRuleBreak> breaks = SiteRuleBreaks(wall, site);
    // An empty list means every rule held, and the function returns without throwing.
    if (!breaks.empty()) throw ESiteError(breaks.front().Message);
}

// The nine wall values are gathered into a tSiteWall so the site rules can read H, Beta and the
// rest from one plain struct. Of these, the rules in this file read only H and Beta.
tSiteWall SiteWallOf(const tKestrow& wall) {
    tSiteWall w;
    w.H = wall.H();
    w.S = wall.S();
    w.B = wall.B();
    w.X = wall.X();
    w.Beta = wall.Beta();
    w.Phi = wall.Phi();
    w.Gamma = wall.Gamma();
    w.Qs = wall.Qs();
    w.FSp = wall.FSp();
    return w;
}

// The Results tab: geotechnical analysis, structural design and lagging design
// values of the last calculation, with failed checks marked.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "design_checks.h"
#include "design_to_build.h"
#include "site.h"

#include <QWidget>

#include "CrossCheckGroup.h"

class QGroupBox;
class QLabel;
class QPushButton;
class tKestrow;
struct tDesignSiteAnalysis;

// Every value the Results tab shows, read once from the wall model, so the
// display and its marking rules can be driven with chosen numbers.
struct tResultValues {
    // Geotechnical analysis: psf/ft, psf/ft, kips (on one beam), ft, ft, ft, kips.
    double ActiveFluidPressure = 0, PassiveFluidPressure = 0, Pa = 0, H2 = 0, H3 = 0;
    double EmbedmentDepth = 0, CoupleForce = 0;
    // Structural design: in^3, ft-kips at ft, in. at ft, ksi, ratios.
    double RequiredSx = 0, ProvidedSx = 0;
    double MaxMoment = 0, MaxMomentLocation = 0, MaxDeflection = 0, MaxDeflectionLocation = 0;
    double AISC_fbx = 0, AISC_Fbx = 0, AISC_BendingSR = 0;
    double AISC_fv = 0, AISC_Fv = 0, AISC_ShearSR = 0;
    // The beam in its drill hole: the section's diagonal and the hole's diameter, in.
    double BeamDiagonal = 0, HoleDiameterInches = 0;
    // Wood lagging: psf, lb-ft/ft, in^2, in^3; steel plate: k-ft, in^3.
    double WoodSoilPressure = 0, WoodMaxBM = 0, WoodLaggingArea = 0, WoodSectionModulus = 0;
    std::string WoodLaggingSize;
    double SteelMaxBM = 0, SteelSectionModulus = 0;
    std::string SteelLaggingSize;
    bool SteelPlateLagging = true;
    // The design checks with their verdicts; none shown while empty.
    std::vector<tDesignCheck> Checks;
    // Kestrow's checks and the site analysis's on the design basis: the summary line and its
    // marking follow them. Empty: the summary is that of Kestrow's own checks.
    std::vector<tDesignCheck> BasisChecks;
    tDesignBasis Basis = tDesignBasis::Both;
    tCrossCheckValues CrossCheck; // the simplified method beside these results
    // The design to build on the basis, each value with its method; none: its group shows
    // none and the summary is that of the checks above.
    std::optional<tDesignToBuild> Design;
    // The site has supports: Kestrow's own method does not apply, and the page says so.
    bool HasSupports = false;
};

// Reads every result from a calculated wall model.
tResultValues ResultValuesOf(const tKestrow& wall);

class TResultsPage : public QWidget {
    Q_OBJECT
public:
    explicit TResultsPage(QWidget* parent = nullptr);
    ~TResultsPage() override;

    // Writes the wall model's results into the labels, marks failed checks in
    // maroon bold, gives each check its verdict ("OK", or "NOT OK" in maroon
    // bold) with one summary line, and shows the group of the chosen lagging kind.
    void ShowResults(const tKestrow& wall, char decimalSeparator);
    // The same with the summary on the design basis, judged with the site analysis given.
    void ShowResults(const tKestrow& wall, const tDesignSiteAnalysis& site, tDesignBasis basis,
                     char decimalSeparator);
    // The results of the design's Calculate: the summary on their basis and the design to build.
    void ShowResults(const tKestrow& wall, const tDesignResults& results, char decimalSeparator);
    void ShowResultValues(const tResultValues& values, char decimalSeparator = '.');

    // The window connects this to the report's print command.
    QPushButton* PrintButton() const { return btnResults_Print; }

    QGroupBox* GroupBox8 = nullptr; // "Geotechnical Analysis"
    QGroupBox* GroupBox1 = nullptr; // "Structural Design"
    QGroupBox* gbLDWood = nullptr;  // "Lagging Design", wood lagging
    QGroupBox* gbLDSteel = nullptr; // "Lagging Design", steel plate lagging
    QPushButton* btnResults_Print = nullptr;

    // "Cross-check: simplified method", under the structural design.
    TCrossCheckGroup* gbCrossCheck = nullptr;
    // "Design to build", under the lagging design: D, the beam length, the length to order,
    // the lagging and the deflection at the top, each with the method that governs it
    // ("lbDB_Embedment" and "lbDB_Embedment_Method", ...), then the verdict on the basis
    // (lbDesignChecks).
    QGroupBox* gbDesignToBuild = nullptr;

private:
    void CreateGroups();
    void MarkValue(QLabel* label, bool failed);
    void ShowDesign(const tResultValues& values, char decimalSeparator);

    // The value label of each row of the result table, in table order.
    std::vector<QLabel*> ValueLabels;
    // "OK" or "NOT OK" beside each checked value, with the name of its check.
    std::vector<std::pair<std::string, QLabel*>> VerdictLabels;
    QLabel* lbDesignChecks = nullptr;  // the summary line of the checks
    // A wall with supports: Kestrow's own results on the tab are a cantilever method's, shown and
    // not governing; hidden for a cantilever.
    QLabel* lbCantileverNotice = nullptr;
    // The design to build's value and method labels by row name ("Embedment", ...).
    std::map<std::string, std::pair<QLabel*, QLabel*>> DesignLabels;
    QLabel* lbSD_RequiredSx = nullptr; // its font is the regular look of every value
};

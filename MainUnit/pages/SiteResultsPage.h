// The results of the site analysis for the window: a panel of its values and verdicts, and the
// four charts on one depth scale (net pressure, shear, moment, deflected shape of both
// fixities). Both are fed from one analysis and stand on their own, so that the site's tab can
// place them beside its pressure diagram.
#pragma once

#include "site_analysis.h"
#include "site_charts.h"

#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
struct tRestrainedAnalysis;
struct tDesignToBuild;
class QScrollArea;

// The four charts, drawn at the widget's size by the same drawing as the report's site page.
class TSiteChartsView : public QWidget {
    Q_OBJECT
public:
    explicit TSiteChartsView(QWidget* parent = nullptr);
    void SetData(tSiteChartData data);
    const tSiteChartData& Data() const { return ChartData; }
    // Words drawn above the charts (why a chart is not drawn); empty: none.
    void SetNote(const QString& note);
    const QString& Note() const { return FNote; }
    QSize minimumSizeHint() const override { return {360, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    tSiteChartData ChartData;
    QString FNote;
};

// The values: D0, D0 at FS 1, D, the length to order, Y, Mmax, Vmax, the required Sx, the stress
// ratios, both deflections, the lagging size, and one line per verdict. Each value label is
// named "lbSite_" and the key of the command line's site analysis ("lbSite_D0",
// "lbSite_BendingSR"); "lbSite_Verdicts" holds the verdicts, "lbSite_Error" why there are none.
class TSiteResultsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSiteResultsPanel(QWidget* parent = nullptr);
    // Writes the analysis; a failed ratio or verdict in maroon bold, as the Results tab marks.
    void ShowAnalysis(const tSiteAnalysis& a, char decimalSeparator = '.');
    // The design to build of the last Calculate above the site analysis's values, each value
    // with the method it comes from and the verdict on the basis; nothing hides it.
    void ShowDesign(const tDesignToBuild* design, char decimalSeparator = '.');
    // Empties every value ("-") with the reason shown, for a site that cannot be analysed.
    void ShowError(const QString& why);
    QLabel* ValueLabel(const std::string& key) const;
    // A wall with supports: the restrained analysis in place of the cantilever's values (the
    // whole wall's values, the supports' table, and the stage the selector shows, the final
    // one first); none: why, in words. Emits StageChosen with the stage shown.
    void ShowRestrained(std::shared_ptr<const tRestrainedAnalysis> analysis, const QString& error,
                        char decimalSeparator = '.');
    // The stage shown, 1 the cantilever; 0 when none.
    int ShownStage() const;
    QComboBox* cbSite_Stage = nullptr;
    QLabel* lbSite_Restrained = nullptr;

signals:
    void StageChosen(int stage);

private:
    void Mark(QLabel* label, bool failed);
    void ShowStage();
    // The cantilever's rows, hidden for a wall with supports.
    std::vector<QWidget*> CantileverRows;
    std::shared_ptr<const tRestrainedAnalysis> Restrained;
    char Separator = '.';
    std::map<std::string, QLabel*> Values;
    QLabel* lbSite_Verdicts = nullptr;
    QLabel* lbSite_Error = nullptr;
    QLabel* lbSite_Design = nullptr;
};

struct tRestrainedStage;
// The four charts of a restrained stage at FS 1: the net load (the stage's apparent pressure
// above its excavation line, the cantilever's loads below), and the shear and moment of its
// pieces integrated from the top, down to its toe at D0(1); its supports marked, no deflected
// shape. Empty when the stage has no toe.
tSiteChartData RestrainedStageChartData(const tSiteWall& wall, const tSite& site, const tRestrainedStage& stage);

// The panel beside the charts: what a "Site" tab shows of the analysis.
class TSiteResultsPage : public QWidget {
    Q_OBJECT
public:
    explicit TSiteResultsPage(QWidget* parent = nullptr);
    // Analyses the design on its site and shows it; a site that breaks a rule shows the rule.
    void ShowSite(const tSiteAnalysisInput& input, char decimalSeparator = '.');
    // Shows an analysis already made (AnalyseSite), so the window analyses the site once for
    // this page and the Results tab's verdict.
    void ShowSite(const tDesignSiteAnalysis& site, char decimalSeparator = '.');
    // The wall and site the next ShowSite's analysis was made of: a restrained stage's charts
    // are drawn from their pressures.
    void SetDesign(const tSiteWall& wall, const tSite& site);
    TSiteResultsPanel* Panel = nullptr;
    TSiteChartsView* Charts = nullptr;

private:
    // The charts of a restrained wall's stage, or why they are not drawn.
    void ShowStageCharts(int stage);
    std::shared_ptr<const tRestrainedAnalysis> Restrained;
    tSiteWall FWall;
    tSite FSite;
    void FitValues();
    QScrollArea* Values = nullptr; // holds Panel
};

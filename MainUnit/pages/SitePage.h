// The Site tab: the layers below the wall's soil, the groundwater, the surcharge loads, the
// settings, and the pressure diagram of the site drawn to scale beside them; the window puts
// the site analysis's results and charts below.
#pragma once

#include "SitePressureDiagram.h"
#include "site.h"

#include <QWidget>

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;

// A site value named in words, as the tab shows it: "Layer 2 top", "Load 1 q", "Water in front
// of the wall" (from the path "layers[0].top", "surcharges[0].q", "water.front").
QString SitePathInWords(const std::string& path);
// A broken rule in words, without any path: "Water in front of the wall: 10 ft is above the
// excavation line, H = 12 ft (the water in front lies at least H deep)".
QString SiteRuleInWords(const tSiteRuleBreak& rule, const tSiteWall& wall, const tSite& site);

class TSitePage : public QWidget {
    Q_OBJECT
public:
    explicit TSitePage(QWidget* parent = nullptr);
    ~TSitePage() override;

    // Shows a site with the wall it belongs to (the top layer's Phi and Gamma, H for the rules
    // and the diagram); emits nothing.
    void SetDesign(const tSiteWall& wall, const tSite& site);
    const tSite& Site() const { return FSite; }
    // The first rule the site breaks with its wall, in words, empty when none: shown on the
    // tab, and Calculate stops on it.
    QString RuleBreak() const;
    // The window's site analysis below the inputs and the diagram.
    void AddResults(QWidget* results);

    QTableWidget* tblSite_Layers = nullptr;
    QTableWidget* tblSite_Surcharges = nullptr;
    QTableWidget* tblSite_Supports = nullptr;
    QLineEdit* eSite_WaterBehind = nullptr;
    QLineEdit* eSite_WaterFront = nullptr;
    QLabel* lbSite_Status = nullptr;
    QPushButton* btnSite_Pressures = nullptr;
    TSitePressureDiagram* imgSite_Pressures = nullptr;
    // Inputs and diagram above, the results below; the inputs beside the diagram.
    QSplitter* splSite = nullptr;
    QSplitter* splSiteTop = nullptr;

signals:
    // A value was edited and accepted: the site differs from what it was.
    void SiteEdited();
    // A passing notice for the status bar: a value refused and why, or a unit converted.
    void Notice(const QString& text);
    // "Pressures...": the window shows the pressure table of the design on its site.
    void PressuresRequested();

private:
    QWidget* BuildLayers();
    QWidget* BuildWaterAndLoads();
    QWidget* BuildSupports();
    QWidget* BuildSettings();
    // What an edit changes, for its messages: the value's path (named in words, "Layer 2 top",
    // and read for the value kept when the edit is refused) and its unit.
    struct tTarget {
        std::string Path; // "layers[0].top"
        QString Unit;     // "ft", or empty
    };
    // Applies one edit, given as a change of the site's JSON, through the site's validator and
    // the rules with the wall: accepted, the site changes and SiteEdited is emitted; refused,
    // the status says why in words and every editor shows the last good value again.
    void Edit(const tTarget& target, const std::function<void(nlohmann::ordered_json&)>& change);
    // Typed text as the JSON value of one row of the site's input table; throws a refusal in
    // words. A length typed with its unit is converted, and the conversion noted.
    nlohmann::ordered_json ReadValue(const QString& typed, const tSiteInputProperty& row);
    void LayerCellChanged(int row, int column);
    void SurchargeCellChanged(int row, int column);
    void SupportCellChanged(int row, int column);
    void ShowSite();
    void ShowStatus(const QString& refusal = {});

    tSiteWall FWall;
    tSite FSite;
    bool Updating = false;
    QString Converted; // a unit conversion of the edit being applied, told with it
    struct tSettingEditor {
        const char* Name; // the input table's row
        QLineEdit* Edit = nullptr;
        QComboBox* Choice = nullptr;
        QCheckBox* Switch = nullptr;
    };
    std::vector<tSettingEditor> Settings;
};

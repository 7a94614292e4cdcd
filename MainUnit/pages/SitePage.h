// The Site tab: the layers below the wall's soil, the groundwater, the surcharge loads, the
// settings, and the pressure diagram of the site drawn to scale beside them.
#pragma once

#include "site.h"

#include <QWidget>

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableWidget;
class TSitePressureDiagram;

class TSitePage : public QWidget {
    Q_OBJECT
public:
    explicit TSitePage(QWidget* parent = nullptr);
    ~TSitePage() override;

    // Shows a site with the wall it belongs to (the top layer's Phi and Gamma, H for the rules
    // and the diagram); emits nothing.
    void SetDesign(const tSiteWall& wall, const tSite& site);
    const tSite& Site() const { return FSite; }
    // The first rule the site breaks with its wall, empty when none: shown on the tab, and
    // Calculate stops on it.
    QString RuleBreak() const;
    // A further column beside the pressure diagram (the window's site analysis), taking
    // `stretch` parts of the width the columns share.
    void AddColumn(QWidget* column, int stretch);

    QTableWidget* tblSite_Layers = nullptr;
    QTableWidget* tblSite_Surcharges = nullptr;
    QLineEdit* eSite_WaterBehind = nullptr;
    QLineEdit* eSite_WaterFront = nullptr;
    QLabel* lbSite_Status = nullptr;
    TSitePressureDiagram* imgSite_Pressures = nullptr;
    QSplitter* splSite = nullptr;

signals:
    // A value was edited and accepted: the site differs from what it was.
    void SiteEdited();

private:
    QWidget* BuildLayers();
    QWidget* BuildWaterAndLoads();
    QWidget* BuildSettings();
    // Applies one edit, given as a change of the site's JSON, through the site's validator:
    // accepted, the site changes and SiteEdited is emitted; refused, the status says why and
    // every editor shows the last good value again.
    void Edit(const std::function<void(nlohmann::ordered_json&)>& change);
    void LayerCellChanged(int row, int column);
    void SurchargeCellChanged(int row, int column);
    void ShowSite();
    void ShowStatus(const QString& refusal = {});

    tSiteWall FWall;
    tSite FSite;
    bool Updating = false;
    struct tSettingEditor {
        const char* Name; // the input table's row
        QLineEdit* Edit = nullptr;
        QComboBox* Choice = nullptr;
        QCheckBox* Switch = nullptr;
    };
    std::vector<tSettingEditor> Settings;
};

// The site's pressures on one beam, drawn to scale beside the layers: active, net water, the
// surcharges and the passive pressure, with the layer boundaries, the water levels and the
// excavation line marked.
class TSitePressureDiagram : public QWidget {
    Q_OBJECT
public:
    explicit TSitePressureDiagram(QWidget* parent = nullptr);
    void SetDesign(const tSiteWall& wall, const tSite& site);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    tSiteWall FWall;
    tSite FSite;
};

// The Charts tab: the shear, moment and slope diagrams side by side.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class tDiagram2D;

class TChartsPage : public QWidget {
    Q_OBJECT
public:
    explicit TChartsPage(QWidget* parent = nullptr);
    ~TChartsPage() override;

    // The diagrams stay owned by the caller; any may be null until created.
    void SetDiagrams(tDiagram2D* shear, tDiagram2D* moment, tDiagram2D* slope);

    // Gives the shear and moment panels a third of the page's width each and
    // the slope panel the rest, then redraws the three charts.
    void LayoutCharts();
    // Each renders its diagram at the current size of its picture control.
    void DrawShearChart();
    void DrawMomentChart();
    void DrawSlopeChart();

    // The window connects this to the report's print command.
    QPushButton* PrintButton() const { return btnChartsPrint; }

    QWidget* pnShear = nullptr;
    QWidget* pnMoment = nullptr;
    QWidget* pnSlope = nullptr;
    QLabel* imgShear = nullptr;
    QLabel* imgMoment = nullptr;
    QLabel* imgSlope = nullptr;
    QPushButton* btnChartsPrint = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void DrawChart(tDiagram2D* diagram, QLabel* picture);

    tDiagram2D* ShearDiagram = nullptr;
    tDiagram2D* MomentDiagram = nullptr;
    tDiagram2D* SlopeDiagram = nullptr;
};

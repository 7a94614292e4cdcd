// The Charts tab: three panels a third of the width each, redrawn on show and resize.
#include "ChartsPage.h"

#include <QImage>
#include <algorithm>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "dw_diagram.h"

namespace {

// A panel filled by one picture control. The picture is laid out by hand and
// ignores its pixmap's size, so a drawn chart never pushes the panel wider.
QLabel* MakePanel(QWidget* page, const char* panelName, const char* pictureName, QWidget*& panel) {
    panel = new QWidget(page);
    panel->setObjectName(panelName);
    auto* picture = new QLabel(panel);
    picture->setObjectName(pictureName);
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

} // namespace

TChartsPage::TChartsPage(QWidget* parent) : QWidget(parent) {
    setObjectName("tabCharts");
    imgShear = MakePanel(this, "pnShear", "imgShear", pnShear);
    imgMoment = MakePanel(this, "pnMoment", "imgMoment", pnMoment);
    imgSlope = MakePanel(this, "pnSlope", "imgSlope", pnSlope);

    btnChartsPrint = new QPushButton("Print", this);
    btnChartsPrint->setObjectName("btnChartsPrint");
    btnChartsPrint->raise(); // over the shear chart
}

TChartsPage::~TChartsPage() = default;

void TChartsPage::SetDiagrams(tDiagram2D* shear, tDiagram2D* moment, tDiagram2D* slope) {
    ShearDiagram = shear;
    MomentDiagram = moment;
    SlopeDiagram = slope;
}

void TChartsPage::LayoutCharts() {
    const int third = width() / 3; // whole pixels, rounded down
    // The Print button has a strip of its own along the bottom, under the
    // shear chart: laid over the chart it hid the lowest depth label.
    const QSize button = btnChartsPrint->sizeHint();
    constexpr int gap = 8; // pixels around the button
    const int h = std::max(0, height() - button.height() - 2 * gap);
    pnShear->setGeometry(0, 0, third, h);
    pnMoment->setGeometry(third, 0, third, h);
    pnSlope->setGeometry(2 * third, 0, width() - 2 * third, h);
    for (QWidget* panel : {pnShear, pnMoment, pnSlope})
        panel->findChild<QLabel*>()->setGeometry(0, 0, panel->width(), h);
    btnChartsPrint->setGeometry(gap, h + gap, button.width(), button.height());

    DrawShearChart();
    DrawMomentChart();
    DrawSlopeChart();
}

void TChartsPage::DrawChart(tDiagram2D* diagram, QLabel* picture) {
    if (!diagram) return;
    diagram->Width = picture->width();
    diagram->Height = picture->height();
    const QImage* image = diagram->Render();
    if (image)
        picture->setPixmap(QPixmap::fromImage(*image));
    else
        picture->clear();
}

void TChartsPage::DrawShearChart() {
    DrawChart(ShearDiagram, imgShear);
}
void TChartsPage::DrawMomentChart() {
    DrawChart(MomentDiagram, imgMoment);
}
void TChartsPage::DrawSlopeChart() {
    DrawChart(SlopeDiagram, imgSlope);
}

void TChartsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LayoutCharts();
}

void TChartsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden page is laid out when it is next shown.
    if (isVisible()) LayoutCharts();
}

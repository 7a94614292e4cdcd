// The pens, fonts and titles the window, the report and the command line give
// the shear, moment and slope diagrams, and filling a diagram from a wall.
#pragma once

#include <QChar>
#include <QImage>
#include <QLocale>

class tDiagram2D;
class tKestrow;

enum class tDiagramKind { Shear, Moment, Slope };

// Screen settings: axis pen 2 px black, grid pens silver 1 px, curve RGB 79,
// 129, 189 at 3 px, titles "Arial" 10 pt bold, labels "Arial" 8 pt, white
// background, "Distance (ft)" down the side and the kind's title across the top.
void ApplyScreenSettings(tDiagram2D& diagram, tDiagramKind kind);
// Heavier pens and larger fonts for a quarter-size image that the report
// enlarges four times: axis 6, curve 8, grid 3, titles 24 pt, labels 20 pt.
void ApplyPrintSettings(tDiagram2D& diagram);

// Clear, then the wall's 1001 points of that distribution in depth order.
void FillDiagram(tDiagram2D& diagram, const tKestrow& wall, tDiagramKind kind);

// One diagram of the wall with the screen settings, as the Charts tab shows it;
// a null image for a size below 1. Needs a QGuiApplication.
QImage RenderChart(const tKestrow& wall, tDiagramKind kind, int width, int height,
                   QChar decimalSeparator = u'.');

// The decimal separator of every number the window and the report show (tick
// labels, results, inputs): the locale's, or '.' where the locale's is not one
// ASCII character.
char LocaleDecimalSeparator(const QLocale& locale = QLocale());

// The Results tab's group "Cross-check: simplified method": the published simplified method's
// embedment, zero-shear depth, moment and section modulus beside the wall model's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QGroupBox>

class QLabel;
class tKestrow;

// What the group shows, read once from the wall model, so the display and its marking rules
// can be driven with chosen numbers. A value the method has no root for is absent.
struct tCrossCheckValues {
    std::optional<double> Embedment;      // ft, D = 1.2 D0
    std::optional<double> ZeroShearDepth; // ft below the excavation, Y
    std::optional<double> MaxMoment;      // ft-kips, a positive magnitude
    std::optional<double> RequiredSx;     // in^3
    std::optional<double> EmbedmentRatio; // D over the wall model's embedment depth e
    std::optional<double> MomentRatio;    // over the magnitude of the wall model's moment
    std::optional<double> StressRatio;    // of the chosen shape under MaxMoment
    double ProvidedSx = 0;                // in^3 of the chosen shape
    double Fbx = 0;                       // ksi, the chosen shape's allowable bending stress
    std::string ShapeName;                // of the chosen shape, empty without one
    std::string Error;                    // why a value is absent
    std::string Note;                     // what the method leaves out
};

// Reads the cross-check of a calculated wall model and its ratios to the wall's results.
tCrossCheckValues CrossCheckValuesOf(const tKestrow& wall);

class TCrossCheckGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TCrossCheckGroup(QWidget* parent = nullptr);

    // Writes the values; a moment more than 10 % above the wall model's, a stress ratio of 1
    // or more, or a missing root is said in maroon under the values.
    void ShowValues(const tCrossCheckValues& values, char decimalSeparator);

private:
    std::vector<QLabel*> ValueLabels;   // in row order
    QLabel* lbCC_MomentRatio = nullptr; // the last of them, marked above 10 %
    QLabel* lbCC_Message = nullptr;     // the maroon warning, hidden when there is none
    QLabel* lbCC_Note = nullptr;        // what the method leaves out, hidden when nothing
};

// A value label that shows its whole text: when the text is wider than the
// label, it is drawn in a smaller font rather than cut at the label's edge.
#pragma once

#include <QFont>
#include <QLabel>

class TFitLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The font the text is drawn with: the label's own font where the text
    // fits, else that font lowered until it does.
    QFont ShownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

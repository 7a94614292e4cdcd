// Help > "Kestrow Manual": the manual shipped beside the program, in a window of its own with
// a contents list, a search field and Print. Not modal: the user reads it beside the design.
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class tModalSeam;

class TManualWindow : public QWidget {
    Q_OBJECT
public:
    // `fileName` is the manual's HTML; the window belongs to `parent` and stays above it.
    TManualWindow(const QString& fileName, tModalSeam& seam, QWidget* parent);

    // Finds the text of the search field after the current place, wrapping to the start;
    // false when the manual does not hold it.
    bool FindNext();
    // Prints the whole manual after the print dialog.
    void PrintManual();

private:
    tModalSeam& Seam;
    QListWidget* lstContents = nullptr;
    QLineEdit* eSearch = nullptr;
    QTextBrowser* Browser = nullptr;
};

// The manual beside the program or in its installed data folder; empty when there is none.
QString ManualFile();

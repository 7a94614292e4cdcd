// Every modal interaction of the program (file dialogs, message boxes, the
// picture preview, the print dialog and preview) goes through this one seam, so
// tests can script the answers and no test ever waits for a person.
#pragma once

#include "design_search.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

struct tFileDialogOptions {
    QString Title;
    QString Directory;     // where the dialog starts
    QString SelectedFile;  // the name offered (the last one chosen in this dialog)
    QString Filter;        // Qt filter text, entries separated by ";;"
    QString DefaultSuffix; // appended when the user types a name without one
    bool ConfirmOverwrite = false;
    bool FileMustExist = true; // open dialogs: refuse a name that names no file
    bool ImagePreview = false; // show a preview pane beside the file list
};

enum class tMessageIcon { Information, Warning, Error };

// The answer to "Save the changes to ...?".
enum class tSaveChoice { Save, Discard, Cancel };

// A button added to a print preview's tool bar beside its own Print; it runs while the
// preview stays open.
struct tPreviewButton {
    QString Caption;
    QString Name; // object name of its action
    std::function<void()> Action;
};

// A check box that a print dialog shows beside its own choices.
struct tPrintOption {
    QString Caption;
    QString Name; // object name of the check box
    bool Checked = false;
};

// The design search behind the "Find Lightest..." dialog: the result for given criteria.
using tShapeSearch = std::function<tSearchResult(const tSearchCriteria&)>;
// What the search decides on, for the dialog to say: the design basis's name ("both", "site",
// "kestrow"; empty: not told) and, when the site analysis could not be made, why.
struct tSearchBasisText {
    QString Basis;
    QString SiteError;
};

class tModalSeam {
public:
    virtual ~tModalSeam() = default;
    // Both return the chosen file, or an empty text when the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const tFileDialogOptions& options) = 0;
    virtual QString SaveFileName(QWidget* parent, const tFileDialogOptions& options) = 0;
    // A modal message box with a single OK button.
    virtual void Message(QWidget* parent, tMessageIcon icon, const QString& title,
                         const QString& text) = 0;
    // Asks whether to save the changes before they would be lost: Save,
    // Discard or Cancel.
    virtual tSaveChoice AskSaveChanges(QWidget* parent, const QString& title,
                                       const QString& text) = 0;
    // Whether the system knows any printer to print on.
    virtual bool PrinterAvailable() = 0;
    // A modal window showing `image` unscaled, its client area the image's size.
    virtual void PicturePreview(QWidget* parent, const QString& caption, const QImage& image) = 0;
    // The print dialog: pages minPage..maxPage, a page range and copies. On
    // acceptance the printer carries the chosen range (fromPage/toPage, 0 for
    // all) and copy count.
    virtual bool PrintDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage) = 0;
    // The same with check boxes of its own, each starting as given; on acceptance each holds
    // the user's choice. Without an override, the plain dialog with the options unchanged.
    virtual bool PrintDialogWithOptions(QWidget* parent, QPrinter& printer, int minPage,
                                        int maxPage, std::vector<tPrintOption>& options);
    // The print preview dialog; `paint` draws the document on the printer given.
    virtual void PrintPreview(QWidget* parent, QPrinter& printer,
                              const std::function<void(QPrinter*)>& paint) = 0;
    // The same with further buttons; without an override, the plain preview.
    virtual void PrintPreviewWithButtons(QWidget* parent, QPrinter& printer,
                                         const std::function<void(QPrinter*)>& paint,
                                         const std::vector<tPreviewButton>& buttons);
    // The "Find Lightest..." dialog: criteria, the passing shapes lightest first from
    // `search`, "Use". Returns the catalogue index of the shape chosen with "Use", or -1.
    virtual int FindLightest(QWidget* parent, const tShapeSearch& search,
                             const tSearchBasisText& basis) = 0;
};

// The desktop "Find Lightest..." dialog (find_lightest_dialog.cpp).
int RunFindLightestDialog(QWidget* parent, const tShapeSearch& search,
                          const tSearchBasisText& basis = {});

// The real dialogs.
std::unique_ptr<tModalSeam> MakeDesktopModalSeam();

// The test stand-in: answers come from queues filled by the test, and every
// message shown is recorded. An empty queue answers "cancel".
class tScriptedModalSeam : public tModalSeam {
public:
    struct tShownMessage {
        tMessageIcon Icon;
        QString Title, Text;
    };
    std::deque<QString> OpenAnswers, SaveAnswers;
    std::deque<bool> PrintAnswers;
    std::deque<tSaveChoice> SaveChangesAnswers;
    std::vector<QString> SaveChangesQuestions;
    bool HasPrinter = true;
    int PrintFromPage = 0, PrintToPage = 0, PrintCopies = 1;
    // The print dialog's own check boxes: those offered last, and the names of those to leave
    // checked when it is accepted (the others are cleared).
    std::vector<tPrintOption> LastPrintOptions;
    QStringList CheckedPrintOptions;
    std::vector<tShownMessage> Messages;
    std::vector<tFileDialogOptions> OpenRequests, SaveRequests;
    QString LastPreviewCaption;
    QImage LastPreviewImage;
    int PreviewCount = 0;
    int PrintPreviewCount = 0;
    // The buttons of the last preview with buttons, and the captions of those to press in it,
    // in order, after it painted.
    QStringList LastPreviewButtons;
    std::deque<QString> PreviewButtonPresses;
    // Where a preview with buttons paints, as PDF, so that a test can read what it showed;
    // empty: on the printer as given.
    QString PreviewPdfFile;
    // "Find Lightest...": the criteria entered, then the row of the passing list chosen with
    // "Use" (an empty queue, or -1, cancels); the search shown is kept.
    tSearchCriteria FindLightestCriteria;
    std::deque<int> FindLightestAnswers;
    tSearchResult LastSearch;
    int FindLightestCount = 0;
    tSearchBasisText LastSearchBasis;

    QString OpenFileName(QWidget*, const tFileDialogOptions& options) override;
    QString SaveFileName(QWidget*, const tFileDialogOptions& options) override;
    void Message(QWidget*, tMessageIcon icon, const QString& title, const QString& text) override;
    tSaveChoice AskSaveChanges(QWidget*, const QString& title, const QString& text) override;
    bool PrinterAvailable() override { return HasPrinter; }
    void PicturePreview(QWidget*, const QString& caption, const QImage& image) override;
    bool PrintDialog(QWidget*, QPrinter& printer, int minPage, int maxPage) override;
    bool PrintDialogWithOptions(QWidget* parent, QPrinter& printer, int minPage, int maxPage,
                                std::vector<tPrintOption>& options) override;
    void PrintPreview(QWidget*, QPrinter& printer,
                      const std::function<void(QPrinter*)>& paint) override;
    void PrintPreviewWithButtons(QWidget*, QPrinter& printer,
                                 const std::function<void(QPrinter*)>& paint,
                                 const std::vector<tPreviewButton>& buttons) override;
    int FindLightest(QWidget*, const tShapeSearch& search,
                     const tSearchBasisText& basis) override;
};

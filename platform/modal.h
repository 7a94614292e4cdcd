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

// The design search behind the "Find Lightest..." dialog: the result for given criteria.
using tShapeSearch = std::function<tSearchResult(const tSearchCriteria&)>;

class tModalSeam {
public:
    virtual ~tModalSeam() = default;
    // Both return the chosen file, or an empty text when the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const tFileDialogOptions& options) = 0;
    virtual QString SaveFileName(QWidget* parent, const tFileDialogOptions& options) = 0;
    // A modal message box with a single OK button.
    virtual void Message(QWidget* parent, tMessageIcon icon, const QString& title,
                         const QString& text) = 0;
    // A modal window showing `image` unscaled, its client area the image's size.
    virtual void PicturePreview(QWidget* parent, const QString& caption, const QImage& image) = 0;
    // The print dialog: pages minPage..maxPage, a page range and copies. On
    // acceptance the printer carries the chosen range (fromPage/toPage, 0 for
    // all) and copy count.
    virtual bool PrintDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage) = 0;
    // The print preview dialog; `paint` draws the document on the printer given.
    virtual void PrintPreview(QWidget* parent, QPrinter& printer,
                              const std::function<void(QPrinter*)>& paint) = 0;
    // The "Find Lightest..." dialog: criteria, the passing shapes lightest first from
    // `search`, "Use". Returns the catalogue index of the shape chosen with "Use", or -1.
    virtual int FindLightest(QWidget* parent, const tShapeSearch& search) = 0;
};

// The desktop "Find Lightest..." dialog (find_lightest_dialog.cpp).
int RunFindLightestDialog(QWidget* parent, const tShapeSearch& search);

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
    int PrintFromPage = 0, PrintToPage = 0, PrintCopies = 1;
    std::vector<tShownMessage> Messages;
    std::vector<tFileDialogOptions> OpenRequests, SaveRequests;
    QString LastPreviewCaption;
    QImage LastPreviewImage;
    int PreviewCount = 0;
    int PrintPreviewCount = 0;
    // "Find Lightest...": the criteria entered, then the row of the passing list chosen with
    // "Use" (an empty queue, or -1, cancels); the search shown is kept.
    tSearchCriteria FindLightestCriteria;
    std::deque<int> FindLightestAnswers;
    tSearchResult LastSearch;
    int FindLightestCount = 0;

    QString OpenFileName(QWidget*, const tFileDialogOptions& options) override;
    QString SaveFileName(QWidget*, const tFileDialogOptions& options) override;
    void Message(QWidget*, tMessageIcon icon, const QString& title, const QString& text) override;
    void PicturePreview(QWidget*, const QString& caption, const QImage& image) override;
    bool PrintDialog(QWidget*, QPrinter& printer, int minPage, int maxPage) override;
    void PrintPreview(QWidget*, QPrinter& printer,
                      const std::function<void(QPrinter*)>& paint) override;
    int FindLightest(QWidget*, const tShapeSearch& search) override;
};

// Every modal interaction of the program (file dialogs, message boxes, the
// picture preview, the print dialog and preview) goes through this one seam, so
// tests can script the answers and no test ever waits for a person.
#pragma once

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

// A dialog of the window's own (its parts come from the window layer), shown modally through
// the seam: the seam decides whether a person sees it or a script answers it.
class tWindowDialog {
public:
    virtual ~tWindowDialog() = default;
    // Shows the dialog over `parent`; its answer, in the dialog's own terms (-1: cancelled).
    virtual int Exec(QWidget* parent) = 0;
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
    // A dialog of the window's own: shows it and returns its answer.
    virtual int RunDialog(QWidget* parent, tWindowDialog& dialog) = 0;
};

// The real dialogs.
std::unique_ptr<tModalSeam> MakeDesktopModalSeam();

// What the program uses where no person is to answer (kestrow --screenshot): every question
// is cancelled, every file dialog gives no file, and the messages shown are kept.
class tCancellingModalSeam : public tModalSeam {
public:
    std::vector<QString> Messages;

    QString OpenFileName(QWidget*, const tFileDialogOptions&) override { return {}; }
    QString SaveFileName(QWidget*, const tFileDialogOptions&) override { return {}; }
    void Message(QWidget*, tMessageIcon, const QString&, const QString& text) override {
        Messages.push_back(text);
    }
    tSaveChoice AskSaveChanges(QWidget*, const QString&, const QString&) override {
        return tSaveChoice::Cancel;
    }
    bool PrinterAvailable() override { return false; }
    void PicturePreview(QWidget*, const QString&, const QImage&) override {}
    bool PrintDialog(QWidget*, QPrinter&, int, int) override { return false; }
    void PrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter*)>&) override {}
    int RunDialog(QWidget*, tWindowDialog&) override { return -1; }
};

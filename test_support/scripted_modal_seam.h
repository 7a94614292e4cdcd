// The tests' stand-in for the program's modal seam: no test ever waits for a person.
#pragma once

#include "platform/modal.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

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
    // The page range the last print dialog offered.
    int LastPrintMinPage = 0, LastPrintMaxPage = 0;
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
    // Where a preview (with or without buttons) paints, as PDF, so that a test can read what it
    // showed; empty: on the printer as given.
    QString PreviewPdfFile;
    // The window's own dialogs: each answered by the next function of the queue (an empty
    // queue cancels), counted.
    std::deque<std::function<int(tWindowDialog&)>> DialogAnswers;
    int DialogCount = 0;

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
    int RunDialog(QWidget*, tWindowDialog& dialog) override;
};

/*
 * Answers each modal request of the program from queues that a test fills beforehand, and records
 * what was asked so the test can check it afterwards. Each answering method takes the front of its
 * own queue. When that queue is empty it gives the cancel answer: an empty file name,
 * tSaveChoice::Cancel, a rejected print dialog, or -1 from a window dialog. Previews run the paint
 * callback at once, into a PDF file when PreviewPdfFile is set, and the preview with buttons then
 * presses the scripted captions. The print dialog with options goes through the plain one, so both
 * record the offered page range.
 */
#include "scripted_modal_seam.h"

#include <QPrinter>

namespace {
// An empty queue gives an empty string, the cancel answer for a file dialog.
QString Pop(std::deque<QString>& queue) {
    if (queue.empty()) return {};
    QString answer = queue.front();
    queue.pop_front();
    return answer;
}
} // namespace

QString tScriptedModalSeam::OpenFileName(QWidget*, const tFileDialogOptions& options) {
    // The request is recorded before the queue is read, so it is kept even when no answer was
    // scripted.
    OpenRequests.push_back(options);
    return Pop(OpenAnswers);
}

QString tScriptedModalSeam::SaveFileName(QWidget*, const tFileDialogOptions& options) {
    SaveRequests.push_back(options);
    return Pop(SaveAnswers);
}

void tScriptedModalSeam::Message(QWidget*, tMessageIcon icon, const QString& title,
                                 const QString& text) {
    Messages.push_back({icon, title, text});
}

tSaveChoice tScriptedModalSeam::AskSaveChanges(QWidget*, const QString&, const QString& text) {
    SaveChangesQuestions.push_back(text);
    if (SaveChangesAnswers.empty()) return tSaveChoice::Cancel;
    const tSaveChoice answer = SaveChangesAnswers.front();
    SaveChangesAnswers.pop_front();
    return answer;
}

void tScriptedModalSeam::PicturePreview(QWidget*, const QString& caption, const QImage& image) {
    ++PreviewCount;
    LastPreviewCaption = caption;
    LastPreviewImage = image;
}

bool tScriptedModalSeam::PrintDialog(QWidget*, QPrinter& printer, int minPage, int maxPage) {
    // The range is stored before the queue is checked, so a test can see what was offered even
    // when the dialog is rejected.
    LastPrintMinPage = minPage;
    LastPrintMaxPage = maxPage;
    if (PrintAnswers.empty()) return false;
    const bool accepted = PrintAnswers.front();
    PrintAnswers.pop_front();
    if (accepted) {
        // The test's page range and copy count reach the printer only on acceptance.
        printer.setFromTo(PrintFromPage, PrintToPage);
        printer.setCopyCount(PrintCopies);
    }
    return accepted;
}

bool tScriptedModalSeam::PrintDialogWithOptions(QWidget* parent, QPrinter& printer, int minPage,
                                                int maxPage, std::vector<tPrintOption>& options) {
    // The options are copied before the dialog changes them, so this keeps their state as offered,
    // even when the dialog is rejected.
    LastPrintOptions = options;
    if (!PrintDialog(parent, printer, minPage, maxPage)) return false;
    // An option stays checked only when its name is in CheckedPrintOptions. Every other option is
    // cleared.
    for (tPrintOption& option : options)
        option.Checked = CheckedPrintOptions.contains(option.Name);
    return true;
}

void tScriptedModalSeam::PrintPreview(QWidget*, QPrinter& printer,
                                      const std::function<void(QPrinter*)>& paint) {
    ++PrintPreviewCount;
    if (!PreviewPdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PreviewPdfFile);
    }
    paint(&printer);
}

void tScriptedModalSeam::PrintPreviewWithButtons(QWidget*, QPrinter& printer,
                                                 const std::function<void(QPrinter*)>& paint,
                                                 const std::vector<tPreviewButton>& buttons) {
    ++PrintPreviewCount;
    LastPreviewButtons.clear();
    for (const tPreviewButton& button : buttons)
        LastPreviewButtons << button.Caption;
    if (!PreviewPdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PreviewPdfFile);
    }
    paint(&printer);
    // The presses happen after painting and in queue order, and they empty the whole queue. A
    // caption that matches no button does nothing, and a caption shared by several buttons fires
    // each of them.
    while (!PreviewButtonPresses.empty()) {
        const QString caption = PreviewButtonPresses.front();
        PreviewButtonPresses.pop_front();
        for (const tPreviewButton& button : buttons)
            if (button.Caption == caption) button.Action();
    }
}

int tScriptedModalSeam::RunDialog(QWidget*, tWindowDialog& dialog) {
    ++DialogCount;
    if (DialogAnswers.empty()) return -1;
    const std::function<int(tWindowDialog&)> answer = DialogAnswers.front();
    DialogAnswers.pop_front();
    // The scripted function may fill the dialog before returning its result code.
    return answer(dialog);
}

/*
 * Carries out the program's modal interactions with real Qt dialogs: choosing files to open or
 * save, messages, the save-changes question, a picture preview, the print dialog and print
 * previews. tDesktopModalSeam implements tModalSeam and MakeDesktopModalSeam hands out a new one.
 * Each method builds its dialog as a local object, blocks in exec and turns the user's choice into
 * the return value or into changes to its reference arguments. Open and save share Run, which adds
 * an image preview pane when asked. The base class's option and button variants fall back to the
 * plain print dialog and preview.
 */
#include "modal.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Every dialog is a local object destroyed on return; widgets created with new belong to it and go
// with it.
class tDesktopModalSeam : public tModalSeam {
public:
    QString OpenFileName(QWidget* parent, const tFileDialogOptions& o) override {
        // Open and save differ only in the accept mode passed to Run.
        return Run(parent, o, QFileDialog::AcceptOpen);
    }
    // The dialog object runs itself; its result is passed back unchanged.
    int RunDialog(QWidget* parent, tWindowDialog& dialog) override { return dialog.Exec(parent); }
    QString SaveFileName(QWidget* parent, const tFileDialogOptions& o) override {
        return Run(parent, o, QFileDialog::AcceptSave);
    }
    void Message(QWidget* parent, tMessageIcon icon, const QString& title,
                 const QString& text) override {
        QMessageBox box(parent);
        // Error maps to Critical, Warning to Warning, any other icon to Information.
        box.setIcon(icon == tMessageIcon::Error     ? QMessageBox::Critical
                    : icon == tMessageIcon::Warning ? QMessageBox::Warning
                                                    : QMessageBox::Information);
        box.setWindowTitle(title);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }
    tSaveChoice AskSaveChanges(QWidget* parent, const QString& title,
                               const QString& text) override {
        QMessageBox box(parent);
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(title);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Enter chooses Save; Escape chooses Cancel.
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Save:
            return tSaveChoice::Save;
        case QMessageBox::Discard:
            return tSaveChoice::Discard;
        // Cancel and any other result of exec give Cancel.
        default:
            return tSaveChoice::Cancel;
        }
    }
    // True as soon as at least one printer is installed.
    bool PrinterAvailable() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
    void PicturePreview(QWidget* parent, const QString& caption, const QImage& image) override {
        // A fixed-size window exactly the image's size with no margins, so the picture is shown at
        // its own size.
        QDialog dialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                   Qt::MSWindowsFixedSizeDialogHint);
        dialog.setWindowTitle(caption);
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(&dialog);
        label->setPixmap(QPixmap::fromImage(image));
        label->setFixedSize(image.size());
        layout->addWidget(label);
        dialog.setFixedSize(image.size());
        // Centred on the screen, not over the main window.
        if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
            dialog.move(screen->availableGeometry().center() -
                        QPoint(image.width() / 2, image.height() / 2));
        dialog.exec();
    }
    bool PrintDialog(QWidget* parent, QPrinter& printer, int minPage, int maxPage) override {
        // The plain dialog is the options version with an empty list, so no extra tab appears.
        std::vector<tPrintOption> none;
        return PrintDialogWithOptions(parent, printer, minPage, maxPage, none);
    }
    bool PrintDialogWithOptions(QWidget* parent, QPrinter& printer, int minPage, int maxPage,
                                std::vector<tPrintOption>& options) override {
        QPrintDialog dialog(&printer, parent);
        // Limits the selectable pages and preselects the whole range.
        dialog.setMinMax(minPage, maxPage);
        printer.setFromTo(minPage, maxPage);
        // Printing to a file and printing a selection are hidden; page range and collated copies
        // are offered.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
        // The dialog's own check boxes on a tab of their own, owned by the dialog.
        std::vector<QCheckBox*> boxes;
        // The tab is built only for a non-empty list; boxes keeps the same order as options.
        if (!options.empty()) {
            auto* tab = new QWidget(&dialog);
            tab->setWindowTitle(QStringLiteral("Kestrow"));
            auto* layout = new QVBoxLayout(tab);
            for (const tPrintOption& option : options) {
                auto* box = new QCheckBox(option.Caption, tab);
                box->setObjectName(option.Name);
                box->setChecked(option.Checked);
                layout->addWidget(box);
                boxes.push_back(box);
            }
            layout->addStretch(1);
            dialog.setOptionTabs({tab});
        }
        // On cancel the options keep their states; on accept each box's state is copied back to
        // the option at the same index.
        if (dialog.exec() != QDialog::Accepted) return false;
        for (std::size_t i = 0; i < options.size(); ++i)
            options[i].Checked = boxes[i]->isChecked();
        return true;
    }
    void PrintPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter*)>& paint) override {
        QPrintPreviewDialog dialog(&printer, parent);
        // The preview asks for its pages by this signal, and each time it is emitted the caller's
        // paint callback draws them on the given printer.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* p) { paint(p); });
        dialog.exec();
    }
    void PrintPreviewWithButtons(QWidget* parent, QPrinter& printer,
                                 const std::function<void(QPrinter*)>& paint,
                                 const std::vector<tPreviewButton>& buttons) override {
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter* p) { paint(p); });
        // The buttons go on the first tool bar found in the preview; with no tool bar, none is
        // added.
        if (auto* bar = dialog.findChild<QToolBar*>()) {
            bar->addSeparator();
            for (const tPreviewButton& button : buttons) {
                QAction* action = bar->addAction(button.Caption);
                action->setObjectName(button.Name);
                QObject::connect(action, &QAction::triggered, &dialog,
                                 [action = button.Action] { action(); });
            }
        }
        dialog.exec();
    }

private:
    // A pane beside the file list showing the picture under the cursor,
    // scaled down to fit and keeping its proportions.
    static void AddPreviewPane(QFileDialog& dialog) {
        // Only Qt's own file dialog lays itself out on a grid; with any other layout no pane is
        // added.
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        if (!grid) return;
        auto* pane = new QLabel(&dialog);
        pane->setObjectName(QStringLiteral("imgDialogPreview"));
        pane->setFixedSize(PreviewPaneSize, PreviewPaneSize);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameShape(QFrame::StyledPanel);
        // The pane takes a new column right of the existing ones, spanning all rows.
        grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
        QObject::connect(&dialog, &QFileDialog::currentChanged, pane, [pane](const QString& file) {
            QImageReader reader(file);
            // Applies the orientation stored in the image file before display.
            reader.setAutoTransform(true);
            QImage image = reader.read();
            // A file that is no readable image, or a folder, clears the pane.
            if (image.isNull()) {
                pane->clear();
                return;
            }
            // Only larger pictures are scaled down; 320 by 200 becomes 160 by 100, while smaller
            // ones keep their size.
            if (image.width() > PreviewPaneSize || image.height() > PreviewPaneSize)
                image = image.scaled(PreviewPaneSize, PreviewPaneSize, Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
            pane->setPixmap(QPixmap::fromImage(image));
        });
    }
    static constexpr int PreviewPaneSize = 160; // px, square

    static QString Run(QWidget* parent, const tFileDialogOptions& o, QFileDialog::AcceptMode mode) {
        QFileDialog dialog(parent, o.Title, o.Directory, o.Filter);
        dialog.setAcceptMode(mode);
        // A native dialog takes no preview pane.
        dialog.setOptions(o.ImagePreview ? QFileDialog::Options(QFileDialog::DontUseNativeDialog)
                                         : QFileDialog::Options());
        // Only opening can require an existing file; saving always accepts any name.
        const bool mustExist = mode == QFileDialog::AcceptOpen && o.FileMustExist;
        dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!o.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(o.DefaultSuffix);
        // The Qt option is the inverse of ConfirmOverwrite.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !o.ConfirmOverwrite);
        if (!o.SelectedFile.isEmpty()) dialog.selectFile(o.SelectedFile);
        if (o.ImagePreview) AddPreviewPane(dialog);
        // Cancel or an empty selection gives an empty string; otherwise only the first selected
        // file is returned.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }
};

} // namespace

// The caller owns the returned seam.
std::unique_ptr<tModalSeam> MakeDesktopModalSeam() {
    return std::make_unique<tDesktopModalSeam>();
}

// Default for seams without option tabs: the options are ignored, keep their states, and the plain
// print dialog runs.
bool tModalSeam::PrintDialogWithOptions(QWidget* parent, QPrinter& printer, int minPage,
                                        int maxPage, std::vector<tPrintOption>&) {
    return PrintDialog(parent, printer, minPage, maxPage);
}

// Default for seams without extra buttons: the buttons are dropped and the plain preview runs.
void tModalSeam::PrintPreviewWithButtons(QWidget* parent, QPrinter& printer,
                                         const std::function<void(QPrinter*)>& paint,
                                         const std::vector<tPreviewButton>&) {
    PrintPreview(parent, printer, paint);
}

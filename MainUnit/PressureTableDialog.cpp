// The pressure table's dialog.
#include "MainUnit/PressureTableDialog.h"

#include "project/project_file.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <vector>

// The same text serves the clipboard and the saved file.
QString TPressureTableRequest::Csv() const {
    return QString::fromStdString(PressureTableCsv(Table));
}

void TPressureTableRequest::Copy() const {
    QApplication::clipboard()->setText(Csv());
}

// Returns false without a message when the user cancels the file dialog.
bool TPressureTableRequest::SaveAs(QWidget* parent) const {
    tFileDialogOptions options;
    options.Title = QStringLiteral("Save the pressures as CSV");
    options.Directory = Folder;
    options.Filter = QStringLiteral("CSV files (*.csv);;All files (*)");
    options.DefaultSuffix = QStringLiteral("csv");
    options.ConfirmOverwrite = true;
    options.FileMustExist = false;
    const QString fileName = Seam.SaveFileName(parent, options);
    if (fileName.isEmpty()) return false;
    // The CSV is built again from Table and written as its raw bytes.
    const std::string csv = PressureTableCsv(Table);
    bool written = false;
    QString why;
    // An exception's text is kept as the reason. A plain false return leaves the reason empty, and
    // the message then ends after the file name.
    try {
        written = WriteFileSafely(QFile::encodeName(fileName).toStdString(),
                                  std::vector<std::uint8_t>(csv.begin(), csv.end()));
    } catch (const std::exception& e) {
        why = QString::fromUtf8(e.what());
    }
    if (!written)
        Seam.Message(parent, tMessageIcon::Error, QStringLiteral("Kestrow"),
                     QStringLiteral("Cannot write %1%2").arg(fileName, why.isEmpty() ? QString() : QStringLiteral(": ") + why));
    return written;
}

int TPressureTableRequest::Exec(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgPressures"));
    dialog.setWindowTitle(QStringLiteral("Pressures on one beam"));
    auto* layout = new QVBoxLayout(&dialog);
    // The depth is the first cell of the last row, or "0" for a table without rows.
    auto* note = new QLabel(QStringLiteral(
        "Down to %1 ft: a row on each side of every breakpoint (side \"above\" and \"below\") and "
        "rows between them; pressures in psf, widths in ft, loads on one beam in kips per ft.")
                                .arg(QString::fromStdString(Table.Rows.empty() ? "0" : Table.Rows.back().front())));
    note->setWordWrap(true);
    layout->addWidget(note);
    // The table has one row per table row and one column per header entry. Its cells are
    // read-only.
    auto* grid = new QTableWidget(int(Table.Rows.size()), int(Table.Header.size()));
    grid->setObjectName(QStringLiteral("tblPressures"));
    QStringList header;
    for (const std::string& h : Table.Header) header << QString::fromStdString(h);
    grid->setHorizontalHeaderLabels(header);
    grid->verticalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t r = 0; r < Table.Rows.size(); ++r)
        for (std::size_t c = 0; c < Table.Rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(Table.Rows[r][c]));
            // Column 1, the side, is centred; the other columns are right-aligned.
            item->setTextAlignment(c == 1 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            // The breakpoints' rows stand out from the rows between them.
            if (!Table.Rows[r][1].empty()) item->setBackground(QColor(240, 236, 224));
            grid->setItem(int(r), int(c), item);
        }
    grid->resizeColumnsToContents();
    layout->addWidget(grid, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton* copy = buttons->addButton(QStringLiteral("Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("btnPressures_Copy"));
    QPushButton* save = buttons->addButton(QStringLiteral("Save as CSV..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("btnPressures_Save"));
    QObject::connect(copy, &QPushButton::clicked, &dialog, [this] { Copy(); });
    // The save dialog and any error message are parented on this dialog. The result of SaveAs is
    // not used here.
    QObject::connect(save, &QPushButton::clicked, &dialog, [this, &dialog] { SaveAs(&dialog); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(900, 560);
    dialog.exec();
    // Shown modally, and the dialog's result is not passed on: Exec always returns 0.
    return 0;
}

// "Pressures...": the pressure table of the design on its site, as the command line's
// pressures writes it, in a dialog with Copy and Save as CSV. The window's own dialog, shown
// through the modal seam as a tWindowDialog.
#pragma once

#include "platform/modal.h"
#include "site/site_pressure_table.h"

#include <QString>

class TPressureTableRequest : public tWindowDialog {
public:
    // `seam` asks for the CSV file's name; `folder` is where that dialog starts.
    TPressureTableRequest(tPressureTable table, tModalSeam& seam, QString folder)
        : Table(std::move(table)), Seam(seam), Folder(std::move(folder)) {}
    // The dialog: the table, Copy, Save as CSV... and Close. Answers 0.
    int Exec(QWidget* parent) override;
    // The table as CSV, exactly the command line's file.
    QString Csv() const;
    // Copy: the CSV text onto the clipboard.
    void Copy() const;
    // Save as CSV...: asks for a file through the seam and writes the CSV there; a file that
    // cannot be written is told in a message. False when nothing was written.
    bool SaveAs(QWidget* parent) const;

    const tPressureTable Table;

private:
    tModalSeam& Seam;
    QString Folder;
};

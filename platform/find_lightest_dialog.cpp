// The "Find Lightest..." dialog: search criteria, the passing shapes lightest first, and "Use".
#include "modal.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// An empty limit is no limit.
double LimitOf(const QLineEdit* edit) {
    // Empty or unreadable text gives infinity, which no finite limit value exceeds.
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::infinity();
}

// A right-aligned cell for a number; the table takes ownership once setItem is called.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// Returns the Index of the chosen passing shape, or -1 when the dialog is cancelled or no row is
// current; `search` runs again whenever a criterion changes.
int RunFindLightestDialog(QWidget* parent, const tShapeSearch& search) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgFindLightest"));
    dialog.setWindowTitle(QStringLiteral("Find Lightest"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    auto* deflection = new QLineEdit;
    deflection->setObjectName(QStringLiteral("eFindLightest_MaxDeflection"));
    // Deflection accepts 0 to 1e6 with three decimals, depth the same range with one decimal.
    deflection->setValidator(new QDoubleValidator(0, 1e6, 3, deflection));
    deflection->setPlaceholderText(QStringLiteral("no limit"));
    auto* depth = new QLineEdit;
    depth->setObjectName(QStringLiteral("eFindLightest_MaxDepth"));
    depth->setValidator(new QDoubleValidator(0, 1e6, 1, depth));
    depth->setPlaceholderText(QStringLiteral("no limit"));
    auto* family = new QComboBox;
    family->setObjectName(QStringLiteral("cbFindLightest_Family"));
    // The item order must match the index test in refresh: 0 both families, 1 W, 2 HP.
    family->addItems({QStringLiteral("W and HP"), QStringLiteral("W"), QStringLiteral("HP")});
    form->addRow(QStringLiteral("Maximum Deflection (in):"), deflection);
    form->addRow(QStringLiteral("Maximum Nominal Depth (in):"), depth);
    form->addRow(QStringLiteral("Family:"), family);
    layout->addLayout(form);

    // Five columns, filled in the same order as the setItem calls in refresh.
    auto* table = new QTableWidget(0, 5);
    table->setObjectName(QStringLiteral("tblFindLightest_Shapes"));
    table->setHorizontalHeaderLabels({QStringLiteral("Shape"), QStringLiteral("lb/ft"),
                                      QStringLiteral("Bending S.R."), QStringLiteral("Shear S.R."),
                                      QStringLiteral("Max. Deflection (in)")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setMinimumSize(520, 300);
    layout->addWidget(table);
    auto* status = new QLabel;
    status->setObjectName(QStringLiteral("lbFindLightest_Status"));
    status->setWordWrap(true);
    layout->addWidget(status);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    // Use has the accept role, so clicking it emits accepted and closes the dialog as accepted.
    QPushButton* use = buttons->addButton(QStringLiteral("Use"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // Kept outside refresh so that after exec the current row can be mapped back to the shape's
    // Index; it always holds the result shown in the table.
    tSearchResult found;
    const auto refresh = [&] {
        tSearchCriteria criteria;
        criteria.MaxDeflection = LimitOf(deflection);
        criteria.MaxDepth = LimitOf(depth);
        criteria.Family = family->currentIndex() == 1   ? tShapeFamily::W
                          : family->currentIndex() == 2 ? tShapeFamily::HP
                                                        : tShapeFamily::Both;
        found = search(criteria);
        // Resizing the row count drops rows beyond the new count; setItem replaces the items of
        // the rows that remain.
        table->setRowCount(int(found.Passing.size()));
        for (int row = 0; row < int(found.Passing.size()); ++row) {
            const tShapeResult& r = found.Passing[row];
            auto* name = new QTableWidgetItem(QString::fromStdString(r.Name));
            table->setItem(row, 0, name);
            table->setItem(row, 1, Cell(QString::number(r.Weight, 'f', 1)));
            table->setItem(row, 2, Cell(QString::number(r.BendingSR, 'f', 3)));
            table->setItem(row, 3, Cell(QString::number(r.ShearSR, 'f', 3)));
            table->setItem(row, 4, Cell(QString::number(r.MaxDeflection, 'f', 2)));
        }
        // The lightest shape is selected, so Use without any click picks it; the status shows
        // passing shapes out of Candidates.
        if (!found.Passing.empty()) {
            table->selectRow(0);
            status->setText(QStringLiteral("%1 of %2 shapes pass, lightest first.")
                                .arg(found.Passing.size())
                                .arg(found.Candidates));
        } else {
            // With nothing passing, each shape of Heaviest is listed with the checks it fails.
            QString text = QStringLiteral("No shape passes.");
            for (const tShapeResult& r : found.Heaviest)
                text += QStringLiteral("\n%1: %2")
                            .arg(QString::fromStdString(r.Name),
                                 QString::fromStdString(FailedChecksText(r)));
            status->setText(text);
        }
        // Use stays disabled while no shape passes.
        use->setEnabled(!found.Passing.empty());
    };
    // editingFinished fires on Enter or on losing focus, not on every keystroke.
    QObject::connect(deflection, &QLineEdit::editingFinished, &dialog, refresh);
    QObject::connect(depth, &QLineEdit::editingFinished, &dialog, refresh);
    QObject::connect(family, &QComboBox::currentIndexChanged, &dialog, refresh);
    // A double-click accepts with the clicked row current.
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    // The first fill runs with empty fields, which mean no limits, and with both families.
    refresh();

    if (dialog.exec() != QDialog::Accepted) return -1;
    const int row = table->currentRow();
    // currentRow is -1 when nothing is selected.
    if (row < 0 || row >= int(found.Passing.size())) return -1;
    return found.Passing[row].Index;
}

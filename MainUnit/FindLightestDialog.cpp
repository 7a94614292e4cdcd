// The "Find Lightest..." dialog: search criteria, the passing shapes lightest first, and "Use".
#include "FindLightestDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// An empty limit is no limit.
double LimitOf(const QLineEdit* edit) {
    // Text that does not parse, including an empty field, leaves ok false and gives infinity, so
    // the criterion passes every value: "2.5" gives 2.5, "" gives infinity.
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::infinity();
}

// A number cell; a failing value in the bold dark red of the Results tab.
QTableWidgetItem* Cell(const QString& text, bool failing = false) {
    // The item is handed to the table by setItem, which takes ownership of it. Numbers are
    // right-aligned so their decimals line up down a column.
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (failing) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        item->setForeground(QColor(128, 0, 0));
    }
    return item;
}

// A criterion's editor: Enter applies what was typed (editingFinished refreshes the list) and
// goes no further, so it never reaches the dialog's default button and never closes it.
class TCriterionEdit : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        // The base class has already emitted editingFinished and leaves Return unaccepted, so
        // without this accept the key would travel on to the QDialog.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
    }
};

// The basis in words, as the dialog names it above the list.
QString BasisWords(const QString& basis) {
    // Any name other than "site" or "kestrow" reads as "both". Callers pass only a non-empty name.
    if (basis == QStringLiteral("site"))
        return QStringLiteral("site: the site analysis decides; Kestrow's own checks are shown "
                              "but do not govern");
    if (basis == QStringLiteral("kestrow")) return QStringLiteral("kestrow: Kestrow's own checks");
    return QStringLiteral("both: Kestrow's own checks and the site analysis");
}

} // namespace

// "restrained" with any basis gives site columns, and so do "site" and "both". "kestrow" or an
// empty basis gives none.
int RunFindLightestDialog(QWidget* parent, const tShapeSearch& search,
                          const tSearchBasisText& basis) {
    // The site analysis's values are columns of their own when it takes part in the search.
    const bool siteColumns =
        basis.Restrained || (!basis.Basis.isEmpty() && basis.Basis != QStringLiteral("kestrow"));
    // The restrained analysis wins over the basis name. Basis "site" without supports gives "
    // (basis: site)". An empty basis gives no suffix.
    const QString basisSuffix =
        basis.Restrained    ? QStringLiteral(" (restrained analysis)")
        : basis.Basis.isEmpty() ? QString()
                                : QStringLiteral(" (basis: %1)").arg(basis.Basis);
    // The dialog lives on the stack and owns every widget added to its layout. The raw pointers
    // below stay valid until the function returns, including the table read after exec.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgFindLightest"));
    dialog.setWindowTitle(QStringLiteral("Find Lightest"));
    auto* layout = new QVBoxLayout(&dialog);
    // A restrained wall with an empty basis name gets no label, though its site columns still
    // show.
    if (!basis.Basis.isEmpty()) {
        auto* basisLabel = new QLabel(
            basis.Restrained
                ? QStringLiteral("Design basis: the restrained analysis: the wall has supports, so its "
                                 "bending with the interaction ratio and its shear decide; Kestrow's "
                                 "own method applies to cantilever walls only")
                : QStringLiteral("Design basis: ") + BasisWords(basis.Basis));
        basisLabel->setObjectName(QStringLiteral("lbFindLightest_Basis"));
        basisLabel->setWordWrap(true);
        layout->addWidget(basisLabel);
    }
    auto* form = new QFormLayout;
    auto* deflection = new TCriterionEdit;
    deflection->setObjectName(QStringLiteral("eFindLightest_MaxDeflection"));
    // The validator rejects negative input and allows three decimals. The depth field below allows
    // one.
    deflection->setValidator(new QDoubleValidator(0, 1e6, 3, deflection));
    deflection->setPlaceholderText(QStringLiteral("no limit"));
    // The criterion applies to the design's deflection, as the design to build states it.
    deflection->setToolTip(
        siteColumns ? QStringLiteral("The design's deflection at the top: the site analysis's, at "
                                     "the fixity the site states")
                    : QStringLiteral("The design's deflection at the top: Kestrow's, fixed at the "
                                     "excavation line"));
    auto* depth = new TCriterionEdit;
    depth->setObjectName(QStringLiteral("eFindLightest_MaxDepth"));
    depth->setValidator(new QDoubleValidator(0, 1e6, 1, depth));
    depth->setPlaceholderText(QStringLiteral("no limit"));
    auto* family = new QComboBox;
    family->setObjectName(QStringLiteral("cbFindLightest_Family"));
    // The item order must match the index mapping in refresh: 0 is both families, 1 is W, 2 is HP.
    family->addItems({QStringLiteral("W and HP"), QStringLiteral("W"), QStringLiteral("HP")});
    form->addRow(QStringLiteral("Maximum Deflection (in):"), deflection);
    form->addRow(QStringLiteral("Maximum Nominal Depth (in):"), depth);
    form->addRow(QStringLiteral("Family:"), family);
    auto* fits = new QCheckBox(QStringLiteral("Only shapes that fit the drill hole"));
    fits->setObjectName(QStringLiteral("chkFindLightest_FitsHole"));
    fits->setToolTip(QStringLiteral("The section's diagonal, sqrt(d^2 + bf^2), at most the drill "
                                    "hole diameter, 12 B inches"));
    // Checked before the first refresh, so the opening list already holds only shapes that fit the
    // hole.
    fits->setChecked(true);
    form->addRow(QString(), fits);
    layout->addLayout(form);

    QStringList headers{QStringLiteral("Shape"), QStringLiteral("lb/ft"),
                        QStringLiteral("Bending S.R."), QStringLiteral("Shear S.R."),
                        QStringLiteral("Max. Deflection (in)")};
    if (siteColumns)
        headers << QStringLiteral("Site Bending S.R.") << QStringLiteral("Site Shear S.R.")
                << QStringLiteral("Site Deflection (in)");
    // The table has 5 columns, or 8 with site columns. Columns 5 to 7 are written only in the
    // second case.
    auto* table = new QTableWidget(0, int(headers.size()));
    table->setObjectName(QStringLiteral("tblFindLightest_Shapes"));
    table->setHorizontalHeaderLabels(headers);
    // One whole row at a time and no editing, so currentRow names the one shape that "Use"
    // returns.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    // Every header reads whole: the columns take their contents' width, the last the rest.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumSize(560, 300);
    layout->addWidget(table);
    auto* status = new QLabel;
    status->setObjectName(QStringLiteral("lbFindLightest_Status"));
    status->setWordWrap(true);
    layout->addWidget(status);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton* use = buttons->addButton(QStringLiteral("Use"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // Kept outside refresh because the double-click handler and the code after exec read the
    // latest result. Every lambda captures it by reference.
    tSearchResult found;
    // Rebuilds the criteria from the editors, runs the search synchronously, then refills the
    // table, the status text and the state of "Use".
    const auto refresh = [&] {
        tSearchCriteria criteria;
        criteria.MaxDeflection = LimitOf(deflection);
        criteria.MaxDepth = LimitOf(depth);
        criteria.Family = family->currentIndex() == 1   ? tShapeFamily::W
                          : family->currentIndex() == 2 ? tShapeFamily::HP
                                                        : tShapeFamily::Both;
        criteria.FitsHole = fits->isChecked();
        found = search(criteria);
        // The passing shapes; when none passes, the heaviest with their failing values marked.
        const std::vector<tShapeResult>& shown =
            found.Passing.empty() ? found.Heaviest : found.Passing;
        // setRowCount trims or adds rows. setItem replaces each cell, and the table deletes the
        // item it held before.
        table->setRowCount(int(shown.size()));
        for (int row = 0; row < int(shown.size()); ++row) {
            const tShapeResult& r = shown[row];
            auto* name = new QTableWidgetItem(QString::fromStdString(r.Name));
            table->setItem(row, 0, name);
            table->setItem(row, 1, Cell(QString::number(r.Weight, 'f', 1)));
            table->setItem(row, 2, Cell(QString::number(r.BendingSR, 'f', 3),
                                        (r.Failed & CheckBending) != 0));
            table->setItem(row, 3,
                           Cell(QString::number(r.ShearSR, 'f', 3), (r.Failed & CheckShear) != 0));
            // The deflection criterion marks the deflection it was applied to.
            table->setItem(row, 4, Cell(QString::number(r.MaxDeflection, 'f', 2),
                                        !siteColumns && (r.Failed & CheckDeflection) != 0));
            // A Kestrow-only table stops after five cells.
            if (!siteColumns) continue;
            table->setItem(row, 5, Cell(QString::number(r.SiteBendingSR, 'f', 3),
                                        (r.Failed & CheckSiteBending) != 0));
            table->setItem(row, 6, Cell(QString::number(r.SiteShearSR, 'f', 3),
                                        (r.Failed & CheckSiteShear) != 0));
            // A shape with no site deflection shows "-". Its cell is still marked when either
            // deflection check failed.
            table->setItem(row, 7,
                           Cell(r.SiteDeflection ? QString::number(*r.SiteDeflection, 'f', 2)
                                                 : QStringLiteral("-"),
                                (r.Failed & (CheckSiteDeflection | CheckDeflection)) != 0));
        }
        // The passing list comes lightest first, so selecting row 0 makes the lightest passing
        // shape what "Use" returns without a click.
        if (!found.Passing.empty()) {
            table->selectRow(0);
            // With 3 of 40 shapes passing under basis "site", this reads "3 of 40 shapes pass,
            // lightest first (basis: site)."
            QString text = QStringLiteral("%1 of %2 shapes pass, lightest first%3.")
                               .arg(found.Passing.size())
                               .arg(found.Candidates)
                               .arg(basisSuffix);
            // What excluded the shape just lighter than the first that passes.
            const std::string passedOver = NextLighterText(found);
            // An empty text means there is nothing to report about a lighter shape.
            if (!passedOver.empty())
                text += QStringLiteral("\nPassed over: ") + QString::fromStdString(passedOver);
            status->setText(text);
        } else {
            // Rows here come from the heaviest list, which "Use" must never return, so the
            // selection is cleared.
            table->clearSelection();
            QString text = QStringLiteral("No shape passes%1. The heaviest fail:").arg(basisSuffix);
            // The reason the site analysis could not be made, when one was given, comes before the
            // failures it may explain.
            if (!basis.SiteError.isEmpty()) text += QLatin1Char('\n') + basis.SiteError;
            for (const tShapeResult& r : found.Heaviest)
                text += QStringLiteral("\n%1: %2")
                            .arg(QString::fromStdString(r.Name),
                                 QString::fromStdString(FailedChecksText(r)));
            status->setText(text);
        }
        // "Use" stays enabled only while the table lists passing shapes, so accepting always picks
        // from found.Passing.
        use->setEnabled(!found.Passing.empty());
    };
    // Each criterion reruns the search. Connecting with the dialog as context ties the connections
    // to the dialog's lifetime.
    QObject::connect(deflection, &QLineEdit::editingFinished, &dialog, refresh);
    QObject::connect(depth, &QLineEdit::editingFinished, &dialog, refresh);
    QObject::connect(family, &QComboBox::currentIndexChanged, &dialog, refresh);
    QObject::connect(fits, &QCheckBox::toggled, &dialog, refresh);
    // The double-click has already made the clicked row current. Rows of the heaviest list never
    // accept.
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, [&] {
        if (!found.Passing.empty()) dialog.accept();
    });
    // The first fill is made before showing, with no deflection or depth limit, both families and
    // the hole fit on.
    refresh();

    // Cancel, Escape or closing the window returns -1.
    if (dialog.exec() != QDialog::Accepted) return -1;
    const int row = table->currentRow();
    // The guard covers an accept with no current row (-1) and any row beyond the passing list.
    if (row < 0 || row >= int(found.Passing.size())) return -1;
    // The table mirrors found.Passing row for row, so the current row picks the chosen shape's
    // catalogue index.
    return found.Passing[row].Index;
}

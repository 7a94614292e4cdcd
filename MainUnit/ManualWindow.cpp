// The manual's window: the chapters from the HTML's numbered headings, a search field that
// finds the next place, and Print through the program's print dialog.
#include "MainUnit/ManualWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "data_files.h"
#include "platform/modal.h"

// Finds the manual's HTML with FindProgramDataFile, passing the program's own folder, and converts
// both paths between QString and std::string in the local file-name encoding.
QString ManualFile() {
    const std::string found = FindProgramDataFile(
        "kestrow-manual.html",
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
    return QFile::decodeName(QByteArray::fromStdString(found));
}

TManualWindow::TManualWindow(const QString& fileName, tModalSeam& seam, QWidget* parent)
    : QWidget(parent, Qt::Window), Seam(seam) {
    setObjectName(QStringLiteral("frmManual"));
    setWindowTitle(QStringLiteral("Kestrow Manual"));
    resize(900, 640);

    QFile file(fileName);
    QString html;
    // A file that cannot be opened leaves html empty, so the browser is blank and the contents
    // list gets no entries, with no message.
    if (file.open(QIODevice::ReadOnly)) html = QString::fromUtf8(file.readAll());

    Browser = new QTextBrowser;
    Browser->setObjectName(QStringLiteral("tbManual"));
    Browser->setOpenExternalLinks(false);
    // Relative images and links in the manual resolve against its own folder.
    Browser->setSearchPaths({QFileInfo(fileName).absolutePath()});
    Browser->setHtml(html);

    // The contents: every chapter heading with its anchor.
    lstContents = new QListWidget;
    lstContents->setObjectName(QStringLiteral("lstManual_Contents"));
    // Only an h2 with an id and plain text matches, optionally preceded by an empty named anchor;
    // a heading with markup inside it is left out of the contents.
    static const QRegularExpression heading(
        QStringLiteral("<h2 id=\"([^\"]+)\">(?:<a name=\"[^\"]*\"></a>)?([^<]+)</h2>"));
    for (auto match = heading.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // The captured title passes through the HTML parser so entities become characters: <h2
        // id="soil">Soil &amp; Water</h2> lists as "Soil & Water".
        auto* item =
            new QListWidgetItem(QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText());
        // The id is kept with the item so a click can scroll to that anchor.
        item->setData(Qt::UserRole, m.captured(1));
        lstContents->addItem(item);
    }
    lstContents->setMaximumWidth(260);
    connect(lstContents, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Browser->scrollToAnchor(item->data(Qt::UserRole).toString());
    });

    eSearch = new QLineEdit;
    eSearch->setObjectName(QStringLiteral("eManual_Search"));
    eSearch->setPlaceholderText(QStringLiteral("Search the manual"));
    eSearch->setClearButtonEnabled(true);
    auto* find = new QPushButton(QStringLiteral("Find Next"));
    find->setObjectName(QStringLiteral("btnManual_Find"));
    auto* print = new QPushButton(QStringLiteral("Print..."));
    print->setObjectName(QStringLiteral("btnManual_Print"));
    auto* status = new QLabel;
    status->setObjectName(QStringLiteral("lbManual_Status"));
    // FindNext runs first, so the label clears on a hit or on an empty field and reads "Not found"
    // only when typed text has no match anywhere.
    const auto search = [this, status] {
        status->setText(FindNext() || eSearch->text().isEmpty() ? QString()
                                                                : QStringLiteral("Not found"));
    };
    connect(eSearch, &QLineEdit::returnPressed, this, search);
    connect(find, &QPushButton::clicked, this, search);
    connect(print, &QPushButton::clicked, this, &TManualWindow::PrintManual);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Search:")));
    bar->addWidget(eSearch, 1);
    bar->addWidget(find);
    bar->addWidget(status);
    bar->addStretch(0);
    bar->addWidget(print);

    auto* split = new QSplitter;
    split->addWidget(lstContents);
    split->addWidget(Browser);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
}

bool TManualWindow::FindNext() {
    const QString text = eSearch->text();
    if (text.isEmpty()) return false;
    // QTextBrowser::find searches forward from the cursor and selects the hit, so each call
    // continues after the previous match.
    if (Browser->find(text)) return true;
    // From the top again.
    QTextCursor start = Browser->textCursor();
    start.movePosition(QTextCursor::Start);
    Browser->setTextCursor(start);
    return Browser->find(text);
}

void TManualWindow::PrintManual() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Kestrow Manual"));
    // The page count the manual takes on the printer's paper, for the dialog's page range.
    std::unique_ptr<QTextDocument> paged(Browser->document()->clone());
    paged->setPageSize(printer.pageRect(QPrinter::Point).size());
    if (!Seam.PrintDialog(this, printer, 1, std::max(1, paged->pageCount()))) return;
    Browser->document()->print(&printer);
}

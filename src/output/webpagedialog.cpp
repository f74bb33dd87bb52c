/*
 * Runs the dialog that writes the month of monthDate as a web page. The caller fills monthDate,
 * the two day callbacks and homePage before showing the dialog. showEvent then sets the title, and
 * InitGrid draws a small preview of the month from the same grid the page uses. Both Publish and
 * Publish-then-launch go through PublishIt, which resolves the file name against the kept web-page
 * folder, builds the lines with webPageLines and writes them; both buttons close the dialog
 * afterwards. The file name and the details choice are read from settings on construction and
 * stored again by done().
 */
#include "output/webpagedialog.h"

#include "output/savefolder.h"
#include "output/tableexport.h"
#include "settings/settingsstore.h"
#include "store/dateformats.h"
#include "widgets/captionwidth.h"
#include "widgets/icons.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace corvane {

namespace {

// Settings section that holds the last file name and the details choice.
const QString section = QStringLiteral("WebCal");
const QString kind = QStringLiteral("WebPage"); // of the folders kept for save dialogs

// The hourglass while the page is written.
class BusyCursor {
public:
    // Scoped, so the wait cursor is restored on every exit, early returns included.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

WebPageDialog::WebPageDialog(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Publish Monthly Calendar as Web Page"));
    lblTitle = new ShadowLabel(windowTitle(), this);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setShadowDepth(2);
    lblTitle->setReadableTextColor(Qt::blue);

    edFile = new QLineEdit(this);
    edFile->setMinimumWidth(300);
    auto *lblFile = new QLabel(tr("&Name of output file (*.htm or *.html)"), this);
    lblFile->setBuddy(edFile);
    btBrowse = new QToolButton(this);
    btBrowse->setIcon(themedIcon(QStringLiteral("document-open"), QStringLiteral("find")));
    btBrowse->setToolTip(tr("Name of web page"));
    cbDetails = new QCheckBox(tr("Include daily details with calendar?"), this);

    // Row 0 holds the weekday letters and column 0 is a 6-pixel spacer, which leaves rows 1-6 and
    // columns 1-7 for the grid of FillGridWithNumbers.
    grid = new QTableWidget(7, 8, this);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    // Each day column holds a two-digit day; the grid is exactly as large as its cells and its frame.
    const int dayWidth = std::max(26, grid->fontMetrics().horizontalAdvance(QStringLiteral("28")) + 8);
    grid->setColumnWidth(0, 6);
    for (int column = 1; column < 8; ++column)
        grid->setColumnWidth(column, dayWidth);
    for (int row = 0; row < 7; ++row)
        grid->setRowHeight(row, std::max(20, grid->fontMetrics().height() + 4));
    // The header lengths are the sums of the column widths and row heights just set, so the table
    // fits with no scrolling; the scroll bars are then turned off.
    grid->setFixedSize(grid->horizontalHeader()->length() + 2 * grid->frameWidth(),
                       grid->verticalHeader()->length() + 2 * grid->frameWidth());
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    btPublish = new QPushButton(tr("&Publish"), this);
    btLaunch = new QPushButton(tr("Publish then launch &browser"), this);
    btClose = new QPushButton(tr("Cancel"), this);
    btPublish->setDefault(true);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(edFile, 1);
    fileRow->addWidget(btBrowse);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btPublish);
    buttons->addWidget(btLaunch);
    buttons->addWidget(btClose);
    buttons->addStretch(1);
    auto *layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblTitle, 0, 0, 1, 2);
    layout->addWidget(lblFile, 1, 0, 1, 2);
    layout->addLayout(fileRow, 2, 0, 1, 2);
    layout->addWidget(cbDetails, 3, 0, 1, 2);
    layout->addWidget(grid, 4, 0);
    layout->addLayout(buttons, 4, 1);
    // The dialog takes the size of its contents; the title row makes it wide enough for its caption.
    const QMargins margins = layout->contentsMargins();
    // The title label must span the caption width minus the layout's side margins.
    lblTitle->setMinimumWidth(captionWidth(*this) - margins.left() - margins.right());

    connect(btPublish, &QPushButton::clicked, this, &WebPageDialog::btPublishClick);
    connect(btLaunch, &QPushButton::clicked, this, &WebPageDialog::btLaunchClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btBrowse, &QToolButton::clicked, this, &WebPageDialog::btBrowseClick);

    const SettingsStore store;
    edFile->setText(store.readText(section, QStringLiteral("LastFile"), QString()));
    // Details defaults to on when nothing has been stored yet.
    cbDetails->setChecked(store.readBool(section, QStringLiteral("Details"), true));
}

void WebPageDialog::showEvent(QShowEvent *event) {
    // The title is set on each show because monthDate is assigned after construction.
    lblTitle->setText(tr("Publish ") + formatDateTime(QStringLiteral("mmmm yyyy"), monthDate) +
                      tr(" as a web page"));
    InitGrid();
    QDialog::showEvent(event);
}

void WebPageDialog::InitGrid() {
    // Clearing the contents keeps the column widths and row heights. It also removes the numbers
    // of a previous month, so the weeks a shorter month leaves blank stay empty.
    grid->clearContents();
    const QString letters = QStringLiteral("SMTWTFS");
    for (int column = 1; column < 8; ++column) {
        // Column 1 is Sunday, which matches the grid's layout.
        auto *item = new QTableWidgetItem(letters.at(column - 1));
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(0, column, item);
    }
    const MonthGrid days = FillGridWithNumbers(monthDate.date());
    for (int week = 1; week < 7; ++week)
        for (int column = 1; column < 8; ++column)
            if (days[week][column]) {
                auto *item = new QTableWidgetItem(QString::number(days[week][column]));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(week, column, item);
            }
}

bool WebPageDialog::PublishIt(bool details) {
    if (edFile->text().isEmpty()) {
        prompter().error(tr("An HTML file has not been specified"));
        return false;
    }
    // A bare or relative name goes where the user keeps web pages; the field shows where that is.
    edFile->setText(inSaveFolder(kind, edFile->text()));
    // Redraws the preview so it shows the month actually written.
    InitGrid();
    const QStringList lines = webPageLines(monthDate.date(), details, daySummary, dayDetails, homePage);
    QString error;
    // The lines are joined with CRLF, and the last line also ends in CRLF.
    if (!writeOutputFile(edFile->text(), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                         &error)) {
        prompter().error(error);
        return false;
    }
    // The folder is remembered only after a successful write.
    keepSaveFolder(kind, edFile->text());
    return true;
}

void WebPageDialog::btPublishClick() {
    const QString typed = edFile->text();
    bool written = false;
    {
        // The busy cursor ends with this block, before any message box is shown.
        const BusyCursor busy;
        written = PublishIt(cbDetails->isChecked());
    }
    // A message appears only when PublishIt moved the typed name into the save folder. The dialog
    // closes whether or not the write succeeded; PublishIt has already reported any failure.
    if (written && typed != edFile->text())
        prompter().information(tr("The web page was written to \"%1\"").arg(edFile->text()));
    accept();
}

void WebPageDialog::btLaunchClick() {
    bool written = false;
    {
        const BusyCursor busy;
        written = PublishIt(cbDetails->isChecked());
    }
    const QString fileName = edFile->text();
    // The browser opens only on a file that was written.
    if (written && !prompter().openUrl(QUrl::fromLocalFile(fileName)))
        prompter().error(tr("Couldn't open web browser for \"%1\"").arg(fileName));
    accept();
}

void WebPageDialog::btBrowseClick() {
    const QString current = inSaveFolder(kind, edFile->text());
    // With a name typed, the proposal is calendar.htm in that file's resolved folder; with no
    // name, it is the bare name.
    const QString proposal = edFile->text().isEmpty()
                                 ? QStringLiteral("calendar.htm")
                                 : QFileInfo(current).dir().filePath(QStringLiteral("calendar.htm"));
    const QString chosen = askSaveFileName(kind, tr("Name of web page"),
                                           tr("HTM files (*.htm);;HTML files (*.html);;All files (*.*)"),
                                           proposal, QStringLiteral("htm"));
    // A cancelled save dialog leaves the field unchanged.
    if (!chosen.isEmpty())
        edFile->setText(chosen);
}

void WebPageDialog::done(int result) {
    // Nothing is stored while the field is empty, so an empty name never overwrites the last name
    // kept.
    if (!edFile->text().isEmpty()) {
        SettingsStore store;
        store.writeText(section, QStringLiteral("LastFile"), edFile->text());
        store.writeBool(section, QStringLiteral("Details"), cbDetails->isChecked());
        QString error;
        if (!store.sync(&error))
            prompter().error(error);
    }
    QDialog::done(result);
}

} // namespace corvane

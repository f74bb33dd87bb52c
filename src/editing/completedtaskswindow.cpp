/*
 * Shows the completed-task history held by a TaskStore in a TaskGrid, with two memos editing the
 * What and Notes cells of the current record. A change of row or of the grid's contents runs
 * gridDrawCell, which first writes pending memo text back through memWhatExit and then loads the
 * memos from a NamedTask snapshot of the new row. Leaving a memo, pressing a column title and
 * done() flush through memWhatExit too. Each change is committed through the store's
 * commitHistory, and done() saves pending writes before the dialog ends. Column widths are
 * refitted on show, on resize and on each historyChanged.
 */
#include "editing/completedtaskswindow.h"

#include "calendar/layoutmath.h"
#include "editing/namedtask.h"
#include "output/tableprinter.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "store/completedhistory.h"
#include "store/taskstore.h"
#include "store/tasktable.h"
#include "widgets/editorwidgets.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace corvane {

namespace {

// A memo of fixed 110-pixel height that wraps at the widget's width and always shows its vertical
// scroll bar.
QPlainTextEdit *notesMemo(QWidget *parent) {
    auto *memo = new QPlainTextEdit(parent);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFixedHeight(110);
    return memo;
}

// Puts a memo under a bold caption in a margin-free box, so the pair goes into the bottom row as
// one widget.
QWidget *labelledMemo(const QString &caption, QPlainTextEdit *memo, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, box);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    layout->addWidget(memo);
    return box;
}

} // namespace

// A store passed in is used as given; without one the window makes its own, parented to itself.
// The confirm-delete flag is read from the settings here, once, and changes later only through
// setConfirmDelete.
CompletedTasksWindow::CompletedTasksWindow(const ShadowLabel *titleStyle, QWidget *parent, TaskStore *store)
    : QDialog(parent), m_titleStyle(titleStyle), m_store(store ? store : new TaskStore(this)),
      m_confirmDelete(readOptions(SettingsStore()).confirmDelete) {
    setWindowTitle(tr("Completed Tasks"));
    setSizeGripEnabled(true);
    resize(720, 480);

    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(tr("&File"));
    printAction = file->addAction(tr("&Print"));
    QMenu *exportMenu = file->addMenu(tr("&Export"));
    htmlAction = exportMenu->addAction(tr("&HTML Format"));
    commaDelimitedAction = exportMenu->addAction(tr("&Comma-Delimited"));
    file->addSeparator();
    deleteAction = file->addAction(tr("&Delete"));
    deleteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    clearAction = file->addAction(tr("C&lear"));
    clearAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    file->addSeparator();
    closeAction = file->addAction(tr("&Close"));

    lblCompTitle = new ShadowLabel(tr("Completed Tasks"), this);
    QFont titleFont = lblCompTitle->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    lblCompTitle->setFont(titleFont);
    auto *picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(lblCompTitle, 1);

    historyList = new TaskGrid(this);
    historyList->setRowHeight(28);
    historyList->setShowGrid(true);
    historyList->setWordWrap(true);
    // Whole rows show selected, the window being the one place the history is looked at.
    historyList->setSelectionActive(true);
    // Read with the very file's stamp, so a version another program puts in place meanwhile is met as a
    // change.
    loadTableReporting(history(), completedFileName(), m_store->readForLoading(completedFileName()));
    setCompletedTitles(history());
    // The store adopts the table as its history only after it is read and titled, and the grid is
    // bound to it after that.
    m_store->adoptLoadedHistory();
    historyList->setTable(&history());
    popupMenu = new QMenu(this);
    deleteRowAction = popupMenu->addAction(tr("&Delete row"));
    historyList->setPopupMenu(popupMenu);

    memWhat = notesMemo(this);
    memPurpose = notesMemo(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(labelledMemo(tr("WHAT"), memWhat, this));
    bottom->addWidget(labelledMemo(tr("COMPLETION NOTES"), memPurpose, this));

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addWidget(historyList, 1);
    layout->addLayout(bottom);

    connect(deleteAction, &QAction::triggered, this, &CompletedTasksWindow::deleteRecord);
    // The right-click menu's Delete row runs the same deleteRecord as the File menu's Delete.
    connect(deleteRowAction, &QAction::triggered, this, &CompletedTasksWindow::deleteRecord);
    connect(clearAction, &QAction::triggered, this, &CompletedTasksWindow::clearHistory);
    connect(closeAction, &QAction::triggered, this, &CompletedTasksWindow::closeWindow);
    connect(printAction, &QAction::triggered, this, &CompletedTasksWindow::printHistory);
    connect(htmlAction, &QAction::triggered, this, &CompletedTasksWindow::exportHtml);
    connect(commaDelimitedAction, &QAction::triggered, this, &CompletedTasksWindow::exportCommaDelimited);
    // Both a new current row and a change of the grid's contents refill the memos, so they follow
    // the selection and changes made in the grid.
    connect(historyList, &TaskGrid::currentRowChanged, this, &CompletedTasksWindow::gridDrawCell);
    connect(historyList, &TaskGrid::contentsChanged, this, &CompletedTasksWindow::gridDrawCell);
    // A sorted history is kept in its new order.
    connect(historyList, &TaskGrid::sorted, m_store, &TaskStore::commitHistory);
    // Each change of the history refits the columns, since the row count decides whether a scroll
    // bar takes width.
    connect(m_store, &TaskStore::historyChanged, this, &CompletedTasksWindow::ResizeGrid);
    memWhat->installEventFilter(this);
    memPurpose->installEventFilter(this);
    // A click on a column title sorts without taking the focus from a memo.
    historyList->horizontalHeader()->viewport()->installEventFilter(this);
    // The memos start filled from the current row, before any signal has arrived.
    gridDrawCell();
}

// The grid's model watches the history, which goes before the grid does: let go of it first.
CompletedTasksWindow::~CompletedTasksWindow() {
    historyList->setTable(nullptr);
}

TaskTable &CompletedTasksWindow::history() {
    return m_store->history();
}

void CompletedTasksWindow::AddToCompleteGrid(const Completion &completion) {
    addCompletion(history(), completion);
    m_store->commitHistory();
}

void CompletedTasksWindow::gridDrawCell() {
    // Notes typed for the record shown so far reach it before the memos show another.
    memWhatExit();
    // The snapshot keeps the row's id and texts as they are now, so memWhatExit can find this
    // record again after rows have moved.
    m_memoRecord = NamedTask(history(), historyList->row());
    setMemoText(*memWhat, m_memoRecord.cell(CompWhat));
    setMemoText(*memPurpose, m_memoRecord.cell(CompNotes));
}

// Nothing is written unless a memo was edited. When rowIn gives 0 the record is gone or changed,
// and the typed text is dropped without a message.
void CompletedTasksWindow::memWhatExit() {
    if (!memoEdited(*memWhat) && !memoEdited(*memPurpose))
        return;
    // Only into the record the notes were typed for, wherever it is now; never into one that took its row.
    const int row = m_memoRecord.rowIn(history());
    if (row == 0)
        return;
    const QString what = typedMemoText(*memWhat);
    const QString notes = typedMemoText(*memPurpose);
    // The memos are set again to the text about to be stored, so they show just what the cells
    // will hold.
    setMemoText(*memWhat, what);
    setMemoText(*memPurpose, notes);
    // Grid signals are blocked while the cells change; otherwise contentsChanged would run
    // gridDrawCell, which calls this method again midway.
    const QSignalBlocker blocker(historyList);
    history().setCell(CompWhat, row, what);
    history().setCell(CompNotes, row, notes);
    // The snapshot is taken again from the edited row; with the old cells a later rowIn would see
    // them differ and give 0.
    m_memoRecord = NamedTask(history(), row);
    // The step object lives to the end of the method, so the commit below runs while it exists.
    TaskStep step(*m_store, tr("Edit completion notes"));
    m_store->commitHistory();
}

void CompletedTasksWindow::deleteRecord() {
    // The record is named before the question, as the history may change while the question is
    // open.
    const NamedTask named(history(), historyList->row());
    if (m_confirmDelete && !prompter().confirm(tr("Really delete?")))
        return;
    // Another program's change, read in while the question was open, may have moved the records.
    const int row = named.rowIn(history());
    // A 0 means the record is gone or its texts changed: the user is told, quoting its What text,
    // and nothing is deleted.
    if (row == 0)
        return prompter().information(changedMeanwhileText(named.cell(CompWhat), tr("it was not deleted.")));
    removeCompletedRow(history(), row);
    TaskStep step(*m_store, tr("Delete completed task"));
    m_store->commitHistory();
    // The memos are refilled from whichever row is current after the removal.
    gridDrawCell();
}

// Unlike deleteRecord, clearing always asks, whatever m_confirmDelete says.
void CompletedTasksWindow::clearHistory() {
    if (!prompter().confirm(tr("Really clear out ALL completed tasks?")))
        return;
    clearCompleted(history());
    TaskStep step(*m_store, tr("Clear completed tasks"));
    m_store->commitHistory();
    gridDrawCell();
}

void CompletedTasksWindow::closeWindow() {
    close();
}

void CompletedTasksWindow::printHistory() {
    printWithDialog(history(), completedPrintSettings());
}

void CompletedTasksWindow::exportHtml() {
    m_html.exportTable(history());
}

void CompletedTasksWindow::exportCommaDelimited() {
    m_commaDelimited.exportTable(history());
}

// Row 0 is not counted as data. With 6 table rows there are 5 data rows; if the grid shows only 4,
// the scroll bar's width is set aside. Date, time, category and origin widths are measured once,
// with dates of the current year. completedColumnWidths shares the grid's width between the
// columns and is also given minimumNotes, the width of ten average characters in the What column.
void CompletedTasksWindow::ResizeGrid() {
    const int dataRows = history().rowCount() - 1;
    const int scrollBar =
        historyList->visibleRowCount() < dataRows ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    if (m_neededWidths.isEmpty()) {
        // The dates and times of the records, in the formats they are written in.
        const QFontMetrics font = historyList->fontMetrics();
        const int year = now().date().year();
        m_neededWidths = {
            historyList->fitWidth(CompDate, widestDateText(font, QStringLiteral("ddddd"), year)),
            historyList->fitWidth(CompTime, widestTimeText(font, QStringLiteral("tt"))),
            historyList->fitWidth(CompCategory),
            historyList->fitWidth(CompOrigin, widestDateText(font, QStringLiteral("ddd ddddd"), year))};
    }
    const int minimumNotes =
        historyList->fitWidth(CompWhat, 10 * historyList->fontMetrics().averageCharWidth());
    const QList<int> widths = completedColumnWidths(historyList->width(), logicalDpiX(), scrollBar,
                                                    style()->pixelMetric(QStyle::PM_DefaultFrameWidth),
                                                    m_neededWidths, minimumNotes);
    for (int column = 0; column < widths.size(); ++column)
        historyList->setColumnWidth(column, widths[column]);
}

void CompletedTasksWindow::showEvent(QShowEvent *event) {
    if (m_titleStyle)
        copyTitleStyle(*lblCompTitle, m_titleStyle);
    QDialog::showEvent(event);
    // The columns are fitted after the base show, when the grid has its shown width.
    ResizeGrid();
}

void CompletedTasksWindow::resizeEvent(QResizeEvent *event) {
    // Base first, so the grid has its new width before the columns are fitted.
    QDialog::resizeEvent(event);
    ResizeGrid();
}

// Closing by Close, Esc or the title bar ends here through QDialog's done: typed memo text is
// committed and the store's pending save is written before the dialog ends.
void CompletedTasksWindow::done(int result) {
    memWhatExit();
    m_store->savePending();
    QDialog::done(result);
}

bool CompletedTasksWindow::eventFilter(QObject *watched, QEvent *event) {
    // Leaving either memo, or pressing on a column title, flushes the memos before a sort can
    // reorder the rows; the event then goes on as usual, so the focus change or sort still
    // happens.
    if (((watched == memWhat || watched == memPurpose) && event->type() == QEvent::FocusOut) ||
        (watched == historyList->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress))
        memWhatExit();
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane

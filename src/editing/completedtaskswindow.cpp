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

QPlainTextEdit *notesMemo(QWidget *parent) {
    auto *memo = new QPlainTextEdit(parent);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFixedHeight(110);
    return memo;
}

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

CompletedTasksWindow::CompletedTasksWindow(const ShadowLabel *titleStyle, QWidget *parent, TaskStore *store)
    : QDialog(parent), m_titleStyle(titleStyle), m_store(store ? store : new TaskStore(this)),
      m_confirmDelete(readOptions(SettingsStore()).confirmDelete) {
    setWindowTitle(tr("Completed Tasks"));
    setSizeGripEnabled(true);
    resize(720, 480);

    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(tr("&File"));
    Print1 = file->addAction(tr("&Print"));
    QMenu *exportMenu = file->addMenu(tr("&Export"));
    HTMLFormat1 = exportMenu->addAction(tr("&HTML Format"));
    CommaDelimited1 = exportMenu->addAction(tr("&Comma-Delimited"));
    file->addSeparator();
    Delete1 = file->addAction(tr("&Delete"));
    Delete1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Clear1 = file->addAction(tr("C&lear"));
    Clear1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    file->addSeparator();
    Close1 = file->addAction(tr("&Close"));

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

    gridComp = new TaskGrid(this);
    gridComp->setRowHeight(28);
    gridComp->setShowGrid(true);
    gridComp->setWordWrap(true);
    // Whole rows show selected, the window being the one place the history is looked at.
    gridComp->setSelectionActive(true);
    // Read with the very file's stamp, so a version another program puts in place meanwhile is met as a
    // change.
    loadTableReporting(history(), completedFileName(), m_store->readForLoading(completedFileName()));
    setCompletedTitles(history());
    m_store->adoptLoadedHistory();
    gridComp->setTable(&history());
    PopupMenu1 = new QMenu(this);
    Deleterow1 = PopupMenu1->addAction(tr("&Delete row"));
    gridComp->setPopupMenu(PopupMenu1);

    memWhat = notesMemo(this);
    memPurpose = notesMemo(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(labelledMemo(tr("WHAT"), memWhat, this));
    bottom->addWidget(labelledMemo(tr("COMPLETION NOTES"), memPurpose, this));

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addWidget(gridComp, 1);
    layout->addLayout(bottom);

    connect(Delete1, &QAction::triggered, this, &CompletedTasksWindow::Delete1Click);
    connect(Deleterow1, &QAction::triggered, this, &CompletedTasksWindow::Delete1Click);
    connect(Clear1, &QAction::triggered, this, &CompletedTasksWindow::Clear1Click);
    connect(Close1, &QAction::triggered, this, &CompletedTasksWindow::Close1Click);
    connect(Print1, &QAction::triggered, this, &CompletedTasksWindow::Print1Click);
    connect(HTMLFormat1, &QAction::triggered, this, &CompletedTasksWindow::HTMLFormat1Click);
    connect(CommaDelimited1, &QAction::triggered, this, &CompletedTasksWindow::CommaDelimited1Click);
    connect(gridComp, &TaskGrid::currentRowChanged, this, &CompletedTasksWindow::gridDrawCell);
    connect(gridComp, &TaskGrid::contentsChanged, this, &CompletedTasksWindow::gridDrawCell);
    // A sorted history is kept in its new order.
    connect(gridComp, &TaskGrid::sorted, m_store, &TaskStore::commitHistory);
    connect(m_store, &TaskStore::historyChanged, this, &CompletedTasksWindow::ResizeGrid);
    memWhat->installEventFilter(this);
    memPurpose->installEventFilter(this);
    // A click on a column title sorts without taking the focus from a memo.
    gridComp->horizontalHeader()->viewport()->installEventFilter(this);
    gridDrawCell();
}

// The grid's model watches the history, which goes before the grid does: let go of it first.
CompletedTasksWindow::~CompletedTasksWindow() {
    gridComp->setTable(nullptr);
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
    m_memoRecord = NamedTask(history(), gridComp->row());
    setMemoText(*memWhat, m_memoRecord.cell(CompWhat));
    setMemoText(*memPurpose, m_memoRecord.cell(CompNotes));
}

void CompletedTasksWindow::memWhatExit() {
    if (!memoEdited(*memWhat) && !memoEdited(*memPurpose))
        return;
    // Only into the record the notes were typed for, wherever it is now; never into one that took its row.
    const int row = m_memoRecord.rowIn(history());
    if (row == 0)
        return;
    const QString what = typedMemoText(*memWhat);
    const QString notes = typedMemoText(*memPurpose);
    setMemoText(*memWhat, what);
    setMemoText(*memPurpose, notes);
    const QSignalBlocker blocker(gridComp);
    history().setCell(CompWhat, row, what);
    history().setCell(CompNotes, row, notes);
    m_memoRecord = NamedTask(history(), row);
    TaskStep step(*m_store, tr("Edit completion notes"));
    m_store->commitHistory();
}

void CompletedTasksWindow::Delete1Click() {
    const NamedTask named(history(), gridComp->row());
    if (m_confirmDelete && !prompter().confirm(tr("Really delete?")))
        return;
    // Another program's change, read in while the question was open, may have moved the records.
    const int row = named.rowIn(history());
    if (row == 0)
        return prompter().information(changedMeanwhileText(named.cell(CompWhat), tr("it was not deleted.")));
    removeCompletedRow(history(), row);
    TaskStep step(*m_store, tr("Delete completed task"));
    m_store->commitHistory();
    gridDrawCell();
}

void CompletedTasksWindow::Clear1Click() {
    if (!prompter().confirm(tr("Really clear out ALL completed tasks?")))
        return;
    clearCompleted(history());
    TaskStep step(*m_store, tr("Clear completed tasks"));
    m_store->commitHistory();
    gridDrawCell();
}

void CompletedTasksWindow::Close1Click() {
    close();
}

void CompletedTasksWindow::Print1Click() {
    printWithDialog(history(), completedPrintSettings());
}

void CompletedTasksWindow::HTMLFormat1Click() {
    m_html.exportTable(history());
}

void CompletedTasksWindow::CommaDelimited1Click() {
    m_commaDelimited.exportTable(history());
}

void CompletedTasksWindow::ResizeGrid() {
    const int dataRows = history().rowCount() - 1;
    const int scrollBar =
        gridComp->visibleRowCount() < dataRows ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    if (m_neededWidths.isEmpty()) {
        // The dates and times of the records, in the formats they are written in.
        const QFontMetrics font = gridComp->fontMetrics();
        const int year = now().date().year();
        m_neededWidths = {
            gridComp->fitWidth(CompDate, widestDateText(font, QStringLiteral("ddddd"), year)),
            gridComp->fitWidth(CompTime, widestTimeText(font, QStringLiteral("tt"))),
            gridComp->fitWidth(CompCategory),
            gridComp->fitWidth(CompOrigin, widestDateText(font, QStringLiteral("ddd ddddd"), year))};
    }
    const int minimumNotes = gridComp->fitWidth(CompWhat, 10 * gridComp->fontMetrics().averageCharWidth());
    const QList<int> widths = completedColumnWidths(gridComp->width(), logicalDpiX(), scrollBar,
                                                    style()->pixelMetric(QStyle::PM_DefaultFrameWidth),
                                                    m_neededWidths, minimumNotes);
    for (int column = 0; column < widths.size(); ++column)
        gridComp->setColumnWidth(column, widths[column]);
}

void CompletedTasksWindow::showEvent(QShowEvent *event) {
    if (m_titleStyle)
        copyTitleStyle(*lblCompTitle, m_titleStyle);
    QDialog::showEvent(event);
    ResizeGrid();
}

void CompletedTasksWindow::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    ResizeGrid();
}

void CompletedTasksWindow::done(int result) {
    memWhatExit();
    m_store->savePending();
    QDialog::done(result);
}

bool CompletedTasksWindow::eventFilter(QObject *watched, QEvent *event) {
    if (((watched == memWhat || watched == memPurpose) && event->type() == QEvent::FocusOut) ||
        (watched == gridComp->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress))
        memWhatExit();
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane

// MainWindow: what the calendar pane's selected day does to the day view, the keys that move the day, where
// the hover summary hides, help.

#include "app/mainwindow.h"

#include "app/calendarpane.h"
#include "app/maintenancecommands.h"
#include "app/taskcommands.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "widgets/notesmemo.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QUrl>

namespace corvane {

// Wires the calendar pane's day signals, the Today button, help, the home page and the three
// splitter commands. It also makes moving two of the splitters refit their panes.
void MainWindow::connectNavigation() {
    connect(m_calendarPane, &CalendarPane::selectedDayChanged, this, &MainWindow::showSelectedDay);
    connect(m_calendarPane, &CalendarPane::dayDoubleClicked, this, &MainWindow::editOrAddOnDay);
    // Today goes straight to the calendar pane; the selectedDayChanged connection then shows the
    // day.
    connect(m_todayButton, &QAction::triggered, m_calendarPane, &CalendarPane::goToToday);
    m_todayButton->setEnabled(true);
    const std::pair<QAction *, void (MainWindow::*)()> commands[] = {
        {m_helpAction, &MainWindow::showHelp},
        {m_helpButton, &MainWindow::showHelp},
        {m_homePageAction, &MainWindow::openHomePage},
        {m_calendarsWidthAction, &MainWindow::pointAtCalendarsDivider},
        {m_dayToNondayAction, &MainWindow::pointAtNondayDivider},
        {m_dayNotesAction, &MainWindow::pointAtNotesDivider},
    };
    // Each listed action is enabled as it is connected.
    for (const auto &[action, handler] : commands) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    }
    connect(m_calendarsSplitter, &QSplitter::splitterMoved, this, &MainWindow::calendarsDividerMoved);
    connect(m_nondaySplitter, &QSplitter::splitterMoved, this, &MainWindow::nondayDividerMoved);
}

// A key counts as a menu shortcut when its combination matches one of the calendar pane's
// navigation shortcuts.
bool MainWindow::isMenuShortcut(const QKeyEvent &event) const {
    return m_calendarPane->isNavigationShortcut(QKeySequence(event.keyCombination()));
}

// Objects that are not widgets never hide the summary. A widget hides it when it is one of the
// hiders or lies inside one.
bool MainWindow::hidesSummary(QObject *watched) const {
    const auto *widget = qobject_cast<const QWidget *>(watched);
    for (const QWidget *control : summaryHiders())
        if (widget && (widget == control || control->isAncestorOf(widget)))
            return true;
    return false;
}

std::array<QWidget *, 6> MainWindow::summaryHiders() const {
    return {m_dayListTitle, m_dayList, m_notesMemo, m_nondayListTitle, m_nondayList, m_mainToolBar};
}

// The child widgets are covered too, because a move over a child such as a list's viewport goes to
// that child rather than to its parent.
void MainWindow::trackMouseForSummary() {
    // Moves over these controls hide the summary, so they report moves without a button held too.
    for (QWidget *control : summaryHiders()) {
        control->setMouseTracking(true);
        for (QWidget *part : control->findChildren<QWidget *>())
            part->setMouseTracking(true);
    }
}

// With no current calendar the result is now() with its time. Otherwise it is midnight of the
// selected day.
QDateTime MainWindow::selectedDate() const {
    if (!m_calendarPane->currentCalendar())
        return now();
    return QDateTime(m_calendarPane->selectedDate(), QTime(0, 0));
}

// --- The selected day -------------------------------------------------------------------------------------

void MainWindow::showSelectedDay() {
    // Fills the day list first, so that a pending search hit's row exists when it is selected.
    readFromStore(dayNumber(selectedDate().date()));
    updateTitles(m_calendarPane->currentCalendar());
    m_maintenance->selectPendingHit();
}

void MainWindow::editOrAddOnDay() {
    // A time in row 1 means the day list holds a task there, so the double-click edits. An empty
    // cell adds a task instead.
    if (!m_dayList->table().cell(DayTime, 1).isEmpty())
        m_taskCommands->edit(TaskList::Day);
    else
        m_taskCommands->add(TaskList::Day);
}

void MainWindow::showHelp() {
    const QString file = sharedFile(QStringLiteral("corvane.html"));
    QUrl page = QUrl::fromLocalFile(file);
    page.setFragment(QStringLiteral("Corvane"));
    // The help page is shown by the web browser; without one the user is told where the page is, to open
    // it by hand.
    if (!prompter().openUrl(page))
        prompter().error(tr("Couldn't open web browser for help. The help page is \"%1\".").arg(file));
}

void MainWindow::openHomePage() {
    if (!prompter().openUrl(QUrl(QStringLiteral("https://www.halvering.example/"))))
        prompter().error(tr("Couldn't open web browser for home page"));
}

// --- Keys ------------------------------------------------------------------------------------------------

bool MainWindow::moveDayByKey(int key) {
    // The summary is hidden on every key, including keys that are not handled here.
    m_calendarPane->hideSummary();
    if (!m_calendarPane->currentCalendar())
        return false;
    QWidget *focus = QApplication::focusWidget();
    // A calendar with the keys moves its own date.
    if (qobject_cast<MonthCalendar *>(focus))
        return false;
    // Left and Right stay in the memo, where they move the caret.
    const bool inMemo = focus == m_notesMemo || (focus && m_notesMemo->isAncestorOf(focus));
    const bool inDayList = focus == m_dayList || (focus && m_dayList->isAncestorOf(focus));
    const int rows = m_dayList->table().rowCount();
    switch (key) {
    case Qt::Key_Left:
        if (inMemo)
            return false;
        m_calendarPane->stepDays(-1);
        return true;
    case Qt::Key_Right:
        if (inMemo)
            return false;
        m_calendarPane->stepDays(1);
        return true;
    // Up leaves the list only from row 1, or when there are at most 2 rows. For example, with 5
    // rows Up on row 3 moves within the list, while Up on row 1 moves the calendar back 7 days.
    case Qt::Key_Up:
        if (!inDayList || (rows > 2 && m_dayList->row() != 1))
            return false;
        m_calendarPane->stepDays(-7);
        return true;
    // Down moves a week ahead only from the last row (rows - 1), or when there are at most 2 rows.
    case Qt::Key_Down:
        if (!inDayList || (rows > 2 && m_dayList->row() != rows - 1))
            return false;
        m_calendarPane->stepDays(7);
        return true;
    default:
        return false;
    }
}

// Shift+Enter or Ctrl+Enter edits, Insert adds and Delete removes, only while one of the two lists
// has the focus.
bool MainWindow::listCommandByKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget *focus = QApplication::focusWidget();
    const bool inDayList = focus == m_dayList || (focus && m_dayList->isAncestorOf(focus));
    const bool inNonday = focus == m_nondayList || (focus && m_nondayList->isAncestorOf(focus));
    bool consumed = false;
    const TaskList list = inDayList ? TaskList::Day : TaskList::Nonday;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) && (inDayList || inNonday)) {
        m_taskCommands->edit(list);
        consumed = true;
    } else if (key == Qt::Key_Insert && (inDayList || inNonday)) {
        m_taskCommands->add(list);
        consumed = true;
    } else if (key == Qt::Key_Delete && (inDayList || inNonday)) {
        m_taskCommands->remove(list);
        consumed = true;
    }
    // The status bar returns to today's date after every key, whether it was consumed or not.
    setStatusText(tr("Today is ") + formatDateTime(QStringLiteral("dddddd"), now()));
    return consumed;
}

} // namespace corvane

/*
 * Builds the main window and ties its parts together: the calendars pane, the day and non-date
 * lists with their tool columns, the notes memo, the menus and the status bar, with the task store
 * as the one source of data. The command objects share one WindowContext of hooks back into the
 * window; its list pointers are filled only after createPanes has made the lists. The day list
 * shows a filtered copy of one day read from the store, edits go back through storeDay, and the
 * store's change signals read the shown day again. An application-wide event filter stores typed
 * notes before focus changes, clicks or shortcuts could lose them. A TimerPool drives the layout,
 * hover and clock ticks, and closing saves once.
 */
#include "app/mainwindow.h"

#include "alarms/alarmpanel.h"
#include "alarms/timerpool.h"
#include "app/aboutdialog.h"
#include "app/alarmcontroller.h"
#include "app/calendarpane.h"
#include "app/dragdrop.h"
#include "app/holidaycommands.h"
#include "app/interchangecommands.h"
#include "app/layoutvalues.h"
#include "app/mainoutput.h"
#include "app/mainsync.h"
#include "app/maintenancecommands.h"
#include "app/program.h"
#include "app/quickaddbox.h"
#include "app/taskcommands.h"
#include "app/tray.h"
#include "app/updatereminder.h"
#include "app/windowactions.h"
#include "filters/filterdialog.h"
#include "output/printselection.h"
#include "settings/colorvalue.h"
#include "settings/optionsdialog.h"
#include "settings/settingsstore.h"
#include "settings/shadowstyle.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "widgets/focusring.h"
#include "widgets/icons.h"
#include "widgets/memolines.h"
#include "widgets/modal.h"
#include "widgets/notesmemo.h"
#include "widgets/prompter.h"
#include "widgets/screenroom.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <array>

namespace corvane {

namespace {

bool isEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// After an undo or redo, the task it changed is shown: its day selected and its row current.
void showTask(const TaskStore &store, CalendarPane &calendars, TaskGrid *dayList, TaskGrid *nondayList,
              const QString &id) {
    // findTask places the identity in the dated store, the non-date list, or nowhere.
    const TaskPlace place = store.findTask(id);
    TaskGrid *list = place.list == TaskPlace::List::Nonday ? nondayList : dayList;
    // Nothing happens for a task that is in neither list, or while no calendar is current.
    if (place.list == TaskPlace::List::None || !calendars.currentCalendar())
        return;
    // A dated task's day is shown first, so the day list holds its row before the row is searched
    // for.
    if (place.list == TaskPlace::List::Dated)
        calendars.showDay(dateOfDay(dayOfKey(store.gridStore().cell(StoreKey, place.row))));
    list->setFocus();
    // The loop has no break, so with duplicate identities the last one found is the one left
    // selected.
    for (int row = 1; row < list->table().rowCount(); ++row)
        if (list->table().rowId(row) == id)
            list->setRow(row);
}

QToolBar *newToolBar(const char *name, Qt::Orientation orientation, QWidget *parent) {
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setOrientation(orientation);
    bar->setMovable(false);
    bar->setFloatable(false);
    // 16-pixel icons go with the 18-pixel buttons that createToolBars fixes.
    bar->setIconSize(QSize(16, 16));
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Compact buttons, so the column beside the non-date list fits its default height.
    bar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; border: none; }"
                                      "QToolButton { padding: 0px; margin: 0px; }"));
    return bar;
}

ShadowLabel *newTitle(const QString &text, const char *name, QWidget *parent) {
    auto *title = new ShadowLabel(text, parent);
    title->setObjectName(QLatin1String(name));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    title->setShadowColor(QColor(176, 176, 176));
    return title;
}

// Lays out a list pane: the title along the top, a column of tool buttons along the right; the caller adds
// the pane's contents to the column returned.
QVBoxLayout *newListPane(QWidget *pane, QWidget *title, QToolBar *tools) {
    // The title and the caller's contents share the stretching column, so the tool column on the
    // right keeps only its own width.
    auto *row = new QHBoxLayout(pane);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    row->addLayout(column, 1);
    row->addWidget(tools);
    column->addWidget(title);
    return column;
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    // The options are read first, because the alarm controller and the calendar pane are handed
    // them below.
    m_options = readOptions(SettingsStore());
    setMinimumWidth(minimumClientWidth(logicalDpiX()));
    m_store.setSaveReport({saveRefusedReporting, reportSaveFailure});

    // The quick-add box is made before the menus and panes, because both of them place it or its
    // action.
    m_quickAdd = new QuickAddBox(m_store, this);
    m_alarms = new AlarmController(*this, m_store, m_rowFilter, m_options);
    m_calendarPane = new CalendarPane({m_store, m_options, m_rowFilter,
                                       [this](const QDate &date) { return holidayName(date); },
                                       [this] { return m_alarms->isAlarmShowing(); }},
                                      this);
    // The command objects below keep a reference to m_context, so it is filled before any of them
    // is made. The hooks call back into this window.
    m_context = {
        .window = this,
        .store = &m_store,
        .filter = &m_rowFilter,
        .selectedDay = [this] { return selectedDate().date(); },
        .showDay = [this](const QDate &day) { m_calendarPane->showDay(day); },
        .holidayName = [this](const QDate &date) { return holidayName(date); },
        .tell = [this](const QString &text) { tellInStatusBar(text); },
        .shownDay = [this] { return shownDay(); },
        .storeDay = [this](const TaskTable &day) { storeDay(dayNumber(selectedDate().date()), day); }};
    m_maintenance = new MaintenanceCommands(m_context);
    m_interchange = new InterchangeCommands(m_context);
    m_output = new MainOutput(m_context);
    // Every command object must exist before createMenus, which places their actions.
    m_sync = new MainSync(m_context);
    m_holidays = new HolidayCommands(this, m_options);
    connect(m_holidays, &HolidayCommands::changed, this, [this] {
        m_calendarPane->repaintCalendars();
        updateTitles(m_calendarPane->currentCalendar());
    });
    // The order matters. The menus place the actions, the panes give the lists the popups the
    // menus made, the task commands fill those popups, and the toolbars take the task commands'
    // actions.
    createActions();
    createMenus();
    createPanes();
    // The lists exist only from here on. Command objects read the context when they run, so the
    // late fill is early enough.
    m_context.dayList = m_dayList;
    m_context.nondayList = m_nondayList;
    m_context.dayTitle = m_dayListTitle;
    connectNavigation();
    createTaskCommands();
    createToolBars();
    connectListOutput();
    m_dragDrop =
        new DragDrop(m_context, m_options,
                     {.writeDayList = [this](int day) { storeDay(day, shownDay()); },
                      .removeCurrentRow =
                          [this](TaskGrid *list, bool writeBack, const QDate &day) {
                              deleteEntry(list, writeBack, QDateTime(day, QTime(0, 0)));
                          },
                      .showDropDay = [this](MonthCalendar *calendar,
                                            const QDate &day) { m_calendarPane->showDayOn(calendar, day); }});
    const std::array<MonthCalendar *, 4> &all = m_calendarPane->calendars();
    m_dragDrop->acceptDrops({all.begin(), all.end()});
    // Store changes reach the window only through these signals; the views are refreshed in
    // storeDaysChanged and storeNondayChanged.
    connect(&m_store, &TaskStore::daysChanged, this, &MainWindow::storeDaysChanged);
    connect(&m_store, &TaskStore::nondayChanged, this, &MainWindow::storeNondayChanged);
    connect(&m_store, &TaskStore::stepTaken, this,
            [this](const QString &id) { showTask(m_store, *m_calendarPane, m_dayList, m_nondayList, id); });
    // Typed notes are stored before the store takes changes from the disk, so they are not lost
    // under those changes.
    connect(&m_store, &TaskStore::aboutToTakeDiskChanges, this, &MainWindow::storeNotesTyped);
    connect(&m_store, &TaskStore::diskChangesTaken, this, &MainWindow::tellInStatusBar);
    trackMouseForSummary();
    applyLayoutValues();
    // The files are loaded after the layout is applied and before the timers and alarms start.
    loadTaskFiles();
    setWindowTitle(QStringLiteral("Corvane"));
    setWindowIcon(appIcon());
    // The pool must exist before startAlarmsAndTray, which hands it to the alarm controller.
    m_timers = new TimerPool(this);
    startAlarmsAndTray();
    m_quickAdd->setWindowHooks([this] { m_alarms->tray()->showApplication(); },
                               [this](const QDate &day) { m_calendarPane->showDay(day); });
    connect(m_quickAdd, &QuickAddBox::added, this,
            [this](const QString &made) { tellInStatusBar("Added: " + made); });
    // Neither list shows an active selection until the pointer enters it (listEntered).
    m_dayList->setSelectionActive(false);
    m_nondayList->setSelectionActive(false);
    new FocusRing({m_dayList, m_nondayList, m_notesMemo}, this);

    // The triggers start disabled here; showFirstTime turns on the layout one and readSettings the
    // hover one.
    m_layoutTrigger = m_timers->add(40);
    m_hoverTrigger = m_timers->add(100);
    m_clockTrigger = m_timers->add(1000);
    // One signal carries every trigger; timerTick dispatches by handle.
    connect(m_timers, &TimerPool::allTriggers, this, &MainWindow::timerTick);

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
}

// The non-date list's model watches the store's table, which goes before the list does: let go of it.
MainWindow::~MainWindow() {
    m_nondayList->setTable(nullptr);
}

void MainWindow::createActions() {
    m_todayButton = newToolAction(this, tr("Goto today"), "tbToday", QStringLiteral("go-jump-today"),
                                  QStringLiteral("today"));
    // The filter button's two pictures tell whether the filter is on, so they are always our own.
    m_filterButton = newToolAction(this, tr("Filter tasks"), "btFilter", QString(), QStringLiteral("filter"));
    m_completedButton = newToolAction(this, tr("View Completed Tasks"), "tbCompleted",
                                      QStringLiteral("view-list-details"), QStringLiteral("completed"));
    m_optionsButton = newToolAction(this, tr("Options"), "tbOptions", QStringLiteral("preferences-system"),
                                    QStringLiteral("options"));
    m_helpButton =
        newToolAction(this, tr("Help"), "tbHelp", QStringLiteral("help-contents"), QStringLiteral("help"));
    m_aboutButton = newToolAction(this, tr("About Corvane"), "tbAbout", QStringLiteral("help-about"),
                                  QStringLiteral("about"));

    // The two print buttons differ only in their hint and object name.
    const auto print = [this](const QString &hint, const char *name) {
        return newToolAction(this, hint, name, QStringLiteral("document-print"), QStringLiteral("print"));
    };
    m_printDayListButton = print(tr("Print date tasks"), "printDayListButton");
    m_printNondayListButton = print(tr("Print tasks"), "printNondayListButton");

    m_optionsAction =
        newMenuAction(this, tr("&Options"), "optionsAction", QKeySequence(QStringLiteral("Ctrl+O")));
    m_completedTasksAction = newMenuAction(this, tr("&View Completed Tasks"), "completedTasksAction");
    m_exitAction = newMenuAction(this, tr("E&xit"), "exitAction", QKeySequence(QStringLiteral("Alt+X")));

    m_filtersAction = newMenuAction(this, tr("F&ilters"), "filtersAction");
    m_calendarsWidthAction = newMenuAction(this, tr("&4-month Calendars Width"), "calendarsWidthAction");
    m_dayToNondayAction = newMenuAction(this, tr("&Day to Non-Day Events"), "dayToNondayAction");
    m_dayNotesAction = newMenuAction(this, tr("Daily &Events/Notes"), "dayNotesAction");
    m_helpAction = newMenuAction(this, tr("&Help"), "helpAction", QKeySequence(Qt::Key_F1));
    m_aboutAction = newMenuAction(this, tr("&About"), "aboutAction");
    m_homePageAction = newMenuAction(this, tr("Halvering Home &Page"), "homePageAction");

    m_printDayListAction = newMenuAction(this, tr("&Print"), "printDayListAction");
    m_dayListHtmlAction = newMenuAction(this, tr("&HTML Format"), "dayListHtmlAction");
    m_dayListCsvAction = newMenuAction(this, tr("&CSV Format"), "dayListCsvAction");
    m_printNondayListAction = newMenuAction(this, tr("&Print"), "printNondayListAction");
    m_nondayListHtmlAction = newMenuAction(this, tr("&HTML Format"), "nondayListHtmlAction");
    m_nondayListCsvAction = newMenuAction(this, tr("&CSV Format"), "nondayListCsvAction");

    // Commands are enabled as their code arrives; the rest stay visible but greyed.
    for (QAction *action : findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        action->setEnabled(false);

    // These few are enabled again because their handlers are connected right below.
    for (QAction *action : {m_exitAction, m_aboutAction, m_aboutButton, m_filterButton, m_filtersAction})
        action->setEnabled(true);
    connect(m_exitAction, &QAction::triggered, this, &MainWindow::exitProgram);
    connect(m_filterButton, &QAction::triggered, this, &MainWindow::showFilter);
    connect(m_filtersAction, &QAction::triggered, this, &MainWindow::showFilter);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_aboutButton, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::connectListOutput() {
    // Each pair shares one handler. The HTML and CSV pairs call the export of the focused list, so
    // the focus, not the menu, picks the list.
    const std::pair<std::array<QAction *, 2>, void (MainOutput::*)()> commands[] = {
        {{m_printDayListAction, m_printDayListButton}, &MainOutput::printDayList},
        {{m_printNondayListAction, m_printNondayListButton}, &MainOutput::printNondayList},
        {{m_dayListHtmlAction, m_nondayListHtmlAction}, &MainOutput::exportFocusedListHtml},
        {{m_dayListCsvAction, m_nondayListCsvAction}, &MainOutput::exportFocusedListCommaDelimited},
    };
    for (const auto &[actions, command] : commands) {
        for (QAction *action : actions) {
            action->setEnabled(true);
            connect(action, &QAction::triggered, m_output, command);
        }
    }
}

void MainWindow::createMenus() {
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_quickAdd->quickAddAction());
    file->addSeparator();
    const MainOutput::Actions &outputs = m_output->actions();
    file->addAction(outputs.print);
    const MaintenanceCommands::Actions &upkeep = m_maintenance->actions();
    file->addAction(upkeep.search);
    QMenu *exportMenu = file->addMenu(tr("&Export"));
    QMenu *dated = exportMenu->addMenu(tr("&All Date Oriented Tasks"));
    dated->addActions({outputs.exportDatedHtml, outputs.exportDatedCommaDelimited});
    QMenu *undated = exportMenu->addMenu(tr("&Non Date Oriented Tasks"));
    undated->addActions({outputs.exportNondayHtml, outputs.exportNondayCommaDelimited});
    exportMenu->addAction(m_interchange->actions().exportICalendar);
    file->addAction(m_interchange->actions().importICalendar);
    file->addAction(outputs.publish);
    file->addSeparator();
    file->addAction(m_holidays->actions().showList);
    file->addAction(m_optionsAction);
    file->addAction(m_completedTasksAction);
    file->addSeparator();
    // The sync actions come from MainSync, which made them when it was constructed.
    file->addActions({m_sync->syncAction(), m_sync->syncNowAction()});
    file->addSeparator();
    file->addActions({upkeep.archive, upkeep.restore, upkeep.clearAll});
    file->addSeparator();
    file->addAction(m_alarms->hideAction());
    file->addAction(m_exitAction);

    QMenu *editMenu = menuBar()->addMenu(tr("&Edit"));
    // Undo and redo come from the store's undo stack, which also supplies their enabled state and
    // text.
    m_undoAction = m_store.undoStack()->createUndoAction(this, tr("&Undo"));
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    m_redoAction = m_store.undoStack()->createRedoAction(this, tr("&Redo"));
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    m_redoAction->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    editMenu->addAction(m_undoAction);
    editMenu->addAction(m_redoAction);

    QMenu *navigate = menuBar()->addMenu(tr("&Navigate"));
    m_calendarPane->addNavigationTo(navigate);

    menuBar()->addAction(m_filtersAction);

    QMenu *resize = menuBar()->addMenu(tr("&Resize"));
    resize->addAction(m_calendarsWidthAction);
    resize->addAction(m_dayToNondayAction);
    resize->addAction(m_dayNotesAction);

    QMenu *help = menuBar()->addMenu(tr("He&lp"));
    help->addAction(m_helpAction);
    help->addAction(m_aboutAction);
    help->addAction(m_homePageAction);
    // F10 opens the menu bar from the keyboard, as on other desktops.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });

    // The task commands come around these once they exist (createTaskCommands).
    const auto popup = [this](const char *name, QAction *print, QAction *html, QAction *csv) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QLatin1String(name));
        menu->addSeparator();
        menu->addAction(print);
        QMenu *exportMenu = menu->addMenu(tr("E&xport"));
        exportMenu->addAction(html);
        exportMenu->addAction(csv);
        return menu;
    };
    m_dayListMenu = popup("dayListMenu", m_printDayListAction, m_dayListHtmlAction, m_dayListCsvAction);
    m_nondayListMenu =
        popup("nondayListMenu", m_printNondayListAction, m_nondayListHtmlAction, m_nondayListCsvAction);
}

void MainWindow::createTaskCommands() {
    m_taskCommands = new TaskCommands(m_context, m_options);
    for (TaskList list : {TaskList::Day, TaskList::Nonday}) {
        const TaskCommands::ListActions &actions = m_taskCommands->actions(list);
        QMenu *popup = list == TaskList::Day ? m_dayListMenu : m_nondayListMenu;
        // Inserted before the first action, which is the separator, so add, edit and remove sit
        // above print and export. Complete goes at the end.
        popup->insertActions(popup->actions().constFirst(),
                             {actions.menuAdd, actions.menuEdit, actions.menuRemove});
        popup->addAction(actions.menuComplete);
    }
    m_dayListMenu->addAction(m_taskCommands->toggleAlarmAction());
    // Both the menu item and the tool button open the completed tasks through TaskCommands.
    for (QAction *action : {m_completedTasksAction, m_completedButton}) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, m_taskCommands, &TaskCommands::showCompletedTasks);
    }
}

void MainWindow::createToolBars() {
    m_mainToolBar->addActions({m_todayButton, m_maintenance->actions().searchButton, m_filterButton});
    m_mainToolBar->addSeparator();
    m_mainToolBar->addActions({m_output->actions().printButton, m_output->actions().publishButton,
                               m_maintenance->actions().archiveButton});
    m_mainToolBar->addSeparator();
    m_mainToolBar->addActions({m_completedButton, m_optionsButton, m_holidays->actions().showListButton});
    m_mainToolBar->addSeparator();
    m_mainToolBar->addActions({m_helpButton, m_aboutButton, m_alarms->hideCalendarAction()});

    const TaskCommands::ListActions &day = m_taskCommands->actions(TaskList::Day);
    const TaskCommands::ListActions &nonday = m_taskCommands->actions(TaskList::Nonday);
    m_dayToolBar->addActions({day.add, day.edit, day.remove, m_printDayListButton, day.complete,
                              m_taskCommands->toggleAlarmAction()});
    m_nondayToolBar->addActions(
        {nonday.add, nonday.edit, nonday.remove, m_printNondayListButton, nonday.complete});
    // Every tool button gets the same 18 by 18 size, which the compact style sheet of newToolBar
    // counts on.
    for (QToolBar *bar : {m_mainToolBar, m_dayToolBar, m_nondayToolBar})
        for (QToolButton *button : bar->findChildren<QToolButton *>())
            button->setFixedSize(18, 18);
    // The columns beside the lists never shrink below all their buttons, so none hides behind an
    // overflow arrow whatever the dividers' positions.
    for (QToolBar *bar : {m_dayToolBar, m_nondayToolBar})
        bar->setMinimumHeight(bar->sizeHint().height());
}

// The pane tree is built here. A vertical splitter holds a horizontal one (the calendar pane, then
// the day pane) above the non-date pane. The day pane holds the quick-add box over a further
// vertical splitter of the day list and the notes.
void MainWindow::createPanes() {
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    auto *topPanel = new QWidget(central);
    topPanel->setObjectName(QStringLiteral("topPanel"));
    // The top panel never grows; all extra height goes to the splitters.
    topPanel->setFixedHeight(25);
    auto *topRow = new QHBoxLayout(topPanel);
    topRow->setContentsMargins(0, 0, 0, 0);
    m_mainToolBar = newToolBar("mainToolBar", Qt::Horizontal, topPanel);
    topRow->addWidget(m_mainToolBar);
    column->addWidget(topPanel);

    m_nondaySplitter = new QSplitter(Qt::Vertical, central);
    m_nondaySplitter->setObjectName(QStringLiteral("nondaySplitter"));
    m_nondaySplitter->setHandleWidth(2);
    // Panes cannot be dragged shut, so no list or calendar can vanish.
    m_nondaySplitter->setChildrenCollapsible(false);
    column->addWidget(m_nondaySplitter, 1);

    m_calendarsSplitter = new QSplitter(Qt::Horizontal, m_nondaySplitter);
    m_calendarsSplitter->setObjectName(QStringLiteral("calendarsSplitter"));
    m_calendarsSplitter->setHandleWidth(2);
    m_calendarsSplitter->setChildrenCollapsible(false);

    m_calendarsSplitter->addWidget(m_calendarPane);

    auto *pnlDay = new QWidget(m_calendarsSplitter);
    m_dayListTitle = newTitle(tr("Tasks for "), "dayListTitle", pnlDay);
    m_dayToolBar = newToolBar("dayToolBar", Qt::Vertical, pnlDay);
    QVBoxLayout *dayColumn = newListPane(pnlDay, m_dayListTitle, m_dayToolBar);
    m_notesSplitter = new QSplitter(Qt::Vertical, pnlDay);
    m_notesSplitter->setObjectName(QStringLiteral("notesSplitter"));
    m_notesSplitter->setChildrenCollapsible(false);
    dayColumn->addWidget(m_quickAdd);
    dayColumn->addWidget(m_notesSplitter, 1);

    m_dayList = new TaskGrid(m_notesSplitter);
    m_dayList->setObjectName(QStringLiteral("gridDay"));
    m_dayList->setAccessibleName(tr("Date Oriented Tasks"));
    // The day list keeps its own table, which readFromStore fills from the store. It is not the
    // store's table.
    setUpDayTable(m_dayList->table());
    m_dayList->applyColumnWidths();
    m_dayList->setDoneColumn(DayDone);
    m_dayList->setPopupMenu(m_dayListMenu);
    // The memo's pane stays when the memo hides, so the day list keeps the height its splitter gives it.
    auto *pnlMemo = new QWidget(m_notesSplitter);
    auto *memoColumn = new QVBoxLayout(pnlMemo);
    memoColumn->setContentsMargins(0, 0, 0, 0);
    m_notesMemo = new NotesMemo(pnlMemo);
    m_notesMemo->setObjectName(QStringLiteral("notesMemo"));
    m_notesMemo->setAccessibleName(tr("Notes"));
    m_notesMemo->setFrameShape(QFrame::NoFrame);
    m_notesMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_notesMemo->setBackgroundVisible(false);
    // A typed TAB would be stored raw and read back as a line break.
    m_notesMemo->setTabChangesFocus(true);
    // The memo stays hidden until showNotes finds text for the current row.
    m_notesMemo->hide();
    memoColumn->addWidget(m_notesMemo);

    auto *pnlNonday = new QWidget(m_nondaySplitter);
    m_nondayListTitle = newTitle(tr("Non-Date Oriented Tasks"), "nondayListTitle", pnlNonday);
    m_nondayToolBar = newToolBar("nondayToolBar", Qt::Vertical, pnlNonday);
    QVBoxLayout *nondayColumn = newListPane(pnlNonday, m_nondayListTitle, m_nondayToolBar);
    m_nondayList = new TaskGrid(pnlNonday);
    m_nondayList->setObjectName(QStringLiteral("gridNonday"));
    m_nondayList->setAccessibleName(tr("Non-Date Oriented Tasks"));
    // The non-date list shows the store's own table, so edits in it are already store data and
    // need only a commit.
    m_nondayList->setTable(&m_store.nonday());
    m_nondayList->applyColumnWidths();
    m_nondayList->setDoneColumn(NondayDone);
    m_nondayList->setPopupMenu(m_nondayListMenu);
    nondayColumn->addWidget(m_nondayList, 1);

    // The upper panes keep their size when the window grows; the lower and right ones take the rest.
    m_nondaySplitter->setStretchFactor(0, 0);
    m_nondaySplitter->setStretchFactor(1, 1);
    m_calendarsSplitter->setStretchFactor(0, 0);
    m_calendarsSplitter->setStretchFactor(1, 1);
    m_notesSplitter->setStretchFactor(0, 0);
    m_notesSplitter->setStretchFactor(1, 1);

    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setTextFormat(Qt::PlainText);
    // The label stretches across the bar. tellInStatusBar's timed messages cover it for a while.
    statusBar()->addWidget(m_statusText, 1);
    statusBar()->setSizeGripEnabled(true);

    for (TaskGrid *list : {m_dayList, m_nondayList})
        connect(list, &TaskGrid::entered, this, &MainWindow::listEntered);
    // The non-date list is the stored table: the order a title click gives it is kept.
    connect(m_nondayList, &TaskGrid::sorted, this, [this] {
        // A title-click sort becomes a named step and is committed like any edit.
        TaskStep step(m_store, tr("Sort tasks"));
        m_store.commitNonday();
    });
    // The memo follows both the current row and any change to the list's contents.
    connect(m_dayList, &TaskGrid::currentRowChanged, this, &MainWindow::showNotes);
    connect(m_dayList, &TaskGrid::contentsChanged, this, &MainWindow::showNotes);
}

QSize MainWindow::clientSize() const {
    // Only the menu bar is subtracted, so the status bar counts as client area. For example, a
    // 700-pixel-high window with a 22-pixel menu bar gives a client height of 678.
    return QSize(width(), height() - menuBar()->sizeHint().height());
}

void MainWindow::setClientSize(const QSize &size) {
    // The inverse of clientSize, so a stored client size restores the same window.
    resize(size.width(), size.height() + menuBar()->sizeHint().height());
}

void MainWindow::applyLayoutValues() {
    LayoutValues layout;
    layout.read(SettingsStore());
    // The window's frame, title bar, menu bar and status bar included, so its bottom stays on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize room = screenRoom(*screen);
        // The minimum width from the DPI bounds the fit, so a small screen cannot squeeze the
        // window below what minimumClientWidth allows.
        layout.fitInto(room.width(), room.height() - menuBar()->sizeHint().height(),
                       minimumClientWidth(logicalDpiX()));
    }
    setClientSize(QSize(layout.clientWidth, layout.clientHeight));
    // The panes past the first take the rest once the window has its size.
    m_nondaySplitter->setSizes(
        {layout.nondayDivider, std::max(1, layout.clientHeight - layout.nondayDivider)});
    m_calendarsSplitter->setSizes(
        {layout.calendarsDivider, std::max(1, layout.clientWidth - layout.calendarsDivider)});
    // The notes divider is measured inside the upper pane, so the memo gets nondayDivider minus
    // notesDivider.
    m_notesSplitter->setSizes({layout.notesDivider, std::max(1, layout.nondayDivider - layout.notesDivider)});
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The window is centred on the primary screen's available area.
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void MainWindow::writeLayoutValues() {
    LayoutValues layout;
    // value(0) gives 0 if a splitter reports no sizes.
    layout.nondayDivider = m_nondaySplitter->sizes().value(0);
    layout.clientHeight = clientSize().height();
    layout.clientWidth = clientSize().width();
    layout.calendarsDivider = m_calendarsSplitter->sizes().value(0);
    layout.notesDivider = m_notesSplitter->sizes().value(0);
    SettingsStore store;
    layout.write(store);
    QString error;
    // A settings write that fails is reported with the error text from sync.
    if (!store.sync(&error))
        prompter().error(error);
}

void MainWindow::loadTaskFiles() {
    const QString storeName = besideProgram(QStringLiteral("grid.grd"));
    const QString nondayName = besideProgram(QStringLiteral("gridNon.grd"));
    // Each file is read through the store and loaded with failures reported. adoptLoaded runs only
    // once both tables are in.
    loadTableReporting(m_store.gridStore(), storeName, m_store.readForLoading(storeName));
    loadTableReporting(m_store.nonday(), nondayName, m_store.readForLoading(nondayName));
    m_store.adoptLoaded();
}

// --- First showing and closing ----------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // Only the first showing sets things up; a later show, such as a return from the tray, does
    // not.
    if (m_shown)
        return;
    m_shown = true;
    showFirstTime();
}

void MainWindow::showFirstTime() {
    // Holidays are loaded before the calendars start, because the titles and the calendar paint
    // ask for holiday names.
    fix2000();
    m_holidays->load();
    m_calendarPane->startOnToday();
    // The selected day is read into the list before updateTitles, which builds the day title from
    // the list's table.
    readFromStore(dayNumber(selectedDate().date()));
    updateTitles(m_calendarPane->currentCalendar());
    // readSettings runs after the titles exist, because applyShadows recolours them.
    readSettings();
    m_calendarPane->fitCalendars();
    m_dayList->setFocus();
    m_timers->setEnabled(m_layoutTrigger, true);
    updateFilterIndicator();
    updateStatusClock();
}

void MainWindow::closeEvent(QCloseEvent *event) {
    // m_closed makes a second close event skip the saving.
    if (!m_closed) {
        m_closed = true;
        stopTimers();
        saveOnClose();
    }
    event->accept();
    QCoreApplication::quit(); // windows hidden in the tray do not end the program by themselves
}

void MainWindow::stopTimers() {
    // Every trigger is stopped before saving, so no tick runs while the files are written.
    for (int handle : {m_alarms->checkTrigger(), m_alarms->flashTrigger(), m_layoutTrigger, m_hoverTrigger,
                       m_clockTrigger})
        m_timers->setEnabled(handle, false);
}

void MainWindow::saveOnClose() {
    // Typed notes are stored before saveTaskFiles, so they reach the disk.
    storeNotesTyped();
    m_alarms->stopAlarms();
    saveTaskFiles();
    writeLayoutValues();
    const QString reminder = updateReminder(now());
    if (!reminder.isEmpty())
        prompter().message(reminder);
}

void MainWindow::exitProgram() {
    close();
}

void MainWindow::showAbout() {
    AboutDialog about(this);
    runModal(about);
}

// The filter applies at once however its window closes, so the views are read again either way: a day
// view left as the old filter showed it would be written back wrongly.
void MainWindow::showFilter() {
    FilterDialog *filter = forms().filter;
    // Does nothing when the filter form does not exist.
    if (!filter)
        return;
    runModal(*filter);
    m_calendarPane->repaintCalendars();
    m_calendarPane->announceSelectedDay();
    updateFilterIndicator();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    // Installed on the whole application, the filter sees dialogs too; ours limits the key
    // handling to widgets inside this window.
    const bool ours = widget && widget->window() == this;
    // Typed notes go back before anything else can happen: the memo loses the focus (for any reason), a
    // click elsewhere in the window (tool buttons take no focus), a shortcut runs a command.
    const bool clickBesideMemo = ours && event->type() == QEvent::MouseButtonPress && widget != m_notesMemo &&
                                 !m_notesMemo->isAncestorOf(widget);
    // Shortcut events of any window store the notes as well.
    if ((event->type() == QEvent::FocusOut && watched == m_notesMemo) || clickBesideMemo ||
        event->type() == QEvent::Shortcut)
        storeNotesTyped();
    // The alarm panel answers its own keys; the window's keys would act on what it covers. The menu bar,
    // while the keyboard is in it, takes the arrows and Escape (which gives the keyboard back) itself.
    if (ours && widget != m_alarms->panel() && widget != menuBar() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Whether Ctrl or Shift went with Enter is told by its press: they may be let go before it is.
        if (isEnterKey(key->key()))
            m_enterModifiers = key->modifiers();
        // A key used to move the day, or Escape, is eaten here, so the focused control never sees
        // it.
        if (moveDayByKey(key->key()) || isDiscardedKey(key->key()))
            return true;
    }
    // List commands run on the key's release. Auto-repeat releases are ignored, so holding a key
    // fires its command once.
    if (ours && event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (listCommandByKey(key->key(), isEnterKey(key->key()) ? m_enterModifiers : key->modifiers()))
            return true;
    }
    // The menu's shortcuts go before the focused control's own use of the key.
    if (ours && event->type() == QEvent::ShortcutOverride && isMenuShortcut(*static_cast<QKeyEvent *>(event)))
        return true;
    const bool mouseMove = event->type() == QEvent::Enter || event->type() == QEvent::MouseMove;
    // Entering or moving over certain widgets hides the calendar summary.
    if (mouseMove && hidesSummary(watched))
        m_calendarPane->hideSummary();
    // Double-clicking the day title jumps to today.
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_dayListTitle) {
        m_calendarPane->goToToday();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::isDiscardedKey(int key) {
    return key == Qt::Key_Escape;
}

// --- Day view -----------------------------------------------------------------------------------------

void MainWindow::readFromStore(int dayNumber, bool keepShown) {
    // The same day read again with keepShown set is a refresh after a store change, not a change
    // of day.
    const bool sameDay = dayNumber == m_dayShownDay;
    // Typed notes go into their task before another day is shown. When the day's tasks changed in the
    // store, they go in once the list shows the tasks as they are now: the list as it was, written back,
    // would undo that change.
    const bool notesAfter = sameDay && keepShown;
    // The typed notes are taken before the list changes, while the memo still names the task they
    // belong to.
    const std::optional<TypedNotes> typed = takeTypedNotes();
    if (typed && !notesAfter)
        storeTypedNotes(*typed);
    // From here on the memo belongs to the new day.
    m_memoShown.day = dayNumber;
    const bool strike = m_options.strikeOutDone;
    m_dayList->setStrikeOut(strike);
    m_nondayList->setStrikeOut(strike);
    TaskTable &day = m_dayList->table();
    QSet<QString> alsoShown;
    const QString current = day.rowId(m_dayList->row());
    // On a refresh, identities shown before and all now in the list stay shown, even if the filter
    // would hide them. A task being edited then does not vanish.
    if (sameDay && keepShown) {
        alsoShown = m_dayShown;
        for (int row = 1; row < day.rowCount(); ++row)
            alsoShown.insert(day.rowId(row));
    }
    // Reads the day through the filter and returns the set of identities shown, kept for later
    // refreshes.
    m_dayShown = corvane::readFromStore(m_store.gridStore(), day, dayNumber, m_rowFilter, alsoShown);
    m_dayShownDay = dayNumber;
    // The same task stays selected when its day is read again.
    int selected = m_dayList->row();
    // The row is found again by identity only on the same day. Otherwise the old row number is
    // kept, and setRow receives it as is.
    for (int row = 1; sameDay && !current.isEmpty() && row < day.rowCount(); ++row)
        if (day.rowId(row) == current)
            selected = row;
    m_dayList->setRow(selected);
    // The memo names its task once the list has it whole, identity included.
    showNotes();
    if (typed && notesAfter)
        storeTypedNotes(*typed);
}

TaskTable MainWindow::shownDay() const {
    TaskTable day = m_dayList->table();
    // A copy: what changes it must not reach the list, which shows the store.
    day.setObserver({});
    return day;
}

// The identities the list shows are passed only when the shown day is written, so the store can
// tell tasks shown and edited from those the filter hid.
void MainWindow::storeDay(int dayNumber, TaskTable day) {
    const bool shownDay = dayNumber == m_dayShownDay;
    // The set is copied before the loop, so the store receives it without the identities given
    // below.
    const QSet<QString> shown = shownDay ? m_dayShown : QSet<QString>();
    // New tasks get their identities here, so the list keeps showing them when the store tells of the
    // change, even those its filter hides.
    for (int row = 1; row < day.rowCount(); ++row) {
        // A row with an empty time holds no task, so it gets no identity.
        if (day.cell(DayTime, row).isEmpty())
            continue;
        if (day.rowId(row).isEmpty())
            day.setRowId(row, newTaskId());
        if (shownDay)
            m_dayShown.insert(day.rowId(row));
    }
    m_store.writeDay(dayNumber, day, shown);
}

void MainWindow::storeDaysChanged(const QList<int> &days) {
    // Only a change to the shown day reads it again, with keepShown set. Calendars, columns and
    // titles refresh for any day.
    if (days.contains(m_dayShownDay))
        readFromStore(m_dayShownDay, true);
    m_calendarPane->repaintCalendars();
    fitDayColumns();
    updateTitles(m_calendarPane->currentCalendar());
}

void MainWindow::storeNondayChanged() {
    fitNondayColumns();
    updateTitles(m_calendarPane->currentCalendar());
}

void MainWindow::updateTitles(QWidget *calendar) {
    // The non-date title follows every change. The day title changes only for the current
    // calendar.
    m_nondayListTitle->setText(nondayTitle(m_nondayList->table()));
    if (calendar != m_calendarPane->currentCalendar())
        return;
    const QDateTime date = selectedDate();
    const QString holiday = holidayName(date.date());
    m_dayListTitle->setText(dayTitle(m_dayList->table(), date, holiday));
    // A holiday turns the day title red; otherwise it takes the shadow style's colour.
    if (!holiday.isEmpty())
        m_dayListTitle->setReadableTextColor(QColor(255, 0, 0));
    else
        m_dayListTitle->setReadableTextColor(colorFromValue(shadowStyle(m_shadows).color));
}

void MainWindow::showNotes() {
    // Notes typed for the task shown so far reach it before the memo shows another.
    storeNotesTyped();
    const TaskTable &day = m_dayList->table();
    const int row = m_dayList->row();
    // The lines as stored, so the words of separate lines never run together.
    const QString text = splitMemoText(day.cell(DayWhat, row)).join(QLatin1Char('\n'));
    // Setting the same text again is skipped, so the cursor and scroll stay where they are.
    if (m_notesMemo->toPlainText() != text)
        m_notesMemo->setPlainText(text);
    m_memoShown.task = NamedTask(day, row);
    // What the memo holds, which is not always what it was given (it turns a lone CR into a line break):
    // only what the user types may count as a change.
    m_memoShown.text = m_notesMemo->toPlainText();
    // An empty memo is hidden, and a done task's notes are shown as done.
    m_notesMemo->setVisible(!text.isEmpty());
    m_notesMemo->setDone(!text.isEmpty() && day.cell(DayDone, row) == QLatin1String("Yes"));
}

void MainWindow::storeNotesTyped() {
    if (const std::optional<TypedNotes> typed = takeTypedNotes())
        storeTypedNotes(*typed);
}

std::optional<MainWindow::TypedNotes> MainWindow::takeTypedNotes() {
    // Unchanged text yields nothing. Taking it updates m_memoShown.text, so the same typing is
    // stored once.
    if (m_notesMemo->toPlainText() == m_memoShown.text)
        return std::nullopt;
    m_memoShown.text = m_notesMemo->toPlainText();
    // The displayed lines are joined, so the notes are stored as the memo wraps them.
    return TypedNotes{m_memoShown.day, m_memoShown.task, joinMemoLines(displayedLines(*m_notesMemo))};
}

void MainWindow::storeTypedNotes(const TypedNotes &notes) {
    // A task with no identity was never stored, so its notes are dropped.
    if (notes.task.id().isEmpty())
        return;
    TaskTable day = shownDay();
    // The task is searched for by identity in a fresh copy of the shown list.
    const int row = notes.task.rowIn(day);
    TaskStep step(m_store, tr("Edit notes"));
    if (row > 0) {
        day.setCell(DayWhat, row, notes.what);
        storeDay(notes.day, day);
        return;
    }
    // Told in the status bar: this may happen in the midst of a sync.
    tellInStatusBar(
        changedMeanwhileText(notes.task.cell(DayWhat), tr("your notes are kept as a task of its own.")));
    // Cells for a new row are built from the remembered task. The key is for the notes' own day,
    // and the text is replaced by the notes.
    QStringList cells{storeKey(notes.day, 100)};
    // Only the columns from DayTime to DayAlarm are copied.
    for (int column = DayTime; column <= DayAlarm; ++column)
        cells << (column == DayWhat ? notes.what : notes.task.cell(column));
    m_store.insertTasks({cells});
}

void MainWindow::deleteEntry(TaskGrid *list, bool writeBack, const QDateTime &date) {
    // The non-date list is the store's table, so the row is removed in it and committed.
    if (list == m_nondayList) {
        removeListRow(list->table(), list->row());
        m_store.commitNonday();
        return;
    }
    // The day list is edited through a copy. With writeBack false the store is left to the caller.
    TaskTable day = shownDay();
    removeListRow(day, list->row());
    if (writeBack)
        storeDay(dayNumber(date.date()), day);
}

void MainWindow::listEntered() {
    auto *entered = qobject_cast<TaskGrid *>(sender());
    if (!entered)
        return;
    // Only the entered list shows its selection as active.
    m_dayList->setSelectionActive(entered == m_dayList);
    m_nondayList->setSelectionActive(entered == m_nondayList);
}

// --- Hooks ----------------------------------------------------------------------------------------------

QString MainWindow::holidayName(const QDate &date) const {
    return m_holidays->name(date);
}

bool MainWindow::filterOn() const {
    // false when the filter form does not exist.
    return forms().filter && forms().filter->isOn();
}

// --- Settings -------------------------------------------------------------------------------------------

void MainWindow::readSettings() {
    const SettingsStore store;
    const QString options = QStringLiteral("Options");
    // Shadows are on unless the setting says otherwise.
    m_shadows = store.readBool(options, QStringLiteral("Shadows"), true);
    applyShadows(m_shadows);
    // The hover trigger runs only while the calendar's hover summary is on.
    m_timers->setEnabled(m_hoverTrigger, m_calendarPane->hoverSummaryOn());
}

void MainWindow::applyShadows(bool shadowsOn) {
    const ShadowStyle style = shadowStyle(shadowsOn);
    for (ShadowLabel *title : {m_dayListTitle, m_nondayListTitle}) {
        title->setShadowDepth(style.depth);
        // The day title keeps its red while the selected day is a holiday.
        if (title != m_dayListTitle || holidayName(selectedDate().date()).isEmpty())
            title->setReadableTextColor(colorFromValue(style.color));
    }
    if (FilterDialog *filter = forms().filter) {
        filter->lblTitle->setShadowDepth(style.depth);
        filter->lblTitle->setReadableTextColor(colorFromValue(style.color));
    }
    // Columns are fitted again because the titles may have changed.
    fitDayColumns();
    fitNondayColumns();
    m_calendarPane->setFirstDayOfWeek(m_options.firstDayOfWeek);
}

void MainWindow::updateFilterIndicator() {
    const bool on = filterOn();
    m_filtersAction->setText(on ? tr("F&ILTERS ON") : tr("F&ilters"));
    // The filter-on picture comes from the program's own icons (empty theme name), as
    // createActions notes.
    m_filterButton->setIcon(
        themedIcon(QString(), on ? QStringLiteral("filter-on") : QStringLiteral("filter")));
}

QString MainWindow::statusText() const {
    return m_statusText->text();
}

void MainWindow::setStatusText(const QString &text) {
    m_statusText->setText(text);
}

void MainWindow::startAlarmsAndTray() {
    m_alarms->start(*m_timers);
    TrayController *tray = m_alarms->tray();
    connect(tray->closeAction(), &QAction::triggered, this, &MainWindow::quitFromTray);
    // Putting the window away in the tray stores the notes and saves the files.
    connect(tray, &TrayController::putAway, this, [this] {
        storeNotesTyped();
        saveTaskFiles();
    });
    // The quick-add action goes before the popup's second item. If there is none, value(1) gives
    // null and the action is appended.
    tray->popTray()->insertAction(tray->popTray()->actions().value(1), m_quickAdd->quickAddAction());
}

void MainWindow::quitFromTray() {
    m_alarms->stopAlarms();
    m_alarms->silence();
    // exit does not send the window a close event, so the saving that closeEvent does has to
    // happen here.
    savePending();
    QCoreApplication::exit(0);
}

void MainWindow::savePending() {
    storeNotesTyped();
    saveTaskFiles();
    writeLayoutValues();
}

void MainWindow::saveTaskFiles() {
    // saveAll starts the writes. The first wait is short and bounded, and the message appears only
    // if it runs out.
    m_store.saveAll();
    // Usually done in a moment; a slow disk gets a note while the program waits for it.
    if (m_store.waitForWrites(500))
        return;
    statusBar()->showMessage(tr("Saving the task files..."));
    // repaint paints the message at once, since the unbounded wait that follows holds up the event
    // loop.
    statusBar()->repaint();
    m_store.waitForWrites();
    statusBar()->clearMessage();
}

void MainWindow::tellInStatusBar(const QString &text) {
    // The message stays for 15 seconds unless another replaces it.
    statusBar()->showMessage(text, 15000);
}

void MainWindow::updateStatusClock() {
    setStatusText(tr("Today is ") + formatDateTime(QStringLiteral("dddddd tt"), now()));
}

// Dispatches by handle; the second argument is not used.
void MainWindow::timerTick(int handle, int) {
    if (handle == m_layoutTrigger)
        layoutPulseTick();
    else if (handle == m_hoverTrigger)
        m_calendarPane->hoverTick();
    else if (handle == m_clockTrigger)
        updateStatusClock();
}

} // namespace corvane

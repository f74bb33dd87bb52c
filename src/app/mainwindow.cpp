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
void showTask(MainWindow &main, const QString &id) {
    const TaskPlace place = main.taskStore.findTask(id);
    TaskGrid *list = place.list == TaskPlace::List::Nonday ? main.gridNonday : main.gridDay;
    if (place.list == TaskPlace::List::None || !main.calendarPane().currentCalendar())
        return;
    if (place.list == TaskPlace::List::Dated)
        main.calendarPane().showDay(dateOfDay(dayOfKey(main.gridStore.cell(StoreKey, place.row))));
    list->setFocus();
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
    m_options = readOptions(SettingsStore());
    minimumWindowWidth = corvane::minimumWindowWidth(logicalDpiX());
    setMinimumWidth(minimumClientWidth(logicalDpiX()));
    taskStore.setSaveReport({saveRefusedReporting, reportSaveFailure});

    quickAdd = new QuickAddBox(taskStore, this);
    alarms = new AlarmController(*this, taskStore, rowFilter, m_options);
    m_calendarPane = new CalendarPane({taskStore, m_options, rowFilter,
                                       [this](const QDate &date) { return holidayName(date); },
                                       [this] { return alarms->isAlarmShowing(); }},
                                      this);
    m_context = {
        .window = this,
        .store = &taskStore,
        .filter = &rowFilter,
        .selectedDay = [this] { return selectedDate().date(); },
        .showDay = [this](const QDate &day) { m_calendarPane->showDay(day); },
        .holidayName = [this](const QDate &date) { return holidayName(date); },
        .tell = [this](const QString &text) { tellInStatusBar(text); },
        .shownDay = [this] { return shownDay(); },
        .storeDay = [this](const TaskTable &day) { storeDay(dayNumber(selectedDate().date()), day); }};
    maintenance = new MaintenanceCommands(m_context);
    interchange = new InterchangeCommands(m_context);
    output = new MainOutput(m_context);
    sync = new MainSync(m_context);
    holidays = new HolidayCommands(this, m_options);
    connect(holidays, &HolidayCommands::changed, this, [this] {
        m_calendarPane->repaintCalendars();
        UpdateLabels(m_calendarPane->currentCalendar());
    });
    createActions();
    createMenus();
    createPanes();
    m_context.dayList = gridDay;
    m_context.nondayList = gridNonday;
    m_context.dayTitle = dayListTitle;
    connectNavigation();
    createTaskCommands();
    createToolBars();
    connectListOutput();
    dragDrop =
        new DragDrop(m_context, m_options,
                     {.writeDayList = [this](int day) { writeToStore(day); },
                      .removeCurrentRow =
                          [this](TaskGrid *list, bool writeBack, const QDate &day) {
                              deleteEntry(list, writeBack, QDateTime(day, QTime(0, 0)));
                          },
                      .showDropDay = [this](MonthCalendar *calendar,
                                            const QDate &day) { m_calendarPane->showDayOn(calendar, day); }});
    const std::array<MonthCalendar *, 4> &all = m_calendarPane->calendars();
    dragDrop->acceptDrops({all.begin(), all.end()});
    connect(&taskStore, &TaskStore::daysChanged, this, &MainWindow::storeDaysChanged);
    connect(&taskStore, &TaskStore::nondayChanged, this, &MainWindow::storeNondayChanged);
    connect(&taskStore, &TaskStore::stepTaken, this, [this](const QString &id) { showTask(*this, id); });
    connect(&taskStore, &TaskStore::aboutToTakeDiskChanges, this, &MainWindow::memWhatExit);
    connect(&taskStore, &TaskStore::diskChangesTaken, this, &MainWindow::tellInStatusBar);
    trackMouseForSummary();
    applyLayoutValues();
    loadTaskFiles();
    setWindowTitle(QStringLiteral("Corvane"));
    setWindowIcon(appIcon());
    timerPool = new TimerPool(this);
    startAlarmsAndTray();
    quickAdd->showWindow = [this] { alarms->tray()->showApplication(); };
    quickAdd->showDay = [this](const QDate &day) { m_calendarPane->showDay(day); };
    connect(quickAdd, &QuickAddBox::added, this,
            [this](const QString &made) { tellInStatusBar("Added: " + made); });
    gridDay->setSelectionActive(false);
    gridNonday->setSelectionActive(false);
    new FocusRing({gridDay, gridNonday, memWhat}, this);

    layoutTrigger = timerPool->add(40);
    hoverTrigger = timerPool->add(100);
    clockTrigger = timerPool->add(1000);
    connect(timerPool, &TimerPool::allTriggers, this, &MainWindow::timerPoolAllTriggers);

    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
}

// The non-date list's model watches the store's table, which goes before the list does: let go of it.
MainWindow::~MainWindow() {
    gridNonday->setTable(nullptr);
}

void MainWindow::createActions() {
    tbToday = newToolAction(this, tr("Goto today"), "tbToday", QStringLiteral("go-jump-today"),
                            QStringLiteral("today"));
    // The filter button's two pictures tell whether the filter is on, so they are always our own.
    btFilter = newToolAction(this, tr("Filter tasks"), "btFilter", QString(), QStringLiteral("filter"));
    tbCompleted = newToolAction(this, tr("View Completed Tasks"), "tbCompleted",
                                QStringLiteral("view-list-details"), QStringLiteral("completed"));
    tbOptions = newToolAction(this, tr("Options"), "tbOptions", QStringLiteral("preferences-system"),
                              QStringLiteral("options"));
    tbHelp =
        newToolAction(this, tr("Help"), "tbHelp", QStringLiteral("help-contents"), QStringLiteral("help"));
    tbAbout = newToolAction(this, tr("About Corvane"), "tbAbout", QStringLiteral("help-about"),
                            QStringLiteral("about"));

    const auto print = [this](const QString &hint, const char *name) {
        return newToolAction(this, hint, name, QStringLiteral("document-print"), QStringLiteral("print"));
    };
    printDayListButton = print(tr("Print date tasks"), "printDayListButton");
    printNondayListButton = print(tr("Print tasks"), "printNondayListButton");

    optionsAction =
        newMenuAction(this, tr("&Options"), "optionsAction", QKeySequence(QStringLiteral("Ctrl+O")));
    completedTasksAction = newMenuAction(this, tr("&View Completed Tasks"), "completedTasksAction");
    exitAction = newMenuAction(this, tr("E&xit"), "exitAction", QKeySequence(QStringLiteral("Alt+X")));

    filtersAction = newMenuAction(this, tr("F&ilters"), "filtersAction");
    calendarsWidthAction = newMenuAction(this, tr("&4-month Calendars Width"), "calendarsWidthAction");
    dayToNondayAction = newMenuAction(this, tr("&Day to Non-Day Events"), "dayToNondayAction");
    dayNotesAction = newMenuAction(this, tr("Daily &Events/Notes"), "dayNotesAction");
    helpAction = newMenuAction(this, tr("&Help"), "helpAction", QKeySequence(Qt::Key_F1));
    aboutAction = newMenuAction(this, tr("&About"), "aboutAction");
    homePageAction = newMenuAction(this, tr("Halvering Home &Page"), "homePageAction");

    printDayListAction = newMenuAction(this, tr("&Print"), "printDayListAction");
    dayListHtmlAction = newMenuAction(this, tr("&HTML Format"), "dayListHtmlAction");
    dayListCsvAction = newMenuAction(this, tr("&CSV Format"), "dayListCsvAction");
    printNondayListAction = newMenuAction(this, tr("&Print"), "printNondayListAction");
    nondayListHtmlAction = newMenuAction(this, tr("&HTML Format"), "nondayListHtmlAction");
    nondayListCsvAction = newMenuAction(this, tr("&CSV Format"), "nondayListCsvAction");

    // Commands are enabled as their code arrives; the rest stay visible but greyed.
    for (QAction *action : findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        action->setEnabled(false);

    for (QAction *action : {exitAction, aboutAction, tbAbout, btFilter, filtersAction})
        action->setEnabled(true);
    connect(exitAction, &QAction::triggered, this, &MainWindow::exitProgram);
    connect(btFilter, &QAction::triggered, this, &MainWindow::showFilter);
    connect(filtersAction, &QAction::triggered, this, &MainWindow::showFilter);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(tbAbout, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::connectListOutput() {
    const std::pair<std::array<QAction *, 2>, void (MainOutput::*)()> commands[] = {
        {{printDayListAction, printDayListButton}, &MainOutput::printDayList},
        {{printNondayListAction, printNondayListButton}, &MainOutput::printNondayList},
        {{dayListHtmlAction, nondayListHtmlAction}, &MainOutput::exportFocusedListHtml},
        {{dayListCsvAction, nondayListCsvAction}, &MainOutput::exportFocusedListCommaDelimited},
    };
    for (const auto &[actions, command] : commands) {
        for (QAction *action : actions) {
            action->setEnabled(true);
            connect(action, &QAction::triggered, output, command);
        }
    }
}

void MainWindow::createMenus() {
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(quickAdd->quickAddAction);
    file->addSeparator();
    const MainOutput::Actions &outputs = output->actions();
    file->addAction(outputs.print);
    const MaintenanceCommands::Actions &upkeep = maintenance->actions();
    file->addAction(upkeep.search);
    QMenu *exportMenu = file->addMenu(tr("&Export"));
    QMenu *dated = exportMenu->addMenu(tr("&All Date Oriented Tasks"));
    dated->addActions({outputs.exportDatedHtml, outputs.exportDatedCommaDelimited});
    QMenu *undated = exportMenu->addMenu(tr("&Non Date Oriented Tasks"));
    undated->addActions({outputs.exportNondayHtml, outputs.exportNondayCommaDelimited});
    exportMenu->addAction(interchange->actions().exportICalendar);
    file->addAction(interchange->actions().importICalendar);
    file->addAction(outputs.publish);
    file->addSeparator();
    file->addAction(holidays->actions().showList);
    file->addAction(optionsAction);
    file->addAction(completedTasksAction);
    file->addSeparator();
    file->addActions({sync->syncAction, sync->syncNowAction});
    file->addSeparator();
    file->addActions({upkeep.archive, upkeep.restore, upkeep.clearAll});
    file->addSeparator();
    file->addAction(alarms->hideAction());
    file->addAction(exitAction);

    QMenu *editMenu = menuBar()->addMenu(tr("&Edit"));
    undoAction = taskStore.undoStack()->createUndoAction(this, tr("&Undo"));
    undoAction->setObjectName(QStringLiteral("undoAction"));
    undoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    redoAction = taskStore.undoStack()->createRedoAction(this, tr("&Redo"));
    redoAction->setObjectName(QStringLiteral("redoAction"));
    redoAction->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    editMenu->addAction(undoAction);
    editMenu->addAction(redoAction);

    QMenu *navigate = menuBar()->addMenu(tr("&Navigate"));
    m_calendarPane->addNavigationTo(navigate);

    menuBar()->addAction(filtersAction);

    QMenu *resize = menuBar()->addMenu(tr("&Resize"));
    resize->addAction(calendarsWidthAction);
    resize->addAction(dayToNondayAction);
    resize->addAction(dayNotesAction);

    QMenu *help = menuBar()->addMenu(tr("He&lp"));
    help->addAction(helpAction);
    help->addAction(aboutAction);
    help->addAction(homePageAction);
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
    dayListMenu = popup("dayListMenu", printDayListAction, dayListHtmlAction, dayListCsvAction);
    nondayListMenu =
        popup("nondayListMenu", printNondayListAction, nondayListHtmlAction, nondayListCsvAction);
}

void MainWindow::createTaskCommands() {
    taskCommands = new TaskCommands(m_context, m_options);
    for (TaskList list : {TaskList::Day, TaskList::Nonday}) {
        const TaskCommands::ListActions &actions = taskCommands->actions(list);
        QMenu *popup = list == TaskList::Day ? dayListMenu : nondayListMenu;
        popup->insertActions(popup->actions().constFirst(),
                             {actions.menuAdd, actions.menuEdit, actions.menuRemove});
        popup->addAction(actions.menuComplete);
    }
    dayListMenu->addAction(taskCommands->toggleAlarmAction());
    for (QAction *action : {completedTasksAction, tbCompleted}) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, taskCommands, &TaskCommands::showCompletedTasks);
    }
}

void MainWindow::createToolBars() {
    mainToolBar->addActions({tbToday, maintenance->actions().searchButton, btFilter});
    mainToolBar->addSeparator();
    mainToolBar->addActions({output->actions().printButton, output->actions().publishButton,
                             maintenance->actions().archiveButton});
    mainToolBar->addSeparator();
    mainToolBar->addActions({tbCompleted, tbOptions, holidays->actions().showListButton});
    mainToolBar->addSeparator();
    mainToolBar->addActions({tbHelp, tbAbout, alarms->hideCalendarAction()});

    const TaskCommands::ListActions &day = taskCommands->actions(TaskList::Day);
    const TaskCommands::ListActions &nonday = taskCommands->actions(TaskList::Nonday);
    dayToolBar->addActions(
        {day.add, day.edit, day.remove, printDayListButton, day.complete, taskCommands->toggleAlarmAction()});
    nondayToolBar->addActions(
        {nonday.add, nonday.edit, nonday.remove, printNondayListButton, nonday.complete});
    for (QToolBar *bar : {mainToolBar, dayToolBar, nondayToolBar})
        for (QToolButton *button : bar->findChildren<QToolButton *>())
            button->setFixedSize(18, 18);
    // The columns beside the lists never shrink below all their buttons, so none hides behind an
    // overflow arrow whatever the dividers' positions.
    for (QToolBar *bar : {dayToolBar, nondayToolBar})
        bar->setMinimumHeight(bar->sizeHint().height());
}

void MainWindow::createPanes() {
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    topPanel = new QWidget(central);
    topPanel->setObjectName(QStringLiteral("topPanel"));
    topPanel->setFixedHeight(25);
    auto *topRow = new QHBoxLayout(topPanel);
    topRow->setContentsMargins(0, 0, 0, 0);
    mainToolBar = newToolBar("mainToolBar", Qt::Horizontal, topPanel);
    topRow->addWidget(mainToolBar);
    column->addWidget(topPanel);

    nondaySplitter = new QSplitter(Qt::Vertical, central);
    nondaySplitter->setObjectName(QStringLiteral("nondaySplitter"));
    nondaySplitter->setHandleWidth(2);
    nondaySplitter->setChildrenCollapsible(false);
    column->addWidget(nondaySplitter, 1);

    calendarsSplitter = new QSplitter(Qt::Horizontal, nondaySplitter);
    calendarsSplitter->setObjectName(QStringLiteral("calendarsSplitter"));
    calendarsSplitter->setHandleWidth(2);
    calendarsSplitter->setChildrenCollapsible(false);

    calendarsSplitter->addWidget(m_calendarPane);

    auto *pnlDay = new QWidget(calendarsSplitter);
    dayListTitle = newTitle(tr("Tasks for "), "dayListTitle", pnlDay);
    dayToolBar = newToolBar("dayToolBar", Qt::Vertical, pnlDay);
    QVBoxLayout *dayColumn = newListPane(pnlDay, dayListTitle, dayToolBar);
    notesSplitter = new QSplitter(Qt::Vertical, pnlDay);
    notesSplitter->setObjectName(QStringLiteral("notesSplitter"));
    notesSplitter->setChildrenCollapsible(false);
    dayColumn->addWidget(quickAdd);
    dayColumn->addWidget(notesSplitter, 1);

    gridDay = new TaskGrid(notesSplitter);
    gridDay->setObjectName(QStringLiteral("gridDay"));
    gridDay->setAccessibleName(tr("Date Oriented Tasks"));
    setUpDayTable(gridDay->table());
    gridDay->applyColumnWidths();
    gridDay->setDoneColumn(DayDone);
    gridDay->setPopupMenu(dayListMenu);
    // The memo's pane stays when the memo hides, so the day list keeps the height its splitter gives it.
    auto *pnlMemo = new QWidget(notesSplitter);
    auto *memoColumn = new QVBoxLayout(pnlMemo);
    memoColumn->setContentsMargins(0, 0, 0, 0);
    memWhat = new NotesMemo(pnlMemo);
    memWhat->setObjectName(QStringLiteral("memWhat"));
    memWhat->setAccessibleName(tr("Notes"));
    memWhat->setFrameShape(QFrame::NoFrame);
    memWhat->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memWhat->setBackgroundVisible(false);
    // A typed TAB would be stored raw and read back as a line break.
    memWhat->setTabChangesFocus(true);
    memWhat->hide();
    memoColumn->addWidget(memWhat);

    auto *pnlNonday = new QWidget(nondaySplitter);
    nondayListTitle = newTitle(tr("Non-Date Oriented Tasks"), "nondayListTitle", pnlNonday);
    nondayToolBar = newToolBar("nondayToolBar", Qt::Vertical, pnlNonday);
    QVBoxLayout *nondayColumn = newListPane(pnlNonday, nondayListTitle, nondayToolBar);
    gridNonday = new TaskGrid(pnlNonday);
    gridNonday->setObjectName(QStringLiteral("gridNonday"));
    gridNonday->setAccessibleName(tr("Non-Date Oriented Tasks"));
    gridNonday->setTable(&taskStore.nonday());
    gridNonday->applyColumnWidths();
    gridNonday->setDoneColumn(NondayDone);
    gridNonday->setPopupMenu(nondayListMenu);
    nondayColumn->addWidget(gridNonday, 1);

    // The upper panes keep their size when the window grows; the lower and right ones take the rest.
    nondaySplitter->setStretchFactor(0, 0);
    nondaySplitter->setStretchFactor(1, 1);
    calendarsSplitter->setStretchFactor(0, 0);
    calendarsSplitter->setStretchFactor(1, 1);
    notesSplitter->setStretchFactor(0, 0);
    notesSplitter->setStretchFactor(1, 1);

    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(m_statusText, 1);
    statusBar()->setSizeGripEnabled(true);

    for (TaskGrid *list : {gridDay, gridNonday})
        connect(list, &TaskGrid::entered, this, &MainWindow::gridDayEnter);
    // The non-date list is the stored table: the order a title click gives it is kept.
    connect(gridNonday, &TaskGrid::sorted, this, [this] {
        TaskStep step(taskStore, tr("Sort tasks"));
        taskStore.commitNonday();
    });
    connect(gridDay, &TaskGrid::currentRowChanged, this, &MainWindow::DrawExtraMemo);
    connect(gridDay, &TaskGrid::contentsChanged, this, &MainWindow::DrawExtraMemo);
}

QSize MainWindow::clientSize() const {
    return QSize(width(), height() - menuBar()->sizeHint().height());
}

void MainWindow::setClientSize(const QSize &size) {
    resize(size.width(), size.height() + menuBar()->sizeHint().height());
}

void MainWindow::applyLayoutValues() {
    LayoutValues layout;
    layout.read(SettingsStore());
    // The window's frame, title bar, menu bar and status bar included, so its bottom stays on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize room = screenRoom(*screen);
        layout.fitInto(room.width(), room.height() - menuBar()->sizeHint().height(),
                       minimumClientWidth(logicalDpiX()));
    }
    setClientSize(QSize(layout.clientWidth, layout.clientHeight));
    // The panes past the first take the rest once the window has its size.
    nondaySplitter->setSizes({layout.nondayDivider, std::max(1, layout.clientHeight - layout.nondayDivider)});
    calendarsSplitter->setSizes(
        {layout.calendarsDivider, std::max(1, layout.clientWidth - layout.calendarsDivider)});
    notesSplitter->setSizes({layout.notesDivider, std::max(1, layout.nondayDivider - layout.notesDivider)});
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void MainWindow::writeLayoutValues() {
    LayoutValues layout;
    layout.nondayDivider = nondaySplitter->sizes().value(0);
    layout.clientHeight = clientSize().height();
    layout.clientWidth = clientSize().width();
    layout.calendarsDivider = calendarsSplitter->sizes().value(0);
    layout.notesDivider = notesSplitter->sizes().value(0);
    SettingsStore store;
    layout.write(store);
    QString error;
    if (!store.sync(&error))
        prompter().error(error);
}

void MainWindow::loadTaskFiles() {
    const QString storeName = besideProgram(QStringLiteral("grid.grd"));
    const QString nondayName = besideProgram(QStringLiteral("gridNon.grd"));
    loadTableReporting(gridStore, storeName, taskStore.readForLoading(storeName));
    loadTableReporting(taskStore.nonday(), nondayName, taskStore.readForLoading(nondayName));
    taskStore.adoptLoaded();
}

// --- First showing and closing ----------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    showFirstTime();
}

void MainWindow::showFirstTime() {
    fix2000();
    holidays->load();
    m_calendarPane->startOnToday();
    readFromStore(dayNumber(selectedDate().date()));
    UpdateLabels(m_calendarPane->currentCalendar());
    ReadSettings();
    m_calendarPane->fitCalendars();
    gridDay->setFocus();
    timerPool->setEnabled(layoutTrigger, true);
    updateFilterIndicator();
    UpdateStatusClock();
}

void MainWindow::closeEvent(QCloseEvent *event) {
    if (!m_closed) {
        m_closed = true;
        stopTimers();
        saveOnClose();
    }
    event->accept();
    QCoreApplication::quit(); // windows hidden in the tray do not end the program by themselves
}

void MainWindow::stopTimers() {
    for (int handle :
         {alarms->checkTrigger(), alarms->flashTrigger(), layoutTrigger, hoverTrigger, clockTrigger})
        timerPool->setEnabled(handle, false);
}

void MainWindow::saveOnClose() {
    memWhatExit();
    alarms->stopAlarms();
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
    if (!filter)
        return;
    runModal(*filter);
    m_calendarPane->repaintCalendars();
    m_calendarPane->announceSelectedDay();
    updateFilterIndicator();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    auto *widget = qobject_cast<QWidget *>(watched);
    const bool ours = widget && widget->window() == this;
    // Typed notes go back before anything else can happen: the memo loses the focus (for any reason), a
    // click elsewhere in the window (tool buttons take no focus), a shortcut runs a command.
    const bool clickBesideMemo = ours && event->type() == QEvent::MouseButtonPress && widget != memWhat &&
                                 !memWhat->isAncestorOf(widget);
    if ((event->type() == QEvent::FocusOut && watched == memWhat) || clickBesideMemo ||
        event->type() == QEvent::Shortcut)
        memWhatExit();
    // The alarm panel answers its own keys; the window's keys would act on what it covers. The menu bar,
    // while the keyboard is in it, takes the arrows and Escape (which gives the keyboard back) itself.
    if (ours && widget != alarms->panel() && widget != menuBar() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Whether Ctrl or Shift went with Enter is told by its press: they may be let go before it is.
        if (isEnterKey(key->key()))
            m_enterModifiers = key->modifiers();
        if (moveDayByKey(key->key()) || isDiscardedKey(key->key()))
            return true;
    }
    if (ours && event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (listCommandByKey(key->key(), isEnterKey(key->key()) ? m_enterModifiers : key->modifiers()))
            return true;
    }
    // The menu's shortcuts go before the focused control's own use of the key.
    if (ours && event->type() == QEvent::ShortcutOverride && isMenuShortcut(*static_cast<QKeyEvent *>(event)))
        return true;
    const bool mouseMove = event->type() == QEvent::Enter || event->type() == QEvent::MouseMove;
    if (mouseMove && hidesSummary(watched))
        m_calendarPane->hideSummary();
    if (event->type() == QEvent::MouseButtonDblClick && watched == dayListTitle) {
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
    const bool sameDay = dayNumber == m_dayShownDay;
    // Typed notes go into their task before another day is shown. When the day's tasks changed in the
    // store, they go in once the list shows the tasks as they are now: the list as it was, written back,
    // would undo that change.
    const bool notesAfter = sameDay && keepShown;
    const std::optional<TypedNotes> typed = takeTypedNotes();
    if (typed && !notesAfter)
        storeTypedNotes(*typed);
    m_memoShown.day = dayNumber;
    const bool strike = strikeOutDone();
    gridDay->setStrikeOut(strike);
    gridNonday->setStrikeOut(strike);
    TaskTable &day = gridDay->table();
    QSet<QString> alsoShown;
    const QString current = day.rowId(gridDay->row());
    if (sameDay && keepShown) {
        alsoShown = m_dayShown;
        for (int row = 1; row < day.rowCount(); ++row)
            alsoShown.insert(day.rowId(row));
    }
    m_dayShown = corvane::readFromStore(gridStore, day, dayNumber, rowFilter, alsoShown);
    m_dayShownDay = dayNumber;
    // The same task stays selected when its day is read again.
    int selected = gridDay->row();
    for (int row = 1; sameDay && !current.isEmpty() && row < day.rowCount(); ++row)
        if (day.rowId(row) == current)
            selected = row;
    gridDay->setRow(selected);
    // The memo names its task once the list has it whole, identity included.
    DrawExtraMemo();
    if (typed && notesAfter)
        storeTypedNotes(*typed);
}

void MainWindow::writeToStore(int dayNumber) {
    storeDay(dayNumber, shownDay());
}

TaskTable MainWindow::shownDay() const {
    TaskTable day = gridDay->table();
    // A copy: what changes it must not reach the list, which shows the store.
    day.setObserver({});
    return day;
}

void MainWindow::storeDay(int dayNumber, TaskTable day) {
    const bool shownDay = dayNumber == m_dayShownDay;
    const QSet<QString> shown = shownDay ? m_dayShown : QSet<QString>();
    // New tasks get their identities here, so the list keeps showing them when the store tells of the
    // change, even those its filter hides.
    for (int row = 1; row < day.rowCount(); ++row) {
        if (day.cell(DayTime, row).isEmpty())
            continue;
        if (day.rowId(row).isEmpty())
            day.setRowId(row, newTaskId());
        if (shownDay)
            m_dayShown.insert(day.rowId(row));
    }
    taskStore.writeDay(dayNumber, day, shown);
}

void MainWindow::SortGridStore() {
    taskStore.SortGridStore();
}

void MainWindow::storeDaysChanged(const QList<int> &days) {
    if (days.contains(m_dayShownDay))
        readFromStore(m_dayShownDay, true);
    m_calendarPane->repaintCalendars();
    ResizeGridDay();
    UpdateLabels(m_calendarPane->currentCalendar());
}

void MainWindow::storeNondayChanged() {
    ResizeGridNonDay();
    UpdateLabels(m_calendarPane->currentCalendar());
}

void MainWindow::UpdateLabels(QWidget *calendar) {
    nondayListTitle->setText(nondayTitle(gridNonday->table()));
    if (calendar != m_calendarPane->currentCalendar())
        return;
    const QDateTime date = selectedDate();
    const QString holiday = holidayName(date.date());
    dayListTitle->setText(dayTitle(gridDay->table(), date, holiday));
    if (!holiday.isEmpty())
        dayListTitle->setReadableTextColor(QColor(255, 0, 0));
    else
        dayListTitle->setReadableTextColor(colorFromValue(shadowStyle(shadows).color));
}

void MainWindow::DrawExtraMemo() {
    // Notes typed for the task shown so far reach it before the memo shows another.
    memWhatExit();
    const TaskTable &day = gridDay->table();
    const int row = gridDay->row();
    // The lines as stored, so the words of separate lines never run together.
    const QString text = splitMemoText(day.cell(DayWhat, row)).join(QLatin1Char('\n'));
    if (memWhat->toPlainText() != text)
        memWhat->setPlainText(text);
    m_memoShown.task = NamedTask(day, row);
    // What the memo holds, which is not always what it was given (it turns a lone CR into a line break):
    // only what the user types may count as a change.
    m_memoShown.text = memWhat->toPlainText();
    memWhat->setVisible(!text.isEmpty());
    memWhat->setDone(!text.isEmpty() && day.cell(DayDone, row) == QLatin1String("Yes"));
}

void MainWindow::memWhatExit() {
    if (const std::optional<TypedNotes> typed = takeTypedNotes())
        storeTypedNotes(*typed);
}

std::optional<MainWindow::TypedNotes> MainWindow::takeTypedNotes() {
    if (memWhat->toPlainText() == m_memoShown.text)
        return std::nullopt;
    m_memoShown.text = memWhat->toPlainText();
    return TypedNotes{m_memoShown.day, m_memoShown.task, joinMemoLines(displayedLines(*memWhat))};
}

void MainWindow::storeTypedNotes(const TypedNotes &notes) {
    if (notes.task.id().isEmpty())
        return;
    TaskTable day = shownDay();
    const int row = notes.task.rowIn(day);
    TaskStep step(taskStore, tr("Edit notes"));
    if (row > 0) {
        day.setCell(DayWhat, row, notes.what);
        storeDay(notes.day, day);
        return;
    }
    // Told in the status bar: this may happen in the midst of a sync.
    tellInStatusBar(
        changedMeanwhileText(notes.task.cell(DayWhat), tr("your notes are kept as a task of its own.")));
    QStringList cells{storeKey(notes.day, 100)};
    for (int column = DayTime; column <= DayAlarm; ++column)
        cells << (column == DayWhat ? notes.what : notes.task.cell(column));
    taskStore.insertTasks({cells});
}

void MainWindow::deleteEntry(TaskGrid *list, bool writeBack, const QDateTime &date) {
    if (list == gridNonday) {
        removeListRow(list->table(), list->row());
        taskStore.commitNonday();
        return;
    }
    TaskTable day = shownDay();
    removeListRow(day, list->row());
    if (writeBack)
        storeDay(dayNumber(date.date()), day);
}

void MainWindow::gridDayEnter() {
    auto *entered = qobject_cast<TaskGrid *>(sender());
    if (!entered)
        return;
    gridDay->setSelectionActive(entered == gridDay);
    gridNonday->setSelectionActive(entered == gridNonday);
}

// --- Hooks ----------------------------------------------------------------------------------------------

QString MainWindow::holidayName(const QDate &date) const {
    return holidays->name(date);
}

bool MainWindow::filterOn() const {
    return forms().filter && forms().filter->isOn();
}

bool MainWindow::strikeOutDone() const {
    return m_options.strikeOutDone;
}

// --- Settings -------------------------------------------------------------------------------------------

void MainWindow::ReadSettings() {
    const SettingsStore store;
    const QString options = QStringLiteral("Options");
    shadows = store.readBool(options, QStringLiteral("Shadows"), true);
    defaultCategory = store.readText(options, QStringLiteral("Category"), QString());
    confirmDelete = store.readBool(options, QStringLiteral("Confirm"), true);
    ApplySettings(shadows);
    timerPool->setEnabled(hoverTrigger, m_calendarPane->hoverSummaryOn());
}

void MainWindow::ApplySettings(bool shadowsOn) {
    const ShadowStyle style = shadowStyle(shadowsOn);
    for (ShadowLabel *title : {dayListTitle, nondayListTitle}) {
        title->setShadowDepth(style.depth);
        if (title != dayListTitle || holidayName(selectedDate().date()).isEmpty())
            title->setReadableTextColor(colorFromValue(style.color));
    }
    if (FilterDialog *filter = forms().filter) {
        filter->lblTitle->setShadowDepth(style.depth);
        filter->lblTitle->setReadableTextColor(colorFromValue(style.color));
    }
    ResizeGridDay();
    ResizeGridNonDay();
    m_calendarPane->setFirstDayOfWeek(m_options.firstDayOfWeek);
}

void MainWindow::updateFilterIndicator() {
    const bool on = filterOn();
    filtersAction->setText(on ? tr("F&ILTERS ON") : tr("F&ilters"));
    btFilter->setIcon(themedIcon(QString(), on ? QStringLiteral("filter-on") : QStringLiteral("filter")));
}

QString MainWindow::statusText() const {
    return m_statusText->text();
}

void MainWindow::setStatusText(const QString &text) {
    m_statusText->setText(text);
}

void MainWindow::startAlarmsAndTray() {
    alarms->start(*timerPool);
    TrayController *tray = alarms->tray();
    connect(tray->closeAction(), &QAction::triggered, this, &MainWindow::quitFromTray);
    connect(tray, &TrayController::putAway, this, [this] {
        memWhatExit();
        saveTaskFiles();
    });
    tray->popTray()->insertAction(tray->popTray()->actions().value(1), quickAdd->quickAddAction);
}

void MainWindow::quitFromTray() {
    alarms->stopAlarms();
    alarms->silence();
    savePending();
    QCoreApplication::exit(0);
}

void MainWindow::savePending() {
    memWhatExit();
    saveTaskFiles();
    writeLayoutValues();
}

void MainWindow::saveTaskFiles() {
    taskStore.saveAll();
    // Usually done in a moment; a slow disk gets a note while the program waits for it.
    if (taskStore.waitForWrites(500))
        return;
    statusBar()->showMessage(tr("Saving the task files..."));
    statusBar()->repaint();
    taskStore.waitForWrites();
    statusBar()->clearMessage();
}

void MainWindow::tellInStatusBar(const QString &text) {
    statusBar()->showMessage(text, 15000);
}

void MainWindow::UpdateStatusClock() {
    setStatusText(tr("Today is ") + formatDateTime(QStringLiteral("dddddd tt"), now()));
}

void MainWindow::timerPoolAllTriggers(int handle, int) {
    if (handle == layoutTrigger)
        layoutPulseTick();
    else if (handle == hoverTrigger)
        m_calendarPane->hoverTick();
    else if (handle == clockTrigger)
        UpdateStatusClock();
}

} // namespace corvane

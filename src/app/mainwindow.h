#pragma once

#include "app/windowcontext.h"
#include "calendar/layoutmath.h"
#include "calendar/monthcalendar.h"
#include "editing/namedtask.h"
#include "settings/options.h"
#include "store/routines.h"
#include "store/taskstore.h"
#include "store/tasktable.h"
#include "widgets/notesmemo.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPainter>

#include <array>
#include <optional>

class QAction;
class QFrame;
class QTreeWidget;
class QLabel;
class QMenu;
class QMimeData;
class QSplitter;
class QToolBar;

namespace corvane {

class DateNavigator;
class MainOutput;
class DragDrop;
class HolidayCommands;
class InterchangeCommands;
class MainSync;
class MaintenanceCommands;
class QuickAddBox;
class ShadowLabel;
class TaskCommands;
class TaskGrid;
class TimerPool;
class OptionsDialog;
class AlarmController;
class CalendarPane;

// The main window: calendars, the day view with its notes memo, the non-date list, menus and tool bars.
// Controls keep the names the commands know them by; commands tell their callers apart by sender().
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its creation steps: layout values, task files, timer triggers.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // --- Controls -------------------------------------------------------------------------------------
    QWidget *topPanel;
    QToolBar *mainToolBar;
    QSplitter *nondaySplitter;    // calendars and day view above, non-date list below
    QSplitter *calendarsSplitter; // calendars left, day view right
    QSplitter *notesSplitter;     // day list above, notes memo below
    ShadowLabel *dayListTitle;
    QToolBar *dayToolBar;
    TaskGrid *gridDay;
    NotesMemo *memWhat;
    ShadowLabel *nondayListTitle;
    TaskGrid *gridNonday;
    QToolBar *nondayToolBar;
    // Where an alarm is decided and shown; the tray too.
    AlarmController *alarms;
    // The box above the day list that makes a task of a phrase typed in words.
    QuickAddBox *quickAdd;
    QMenu *dayListMenu;
    QMenu *nondayListMenu;

    // The tasks: every change to them goes through the store, and the views follow its signals.
    TaskStore taskStore;
    // Every date-oriented task: the store's hidden table.
    TaskTable &gridStore{taskStore.gridStore()};

    // Tool bar 1.
    QAction *tbToday, *btFilter, *tbCompleted, *tbOptions, *tbHelp, *tbAbout;
    // Tool bar 2 (day list) and 3 (non-date list): printing; the task commands bring the rest.
    QAction *printDayListButton, *printNondayListButton;
    // File menu.
    QAction *optionsAction, *completedTasksAction, *exitAction;
    // Edit menu: undo and redo of the changes to the tasks, named after the step.
    QAction *undoAction, *redoAction;
    // The Filters command, Resize and Help menus.
    QAction *filtersAction;
    QAction *calendarsWidthAction, *dayToNondayAction, *dayNotesAction;
    QAction *helpAction, *aboutAction, *homePageAction;
    // Pop-up menus of the day list and the non-date list: printing and export.
    QAction *printDayListAction, *dayListHtmlAction, *dayListCsvAction;
    QAction *printNondayListAction, *nondayListHtmlAction, *nondayListCsvAction;

    // --- State ----------------------------------------------------------------------------------------
    TimerPool *timerPool;
    int layoutTrigger, hoverTrigger, clockTrigger;
    // 638 pixels at 96 pixels per inch, scaled to the screen.
    int minimumWindowWidth;
    // Copies of three settings, re-read from the store by ReadSettings().
    bool shadows = true;
    QString defaultCategory;
    bool confirmDelete = true;
    // Which store rows the views show; every row until the filter window provides its test.
    RowFilter rowFilter = passAll;

    // The four calendars, the navigator and the hover summary; the current calendar's date is the selected
    // day.
    CalendarPane &calendarPane() const { return *m_calendarPane; }

    // --- Layout (mainlayout.cpp) -------------------------------------------------------------------------
    QSplitter *splitterToFlash = nullptr;
    LayoutPulse layoutPulse;
    void fitPanes();

    // --- Day view -------------------------------------------------------------------------------------
    // The selected day: the current calendar's date (today while there are no calendars).
    QDateTime selectedDate() const;
    // Mirrors the day's tasks into the day list. With keepShown (the day's tasks changed in the store), the
    // list keeps showing the tasks it showed: a task the filter hides but the user just put there stays.
    void readFromStore(int dayNumber, bool keepShown = false);
    // Hands the day list's rows to the store, which replaces the tasks the list showed by them.
    void writeToStore(int dayNumber);
    // The day list's tasks, in its order: a copy to change and hand to storeDay.
    TaskTable shownDay() const;
    // Puts the tasks of `day` in place of those the day list showed of that day; the list follows the
    // store's signal and keeps showing them.
    void storeDay(int dayNumber, TaskTable day);
    // Hands rows put directly into gridStore to the store: it sorts, saves and announces them.
    void SortGridStore();
    // Titles of the non-date list and, when `calendar` is the current calendar, of the day view.
    void UpdateLabels(QWidget *calendar);
    void DrawExtraMemo();
    // Removes the current row of `list`; with writeBack the day list goes back into the store for `date`.
    void deleteEntry(TaskGrid *list, bool writeBack, const QDateTime &date);
    // Puts notes typed in the memo into the task it shows and writes that day back; nothing happens while
    // the memo holds what it was given. Runs whenever typed notes could otherwise be lost.
    void memWhatExit();

    // --- Hooks other parts of the window fill in ------------------------------------------------------
    // The name of the holiday on a date, or empty.
    QString holidayName(const QDate &date) const;
    // Whether the filter restricts what is shown.
    bool filterOn() const;
    // The options' "&Strike-out done events?".
    bool strikeOutDone() const;
    void ResizeGridDay();
    void ResizeGridNonDay();

    // --- Options (mainoptions.cpp) ----------------------------------------------------------------------
    // The options in effect: read from the settings at creation, then as the options window announces.
    Options m_options;
    OptionsDialog *frmOptions = nullptr;
    void connectOptions(OptionsDialog *options);
    void showOptions();
    void optionsStrikeOutChanged();
    void applyGridFont(const QFont &font, int rowHeight);

    // --- Printing, export and the web page (mainoutput.cpp) ---------------------------------------------
    MainOutput *output;
    // --- Sync with a CalDAV server (mainsync.cpp)
    // -----------------------------------------------------------
    MainSync *sync;

    // --- Settings -------------------------------------------------------------------------------------
    void ReadSettings();
    void ApplySettings(bool shadowsOn);
    // "FILTERS ON" and the lit filter button while the filter is in force.
    void updateFilterIndicator();

    QString statusText() const;
    void setStatusText(const QString &text);
    // A message over the clock for a while: what a command did that the window does not show.
    void tellInStatusBar(const QString &text);

    // The size of the client area: the window without its menu bar.
    QSize clientSize() const;
    void setClientSize(const QSize &size);

    // --- Add, edit, complete and delete a task ----------------------------------------------------------
    TaskCommands *taskCommands;

    // --- Search, archive, restore and clear ---------------------------------------------------------------
    MaintenanceCommands *maintenance;

    // --- Drag-and-drop -----------------------------------------------------------------------------------
    DragDrop *dragDrop;

    // --- iCalendar export and import ------------------------------------------------------------------
    InterchangeCommands *interchange;

    // --- Holidays: the rules, the names they give the days, the holiday list ---------------------------
    HolidayCommands *holidays;

public slots:
    void showHelp();
    void openHomePage();
    void calendarsDividerMoved();
    void nondayDividerMoved();
    void layoutPulseTick();
    void pointAtCalendarsDivider();
    void pointAtNondayDivider();
    void pointAtNotesDivider();
    void exitProgram();
    void showFilter();
    void showAbout();
    void gridDayEnter();
    void UpdateStatusClock();
    void timerPoolAllTriggers(int handle, int interval);

    // The program ends as the tray's Close does: the alarms stop and what is pending is saved.
    void quitFromTray();
    // Saves what is not on disk yet: typed notes, the task files, the window layout.
    void savePending();
    // Writes the three task files and waits until they are on disk (closing, the tray, the end).
    void saveTaskFiles();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The views follow the store.
    void storeDaysChanged(const QList<int> &days);
    void storeNondayChanged();
    void startAlarmsAndTray();
    void createActions();
    void createTaskCommands();
    // The lists' pop-up menus and tool bars print and export through the output commands.
    void connectListOutput();
    void createMenus();
    void createToolBars();
    void createPanes();
    void loadTaskFiles();
    void applyLayoutValues();
    void writeLayoutValues();
    void showFirstTime();
    void stopTimers();
    void saveOnClose();
    // True when the key is to be discarded before the focused control sees it.
    bool isDiscardedKey(int key);
    // The calendar part of the window (mainnavigation.cpp).
    void connectNavigation();
    // The day list follows the selected day.
    void showSelectedDay();
    // A double click on a day edits its first task, or adds one to an empty day.
    void editOrAddOnDay();
    // Keys the window handles before the focused control: true when consumed.
    bool moveDayByKey(int key);
    bool listCommandByKey(int key, Qt::KeyboardModifiers modifiers);
    // True for a key that a menu command of the window takes even from the focused control.
    bool isMenuShortcut(const QKeyEvent &event) const;
    bool hidesSummary(QObject *watched) const;
    // The controls listed for gridDayMouseMove: a move over them hides the hover summary.
    std::array<QWidget *, 6> summaryHiders() const;
    void trackMouseForSummary();
    void pointAtSplitter(QSplitter *splitter);

    // What the command classes see of the window.
    WindowContext m_context;
    CalendarPane *m_calendarPane;
    QLabel *m_statusText;
    bool m_shown = false;
    // The tasks the day list showed at its last reading, and their day.
    QSet<QString> m_dayShown;
    int m_dayShownDay = -1;
    bool m_closed = false;
    // Ctrl and Shift as they were when Enter went down.
    Qt::KeyboardModifiers m_enterModifiers;
    // What the notes memo was given: the day and the task it shows (as it was then), and the memo's text.
    struct MemoShown {
        int day = 0;
        NamedTask task;
        QString text;
    } m_memoShown;
    // Notes typed into the memo and not stored yet: the task they were typed for and the text.
    struct TypedNotes {
        int day = 0;
        NamedTask task;
        QString what;
    };
    std::optional<TypedNotes> takeTypedNotes();
    // Into the task the notes were typed for, wherever it is now; never into one that took its row. Notes
    // for a task changed or removed meanwhile become a task of their own.
    void storeTypedNotes(const TypedNotes &notes);
};

} // namespace corvane

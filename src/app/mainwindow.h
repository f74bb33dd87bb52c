#pragma once

#include "app/windowcontext.h"
#include "calendar/layoutmath.h"
#include "editing/namedtask.h"
#include "settings/options.h"
#include "store/routines.h"
#include "store/taskstore.h"

#include <QDateTime>
#include <QMainWindow>

#include <array>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;

namespace corvane {

class AlarmController;
class CalendarPane;
class DragDrop;
class HolidayCommands;
class InterchangeCommands;
class MainOutput;
class MainSync;
class MaintenanceCommands;
class NotesMemo;
class OptionsDialog;
class QuickAddBox;
class ShadowLabel;
class TaskCommands;
class TaskGrid;
class TimerPool;

// The main window: calendars, the day view with its notes memo, the non-date list, menus and tool bars.
// It lays out its parts and holds the menus; each concern is a class of its own that owns its actions.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its creation steps: layout values, task files, timer triggers.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The tasks: every change to them goes through the store, and the views follow its signals.
    TaskStore &store() { return m_store; }
    // The parts of the window.
    TaskGrid *dayList() const { return m_dayList; }
    TaskGrid *nondayList() const { return m_nondayList; }
    ShadowLabel *dayListTitle() const { return m_dayListTitle; }
    ShadowLabel *nondayListTitle() const { return m_nondayListTitle; }
    CalendarPane &calendarPane() const { return *m_calendarPane; }
    AlarmController &alarms() const { return *m_alarms; }
    MainOutput &output() const { return *m_output; }
    MainSync &sync() const { return *m_sync; }
    QuickAddBox &quickAdd() const { return *m_quickAdd; }

    // The selected day: the current calendar's date (today while there are no calendars).
    QDateTime selectedDate() const;
    // The name of the holiday on a date, or empty.
    QString holidayName(const QDate &date) const;
    // Which store rows the views show: every row until the program gives the filter window's test. The
    // views follow when the selected day is next announced.
    void setRowFilter(const RowFilter &filter) { m_rowFilter = filter; }
    // The options window whose changes the window follows.
    void connectOptions(OptionsDialog *options);

    QString statusText() const;
    // A message over the clock for a while: what a command did that the window does not show.
    void tellInStatusBar(const QString &text);
    // The size of the client area: the window without its menu bar.
    QSize clientSize() const;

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
    // Creation (mainwindow.cpp).
    void createActions();
    void createMenus();
    void createPanes();
    void createTaskCommands();
    void createToolBars();
    // The lists' pop-up menus and tool bars print and export through the output commands.
    void connectListOutput();
    void startAlarmsAndTray();
    void loadTaskFiles();
    void applyLayoutValues();
    void writeLayoutValues();
    void setClientSize(const QSize &size);
    void showFirstTime();
    void stopTimers();
    void saveOnClose();
    void timerTick(int handle, int interval);
    void updateStatusClock();
    void setStatusText(const QString &text);

    // Commands of the window itself.
    void showHelp();
    void openHomePage();
    void exitProgram();
    void showFilter();
    void showAbout();
    void showOptions();
    // "FILTERS ON" and the lit filter button while the filter is in force.
    void updateFilterIndicator();
    bool filterOn() const;

    // The options (mainoptions.cpp).
    void readSettings();
    void applyShadows(bool shadowsOn);
    void optionsStrikeOutChanged();
    void applyGridFont(const QFont &font, int rowHeight);

    // The day view and the titles.
    // Mirrors the day's tasks into the day list. With keepShown (the day's tasks changed in the store), the
    // list keeps showing the tasks it showed: a task the filter hides but the user just put there stays.
    void readFromStore(int dayNumber, bool keepShown = false);
    // The day list's tasks, in its order: a copy to change and hand to storeDay.
    TaskTable shownDay() const;
    // Puts the tasks of `day` in place of those the day list showed of that day; the list follows the
    // store's signal and keeps showing them.
    void storeDay(int dayNumber, TaskTable day);
    // Removes the current row of `list`; with writeBack the day's tasks go to the store for `date`.
    void deleteEntry(TaskGrid *list, bool writeBack, const QDateTime &date);
    // The views follow the store.
    void storeDaysChanged(const QList<int> &days);
    void storeNondayChanged();
    // Titles of the non-date list and, when `calendar` is the current calendar, of the day view.
    void updateTitles(QWidget *calendar);
    void showNotes();
    // Puts notes typed in the memo into the task it shows and writes that day back; nothing happens while
    // the memo holds what it was given. Runs whenever typed notes could otherwise be lost.
    void storeNotesTyped();
    void listEntered();

    // Fitting the panes and the Resize commands (mainlayout.cpp).
    void fitPanes();
    void fitDayColumns();
    void fitNondayColumns();
    void calendarsDividerMoved();
    void nondayDividerMoved();
    void layoutPulseTick();
    void pointAtCalendarsDivider();
    void pointAtNondayDivider();
    void pointAtNotesDivider();
    // Flashes the splitter's bar and puts the mouse pointer on it, so the user holds the bar to drag.
    void pointAtSplitter(QSplitter *splitter);

    // The calendars' side of the window and the keys (mainnavigation.cpp).
    void connectNavigation();
    // The day list follows the selected day.
    void showSelectedDay();
    // A double click on a day edits its first task, or adds one to an empty day.
    void editOrAddOnDay();
    // Keys the window handles before the focused control: true when consumed.
    bool moveDayByKey(int key);
    bool listCommandByKey(int key, Qt::KeyboardModifiers modifiers);
    // True when the key is to be discarded before the focused control sees it.
    bool isDiscardedKey(int key);
    // True for a key that a menu command of the window takes even from the focused control.
    bool isMenuShortcut(const QKeyEvent &event) const;
    bool hidesSummary(QObject *watched) const;
    // The controls a mouse move over which hides the hover summary.
    std::array<QWidget *, 6> summaryHiders() const;
    void trackMouseForSummary();

    TaskStore m_store;
    Options m_options;
    // Which store rows the views show.
    RowFilter m_rowFilter = passAll;
    // What the command classes see of the window.
    WindowContext m_context;

    // The parts and the classes that serve the window, each owning its actions and state.
    CalendarPane *m_calendarPane;
    AlarmController *m_alarms;
    QuickAddBox *m_quickAdd;
    TaskCommands *m_taskCommands = nullptr;
    MaintenanceCommands *m_maintenance;
    InterchangeCommands *m_interchange;
    HolidayCommands *m_holidays;
    MainOutput *m_output;
    MainSync *m_sync;
    DragDrop *m_dragDrop;
    OptionsDialog *m_optionsWindow = nullptr;

    // Controls.
    QToolBar *m_mainToolBar;
    QSplitter *m_nondaySplitter;    // calendars and day view above, non-date list below
    QSplitter *m_calendarsSplitter; // calendars left, day view right
    QSplitter *m_notesSplitter;     // day list above, notes memo below
    ShadowLabel *m_dayListTitle;
    QToolBar *m_dayToolBar;
    TaskGrid *m_dayList;
    NotesMemo *m_notesMemo;
    ShadowLabel *m_nondayListTitle;
    TaskGrid *m_nondayList;
    QToolBar *m_nondayToolBar;
    QMenu *m_dayListMenu;
    QMenu *m_nondayListMenu;
    QLabel *m_statusText;

    // Tool bar buttons.
    QAction *m_todayButton, *m_filterButton, *m_completedButton, *m_optionsButton, *m_helpButton,
        *m_aboutButton;
    QAction *m_printDayListButton, *m_printNondayListButton;
    // Menu commands: File, Edit (undo and redo, named after the step), Filters, Resize, Help.
    QAction *m_optionsAction, *m_completedTasksAction, *m_exitAction;
    QAction *m_undoAction, *m_redoAction;
    QAction *m_filtersAction;
    QAction *m_calendarsWidthAction, *m_dayToNondayAction, *m_dayNotesAction;
    QAction *m_helpAction, *m_aboutAction, *m_homePageAction;
    // The lists' pop-up menus: printing and export.
    QAction *m_printDayListAction, *m_dayListHtmlAction, *m_dayListCsvAction;
    QAction *m_printNondayListAction, *m_nondayListHtmlAction, *m_nondayListCsvAction;

    TimerPool *m_timers;
    int m_layoutTrigger, m_hoverTrigger, m_clockTrigger;
    QSplitter *m_splitterToFlash = nullptr;
    LayoutPulse m_layoutPulse;
    // A copy of the shadow setting, re-read from the store by readSettings().
    bool m_shadows = true;
    bool m_shown = false;
    bool m_closed = false;
    // Ctrl and Shift as they were when Enter went down.
    Qt::KeyboardModifiers m_enterModifiers;

    // The tasks the day list showed at its last reading, and their day.
    QSet<QString> m_dayShown;
    int m_dayShownDay = -1;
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

// Every menu item and tool button of the main window: its caption, shortcut, hint, whether it is enabled,
// and the handler it reaches, told by what that handler visibly does.

#include "alarms/timerpool.h"
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "editing/completedtaskswindow.h"
#include "editing/taskeditor.h"
#include "maintenance/finddialog.h"
#include "output/printselectiondialog.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/taskrules.h"
#include "testsupport.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

#include <algorithm>

using namespace corvane;

namespace {

// init() fixes the clock at 10:30 on this day, so Today1Click moves the calendar back one day from
// Shown and its effect reads "day 2000-03-15".
const QDate Today(2000, 3, 15);
const QDate Shown(2000, 3, 16); // the day each command starts from, so Today shows a change

// What each handler visibly does, from the day above with one task on the day list and one on the
// non-date list. A command that lands later is listed here once, and its rows below name it.
const QMap<QString, QString> &effects() {
    // Each value is exactly what everyCommand builds from its observations, joined by "; ".
    // NextTask1Click and PriorTask1Click land on 3/20 and 3/10 because those are the seeded day
    // rows after and before Shown. The month and year moves keep the day of month, so 3/16 becomes
    // 4/16 or 2001-03-16.
    static const QMap<QString, QString> map{
        {"Exit1Click", "closed"},
        {"About1Click", "dialog How to contact us"},
        {"btFilterClick", "dialog Task Filters"},
        {"Options2Click", "dialog Program Options"},
        {"CompletedTasks1Click", "dialog Completed Tasks"},
        {"Today1Click", "day 2000-03-15"},
        {"NextTask1Click", "day 2000-03-20"},
        {"PriorTask1Click", "day 2000-03-10"},
        {"NextMonth1Click", "day 2000-04-16"},
        {"PriorMonth1Click", "day 2000-02-16"},
        {"NextYear1Click", "day 2001-03-16"},
        {"PriorYear1Click", "day 1999-03-16"},
        {"Help2Click", "opened corvane.html#Corvane"},
        {"HalveringHomePage1Click", "opened https://www.halvering.example/"},
        {"N4monthCalendars1Click", "flashes calendarsSplitter"},
        {"DaytoNonDayEvents1Click", "flashes nondaySplitter"},
        {"DailyEventsNotes1Click", "flashes notesSplitter"},
        {"btAddClick day", "dialog Edit Task: Thu 3/16/2000 Tomorrow"},
        {"btAddClick nonday", "dialog Edit Task: Non Date Oriented Task"},
        {"btEditClick day", "dialog " + editCaption("Day work") + ": Thu 3/16/2000 Tomorrow"},
        {"btEditClick nonday", "dialog " + editCaption("Plant bulbs") + ": Non-Date Oriented Tasks"},
        {"Markascompleted1Click day", "dialog " + editCaption("Day work") + ": Thu 3/16/2000 Tomorrow"},
        {"Markascompleted1Click nonday",
         "dialog " + editCaption("Plant bulbs") + ": Non-Date Oriented Tasks"},
        {"btDelClick day", "asked " + deleteQuestion("Day work")},
        {"btDelClick nonday", "asked " + deleteQuestion("Plant bulbs")},
        {"ToolButton15Click", "alarm Yes"},
        {"ToolButton14Click", "put away"},
        {"Hide1Click", "put away"},
        {"Search1Click", "find dialog"},
        {"Holidays1Click", "dialog Holidays"},
        {"Archive1Click", "file dialog Save Archive"},
        {"Restore1Click", "asked Really restore ENTIRE system?  This will overwrite any current information. "
                          "Note you may want to make an archive first!"},
        {"ICalendarFormat1Click", "file dialog Save as an iCalendar file"},
        {"Print1Click", "dialog Print tasks"},
        {"Print list", "printer"},
        {"HTML export", "file dialog Save as an HTML file"},
        {"CSV export", "file dialog Save as comma-delimited"},
        {"PublishCalendarasWebPage1Click", "dialog Publish Monthly Calendar as Web Page"},
        {"ClearAll1Click", "dialog Clear tasks"},
        {"ImportICalendar1Click", "file dialog Import iCalendar"},
    };
    // The map is a function-local static, so it is built on the first call and every later call
    // returns that same instance.
    return map;
}

// One row per action, by object name: the caption (with its mnemonic; for a tool button its hint), the
// shortcut as QKeySequence::toString(), whether it is enabled, and a key of effects() (empty while the
// command is not built).
struct Command {
    // Object name of the action. everyCommand finds the action with findChild by this name, and
    // the name is also the data tag of the row.
    const char *name;
    // Compared with toolTip() when the action has an icon and with text() otherwise, so
    // tool-button rows hold hints and menu rows keep their '&'.
    const char *caption;
    // An empty string means no shortcut, because an empty QKeySequence turns into an empty string.
    const char *shortcut;
    bool enabled;
    // An empty value makes everyCommand stop after checking caption, shortcut and enabled state,
    // without triggering the action.
    const char *handler;
};

// Several rows share one handler key, such as todayAction and tbToday both using Today1Click.
// everyToolButtonIsInAMenu relies on this to match a tool button to a menu item that has the same
// effect.
const QList<Command> &commands() {
    static const QList<Command> list{
        // File menu.
        {"printAction", "&Print", "", true, "Print1Click"},
        {"searchAction", "&Find", "Ctrl+F", true, "Search1Click"},
        {"exportDatedHtmlAction", "&HTML Format", "", true, "HTML export"},
        {"exportDatedCsvAction", "&Comma-Delimited Format", "", true, "CSV export"},
        {"exportNondayHtmlAction", "&HTML Format", "", true, "HTML export"},
        {"exportNondayCsvAction", "&Comma Delimited Format", "", true, "CSV export"},
        {"exportICalendarAction", "&iCalendar Format…", "", true, "ICalendarFormat1Click"},
        {"publishAction", "P&ublish Calendar as Web Page", "", true, "PublishCalendarasWebPage1Click"},
        {"holidaysAction", "&Holidays", "Ctrl+H", true, "Holidays1Click"},
        {"optionsAction", "&Options", "Ctrl+O", true, "Options2Click"},
        {"completedTasksAction", "&View Completed Tasks", "", true, "CompletedTasks1Click"},
        {"archiveAction", "&Archive current data", "", true, "Archive1Click"},
        {"restoreAction", "&Restore old data", "", true, "Restore1Click"},
        {"clearAllAction", "&Clear all data", "", true, "ClearAll1Click"},
        {"importICalendarAction", "&Import iCalendar…", "", true, "ImportICalendar1Click"},
        {"hideAction", "Hi&de", "Alt+H", true, "Hide1Click"},
        {"exitAction", "E&xit", "Alt+X", true, "Exit1Click"},
        // Navigate menu, Filters, Resize and Help menus.
        {"nextTaskAction", "&Next Highlighted Task", "Ctrl+N", true, "NextTask1Click"},
        {"priorTaskAction", "&Prior Highlighted Task", "Ctrl+P", true, "PriorTask1Click"},
        {"nextMonthAction", "Next &Month", "PgDown", true, "NextMonth1Click"},
        {"priorMonthAction", "P&rior Month", "PgUp", true, "PriorMonth1Click"},
        {"nextYearAction", "Next &Year", "Ctrl+PgDown", true, "NextYear1Click"},
        {"priorYearAction", "Prior Y&ear", "Ctrl+PgUp", true, "PriorYear1Click"},
        {"todayAction", "&Today", "Ctrl+Home", true, "Today1Click"},
        {"filtersAction", "F&ilters", "", true, "btFilterClick"},
        {"calendarsWidthAction", "&4-month Calendars Width", "", true, "N4monthCalendars1Click"},
        {"dayToNondayAction", "&Day to Non-Day Events", "", true, "DaytoNonDayEvents1Click"},
        {"dayNotesAction", "Daily &Events/Notes", "", true, "DailyEventsNotes1Click"},
        {"helpAction", "&Help", "F1", true, "Help2Click"},
        {"aboutAction", "&About", "", true, "About1Click"},
        {"homePageAction", "Halvering Home &Page", "", true, "HalveringHomePage1Click"},
        // Pop-up menu of the day list.
        {"dayAddAction", "&Add", "", true, "btAddClick day"},
        {"dayEditAction", "&Edit", "", true, "btEditClick day"},
        {"dayDeleteAction", "&Delete", "", true, "btDelClick day"},
        {"printDayListAction", "&Print", "", true, "Print list"},
        {"dayListHtmlAction", "&HTML Format", "", true, "HTML export"},
        {"dayListCsvAction", "&CSV Format", "", true, "CSV export"},
        {"dayCompleteAction", "&Mark as completed", "", true, "Markascompleted1Click day"},
        // Pop-up menu of the non-date list.
        {"nondayAddAction", "&Add", "", true, "btAddClick nonday"},
        {"nondayEditAction", "&Edit", "", true, "btEditClick nonday"},
        {"nondayDeleteAction", "&Delete", "", true, "btDelClick nonday"},
        {"printNondayListAction", "&Print", "", true, "Print list"},
        {"nondayListHtmlAction", "&HTML Format", "", true, "HTML export"},
        {"nondayListCsvAction", "&CSV Format", "", true, "CSV export"},
        {"nondayCompleteAction", "&Mark as completed", "", true, "Markascompleted1Click nonday"},
        // Tool bar 1.
        {"tbToday", "Goto today", "", true, "Today1Click"},
        {"tbSearch", "Find text in date oriented task", "", true, "Search1Click"},
        {"btFilter", "Filter tasks", "", true, "btFilterClick"},
        {"tbPrint", "Print", "", true, "Print1Click"},
        {"tbPublish", "Publish calendar as web page", "", true, "PublishCalendarasWebPage1Click"},
        {"tbArchive", "Archive", "", true, "Archive1Click"},
        {"tbCompleted", "View Completed Tasks", "", true, "CompletedTasks1Click"},
        {"tbOptions", "Options", "", true, "Options2Click"},
        {"tbHolidays", "Holidays", "", true, "Holidays1Click"},
        {"tbHelp", "Help", "", true, "Help2Click"},
        {"tbAbout", "About Corvane", "", true, "About1Click"},
        {"hideCalendarAction", "Hide calendar", "", true, "ToolButton14Click"},
        // Tool bar 2, beside the day list.
        {"dayAddButton", "Add new", "", true, "btAddClick day"},
        {"dayEditButton", "Edit task", "", true, "btEditClick day"},
        {"dayDeleteButton", "Delete", "", true, "btDelClick day"},
        {"printDayListButton", "Print date tasks", "", true, "Print list"},
        {"dayCompleteButton", "Mark as completed", "", true, "Markascompleted1Click day"},
        {"toggleAlarmAction", "Toggle alarm (yes/no)", "", true, "ToolButton15Click"},
        // Tool bar 3, beside the non-date list.
        {"nondayAddButton", "Add new", "", true, "btAddClick nonday"},
        {"nondayEditButton", "Edit task", "", true, "btEditClick nonday"},
        {"nondayDeleteButton", "Delete", "", true, "btDelClick nonday"},
        {"printNondayListButton", "Print tasks", "", true, "Print list"},
        {"nondayCompleteButton", "Mark as completed", "", true, "Markascompleted1Click nonday"},
    };
    // Built once on the first call, like effects(). The order of the rows is the order of the data
    // rows.
    return list;
}

// Runs pending events and then delivers posted ones, so that anything queued by setting data or
// triggering an action has reached the window before the test reads it.
void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
}

} // namespace

// Each row of everyCommand builds a fresh Program and fresh test fakes, so no command sees what an
// earlier row changed.
class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Pins the formats once for the whole run, so expected captions such as "Thu 3/16/2000" match
    // the text the window renders.
    void initTestCase() { test::pinFormats("en_US"); }
    // Runs before each test function and before each data row, so every command starts from the
    // same fixed clock.
    void init() { setNow(QDateTime(Today, QTime(10, 30))); }
    // Passes an invalid QDateTime to setNow after each row, so the fixed time is not left behind.
    void cleanup() { setNow(QDateTime()); }

    void everyCommand_data();
    void everyCommand();
    void everyMenuItemHasItsOwnMnemonic();
    void everyToolButtonIsInAMenu();
};

// Adds one row per entry of commands(), tagged with its object name; everyCommand reads that tag
// back through currentDataTag().
void CommandsTest::everyCommand_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("handler");
    for (const Command &command : commands())
        QTest::newRow(command.name) << QString(command.caption) << QString(command.shortcut)
                                    << command.enabled << QString(command.handler);
}

// Seeds one task on each list, triggers the action and gathers what it did in a fixed order:
// dialogs, questions, file dialogs, printer, find dialog, URLs, day change, splitter flash, alarm,
// then closed or put away. That order is what an effect string with several parts must follow.
void CommandsTest::everyCommand() {
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    QFETCH(QString, handler);
    // Declared before Program, so it is destroyed after the program, and the program is torn down
    // while the sandbox still exists.
    test::Sandbox sandbox;
    test::FakePrompter prompts;
    prompts.confirmAnswers = {false}; // a delete asks and is refused
    // Each modal dialog shown during the row is handed to the lambda below instead of waiting for
    // a user.
    test::ModalScript modal;
    QStringList dialogs;
    prompts.printerAnswer = false; // a print stops at the printer choice
    // Records each modal dialog and answers it with Rejected, so no dialog applies changes.
    modal.then([&](QDialog &dialog) {
        // The print selection names itself as it is shown, which the script stands in for.
        if (auto *print = qobject_cast<PrintSelectionDialog *>(&dialog))
            print->FormShow();
        QString seen = dialog.windowTitle();
        // For a task editor the caption gets ": " and its title label appended, which gives
        // entries such as "Edit Task: Thu 3/16/2000 Tomorrow".
        if (auto *editor = qobject_cast<TaskEditor *>(&dialog))
            seen += ": " + editor->lblTitle->text();
        dialogs << seen;
        return int(QDialog::Rejected);
    });
    // Program owns the main window. start() runs before the wait so that the window is shown and
    // can become exposed.
    Program program;
    MainWindow &main = program.main();
    program.start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    settle();

    // Builds one stored day row with six cells. The first cell is dayNumber(day) followed by a
    // fixed suffix, and both flag cells start as "No".
    const auto storeRow = [](const QDate &day, const QString &what) {
        return QStringList{QString::number(dayNumber(day)) + ".101", "9:00 AM", "Work", what, "No", "No"};
    };
    // Four rows, of which rows 1 to 3 are seeded with days before, on and after Shown. Row 0 is
    // left as it is.
    main.store().gridStore().setRowCount(4);
    main.store().gridStore().setRowCells(1, storeRow(QDate(2000, 3, 10), "Before"));
    main.store().gridStore().setRowCells(2, storeRow(Shown, "Day work"));
    main.store().gridStore().setRowCells(3, storeRow(QDate(2000, 3, 20), "After"));
    // Row 1 of the non-date list holds "Plant bulbs", which the nonday edit and delete effects
    // name.
    main.nondayList()->table().setRowCells(1, {"Garden", "Plant bulbs", "No"});
    // Later checks read currentCalendar() and count its date as changed only when it differs from
    // Shown.
    main.calendarPane().calendars()[1]->setDate(Shown);
    settle();

    // The action named by the row is found among the window's actions, on its menu or tool bar.
    QAction *action = main.findChild<QAction *>(QTest::currentDataTag());
    // Fails the row at once if the window has no QAction with that object name.
    QVERIFY(action);
    // An action with an icon counts as a tool button, and for it the hint is checked instead of
    // the text.
    const bool toolButton = !action->icon().isNull();
    QCOMPARE(toolButton ? action->toolTip() : action->text(), caption);
    QCOMPARE(action->shortcut().toString(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
    // Rows whose command is not built yet stop here, after only the static checks.
    if (handler.isEmpty())
        return;
    // A handler key with no entry in effects() fails with a message, rather than being compared
    // against an empty string.
    QVERIFY2(effects().contains(handler), qPrintable("no effect listed for " + handler));

    // The non-date list's pop-up opens on a right click, which gives that list the focus.
    if (main.findChild<QMenu *>("nondayListMenu")->findChildren<QAction *>().contains(action) ||
        main.findChild<QMenu *>("nondayListMenu")->actions().contains(action))
        main.nondayList()->setFocus();
    // trigger() runs the connected slot right away; settle() then delivers any work that the slot
    // queued.
    action->trigger();
    settle();
    QStringList seen;
    for (const QString &dialog : dialogs)
        seen << "dialog " + dialog;
    for (const QString &question : prompts.questions)
        seen << "asked " + question;
    for (const QString &file : prompts.fileCaptions)
        seen << "file dialog " + file;
    if (prompts.printDialogs > 0)
        seen << "printer";
    // The find dialog is not reported through the modal script, so it is counted only if it exists
    // and is visible.
    if (main.findChild<FindDialog *>() && main.findChild<FindDialog *>()->isVisible())
        seen << "find dialog";
    // A local file is reduced to its file name plus fragment, giving "corvane.html#Corvane"
    // wherever the sandbox puts the help file.
    for (const QUrl &url : prompts.openedUrls)
        seen << "opened " + (url.isLocalFile() ? url.fileName() + "#" + url.fragment() : url.toString());
    // The day is reported only when it moved off Shown, so commands that do not navigate add
    // nothing here.
    if (main.calendarPane().currentCalendar()->date() != Shown)
        seen << "day " + main.calendarPane().currentCalendar()->date().toString(Qt::ISODate);
    // A Resize command flashes its splitter's bar: the next tick paints it.
    if (test::timersOf(main).isEnabled(test::LayoutTrigger)) {
        // Runs the pending layout tick. Only the first handle of each splitter is then checked for
        // a painted background.
        emit test::timersOf(main).allTriggers(test::LayoutTrigger, 40);
        for (const QSplitter *splitter : main.findChildren<QSplitter *>())
            if (const QSplitterHandle *bar = splitter->handle(1); bar && bar->autoFillBackground())
                seen << "flashes " + splitter->objectName();
    }
    // The alarm is read only while the day is still Shown, from row 1 of the day list. A value
    // other than "No" means the toggle changed the seeded "Day work" task.
    if (main.calendarPane().currentCalendar()->date() == Shown &&
        main.dayList()->table().cell(DayAlarm, 1) != "No")
        seen << "alarm " + main.dayList()->table().cell(DayAlarm, 1);
    // Closed takes precedence, so a hidden window is never also reported as put away.
    if (!main.isVisible())
        seen << "closed";
    else if (main.isMinimized())
        seen << "put away";
    // The whole observation is compared as one string, so an extra or missing effect fails the
    // row.
    QCOMPARE(seen.join("; "), effects().value(handler));
    // No error prompt may appear while any command runs.
    QCOMPARE(prompts.errors, QStringList());
}

// Alt and a letter open each menu and choose each item: every title and item has a mnemonic, none twice
// in one menu, and no menu title's is taken by a shortcut of the window's (Alt+H hides, Alt+X exits).
void CommandsTest::everyMenuItemHasItsOwnMnemonic() {
    // Only builds the windows and never starts the program, because menus and shortcuts are read
    // from the widgets directly.
    test::Sandbox sandbox;
    Program program;
    MainWindow &main = program.main();
    QList<QWidget *> menus{main.menuBar()};
    // Also walks the completed-tasks window, so its menu bar and menus face the same rules.
    for (QWidget *window : {static_cast<QWidget *>(&main), static_cast<QWidget *>(forms().completedTasks)}) {
        for (QMenuBar *bar : window->findChildren<QMenuBar *>())
            if (!menus.contains(bar))
                menus << bar;
        for (QMenu *menu : window->findChildren<QMenu *>())
            menus << menu;
    }
    // A lower bound on the count of menu bars and menus found, checked before the per-menu checks.
    QVERIFY(menus.size() >= 12);
    for (QWidget *menu : menus) {
        // Each menu has its own set, so the same letter may appear in different menus but not
        // twice in one.
        QSet<QKeySequence> keys;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // Returns Alt plus the letter after '&', for example Alt+X for "E&xit", or an empty
            // sequence when the text has no '&'.
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            QVERIFY2(!key.isEmpty(), qPrintable("no mnemonic: " + action->text()));
            QVERIFY2(!keys.contains(key), qPrintable("mnemonic twice: " + action->text()));
            keys << key;
        }
    }
    // Collects every shortcut of every action in the main window, including actions that have more
    // than one shortcut.
    QSet<QKeySequence> shortcuts;
    for (QAction *action : main.findChildren<QAction *>())
        for (const QKeySequence &key : action->shortcuts())
            shortcuts << key;
    // A menu title whose mnemonic letter is H would give Alt+H, which hideAction already holds,
    // and the check would fail on that title.
    for (QAction *title : main.menuBar()->actions())
        QVERIFY2(!shortcuts.contains(QKeySequence::mnemonic(title->text())), qPrintable(title->text()));
}

// The tool buttons take no focus, so each one's command is also in a menu: its own action, or a menu
// item that does what it does.
void CommandsTest::everyToolButtonIsInAMenu() {
    // Builds the windows without starting them, because only the action wiring is inspected.
    test::Sandbox sandbox;
    Program program;
    MainWindow &main = program.main();
    // True when any object the action is attached to is a QMenu, so an action shared by a menu and
    // a tool bar counts as being in a menu.
    const auto inMenu = [](QAction *action) {
        const QList<QObject *> holders = action->associatedObjects();
        return std::any_of(holders.begin(), holders.end(),
                           [](QObject *holder) { return qobject_cast<QMenu *>(holder) != nullptr; });
    };
    // Maps each command name to its effect string; a row with an empty handler maps to the empty
    // string, which value() returns for a missing key.
    QMap<QString, QString> effectOf;
    // Collects the effects that can be reached from some menu, which is what a tool-bar-only
    // action must match.
    QSet<QString> menuEffects;
    for (const Command &command : commands()) {
        QAction *action = main.findChild<QAction *>(command.name);
        QVERIFY2(action, command.name);
        effectOf[command.name] = effects().value(command.handler);
        if (inMenu(action))
            menuEffects << effectOf[command.name];
    }
    // A tool-bar action that is not in a menu itself passes when some menu action has the same
    // effect. For example, tbToday gives "day 2000-03-15", the same as todayAction.
    for (QToolBar *bar : main.findChildren<QToolBar *>())
        for (QAction *action : bar->actions()) {
            if (action->isSeparator() || inMenu(action))
                continue;
            QVERIFY2(effectOf.contains(action->objectName()),
                     qPrintable("not listed: " + action->objectName()));
            QVERIFY2(menuEffects.contains(effectOf[action->objectName()]), qPrintable(action->objectName()));
        }
}

// Creates the QApplication and runs each private slot, together with its data rows.
QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"

// Quick add in the window: the box above the day list, what it shows while the user types, and the tasks
// Enter makes, in the store, the lists and the files, as one undo step.
#include "app/alarmcontroller.h"
#include "app/mainwindow.h"
#include "app/quickaddbox.h"
#include "app/tray.h"
#include "runningprogram.h"
#include "store/categoryfile.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "testsupport.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

using namespace corvane;

namespace {

// Monday 14 December 2026.
const QDateTime fixedNow(QDate(2026, 12, 14), QTime(9, 0));

// Passed to restartWith, so the categories exist when the window starts: "#health" matches Health,
// and "#Garden" is not among them.
void writeFixture() {
    test::writeFile(besideProgram("category.xxx"), "Health\r\nHome\r\nWork\r\n");
}

// The rows of grid.grd on disk, each as "<ISO day> | time | category | what | done | alarm"; none before
// the file is first written.
QStringList storedRows() {
    // This is a table of its own with the store's columns, so the rows come from grid.grd on disk
    // and not from the program's store.
    TaskTable store;
    setUpStoreTable(store);
    if (!QFile::exists(besideProgram("grid.grd")))
        return {};
    // An unreadable file gives a row that no expected list holds, so the comparison fails instead
    // of passing as empty.
    if (!store.load(besideProgram("grid.grd")))
        return {"unreadable"};
    QStringList rows;
    for (int row = 1; row < store.rowCount(); ++row) {
        QStringList cells = store.rowCells(row).mid(0, 6);
        // The first cell is the store key: dayOfKey gives its day number and dateOfDay its date,
        // printed as ISO (2026-12-15) so expectations do not follow the pinned formats.
        cells[0] = dateOfDay(dayOfKey(cells[0])).toString(Qt::ISODate);
        rows << cells.join(" | ");
    }
    return rows;
}

} // namespace

// Each test runs on a fresh program that init starts with the clock at fixedNow and the fixture's
// categories, and cleanup fails the test if a dialog came up that no handler expected.
class QuickAddWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The formats are pinned so preview texts and stored times such as "3:00 PM" do not depend on
    // the machine's locale.
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup();

    void typedPhraseShowsWhatEnterMakes();
    void slashAndCtrlLPutTheFocusInTheBox();
    void escapeClears();
    void refusedPhraseMakesNothing();
    void taskOfNoDayGoesToTheBottomList();
    void newCategoryJoinsTheList();
    void repeatIsOneUndoStep();
    void commandIsInTheFileAndTrayMenus();
    void screenshot();

private:
    // Opens the box through its command, then types key by key, so the preview updates as it would
    // for a user.
    void type(const QString &phrase);

    std::unique_ptr<test::RunningProgram> running;
    MainWindow *main = nullptr;
    QLineEdit *edit = nullptr;
    QLabel *preview = nullptr;
};

void QuickAddWindowTest::init() {
    // With the clock at Monday 9:00, "tomorrow" is Tue 15 Dec and a weekday repeat starts on the
    // 14th.
    running = std::make_unique<test::RunningProgram>(fixedNow);
    running->restartWith(writeFixture);
    main = running->main;
    QVERIFY(running->exposed);
    // The widgets are found by object name; init does not check them, so a renamed widget leaves a
    // null pointer here.
    edit = main->findChild<QLineEdit *>("quickAddEdit");
    preview = main->findChild<QLabel *>("quickAddPreview");
}

void QuickAddWindowTest::cleanup() {
    // Dialogs shown with no handler queued are collected in modal.unexpected; joining their names
    // makes the failure readable.
    QVERIFY2(running->modal.unexpected.isEmpty(), qPrintable(running->modal.unexpected.join(", ")));
    running.reset();
}

void QuickAddWindowTest::type(const QString &phrase) {
    main->quickAdd().quickAddAction()->trigger();
    QTest::keyClicks(edit, phrase);
}

void QuickAddWindowTest::typedPhraseShowsWhatEnterMakes() {
    QVERIFY(!preview->isVisible());
    type("Dentist tomorrow 3pm #health !");
    QVERIFY(preview->isVisible());
    // Traced: tomorrow from Mon 14 is Tue 15 Dec, 3pm is 3:00 PM, #health matches Health, and the
    // trailing ! turns the alarm on.
    QCOMPARE(preview->text(), "Tue 15 Dec 2026 · 3:00 PM · Health · alarm — Dentist");
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(storedRows(), QStringList{"2026-12-15 | 3:00 PM | Health | Dentist | No | Yes"});
    QCOMPARE(edit->text(), QString());
    QVERIFY(!preview->isVisible());
    // The window goes to the day, which shows the task.
    QCOMPARE(main->selectedDate().date(), QDate(2026, 12, 15));
    QCOMPARE(main->dayList()->table().cell(DayWhat, 1), "Dentist");
    QCOMPARE(main->findChild<QAction *>("undoAction")->text(), "&Undo Quick add");
    main->findChild<QAction *>("undoAction")->trigger();
    // After undo the file holds no task row, so the list is empty even though grid.grd exists.
    QCOMPARE(storedRows(), QStringList());
    QVERIFY(running->prompts.errors.isEmpty());
}

void QuickAddWindowTest::slashAndCtrlLPutTheFocusInTheBox() {
    QCOMPARE(edit->accessibleName(), "Quick add");
    main->dayList()->setFocus();
    QTest::keyClick(main->dayList(), Qt::Key_Slash);
    QVERIFY(edit->hasFocus());
    // The "/" is not typed into the box; typed into the box, it is part of the phrase.
    QCOMPARE(edit->text(), QString());
    QTest::keyClicks(edit, "Pay rent 12/31");
    QCOMPARE(edit->text(), "Pay rent 12/31");
    main->nondayList()->setFocus();
    QTest::keyClick(main, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(edit->hasFocus());
    // Ctrl+L selects what the box holds, so typing starts afresh.
    QCOMPARE(edit->selectedText(), "Pay rent 12/31");
}

void QuickAddWindowTest::escapeClears() {
    type("Dentist tomorrow");
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), QString());
    QVERIFY(!preview->isVisible());
    QCOMPARE(storedRows(), QStringList());
}

void QuickAddWindowTest::refusedPhraseMakesNothing() {
    type("Party 30 February");
    QCOMPARE(preview->text(), "There is no such day: 30 February");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(running->prompts.errors, QStringList{"There is no such day: 30 February"});
    // The phrase stays in the box so it can be corrected, and nothing is stored or made undoable.
    QCOMPARE(edit->text(), "Party 30 February");
    QCOMPARE(storedRows(), QStringList());
    QVERIFY(!main->findChild<QAction *>("undoAction")->isEnabled());
}

void QuickAddWindowTest::taskOfNoDayGoesToTheBottomList() {
    type("Buy paint, white #home");
    // With no day word the task goes undated, and the comma stays part of its text.
    QCOMPARE(preview->text(), "No day · Home — Buy paint, white");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(main->nondayList()->table().rowCells(1).mid(0, 3),
             QStringList({"Home", "Buy paint, white", "No"}));
    TaskTable nonday;
    setUpNondayTable(nonday);
    QVERIFY(nonday.load(besideProgram("gridNon.grd")));
    QCOMPARE(nonday.cell(NondayWhat, 1), "Buy paint, white");
    QCOMPARE(storedRows(), QStringList());
}

void QuickAddWindowTest::newCategoryJoinsTheList() {
    type("Seed order #Garden");
    // Garden is not in the fixture, so the preview marks it new.
    QCOMPARE(preview->text(), "No day · Garden (new category) — Seed order");
    QTest::keyClick(edit, Qt::Key_Return);
    // The new category is appended after the existing ones, not sorted in.
    QCOMPARE(readCategoryFile(categoryChoicesFile()), QStringList({"Health", "Home", "Work", "Garden"}));
    QCOMPARE(main->nondayList()->table().cell(NondayCategory, 1), "Garden");
}

void QuickAddWindowTest::repeatIsOneUndoStep() {
    type("Standup every weekday 9am until 12/25 #Work");
    // From Mon 14 to Fri 25 Dec the weekdays are 14–18 and 21–25, which is ten days, each at 9:00
    // AM.
    QCOMPARE(preview->text(),
             "every weekday from Mon 14 Dec 2026 to Fri 25 Dec 2026 (10 days) · 9:00 AM · Work — Standup");
    QTest::keyClick(edit, Qt::Key_Return);
    const QStringList rows = storedRows();
    QCOMPARE(rows.size(), 10);
    QCOMPARE(rows.front(), "2026-12-14 | 9:00 AM | Work | Standup | No | No");
    QCOMPARE(rows.back(), "2026-12-25 | 9:00 AM | Work | Standup | No | No");
    // One undo removes all ten rows, and one redo brings back the same ten.
    main->findChild<QAction *>("undoAction")->trigger();
    QCOMPARE(storedRows(), QStringList());
    main->findChild<QAction *>("redoAction")->trigger();
    QCOMPARE(storedRows(), rows);
}

void QuickAddWindowTest::commandIsInTheFileAndTrayMenus() {
    QAction *action = main->quickAdd().quickAddAction();
    QCOMPARE(action->text(), "&Quick add…");
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+L"));
    // The same action object, not a copy, is the first entry of the menu bar's first menu and is
    // also in the tray's menu.
    QCOMPARE(main->menuBar()->actions().front()->menu()->actions().front(), action);
    QVERIFY(main->alarms().tray()->popTray()->actions().contains(action));
}

// The README's picture of the box, taken by scripts/screenshot.
void QuickAddWindowTest::screenshot() {
    const QString target = qEnvironmentVariable("CORVANE_SHOTS");
    if (target.isEmpty())
        QSKIP("screenshots only when CORVANE_SHOTS names a folder");
    // Four tasks are added first so the lists behind the box are not empty.
    for (const char *phrase : {"Team meeting tomorrow 10am #Work", "Call the bank tomorrow 2:30pm",
                               "Water the roses every 3 days 7pm until 12/31 #Home", "Buy paint #Home"}) {
        type(phrase);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // This phrase is left unsubmitted so the picture shows the box with its preview.
    type("Dentist tomorrow 3pm #Hea !");
    main->resize(960, 640);
    // The window is given a fixed size and time to lay out and paint before the grab.
    QTest::qWait(300);
    main->grab().save(target + "/quick-add.png");
}

QTEST_MAIN(QuickAddWindowTest)
#include "tst_quickadd.moc"

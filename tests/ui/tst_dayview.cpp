/*
 * Drives the running program's main window over files in a test sandbox and checks what the day
 * list, the non-date list and the notes memo show, and what they write back to grid.grd. Each test
 * writes its store to disk with writeStore, or writes raw bytes, then starts the program through
 * Running, acts on widgets or emits their signals, and reads the file back with storeOnDisk to
 * compare. init pins the clock to 10:30 on theDay and cleanup resets it, so the day list opens on
 * theDay and its title reads "Today". A FakePrompter in each test collects the error texts that
 * the tests then compare or expect to be empty.
 */
#include "app/aboutdialog.h"
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "settings/optionsdialog.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "testsupport.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>

using namespace corvane;

namespace {

// The fixed date that init sets the clock to; every row that writeStore makes is keyed on this
// day.
const QDate theDay(2000, 3, 15);

// grid.grd of a store holding the rows, keyed on today.
void writeStore(const test::Sandbox &sandbox, const QList<QStringList> &rows) {
    // Tasks go from row 1 on, as column() also reads them, so the table gets one more row than
    // there are tasks.
    TaskTable store;
    setUpStoreTable(store);
    store.setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        store.setRowCells(r + 1, QStringList{storeKey(dayNumber(theDay), 101 + r)} + rows[r]);
    // QVERIFY returns only from this helper, so a failed save is recorded as a failure, but the
    // calling test goes on.
    QVERIFY(store.save(sandbox.path("grid.grd")));
}

// Reads grid.grd afresh, so comparisons see what was written to disk rather than what the program
// holds in memory; a failed read only warns and returns whatever the table holds.
TaskTable storeOnDisk(const test::Sandbox &sandbox) {
    TaskTable store;
    setUpStoreTable(store);
    if (!store.load(sandbox.path("grid.grd")))
        qWarning("grid.grd could not be read");
    return store;
}

// Texts of column c from row 1 to the last row; row 0 is left out.
QStringList column(const TaskTable &table, int c) {
    QStringList texts;
    for (int r = 1; r < table.rowCount(); ++r)
        texts << table.cell(c, r);
    return texts;
}

// The program, started and shown, over the sandbox's files.
struct Running {
    // program is declared first, so it is built before main is bound to its window, because
    // members are initialised in declaration order.
    Program program;
    MainWindow &main = program.main();
    Running() {
        // After start, the window is made active and pending events are run, so focus and layout
        // are settled before a test acts on the widgets.
        program.start();
        QApplication::setActiveWindow(&main);
        // Only warns, so tests that do not depend on activation still run.
        if (!QTest::qWaitForWindowActive(&main))
            qWarning("The main window did not become active");
        QApplication::processEvents();
    }
    // The day number of theDay, which is the day the day list shows at start.
    int today() const { return dayNumber(theDay); }
};

} // namespace

class TestDayViewWindow : public QObject {
    Q_OBJECT
private slots:
    // Pins en_US formats once, so titles and times read as "Wed 3/15/2000" and "9:00 AM".
    void initTestCase() { test::pinFormats("en_US"); }
    // Every test starts at 10:30 on theDay.
    void init() { setNow(QDateTime(theDay, QTime(10, 30))); }
    // An empty QDateTime is set after each test so that the fixed time does not carry into the
    // next one.
    void cleanup() { setNow(QDateTime()); }

    // A row filter hides tasks from the day list only; writing the edited day back keeps the
    // hidden task in the store, after the shown ones.
    void filteredRoundTripThroughTheStore() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        writeStore(sandbox, {{"9:00 AM", "A", "first", "No", "No"},
                             {"9:30 AM", "B", "hidden", "No", "No"},
                             {"10:00 AM", "C", "third", "No", "No"}});
        Running run;
        QCOMPARE(column(run.main.dayList()->table(), DayCategory), QStringList({"A", "B", "C"}));
        QCOMPARE(run.main.dayListTitle()->text(), QString("3 tasks Wed 3/15/2000  Today"));

        // Keeps every category except B; announceSelectedDay then makes the pane fill the day list
        // again under the new filter.
        run.main.setRowFilter([](const QString &, const QString &category) { return category != "B"; });
        run.main.calendarPane().announceSelectedDay();
        QCOMPARE(column(run.main.dayList()->table(), DayCategory), QStringList({"A", "C"}));
        // The title counts only the shown tasks: 2, not 3.
        QCOMPARE(run.main.dayListTitle()->text(), QString("2 tasks Wed 3/15/2000  Today"));

        // Edits the first shown row and writes the day back through the store.
        test::changeDayList(run.main.store(), *run.main.dayList(), run.today(),
                            [](TaskTable &day) { day.setCell(DayWhat, 1, "first, edited"); });
        const TaskTable stored = storeOnDisk(sandbox);
        // Write-back puts the shown rows A and C first and appends the hidden B after them.
        QCOMPARE(column(stored, StoreCategory), QStringList({"A", "C", "B"}));
        QCOMPARE(column(stored, StoreWhat), QStringList({"first, edited", "third", "hidden"}));
        // B keeps the key sequence 102 that writeStore gave it (101 + 1) and all its cells as
        // written.
        QCOMPARE(stored.rowCells(3), QStringList({"36600.102", "9:30 AM", "B", "hidden", "No", "No"}));
        QVERIFY(prompts.errors.isEmpty());
    }

    // The menus from the keyboard: F10 opens the menu bar's first menu, Shift+F10 the list's own menu.
    void menusFromTheKeyboard() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        writeStore(sandbox, {{"9:00 AM", "A", "first", "No", "No"}});
        Running run;
        run.main.dayList()->setFocus();
        QTest::keyClick(run.main.dayList(), Qt::Key_F10);
        QWidget *opened = QApplication::activePopupWidget();
        QVERIFY(opened);
        // The popup is the menu behind the menu bar's first action.
        QCOMPARE(opened, run.main.menuBar()->actions().constFirst()->menu());
        // Closed before the next key press, so the next check cannot be met by this popup.
        opened->close();
        QTest::keyClick(run.main.dayList(), Qt::Key_F10, Qt::ShiftModifier);
        // The list's own menu is found by its object name.
        QCOMPARE(QApplication::activePopupWidget(), run.main.findChild<QMenu *>("dayListMenu"));
        run.main.findChild<QMenu *>("dayListMenu")->close();
    }

    // Clicking a column title sorts only the view; the store is rewritten in the sorted order,
    // with new keys, only when the day is next written back.
    void titleClickSortsAndWriteBackRenumbers() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        writeStore(sandbox, {{"9:00 AM", "Work", "w", "No", "No"},
                             {"later", "Home", "h", "No", "No"},
                             {"8:00 AM", "Garden", "g", "No", "No"}});
        Running run;
        TaskGrid *list = run.main.dayList();
        // Emitting the header's signal acts as a click on the Category title.
        emit list->horizontalHeader()->sectionClicked(DayCategory);
        QCOMPARE(column(list->table(), DayCategory), QStringList({"Garden", "Home", "Work"}));
        // Sorting alone leaves the file in the order it was written.
        QCOMPARE(column(storeOnDisk(sandbox), StoreCategory), QStringList({"Work", "Home", "Garden"}));

        // A write-back with no change still rewrites the day in the view's order.
        test::changeDayList(run.main.store(), *run.main.dayList(), run.today());
        const TaskTable stored = storeOnDisk(sandbox);
        // Keys are renumbered by position: Garden, now first, gets 101, though writeStore gave it
        // 103.
        QCOMPARE(column(stored, StoreKey), QStringList({"36600.101", "36600.102", "36600.103"}));
        QCOMPARE(column(stored, StoreCategory), QStringList({"Garden", "Home", "Work"}));

        emit list->horizontalHeader()->sectionClicked(DayTime); // a text that is no time goes last
        QCOMPARE(column(list->table(), DayTime), QStringList({"8:00 AM", "9:00 AM", "later"}));
        // A second click on the same title reverses the order, and the text that is not a time
        // moves to the front.
        emit list->horizontalHeader()->sectionClicked(DayTime);
        QCOMPARE(column(list->table(), DayTime), QStringList({"later", "9:00 AM", "8:00 AM"}));
    }

    // The memo shows the current task's notes; leaving the memo writes them back only if something
    // was typed.
    void memoShowsTheTaskAndIsWrittenBackOnLeaving() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        writeStore(sandbox, {{"9:00 AM", "A", "Buy milk\r\nCall Bob\r\n", "No", "No"},
                             {"9:30 AM", "B", "", "Yes", "No"}});
        const QByteArray stored = test::readFile(sandbox.path("grid.grd"));
        Running run;
        QPlainTextEdit *memo = run.main.findChild<QPlainTextEdit *>("notesMemo");
        QVERIFY(memo->isVisible());
        // The CR LF pairs are shown as plain line breaks, and the trailing break is not shown.
        QCOMPARE(memo->toPlainText(), QString("Buy milk\nCall Bob"));
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(248, 252, 201));

        // Clicking in and out without typing leaves the task byte for byte as it was.
        memo->setFocus();
        QVERIFY(memo->hasFocus());
        run.main.dayList()->setFocus();
        // Only a focus change happened, so the file must match the copy taken before start.
        QCOMPARE(test::readFile(sandbox.path("grid.grd")), stored);

        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        // keyClicks handles ASCII only, which is all this text needs.
        QTest::keyClicks(memo, " today");
        run.main.nondayList()->setFocus();
        // The typed text is stored before the final CR LF, and the line breaks are stored as CR LF
        // again.
        QCOMPARE(storeOnDisk(sandbox).cell(StoreWhat, 1), QString("Buy milk\r\nCall Bob today\r\n"));

        // Tab moves on instead of typing a TAB into the notes.
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Tab);
        QVERIFY(!memo->hasFocus());
        // The stored text has not changed, so no TAB was added to it.
        QCOMPARE(storeOnDisk(sandbox).cell(StoreWhat, 1), QString("Buy milk\r\nCall Bob today\r\n"));

        run.main.dayList()->setRow(2); // a task without notes hides the memo
        QVERIFY(memo->isHidden());
    }

    // Texts the memo cannot hold as they are (line breaks of other programs) are shown, and left byte for
    // byte as they were, with their alarm, as long as nobody types.
    void notesTheMemoShowsOtherwiseStayAsStored_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("lone CR") << QString("Dentist\rbring the card");
        QTest::newRow("lone LF") << QString("Dentist\nbring the card");
        QTest::newRow("CR CR LF") << QString("Dentist\r\r\nbring the card");
        // QTextDocument keeps U+2029 as its block separator, so the memo's plain text cannot show
        // this character as it is stored.
        QTest::newRow("paragraph separator") << QString("Dentist\u2029bring the card");
    }

    // Focus goes into the memo and out, and the row changes and comes back, all without typing;
    // the file must stay byte for byte as it was.
    void notesTheMemoShowsOtherwiseStayAsStored() {
        QFETCH(QString, what);
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        writeStore(sandbox,
                   {{"9:00 AM", "Health", what, "No", "Yes"}, {"9:30 AM", "Work", "Call Bob", "No", "No"}});
        const QByteArray stored = test::readFile(sandbox.path("grid.grd"));
        Running run;
        QPlainTextEdit *memo = run.main.findChild<QPlainTextEdit *>("notesMemo");
        QVERIFY(memo->isVisible());
        memo->setFocus();
        run.main.dayList()->setFocus();
        // Moving to row 2 and back loads the unusual text into the memo again.
        run.main.dayList()->setRow(2);
        run.main.dayList()->setRow(1);
        run.main.nondayList()->setFocus();
        // Lets queued focus and selection events run before the file is compared.
        QApplication::processEvents();
        QCOMPARE(test::readFile(sandbox.path("grid.grd")), stored);
    }

    void typedNotesSurviveHoweverTheMemoIsLeft_data() {
        QTest::addColumn<QString>("way");
        for (const char *way : {"window deactivated", "pop-up", "day changed", "tool button", "closed"})
            QTest::newRow(way) << QString(way);
    }

    // Typed notes reach the file whichever way the memo loses focus or the window goes away.
    void typedNotesSurviveHoweverTheMemoIsLeft() {
        QFETCH(QString, way);
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        // ModalScript answers the dialogs opened during the test; only the tool-button case gives
        // it an answer.
        test::ModalScript modal;
        writeStore(sandbox, {{"9:00 AM", "A", "Café, \"crème\"", "No", "No"}});
        {
            Running run;
            QPlainTextEdit *memo = run.main.findChild<QPlainTextEdit *>("notesMemo");
            memo->setFocus();
            memo->moveCursor(QTextCursor::End);
            // Typed as keys; QTest's character clicks know ASCII only.
            QTest::keyClick(memo, Qt::Key_Space);
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_Agrave, QStringLiteral("à"), Qt::NoModifier);
            QTest::keyClicks(memo, " emporter");
            // A FocusOut event built by hand with the popup or window-deactivation reason, so no
            // real popup or second window has to be opened.
            if (way == "window deactivated" || way == "pop-up") {
                QFocusEvent out(QEvent::FocusOut,
                                way == "pop-up" ? Qt::PopupFocusReason : Qt::ActiveWindowFocusReason);
                QApplication::sendEvent(memo, &out);
            } else if (way == "day changed") {
                // Setting the current calendar to the next day moves the view away from the memo's
                // task.
                run.main.calendarPane().currentCalendar()->setDate(theDay.addDays(1));
            } else if (way == "tool button") {
                // The add button opens a dialog; the script rejects it, so no task is added and
                // the row count below stays 2.
                modal.then([](QDialog &) { return int(QDialog::Rejected); });
                QWidget *button = run.main.findChild<QToolBar *>("dayToolBar")
                                      ->widgetForAction(run.main.findChild<QAction *>("dayAddButton"));
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                // Closing the window is the last way the memo is left.
                run.main.close();
            }
            QApplication::processEvents();
        }
        // Running was destroyed at the end of the block, so any save made on shutdown has happened
        // before the file is read.
        const TaskTable stored = storeOnDisk(sandbox);
        // Two rows: row 0 and the one task, so no extra task was added.
        QCOMPARE(stored.rowCount(), 2);
        // The accented letters and quotes are stored just as typed.
        QCOMPARE(stored.cell(StoreWhat, 1), QString("Café, \"crème\" à emporter"));
    }

    // Done tasks in the non-date list get a struck-out font in every column while the strike-out
    // box in the options window is checked.
    void doneTasksAreStruckOutWhileTheOptionIsOn() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        // The non-date file is written directly, with cells for category, text and done.
        TaskTable nonday;
        setUpNondayTable(nonday);
        nonday.setRowCount(3);
        nonday.setRowCells(1, {"Work", "pending", "No"});
        nonday.setRowCells(2, {"Home", "finished", "Yes"});
        QVERIFY(nonday.save(sandbox.path("gridNon.grd")));
        Running run;
        // Model rows count from 0 while table rows count from 1, hence row - 1.
        const auto struck = [&](int row, int c) {
            return run.main.nondayList()
                ->model()
                ->index(row - 1, c)
                .data(Qt::FontRole)
                .value<QFont>()
                .strikeOut();
        };
        QVERIFY(struck(2, 0) && struck(2, 1) && struck(2, 2));
        QVERIFY(!struck(1, 1));
        // The title counts both tasks, whatever their done state.
        QCOMPARE(run.main.nondayListTitle()->text(), QString("2 Non-Date Oriented Tasks"));

        forms().options->strikeOutCheck->setChecked(false); // the main window follows the options window
        // Refills the lists so the changed option takes effect.
        run.main.calendarPane().announceSelectedDay();
        QVERIFY(!struck(2, 1));
    }

    // Only the list that has focus reports an active selection, and moving focus switches which
    // one does.
    void focusedListShowsItsSelection() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        Running run;
        // Before any focus is set, the non-date list reports no active selection.
        QVERIFY(!run.main.nondayList()->selectionActive());
        run.main.nondayList()->setFocus();
        QVERIFY(run.main.nondayList()->selectionActive());
        QVERIFY(!run.main.dayList()->selectionActive());
        run.main.dayList()->setFocus();
        QVERIFY(run.main.dayList()->selectionActive());
        QVERIFY(!run.main.nondayList()->selectionActive());
    }

    // Removing the day's rows one at a time writes each change to the store file.
    void deleteEntryWritesTheDayBack() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        writeStore(sandbox, {{"9:00 AM", "A", "a", "No", "No"}, {"9:30 AM", "B", "b", "No", "No"}});
        Running run;
        run.main.dayList()->setRow(1);
        test::changeDayList(run.main.store(), *run.main.dayList(), run.today(),
                            [](TaskTable &day) { removeListRow(day, 1); });
        QCOMPARE(column(storeOnDisk(sandbox), StoreCategory), QStringList({"B"}));
        // With one task left, the title shows no count.
        QCOMPARE(run.main.dayListTitle()->text(), QString("Wed 3/15/2000  Today"));
        test::changeDayList(run.main.store(), *run.main.dayList(), run.today(),
                            [](TaskTable &day) { removeListRow(day, 1); });
        // With both tasks removed, only row 0 is left in the file.
        QCOMPARE(storeOnDisk(sandbox).rowCount(), 1);
        // The day list keeps one empty row after row 0.
        QCOMPARE(run.main.dayList()->table().rowCount(), 2);
    }

    // The About box's link is opened through the prompter, and a failed open is reported as an
    // error.
    void aboutBox() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        test::ModalScript modal;
        // Makes opening the URL fail.
        prompts.openUrlAnswer = false;
        QString link;
        // Runs when the dialog is shown modally: it reads the link text and sends a mouse release
        // on the label, as a click would, before accepting the dialog.
        modal.then([&link](QDialog &dialog) {
            auto &about = static_cast<AboutDialog &>(dialog);
            link = about.lblLink->text();
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(about.lblLink, &release);
            return int(QDialog::Accepted);
        });
        Running run;
        run.main.findChild<QAction *>("aboutAction")->trigger();
        // Exactly one modal dialog was shown.
        QCOMPARE(modal.shown, QStringList({"How to contact us"}));
        QCOMPARE(link, QString("https://www.halvering.example/"));
        QCOMPARE(prompts.openedUrls, QList<QUrl>({QUrl("https://www.halvering.example/")}));
        QCOMPARE(prompts.errors, QStringList({"Couldn't open web browser for home page"}));
    }

    // A store file that cannot be parsed is reported once and kept aside as grid.grd.bad, with its
    // bytes unchanged.
    void unreadableStoreIsKeptAside() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        // A file holding only its first line and nothing after it.
        test::writeFile(sandbox.path("grid.grd"), "0,5\r\n");
        Running run;
        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY(prompts.errors[0].startsWith("File contains no data or corrupt file "));
        QCOMPARE(test::readFile(sandbox.path("grid.grd.bad")), QByteArray("0,5\r\n"));
    }

    // An existing .bad copy is left alone; the new copy takes the next free name, .bad.1.
    void earlierCopiesOfAnUnreadableStoreStay() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        test::writeFile(sandbox.path("grid.grd.bad"), "first bad store");
        test::writeFile(sandbox.path("grid.grd"), "0,5\r\n");
        Running run;
        QCOMPARE(prompts.errors,
                 QStringList{"File contains no data or corrupt file " + sandbox.path("grid.grd") +
                             "\nA copy of it was kept as " + sandbox.path("grid.grd.bad.1")});
        QCOMPARE(test::readFile(sandbox.path("grid.grd.bad")), QByteArray("first bad store"));
        QCOMPARE(test::readFile(sandbox.path("grid.grd.bad.1")), QByteArray("0,5\r\n"));
    }

    void unreadableStoreWithoutACopyIsNeverOverwritten() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        // Bigger than any file may now grow, so no copy of it can be written; whole, not cut off.
        const QByteArray bad = "0,5\r\n" + QByteArray(8192, 'x') + "\r\n";
        test::writeFile(sandbox.path("grid.grd"), bad);
        {
            // The size limit holds until the end of the block, which covers both the run and its
            // close.
            const test::FileSizeLimit limit(4096);
            Running run;
            // A change that makes the program try to save the store.
            test::changeDayList(run.main.store(), *run.main.dayList(), run.today(), [](TaskTable &day) {
                day.setRowCells(1, {"9:00 AM", "", "new task", "No", "No"});
            });
            // Closing tries to save again, and this second save is refused too.
            run.main.close();
        }
        // Both refused saves left the unreadable file untouched.
        QCOMPARE(test::readFile(sandbox.path("grid.grd")), bad);
        // The first save refused says why; the closing save is refused silently.
        const QStringList errors{
            "File contains no data or corrupt file " + sandbox.path("grid.grd") +
                "\nNo copy of it could be kept (File too large), so it will not be overwritten until the "
                "program starts again.",
            "Could not save " + sandbox.path("grid.grd") +
                ": it could not be read and no copy of it could be kept, so it is not overwritten until the "
                "program starts again."};
        QCOMPARE(prompts.errors, errors);
        // No copy could be written, so no .bad file exists.
        QVERIFY(!QFile::exists(sandbox.path("grid.grd.bad")));
    }

    void storeInPlainTextOrderIsSortedAtLoad() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        // Written by an older version: day 9999 (in 1927) after day 36600, as plain text orders them.
        const QByteArray old = "6,3\r\ncw 0,110\r\ncw 1,94\r\ncw 2,146\r\ncw 3,64\r\ncw 4,64\r\ncw 5,64\r\n"
                               "0,1,36600.101\r\n1,1,9:00 AM\r\n3,1,today\r\n4,1,No\r\n5,1,No\r\n"
                               "0,2,9999.101\r\n1,2,9:00 AM\r\n3,2,long ago\r\n4,2,No\r\n5,2,No\r\n";
        test::writeFile(sandbox.path("grid.grd"), old);
        Running run;
        // After loading, the keys are in day-number order, so 9999 comes before 36600.
        QCOMPARE(column(run.main.store().gridStore(), StoreKey), QStringList({"9999.101", "36600.101"}));
        // After sorting, the earlier day's task is in row 1.
        QCOMPARE(firstRowOfDay(run.main.store().gridStore(), 9999, passAll), 1);
        // Only the task on the pinned day shows in the day list.
        QCOMPARE(column(run.main.dayList()->table(), DayWhat), QStringList{"today"});
        // Only the order in memory changed: the file is rewritten at the next change, not at start.
        QCOMPARE(test::readFile(sandbox.path("grid.grd")), old);
        QVERIFY(prompts.errors.isEmpty());
    }
};

// Generates the main() that creates the application and runs the slots above as test cases.
QTEST_MAIN(TestDayViewWindow)
#include "tst_dayview.moc"

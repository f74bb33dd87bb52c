// Commands whose task changes while their question or dialog is open: another program replaces a task file
// while a question is asked, a sync brings another client's changes while the editor is open. Each command
// acts on the task it named, wherever that task is by then; a task changed or removed meanwhile is neither
// overwritten nor replaced by the task that took its row. The lists keep their selection on the same task.
#include "../sync/syncpeers.h"
#include "app/calendarpane.h"
#include "app/mainsync.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "calendar/monthcalendar.h"
#include "calendarserver.h"
#include "editing/completedtaskswindow.h"
#include "editing/namedtask.h"
#include "editing/taskeditor.h"
#include "runningprogram.h"
#include "settings/settingsstore.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/filewriter.h"
#include "store/programfolder.h"
#include "sync/passwordstore.h"
#include "sync/syncaccountdialog.h"
#include "sync/syncservice.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>

#include <memory>

using namespace corvane;

namespace {

// The day the fixture's tasks fall on and the clock starts on; tomorrow is the day a drag onto a
// calendar targets.
const QDate today(2000, 3, 15);
const QDate tomorrow = today.addDays(1);

// Today Alpha, Bravo and Charlie; Delta and Echo of no day; two completed tasks, the newer first.
void writeFixture() {
    test::writeFile(besideProgram("category.xxx"), "Work\r\nHome\r\n");
    TaskTable store, nonday;
    setUpStoreTable(store);
    setUpNondayTable(nonday);
    const QStringList times{"9:00 AM", "10:00 AM", "11:00 AM"};
    const QStringList names{"Alpha", "Bravo", "Charlie"};
    store.setRowCount(4);
    for (int i = 0; i < 3; ++i) {
        store.setRowCells(i + 1,
                          {storeKey(dayNumber(today), 101 + i), times[i], "Work", names[i], "No", "No"});
        store.setRowId(i + 1, QStringLiteral("a00000000000000%1").arg(i + 1));
    }
    nonday.setRowCount(3);
    nonday.setRowCells(1, {"Home", "Delta", "No"});
    nonday.setRowId(1, "b000000000000001");
    nonday.setRowCells(2, {"Home", "Echo", "No"});
    nonday.setRowId(2, "b000000000000002");
    TaskTable history = emptyCompletedTable();
    history.setRowCount(3);
    history.setRowCells(1, {"3/14/2000", "9:00:00 AM", "Work", "Tue 3/14/2000", "Second done", "fine"});
    history.setRowCells(2, {"3/13/2000", "9:00:00 AM", "Work", "Mon 3/13/2000", "First done", "fine"});
    QVERIFY(store.save(besideProgram("grid.grd")));
    QVERIFY(nonday.save(besideProgram("gridNon.grd")));
    QVERIFY(history.save(completedFileName()));
}

// Skips empty cells and applies the optional row filter, then sorts, so a comparison does not
// depend on where a task sits.
QStringList whats(const TaskTable &table, int column, const std::function<bool(int row)> &want = {}) {
    QStringList texts;
    for (int row = 1; row < table.rowCount(); ++row)
        if (!table.cell(column, row).isEmpty() && (!want || want(row)))
            texts << table.cell(column, row);
    texts.sort();
    return texts;
}

// Every task and record, by list: "today: ... | tomorrow: ... | nonday: ... | history: ...".
QString state(MainWindow &main) {
    const TaskTable &store = main.store().gridStore();
    const auto on = [&store](const QDate &date) {
        // A store row belongs to a day when the day part of its key equals that day's number.
        return [&store, date](int row) { return dayOfKey(store.cell(StoreKey, row)) == dayNumber(date); };
    };
    QStringList parts{"today: " + whats(store, StoreWhat, on(today)).join(", ")};
    if (const QStringList later = whats(store, StoreWhat, on(tomorrow)); !later.isEmpty())
        parts << "tomorrow: " + later.join(", ");
    parts << "nonday: " + whats(main.store().nonday(), NondayWhat).join(", ");
    parts << "history: " + whats(main.store().history(), CompWhat).join(", ");
    // An empty list still gives its label, as in "nonday:  " with two spaces once every non-date
    // task is gone.
    return parts.join(" | ");
}

// Another program's version of a task file: "-X" removes the task or record X, "X>Y" changes its text,
// "^X" puts a new one first.
void applyEdits(TaskTable &table, int what, const QStringList &edits) {
    for (const QString &edit : edits) {
        if (edit.startsWith(u'^')) {
            QStringList cells(table.columnCount());
            cells[what] = edit.mid(1);
            // A new store task is set at 8:00 AM with key part 100, below the fixture's 101 to
            // 103, so it comes before Alpha.
            if (what == StoreWhat)
                cells = {storeKey(dayNumber(today), 100), "8:00 AM", "Home", edit.mid(1), "No", "No"};
            else if (what == NondayWhat)
                cells = {"Home", edit.mid(1), "No"};
            else
                cells = {"3/15/2000", "8:00:00 AM", "Home", "Wed 3/15/2000", edit.mid(1), ""};
            table.insertRows(1, 1);
            table.setRowCells(1, cells);
            table.setRowId(1, newTaskId());
            continue;
        }
        // The text to look for: the "-" is stripped, and everything after ">" is dropped, so both
        // "-Bravo" and "Bravo>Bravo at ten" look for "Bravo".
        const QString old = edit.mid(edit.startsWith(u'-') ? 1 : 0).section(u'>', 0, 0);
        for (int row = 1; row < table.rowCount(); ++row) {
            if (table.cell(what, row) != old)
                continue;
            if (edit.startsWith(u'-'))
                table.removeRows(row, 1);
            else
                table.setCell(what, row, edit.section(u'>', 1));
            break;
        }
    }
}

// Another process replaces the file with its version, and the program takes it in.
bool replaceByAnotherProgram(TaskStore &store, const QString &name, const QStringList &edits) {
    TaskTable table;
    int what = CompWhat;
    if (name == QLatin1String("grid.grd")) {
        setUpStoreTable(table);
        what = StoreWhat;
    } else if (name == QLatin1String("gridNon.grd")) {
        setUpNondayTable(table);
        what = NondayWhat;
    }
    if (!table.load(besideProgram(name)))
        return false;
    applyEdits(table, what, edits);
    QDir().mkpath(besideProgram("theirs"));
    if (!table.save(besideProgram("theirs/" + name)))
        return false;
    // The spy is created before the rename starts, so a signal that arrives quickly is not missed.
    QSignalSpy taken(&store, &TaskStore::diskChangesTaken);
    QProcess other;
    other.setWorkingDirectory(programFolder());
    other.start("mv", {"theirs/" + name, name});
    return other.waitForFinished() && other.exitCode() == 0 && taken.wait(5000);
}

int rowOf(const TaskGrid *list, int column, const QString &what) {
    for (int row = 1; row < list->table().rowCount(); ++row)
        if (list->table().cell(column, row) == what)
            return row;
    // 0 when no row holds the text; row 0 is never a task row.
    return 0;
}

MonthCalendar *showing(MainWindow &main, const QDate &date) {
    for (MonthCalendar *calendar : main.calendarPane().calendars())
        if (calendar->date().year() == date.year() && calendar->date().month() == date.month())
            return calendar;
    return nullptr;
}

bool dragToDay(MainWindow &main, TaskGrid *source, const QDate &date) {
    // A month calendar has 42 cells, six weeks of seven days. The drag goes to the centre of the
    // cell showing the date, and it fails when no calendar shows that month.
    MonthCalendar *calendar = showing(main, date);
    for (int cell = 1; calendar && cell <= 42; ++cell)
        if (calendar->dateOfCell(cell) == date)
            return test::dragTo(source, calendar, calendar->cellRect(cell).center());
    return false;
}

// Runs a sync of the window, as F5 does, and waits for its end.
bool syncWindow(MainWindow &main) {
    // The spy is created before the sync is triggered, so its finish is not missed. The sync
    // counts only if it ends within 60 seconds with no error.
    QSignalSpy finished(&main.sync().service(), &SyncService::finished);
    main.sync().syncNowAction()->trigger();
    return finished.wait(60'000) && main.sync().service().lastResult().error.isEmpty();
}

QString idOf(const test::CorvanePeer &peer, const QString &what) {
    const QHash<QString, IcalTask> tasks = peer.tasks();
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it)
        if (it->what == what)
            return it.key();
    // An empty id when no task on the server has that text.
    return QString();
}

// What another client does on the server: "+X" adds X today at 8:00 AM, "-X" removes X, "X>Y" changes it.
void changeThere(test::CorvanePeer &peer, const QString &change) {
    if (change.startsWith(u'+'))
        peer.add(dayNumber(today), "8:00 AM", "Home", change.mid(1));
    else if (change.startsWith(u'-'))
        peer.remove(idOf(peer, change.mid(1)));
    else
        peer.change(idOf(peer, change.section(u'>', 0, 0)),
                    [&change](IcalTask &task) { task.what = change.section(u'>', 1); });
}

QStringList allWhats(const QHash<QString, IcalTask> &tasks) {
    QStringList texts;
    for (const IcalTask &task : tasks)
        texts << task.what;
    texts.sort();
    return texts;
}

} // namespace

class MeanwhileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { running.reset(); }

    void questionWhileAnotherProgramChangesTheFile_data();
    void questionWhileAnotherProgramChangesTheFile();
    void dialogWhileASyncChangesTheTasks_data();
    void dialogWhileASyncChangesTheTasks();
    void notesTypedWhileASyncChangesTheDay_data();
    void notesTypedWhileASyncChangesTheDay();
    void listsKeepTheirSelection_data();
    void listsKeepTheirSelection();

private:
    std::unique_ptr<test::RunningProgram> running;
    MainWindow *main = nullptr;
    // Syncs the window once with a calendar of its own, and a second client with it.
    std::unique_ptr<test::CorvanePeer> syncedWithAnotherClient();

    test::CalendarServer server;
    int accounts = 0;
};

// Each call makes a new user name, user1, user2 and so on, so every test works on a fresh calendar
// of the one server. The window syncs first and the second client after it, so both hold the same
// tasks before the test acts. It returns null if the account does not take or either sync fails.
std::unique_ptr<test::CorvanePeer> MeanwhileTest::syncedWithAnotherClient() {
    SyncAccount account;
    account.serverUrl = server.url().toString();
    account.user = QStringLiteral("user%1").arg(++accounts);
    SettingsStore settings;
    account.write(settings);
    if (!settings.sync())
        return nullptr;
    PasswordStore::write(account, "secret", [](const QString &) {});
    auto other = std::make_unique<test::CorvanePeer>(server.url(), account.user, "secret");
    if (!syncWindow(*main) || !other->sync().ok)
        return nullptr;
    return other;
}

// The calendar server starts once for all tests; if it cannot start, its error message is shown.
void MeanwhileTest::initTestCase() {
    test::pinFormats("en_US");
    QVERIFY2(server.start(), qPrintable(server.error()));
}

void MeanwhileTest::init() {
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    // The program is restarted after the fixture is written, so it reads the fixture's files at
    // its start.
    running->restartWith(writeFixture);
    main = running->main;
    QVERIFY(running->exposed);
    // As in the program: every write on the writer thread, so another program's version is met there.
    FileWriter::setInBackground(true);
}

void MeanwhileTest::questionWhileAnotherProgramChangesTheFile_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("after");
    // An empty outcome means no message; otherwise the expected message is built from the task's
    // name and this text.
    QTest::addColumn<QString>("outcome"); // what the command says it did not do, or nothing

    const QString nonday = "nonday: Delta, Echo";
    const QString history = "history: First done, Second done";
    // Alpha was removed above Bravo, so Bravo's row then belongs to Charlie, yet it is Bravo that
    // is deleted.
    QTest::newRow("day list: a task above removed")
        << "delete day"
        << "Bravo"
        << "grid.grd" << QStringList{"-Alpha"} << "today: Charlie | " + nonday + " | " + history << "";
    QTest::newRow("day list: the task changed")
        << "delete day"
        << "Bravo"
        << "grid.grd" << QStringList{"Bravo>Bravo at ten"}
        << "today: Alpha, Bravo at ten, Charlie | " + nonday + " | " + history << "it was not deleted.";
    QTest::newRow("day list: the task removed")
        << "delete day"
        << "Bravo"
        << "grid.grd" << QStringList{"-Bravo"} << "today: Alpha, Charlie | " + nonday + " | " + history
        << "it was not deleted.";
    // Foxtrot is put in at the top, which pushes Echo down a row, and Echo is still the task
    // deleted.
    QTest::newRow("non-date list: a task added at the top")
        << "delete nonday"
        << "Echo"
        << "gridNon.grd" << QStringList{"^Foxtrot"}
        << "today: Alpha, Bravo, Charlie | nonday: Delta, Foxtrot | " + history << "";
    QTest::newRow("drop on a calendar: a task above removed")
        << "drop"
        << "Bravo"
        << "grid.grd" << QStringList{"-Alpha"}
        << "today: Charlie | tomorrow: Bravo | " + nonday + " | " + history << "";
    QTest::newRow("drop on a calendar: the task removed")
        << "drop"
        << "Bravo"
        << "grid.grd" << QStringList{"-Bravo"} << "today: Alpha, Charlie | " + nonday + " | " + history
        << "it was not moved.";
    QTest::newRow("completed tasks: a completion added at the top")
        << "delete completed"
        << "First done"
        << "gridComp.grd" << QStringList{"^Third done"}
        << "today: Alpha, Bravo, Charlie | " + nonday + " | history: Second done, Third done"
        << "";
}

// The question names a task; while it is open another process replaces the file; then Yes.
void MeanwhileTest::questionWhileAnotherProgramChangesTheFile() {
    QFETCH(QString, command);
    QFETCH(QString, named);
    QFETCH(QString, file);
    QFETCH(QStringList, edits);
    QFETCH(QString, after);
    QFETCH(QString, outcome);

    bool replaced = false;
    // The prompter runs this while its question is open, which is the window in which another
    // program replaces the file.
    running->prompts.whileAsking = [&] { replaced = replaceByAnotherProgram(main->store(), file, edits); };
    if (command == "delete completed") {
        // The completed tasks window is modal, so the handler selects the record and deletes it
        // from inside the window, then closes the window by rejecting it.
        running->modal.then([&](QDialog &dialog) {
            auto &window = static_cast<CompletedTasksWindow &>(dialog);
            window.historyList->setRow(rowOf(window.historyList, CompWhat, named));
            window.deleteAction->trigger();
            return int(QDialog::Rejected);
        });
        test::trigger(*main, "completedTasksAction");
    } else {
        TaskGrid *list = command == "delete nonday" ? main->nondayList() : main->dayList();
        list->setRow(rowOf(list, list == main->dayList() ? int(DayWhat) : int(NondayWhat), named));
        if (command == "drop")
            QVERIFY(dragToDay(*main, list, tomorrow));
        else
            test::trigger(*main, list == main->dayList() ? "dayDeleteButton" : "nondayDeleteButton");
    }
    // Exactly one question: the replacement must not cause the command to ask again.
    QCOMPARE(running->prompts.questions.size(), 1);
    QVERIFY(replaced);
    QCOMPARE(state(*main), after);
    QCOMPARE(running->prompts.informations,
             outcome.isEmpty() ? QStringList() : QStringList{changedMeanwhileText(named, outcome)});
    // Writes happen on the writer thread, so they are waited for before the file is read back.
    QVERIFY(main->store().waitForWrites());
    // What the files hold is what the window shows.
    TaskTable onDisk;
    setUpStoreTable(onDisk);
    QVERIFY(onDisk.load(besideProgram("grid.grd")));
    QCOMPARE(whats(onDisk, StoreWhat), whats(main->store().gridStore(), StoreWhat));
}

void MeanwhileTest::dialogWhileASyncChangesTheTasks_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("there");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("outcome");

    const QString nonday = "nonday: Delta, Echo";
    const QString history = "history: First done, Second done";
    // The edit landed in the task that took the edited one's row, and went to the server so.
    QTest::newRow("edit: an earlier task arrives")
        << "edit day"
        << "Bravo"
        << "+Early"
        << "today: Alpha, Bravo edited, Charlie, Early | " + nonday + " | " + history << "";
    QTest::newRow("edit: the task changed there")
        << "edit day"
        << "Bravo"
        << "Bravo>Bravo by phone"
        << "today: Alpha, Bravo by phone, Bravo edited, Charlie | " + nonday + " | " + history
        << "your edit is kept as a task of its own.";
    QTest::newRow("edit: a non-date task above removed there")
        << "edit nonday"
        << "Echo"
        << "-Delta"
        << "today: Alpha, Bravo, Charlie | nonday: Echo edited | " + history << "";
    QTest::newRow("complete: the task removed there")
        << "complete day"
        << "Bravo"
        << "-Bravo"
        << "today: Alpha, Charlie | " + nonday + " | " + history << "it was not marked as completed.";
    QTest::newRow("complete: an earlier task arrives")
        << "complete day"
        << "Bravo"
        << "+Early"
        << "today: Alpha, Bravo, Charlie, Early | " + nonday + " | history: Bravo, First done, Second done"
        << "";
    QTest::newRow("drop into the other list: a task above removed there")
        << "drop nonday"
        << "Echo"
        << "-Delta"
        << "today: Alpha, Bravo, Charlie, Echo | nonday:  | " + history << "";
    QTest::newRow("delete: an earlier task arrives")
        << "delete day"
        << "Bravo"
        << "+Early"
        << "today: Alpha, Charlie, Early | " + nonday + " | " + history << "";
}

// Everything is synced; the command names a task and opens its dialog; meanwhile another client changes
// the calendar and the window syncs; then OK. The next sync brings both sides to the same tasks.
void MeanwhileTest::dialogWhileASyncChangesTheTasks() {
    QFETCH(QString, command);
    QFETCH(QString, named);
    QFETCH(QString, there);
    QFETCH(QString, after);
    QFETCH(QString, outcome);

    // Both sides must start from the same tasks, or the final comparison could not show what the
    // command did.
    const std::unique_ptr<test::CorvanePeer> peer = syncedWithAnotherClient();
    QVERIFY(peer);
    test::CorvanePeer &other = *peer;
    QCOMPARE(allWhats(other.tasks()),
             allWhats(localTasks(main->store().gridStore(), main->store().nonday())));

    bool synced = false;
    // Changes the task on the server through the other client, syncs that client, and then syncs
    // the window, while the command's question or dialog is still open.
    const auto meanwhile = [&] {
        changeThere(other, there);
        synced = other.sync().ok && syncWindow(*main);
    };
    TaskGrid *list = command.endsWith("nonday") ? main->nondayList() : main->dayList();
    list->setRow(rowOf(list, list == main->dayList() ? int(DayWhat) : int(NondayWhat), named));
    list->setFocus();
    // Delete and drop ask a question, so the change runs while it is open; the other commands open
    // the task editor, whose handler runs the change before typing and OK.
    if (command == "delete day") {
        running->prompts.whileAsking = meanwhile;
        test::trigger(*main, "dayDeleteButton");
    } else if (command == "drop nonday") {
        running->prompts.whileAsking = meanwhile;
        QVERIFY(test::dragToRow(list, main->dayList(), 1));
    } else {
        running->modal.then([&](QDialog &dialog) {
            auto &editor = static_cast<TaskEditor &>(dialog);
            editor.show();
            meanwhile();
            if (command == "complete day") {
                QTest::keyClicks(editor.memComplete, "done");
                editor.completionOkButton->click();
            } else {
                editor.memMain->moveCursor(QTextCursor::End);
                QTest::keyClicks(editor.memMain, " edited");
                editor.btOK->click();
            }
            return editor.result();
        });
        if (command == "complete day")
            test::trigger(*main, "dayCompleteButton");
        else
            test::trigger(*main, list == main->dayList() ? "dayEditButton" : "nondayEditButton");
    }
    QVERIFY(synced);
    QCOMPARE(state(*main), after);
    QCOMPARE(running->prompts.informations,
             outcome.isEmpty() ? QStringList() : QStringList{changedMeanwhileText(named, outcome)});
    // Nothing the command did went into another task on the server.
    QVERIFY(syncWindow(*main));
    QVERIFY(other.sync().ok);
    QCOMPARE(allWhats(other.tasks()),
             allWhats(localTasks(main->store().gridStore(), main->store().nonday())));
}

void MeanwhileTest::notesTypedWhileASyncChangesTheDay_data() {
    QTest::addColumn<QString>("there");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("told");
    QTest::newRow("another task of the day changed there")
        << "Alpha>Alpha by phone"
        << "today: Alpha by phone, Bravo with notes, Charlie"
        << "";
    // When the task itself changed on the server, the typed notes become a task of their own and
    // the status bar says so.
    QTest::newRow("the task changed there")
        << "Bravo>Bravo by phone"
        << "today: Alpha, Bravo by phone, Bravo with notes, Charlie"
        << changedMeanwhileText("Bravo", "your notes are kept as a task of its own.");
}

// Notes are typed into the memo and the memo not left yet when a sync changes the day's tasks.
void MeanwhileTest::notesTypedWhileASyncChangesTheDay() {
    QFETCH(QString, there);
    QFETCH(QString, after);
    QFETCH(QString, told);
    const std::unique_ptr<test::CorvanePeer> other = syncedWithAnotherClient();
    QVERIFY(other);
    main->dayList()->setRow(rowOf(main->dayList(), DayWhat, "Bravo"));
    // Selecting Bravo puts its text in the notes memo, which is then typed into without the focus
    // leaving it.
    QCOMPARE(main->findChild<QPlainTextEdit *>("notesMemo")->toPlainText(), QStringLiteral("Bravo"));
    main->findChild<QPlainTextEdit *>("notesMemo")->moveCursor(QTextCursor::End);
    QTest::keyClicks(main->findChild<QPlainTextEdit *>("notesMemo"), " with notes");
    changeThere(*other, there);
    QVERIFY(other->sync().ok);
    QVERIFY(syncWindow(*main));
    // Only the today part of the state is checked.
    QCOMPARE(state(*main).section(" | ", 0, 0), after);
    if (!told.isEmpty())
        QCOMPARE(main->statusBar()->currentMessage(), told);
    QVERIFY(syncWindow(*main));
    QVERIFY(other->sync().ok);
    QCOMPARE(allWhats(other->tasks()),
             allWhats(localTasks(main->store().gridStore(), main->store().nonday())));
}

void MeanwhileTest::listsKeepTheirSelection_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("edits");
    // Early goes in above Bravo and Charlie is removed below it, so Bravo moves from row 2 to row
    // 3.
    QTest::newRow("day list") << "day"
                              << "grid.grd"
                              << "Bravo" << QStringList{"^Early", "-Charlie"};
    QTest::newRow("non-date list") << "nonday"
                                   << "gridNon.grd"
                                   << "Echo" << QStringList{"^Foxtrot"};
    QTest::newRow("completed tasks") << "completed"
                                     << "gridComp.grd"
                                     << "First done" << QStringList{"^Third done"};
}

// Another program's change read in moves the selected task to another row: the selection goes with it.
void MeanwhileTest::listsKeepTheirSelection() {
    QFETCH(QString, list);
    QFETCH(QString, file);
    QFETCH(QString, selected);
    QFETCH(QStringList, edits);
    // The completed tasks window's list is used without opening the window.
    TaskGrid *grid = list == "day"      ? main->dayList()
                     : list == "nonday" ? main->nondayList()
                                        : forms().completedTasks->historyList;
    const int column = list == "day" ? int(DayWhat) : list == "nonday" ? int(NondayWhat) : int(CompWhat);
    grid->setRow(rowOf(grid, column, selected));
    const int before = grid->row();
    QVERIFY(replaceByAnotherProgram(main->store(), file, edits));
    QCOMPARE(grid->table().cell(column, grid->row()), selected);
    // Each edit set puts exactly one row above the selected task, so the selection must move down
    // by one.
    QCOMPARE(grid->row(), before + 1);
}

QTEST_MAIN(MeanwhileTest)
#include "tst_meanwhile.moc"

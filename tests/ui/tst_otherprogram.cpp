// Task files changed by another program while Corvane runs (a sync tool, a second copy of the program on
// another machine): another process replaces grid.grd and gridNon.grd, with and without changes of the
// program's own not yet written, and with both sides changing the same task. Nothing from either side is
// lost, the views show the result, the status bar says what was done.
#include "app/mainwindow.h"
#include "app/program.h"
#include "editing/taskeditor.h"
#include "runningprogram.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/filewriter.h"
#include "store/programfolder.h"
#include "store/taskstore.h"
#include "testsupport.h"
#include "widgets/taskgrid.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QUndoStack>

#include <atomic>
#include <cstdio>
#include <memory>

using namespace corvane;

namespace {

const QDate today(2000, 3, 15);

// Applies edits to a table's What column: "Old>New" changes a task, "+New" adds one, "-Old" removes one.
void applyEdits(TaskTable &table, int what, const QStringList &edits) {
    for (const QString &edit : edits) {
        if (edit.startsWith(u'+')) {
            const int last = table.rowCount() - 1;
            const int row = last > 0 && table.rowIsEmpty(last) ? last : last + 1;
            table.setRowCount(std::max(table.rowCount(), row + 1));
            QStringList cells(table.columnCount());
            cells[what] = edit.mid(1);
            cells[what - 1] = QStringLiteral("Home");
            cells[what + 1] = QStringLiteral("No");
            if (table.columnCount() == 6) { // gridStore
                cells[StoreKey] = storeKey(dayNumber(today), 120);
                cells[StoreTime] = QStringLiteral("2:00 PM");
                cells[StoreAlarm] = QStringLiteral("No");
            } else if (table.columnCount() == 5) { // the day list
                cells[DayTime] = QStringLiteral("2:00 PM");
                cells[DayAlarm] = QStringLiteral("No");
            }
            table.setRowCells(row, cells);
            continue;
        }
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

// Two tasks today, one of no day.
void writeFixture() {
    test::writeFile(besideProgram("category.xxx"), "Work\r\nHome\r\n");
    TaskTable store, nonday;
    setUpStoreTable(store);
    setUpNondayTable(nonday);
    applyEdits(store, StoreWhat, {"+Call the bank", "+Team meeting"});
    applyEdits(nonday, NondayWhat, {"+Buy paint"});
    QVERIFY(store.save(besideProgram("grid.grd")));
    QVERIFY(nonday.save(besideProgram("gridNon.grd")));
}

QStringList whats(const TaskTable &table, int what) {
    QStringList texts;
    for (int row = 1; row < table.rowCount(); ++row)
        if (!table.cell(what, row).isEmpty())
            texts << table.cell(what, row);
    texts.sort();
    return texts;
}

// What another copy of the program makes of a file: it reads it (identities as this copy has them),
// changes it, and saves it beside, for the other process to move into place.
QByteArray theirVersion(const QString &name, const QStringList &edits, const QString &folder) {
    TaskTable table;
    const bool store = name == QLatin1String("grid.grd");
    store ? setUpStoreTable(table) : setUpNondayTable(table);
    if (!table.load(besideProgram(name)))
        return {};
    adoptIdentities({{table, store ? int(StoreAlarm) : int(NondayWhat)}});
    applyEdits(table, store ? int(StoreWhat) : int(NondayWhat), edits);
    const QString fileName = QDir(folder).filePath(name);
    if (!table.save(fileName))
        return {};
    return test::readFile(fileName);
}

bool runOtherProcess(const QString &command) {
    QProcess other;
    other.setWorkingDirectory(programFolder());
    other.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    return other.waitForFinished() && other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
}

// Another process writes its version of a task file (made beside, in theirs/) in place, as an editor or a
// plain copy does: it empties the file, writes the first `cut` bytes, pauses, then writes the rest.
std::unique_ptr<QProcess> startWritingInTwoParts(const QString &name, qsizetype cut, double pauseSeconds) {
    auto other = std::make_unique<QProcess>();
    other->setWorkingDirectory(programFolder());
    other->start(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("head -c %1 theirs/%2 > %2; sleep %3; "
                                                       "tail -c +%4 theirs/%2 >> %2")
                                            .arg(cut)
                                            .arg(name)
                                            .arg(pauseSeconds)
                                            .arg(cut + 1)});
    return other;
}

// Waits until the other process has emptied the file and written its first part, and a moment more for
// the program to see it.
bool firstPartWritten(const QString &name, qsizetype cut) {
    const bool written = QTest::qWaitFor([&] { return QFileInfo(besideProgram(name)).size() == cut; }, 5000);
    QTest::qWait(300);
    return written;
}

QStringList badCopies() {
    return QDir(programFolder()).entryList({QStringLiteral("*.bad*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class OtherProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup() {
        FileWriter::setBeforeReplacing({});
        running.reset();
    }

    void filesReplacedByAnotherProcess_data();
    void filesReplacedByAnotherProcess();
    void fileRemovedByAnotherProcess_data();
    void fileRemovedByAnotherProcess();
    void fileReplacedWhileBeingSaved();
    void fileWrittenInTwoPartsWhileADialogIsOpen_data();
    void fileWrittenInTwoPartsWhileADialogIsOpen();
    void windowStartedOnAFileStillBeingWritten();

private:
    std::unique_ptr<test::RunningProgram> running;
    MainWindow *main = nullptr;
};

void OtherProgramTest::init() {
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    running->restartWith(writeFixture);
    main = running->main;
    QVERIFY(running->exposed);
    // As in the program: every write on the writer thread.
    FileWriter::setInBackground(true);
}

void OtherProgramTest::filesReplacedByAnotherProcess_data() {
    QTest::addColumn<QStringList>("theirStore");
    QTest::addColumn<QStringList>("theirNonday");
    QTest::addColumn<QStringList>("ourDay");
    QTest::addColumn<QStringList>("ourNonday");
    QTest::addColumn<QStringList>("store");
    QTest::addColumn<QStringList>("nonday");
    QTest::addColumn<QString>("told");

    QTest::newRow("nothing unsaved here: read again")
        << QStringList{"Call the bank>Call the bank at noon", "+Dentist", "-Team meeting"}
        << QStringList{"+Water the plants"} << QStringList() << QStringList()
        << QStringList{"Call the bank at noon", "Dentist"} << QStringList{"Buy paint", "Water the plants"}
        << "grid.grd and gridNon.grd were changed by another program and read again. Undo starts afresh.";
    QTest::newRow("changes here too: merged")
        << QStringList{"Call the bank>Call the bank at noon", "+Dentist"} << QStringList{"+Water the plants"}
        << QStringList{"Team meeting>Team meeting, room 4"} << QStringList{"+Ring Anna"}
        << QStringList{"Call the bank at noon", "Dentist", "Team meeting, room 4"}
        << QStringList{"Buy paint", "Ring Anna", "Water the plants"}
        << "grid.grd was changed by another program and merged with the changes not saved here: 1 added, 1 "
           "changed, 0 removed there.";
    QTest::newRow("the same task changed on both sides: both kept")
        << QStringList{"Call the bank>Call the bank at noon"} << QStringList{"Buy paint>Buy blue paint"}
        << QStringList{"Call the bank>Call the bank, ask for Anna"} << QStringList{"Buy paint>Buy paint, 2 l"}
        << QStringList{"Call the bank at noon", "Call the bank, ask for Anna", "Team meeting"}
        << QStringList{"Buy blue paint", "Buy paint, 2 l"}
        << "0 removed there; 1 changed on both sides, kept in both versions.";
    QTest::newRow("removed there, changed here: kept")
        << QStringList{"-Team meeting"} << QStringList{"-Buy paint"}
        << QStringList{"Team meeting>Team meeting, room 4"} << QStringList{"Buy paint>Buy paint, 2 l"}
        << QStringList{"Call the bank", "Team meeting, room 4"} << QStringList{"Buy paint, 2 l"}
        << "0 added, 0 changed, 0 removed there.";
}

void OtherProgramTest::filesReplacedByAnotherProcess() {
    QFETCH(QStringList, theirStore);
    QFETCH(QStringList, theirNonday);
    QFETCH(QStringList, ourDay);
    QFETCH(QStringList, ourNonday);
    QFETCH(QStringList, store);
    QFETCH(QStringList, nonday);
    QFETCH(QString, told);

    const QString theirs = running->sandbox.path("theirs");
    QVERIFY(QDir().mkpath(theirs));
    const QByteArray theirStoreBytes = theirVersion("grid.grd", theirStore, theirs);
    const QByteArray theirNondayBytes = theirVersion("gridNon.grd", theirNonday, theirs);
    QVERIFY(!theirStoreBytes.isEmpty() && !theirNondayBytes.isEmpty());
    QVERIFY(runOtherProcess("mv theirs/grid.grd grid.grd && mv theirs/gridNon.grd gridNon.grd"));

    // Changes here that the program has not written yet when it meets the other version.
    if (!ourDay.isEmpty()) {
        TaskStep step(main->store(), QStringLiteral("Edit task"));
        test::changeDayList(main->store(), *main->dayList(), dayNumber(today),
                            [&](TaskTable &day) { applyEdits(day, DayWhat, ourDay); });
    }
    if (!ourNonday.isEmpty()) {
        applyEdits(main->store().nonday(), NondayWhat, ourNonday);
        main->store().commitNonday();
    }

    QTRY_VERIFY2_WITH_TIMEOUT(main->statusBar()->currentMessage().contains(told),
                              qPrintable(main->statusBar()->currentMessage()), 5000);
    QVERIFY(main->store().waitForWrites());
    QCOMPARE(whats(main->store().gridStore(), StoreWhat), store);
    QCOMPARE(whats(main->store().nonday(), NondayWhat), nonday);
    // The views show it.
    QCOMPARE(whats(main->dayList()->table(), DayWhat), store);
    QCOMPARE(whats(main->nondayList()->table(), NondayWhat), nonday);
    // And the files hold it: the other version as it was when nothing here was waiting to be written.
    TaskTable onDisk;
    setUpStoreTable(onDisk);
    QVERIFY(onDisk.load(besideProgram("grid.grd")));
    QCOMPARE(whats(onDisk, StoreWhat), store);
    setUpNondayTable(onDisk);
    QVERIFY(onDisk.load(besideProgram("gridNon.grd")));
    QCOMPARE(whats(onDisk, NondayWhat), nonday);
    if (ourDay.isEmpty())
        QCOMPARE(test::readFile(besideProgram("grid.grd")), theirStoreBytes);
    if (ourNonday.isEmpty())
        QCOMPARE(test::readFile(besideProgram("gridNon.grd")), theirNondayBytes);
    // The steps before describe tables that are no more.
    QVERIFY(!main->store().undoStack()->canUndo());
}

void OtherProgramTest::fileRemovedByAnotherProcess_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("told");
    QTest::newRow("removed") << false << "rm gridNon.grd"
                             << "gridNon.grd"
                             << "gridNon.grd was removed by another program; it was written again from the "
                                "tasks here.";
    // grid.grd is a link into a synced folder, whose file is moved away: no file is made where the link
    // leads (a link planted in the folder could lead anywhere); the tasks stay here.
    QTest::newRow("link's file moved away") << true << "mv synced/tasks.grd synced/tasks-moved.grd"
                                            << "synced/tasks.grd"
                                            << "/synced/tasks.grd, which does not exist.";
}

void OtherProgramTest::fileRemovedByAnotherProcess() {
    QFETCH(bool, throughLink);
    QFETCH(QString, other);
    QFETCH(QString, written);
    QFETCH(QString, told);
    if (throughLink) {
        // The program starts again on a grid.grd that is a link.
        running->restartWith([] {
            QDir().mkpath(besideProgram("synced"));
            QFile::rename(besideProgram("grid.grd"), besideProgram("synced/tasks.grd"));
            QFile::link(QStringLiteral("synced/tasks.grd"), besideProgram("grid.grd"));
        });
        main = running->main;
        QVERIFY(running->exposed);
        QVERIFY(QFileInfo(besideProgram("grid.grd")).isSymLink());
    }
    const QByteArray before = test::readFile(besideProgram(written));
    QVERIFY(!before.isEmpty());
    QVERIFY(runOtherProcess(other));
    QTRY_VERIFY2_WITH_TIMEOUT(main->statusBar()->currentMessage().contains(told),
                              qPrintable(main->statusBar()->currentMessage()), 5000);
    QCOMPARE(whats(main->store().gridStore(), StoreWhat), QStringList({"Call the bank", "Team meeting"}));
    QCOMPARE(whats(main->store().nonday(), NondayWhat), QStringList{"Buy paint"});
    if (throughLink) {
        QVERIFY(QFileInfo(besideProgram("grid.grd")).isSymLink());
        QVERIFY(!QFileInfo::exists(besideProgram(written)));
        QCOMPARE(test::readFile(besideProgram("synced/tasks-moved.grd")), before);
        return;
    }
    QVERIFY(main->store().waitForWrites());
    TaskTable onDisk;
    setUpStoreTable(onDisk);
    QVERIFY(onDisk.load(besideProgram("grid.grd")));
    QCOMPARE(whats(onDisk, StoreWhat), QStringList({"Call the bank", "Team meeting"}));
    setUpNondayTable(onDisk);
    QVERIFY(onDisk.load(besideProgram("gridNon.grd")));
    QCOMPARE(whats(onDisk, NondayWhat), QStringList{"Buy paint"});
}

// Another process puts its version of grid.grd in place after the writer's check and before its write:
// the write swaps it out and back in at once, and the two versions are merged and written.
void OtherProgramTest::fileReplacedWhileBeingSaved() {
    const QString theirs = running->sandbox.path("theirs");
    QVERIFY(QDir().mkpath(theirs));
    const QByteArray theirBytes =
        theirVersion("grid.grd", {"Call the bank>Call the bank at noon", "+Dentist"}, theirs);
    QVERIFY(!theirBytes.isEmpty());
    // As a sync tool puts a file in place: renamed over the old one.
    const QByteArray from = QFile::encodeName(QDir(theirs).filePath("grid.grd"));
    const QByteArray to = QFile::encodeName(besideProgram("grid.grd"));
    std::atomic<bool> done = false;
    FileWriter::setBeforeReplacing([&](const QString &fileName) {
        if (QFileInfo(fileName).fileName() == QLatin1String("grid.grd") && !done.exchange(true))
            std::rename(from.constData(), to.constData());
    });
    {
        TaskStep step(main->store(), QStringLiteral("Edit task"));
        test::changeDayList(main->store(), *main->dayList(), dayNumber(today), [](TaskTable &day) {
            applyEdits(day, DayWhat, {"Team meeting>Team meeting, room 4", "+Ring Anna"});
        });
    }
    const QString told =
        "grid.grd was changed by another program and merged with the changes not saved here: "
        "1 added, 1 changed, 0 removed there.";
    QTRY_VERIFY2_WITH_TIMEOUT(main->statusBar()->currentMessage().contains(told),
                              qPrintable(main->statusBar()->currentMessage()), 5000);
    QVERIFY(main->store().waitForWrites());
    QVERIFY(done);
    const QStringList both{"Call the bank at noon", "Dentist", "Ring Anna", "Team meeting, room 4"};
    QCOMPARE(whats(main->store().gridStore(), StoreWhat), both);
    QCOMPARE(whats(main->dayList()->table(), DayWhat), both);
    TaskTable onDisk;
    setUpStoreTable(onDisk);
    QVERIFY(onDisk.load(besideProgram("grid.grd")));
    QCOMPARE(whats(onDisk, StoreWhat), both);
    QVERIFY(!QFile::exists(besideProgram("grid.grd.other")));
    QVERIFY(!main->store().undoStack()->canUndo());
}

void OtherProgramTest::fileWrittenInTwoPartsWhileADialogIsOpen_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("emptiedFirst"); // or cut off in the middle of a row
    QTest::addColumn<double>("pause");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("editor, file emptied first")
        << "edit" << true << 1.0 << QStringList{"Call the bank", "Dentist", "Team meeting, room 4"};
    QTest::newRow("editor, file cut off mid-row")
        << "edit" << false << 1.0 << QStringList{"Call the bank", "Dentist", "Team meeting, room 4"};
    QTest::newRow("delete question, file emptied first")
        << "delete" << true << 1.0 << QStringList{"Call the bank", "Dentist"};
    QTest::newRow("delete question, file cut off mid-row")
        << "delete" << false << 1.0 << QStringList{"Call the bank", "Dentist"};
    QTest::newRow("adding Local, file cut off mid-row for three seconds")
        << "add" << false << 3.0 << QStringList{"Call the bank", "Dentist", "Local", "Team meeting"};
}

// The command names its task and opens its dialog; meanwhile another process rewrites grid.grd in place in
// two parts, adding Dentist; the dialog is answered while the file is half-written. The command acts on
// its task, the other version comes in whole once written, and nothing is lost, doubled or made up.
void OtherProgramTest::fileWrittenInTwoPartsWhileADialogIsOpen() {
    QFETCH(QString, command);
    QFETCH(bool, emptiedFirst);
    QFETCH(double, pause);
    QFETCH(QStringList, after);

    const QString theirs = running->sandbox.path("theirs");
    QVERIFY(QDir().mkpath(theirs));
    const QByteArray theirBytes = theirVersion("grid.grd", {"+Dentist"}, theirs);
    QVERIFY(!theirBytes.isEmpty());
    const qsizetype cut = emptiedFirst ? 0 : theirBytes.indexOf("Team meeting") + 4;

    std::unique_ptr<QProcess> other;
    bool halfWritten = false;
    const auto meanwhile = [&] {
        other = startWritingInTwoParts("grid.grd", cut, pause);
        halfWritten = firstPartWritten("grid.grd", cut);
    };
    int named = 1;
    while (main->dayList()->table().cell(DayWhat, named) != QLatin1String("Team meeting"))
        ++named;
    main->dayList()->setRow(named);
    if (command == "delete") {
        running->prompts.whileAsking = meanwhile;
        test::trigger(*main, "dayDeleteButton");
    } else {
        running->modal.then([&](QDialog &dialog) {
            auto &editor = static_cast<TaskEditor &>(dialog);
            editor.show();
            meanwhile();
            editor.memMain->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor.memMain, command == "add" ? "Local" : ", room 4");
            editor.btOK->click();
            return editor.result();
        });
        if (command == "add") {
            test::trigger(*main, "dayAddButton");
        } else {
            test::trigger(*main, "dayEditButton");
        }
    }
    QVERIFY(halfWritten);
    QVERIFY(other->waitForFinished(10'000));
    QTRY_COMPARE_WITH_TIMEOUT(whats(main->store().gridStore(), StoreWhat), after, 15'000);
    QVERIFY(main->store().waitForWrites());
    QCOMPARE(whats(main->dayList()->table(), DayWhat), after);
    TaskTable onDisk;
    setUpStoreTable(onDisk);
    QVERIFY(onDisk.load(besideProgram("grid.grd")));
    QCOMPARE(whats(onDisk, StoreWhat), after);
    // No task without a text from a row cut in two.
    for (int row = 1; row < main->store().gridStore().rowCount(); ++row)
        QVERIFY(!main->store().gridStore().cell(StoreWhat, row).isEmpty());
    QCOMPARE(badCopies(), QStringList());
    QVERIFY(running->prompts.errors.isEmpty());
}

// The window starts while another process still writes grid.grd, and finishes it a second later: the
// window shows every task, and keeps no damaged copy.
void OtherProgramTest::windowStartedOnAFileStillBeingWritten() {
    const QString theirs = running->sandbox.path("theirs");
    QVERIFY(QDir().mkpath(theirs));
    running->restartWith([&] {
        writeFixture();
        const QByteArray whole = theirVersion("grid.grd", {"+Dentist"}, theirs);
        const qsizetype cut = whole.indexOf("Dentist") + 3;
        test::writeFile(besideProgram("grid.grd"), whole.left(cut));
        QVERIFY(QProcess::startDetached(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral("sleep 1; tail -c +%1 theirs/grid.grd >> grid.grd").arg(cut + 1)},
            programFolder()));
    });
    main = running->main;
    QVERIFY(running->exposed);
    const QStringList every{"Call the bank", "Dentist", "Team meeting"};
    QTRY_COMPARE_WITH_TIMEOUT(whats(main->store().gridStore(), StoreWhat), every, 10'000);
    QCOMPARE(whats(main->dayList()->table(), DayWhat), every);
    QCOMPARE(test::readFile(besideProgram("grid.grd")), test::readFile(QDir(theirs).filePath("grid.grd")));
    QCOMPARE(badCopies(), QStringList());
    QVERIFY(running->prompts.errors.isEmpty());
}

QTEST_MAIN(OtherProgramTest)
#include "tst_otherprogram.moc"

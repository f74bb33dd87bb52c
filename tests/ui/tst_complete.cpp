/*
 * Tests the completed-tasks window, which shows a history table that it loads from
 * completedFileName() and writes back to that file. AddToCompleteGrid saves each new record right
 * away, while memo edits are written on closeWindow(), Esc, or when sorting moves the record they
 * belong to. Clearing and deleting go through the prompter, and a delete asks only when the
 * "Confirm" option is on. An unreadable file is reported and copied aside as ".bad". Each test
 * runs in its own sandbox, with the locale, formats and clock fixed once in initTestCase.
 */
#include "editing/completedtaskswindow.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "store/completedhistory.h"
#include "store/dateformats.h"
#include "testsupport.h"
#include "widgets/taskgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

using namespace corvane;

// Every test builds its own window, and most tests check the result by loading the saved file into
// a separate TaskTable.
class CompleteWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void titlesAreRestoredAtStart();
    void completionIsSavedAtOnce();
    void clearThenCloseWritesTheEmptyHistory();
    void deleteAsksWhenConfirmIsOn_data();
    void deleteAsksWhenConfirmIsOn();
    void editedNotesReachTheFileOnClose();
    void unreadableHistoryIsKeptAside();
    void closingNeverRewritesUntouchedNotes();
    void typedNotesSurviveASort();
    void escapeCloses_data();
    void escapeCloses();
    void screenshot();
};

namespace {
// Six values in the order of the history titles: completion date, time, category "Work", original
// date text, the given text, and the notes "went well".
Completion completion(const QString &what) {
    return {now(), now(), "Work", "Wed 3/15/2000", what, "went well"};
}
} // namespace

// Runs once before all tests, and no cleanup resets the clock, so every test sees 3/15/2000 10:30.
void CompleteWindowTest::initTestCase() {
    QLocale::setDefault(QLocale::c());
    setFormats(FormatSettings::fromLocale(QLocale::c()));
    fix2000();
    setNow(QDateTime(QDate(2000, 3, 15), QTime(10, 30)));
}

void CompleteWindowTest::titlesAreRestoredAtStart() {
    test::Sandbox sandbox;
    // Six columns and two rows. Row 0 holds placeholder titles, which the window replaces with its
    // own, as checked below.
    TaskTable old(6, 2);
    old.setRowCells(0, {"a", "b", "c", "d", "e", "f"});
    old.setRowCells(1, {"3/1/2000", "9:00 AM", "Home", "Wed 3/1/2000", "old task", ""});
    QVERIFY(old.save(completedFileName()));
    CompletedTasksWindow window;
    QCOMPARE(window.history().rowCells(0),
             (QStringList{"Comp Date", "Time", "Category", "Orig Date", "What", "Comp Notes"}));
    QCOMPARE(window.history().cell(CompWhat, 1), QString("old task"));
    // The first record is current right after loading, so its text fills the memo.
    QCOMPARE(window.memWhat->toPlainText(), QString("old task"));
    QVERIFY(window.printAction->isEnabled());
    QVERIFY(window.htmlAction->isEnabled());
}

// Each add is checked on disk without closing the window. Three rows means the title row plus two
// records, and "second" in row 1 shows that the newest record goes on top.
void CompleteWindowTest::completionIsSavedAtOnce() {
    test::Sandbox sandbox;
    CompletedTasksWindow window;
    window.AddToCompleteGrid(completion("first"));
    window.AddToCompleteGrid(completion("second"));
    TaskTable onDisk;
    QVERIFY(onDisk.load(completedFileName()));
    QCOMPARE(onDisk.rowCount(), 3);
    QCOMPARE(onDisk.cell(CompWhat, 1), QString("second"));
    QCOMPARE(onDisk.cell(CompNotes, 2), QString("went well"));
}

// After clearing, the saved history keeps the title row and one empty record row, so it has two
// rows rather than one.
void CompleteWindowTest::clearThenCloseWritesTheEmptyHistory() {
    test::Sandbox sandbox;
    test::FakePrompter prompts;
    CompletedTasksWindow window;
    window.AddToCompleteGrid(completion("first"));
    window.clearHistory();
    QCOMPARE(prompts.questions, QStringList{"Really clear out ALL completed tasks?"});
    window.show();
    window.closeWindow();
    TaskTable onDisk;
    QVERIFY(onDisk.load(completedFileName()));
    QCOMPARE(onDisk.rowCount(), 2);
    QVERIFY(onDisk.rowIsEmpty(1));
    QCOMPARE(onDisk.cell(CompDate, 0), QString("Comp Date"));
}

void CompleteWindowTest::deleteAsksWhenConfirmIsOn_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirm on") << true;
    QTest::newRow("confirm off") << false;
}

// With confirm on, the refused question leaves both records (three rows). With confirm off,
// nothing is asked and one record goes. Either way the later deletes end at the title row plus one
// empty row, never fewer.
void CompleteWindowTest::deleteAsksWhenConfirmIsOn() {
    QFETCH(bool, confirm);
    test::Sandbox sandbox;
    SettingsStore().writeBool("Options", "Confirm", confirm);
    test::FakePrompter prompts;
    CompletedTasksWindow window;
    window.AddToCompleteGrid(completion("first"));
    window.AddToCompleteGrid(completion("second"));
    window.historyList->setRow(1);
    prompts.confirmAnswers = {false};
    window.deleteRecord();
    QCOMPARE(window.history().rowCount(), confirm ? 3 : 2);
    QCOMPARE(prompts.questions, confirm ? QStringList{"Really delete?"} : QStringList{});
    window.deleteRecord();
    window.deleteRecord();
    QCOMPARE(window.history().rowCount(), 2);
    QVERIFY(window.history().rowIsEmpty(1));
}

void CompleteWindowTest::editedNotesReachTheFileOnClose() {
    test::Sandbox sandbox;
    CompletedTasksWindow window;
    // The stored CR LF pairs show as plain line breaks and the trailing break is dropped: "line
    // one\r\nline two\r\n" is shown as "line one\nline two".
    window.AddToCompleteGrid(completion("line one\r\nline two\r\n"));
    window.historyList->setRow(1);
    window.show();
    QCOMPARE(window.memWhat->toPlainText(), QString("line one\nline two"));
    window.memWhat->setPlainText("changed");
    window.closeWindow();
    TaskTable onDisk;
    QVERIFY(onDisk.load(completedFileName()));
    QCOMPARE(onDisk.cell(CompWhat, 1), QString("changed"));
}

// The window is built and destroyed inside this scope, so its loading, its report and the ".bad"
// copy have all happened before the checks below.
void CompleteWindowTest::unreadableHistoryIsKeptAside() {
    test::Sandbox sandbox;
    test::FakePrompter prompts;
    test::writeFile(completedFileName(), "0,5\r\n");
    {
        CompletedTasksWindow window;
        window.AddToCompleteGrid(completion("new"));
    }
    QCOMPARE(prompts.errors, QStringList{"File contains no data or corrupt file " + completedFileName() +
                                         "\nA copy of it was kept as " + completedFileName() + ".bad"});
    // The ".bad" copy keeps the original bytes unchanged.
    QCOMPARE(test::readFile(completedFileName() + ".bad"), QByteArray("0,5\r\n"));
}

// A paragraph of at least 400 characters wraps in the memo. Moving the focus in and out without
// typing must leave the saved record equal to the one added.
void CompleteWindowTest::closingNeverRewritesUntouchedNotes() {
    test::Sandbox sandbox;
    QString paragraph;
    while (paragraph.size() < 400)
        paragraph += "a long paragraph in a narrow memo, ";
    CompletedTasksWindow window;
    window.AddToCompleteGrid({now(), now(), "Work", "Wed 3/15/2000", paragraph, "first\r\nsecond\r\n"});
    const QStringList record = window.history().rowCells(1);
    window.show();
    window.memWhat->setFocus();
    window.memPurpose->setFocus();
    window.closeWindow();
    TaskTable onDisk;
    QVERIFY(onDisk.load(completedFileName()));
    QCOMPARE(onDisk.rowCells(1), record);

    // An edited memo is joined where lines were typed, never where the memo wrapped them.
    window.show();
    window.memWhat->setFocus();
    window.memWhat->moveCursor(QTextCursor::End);
    QTest::keyClicks(window.memWhat, "end");
    QTest::keyClick(window.memWhat, Qt::Key_Return);
    QTest::keyClicks(window.memWhat, "next");
    window.closeWindow();
    // Each typed line, including the last, is stored ending in CR LF, while the wrap points of the
    // paragraph add none.
    QCOMPARE(window.history().cell(CompWhat, 1), paragraph + "end\r\nnext\r\n");
    QCOMPARE(window.history().cell(CompNotes, 1), QString("first\r\nsecond\r\n"));
}

// Notes typed into the current record must move with it when a header click reorders the rows.
void CompleteWindowTest::typedNotesSurviveASort() {
    test::Sandbox sandbox;
    CompletedTasksWindow window;
    window.AddToCompleteGrid({now(), now(), "B", "Wed 3/15/2000", "second task", ""});
    window.AddToCompleteGrid({now(), now(), "A", "Wed 3/15/2000", "first task", ""});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.historyList->setRow(1); // "first task", category A
    window.memPurpose->setFocus();
    QTest::keyClicks(window.memPurpose, "typed before the sort");
    QHeaderView *titles = window.historyList->horizontalHeader();
    // A point 5 pixels inside the Category section at half the header height, so both clicks hit
    // that section.
    const QPoint category(titles->sectionViewportPosition(CompCategory) + 5, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, category);
    // After the second click "first task", category A, sits in row 2. Its typed notes follow it
    // and row 1 keeps its empty notes.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, category); // descending: A last
    QCOMPARE(window.history().cell(CompWhat, 2), QString("first task"));
    QCOMPARE(window.history().cell(CompNotes, 2), QString("typed before the sort"));
    QCOMPARE(window.history().cell(CompNotes, 1), QString());
}

void CompleteWindowTest::escapeCloses_data() {
    // The number is an index into the targets array built in escapeCloses.
    QTest::addColumn<int>("focus"); // 0 the list, 1 the WHAT memo, 2 the notes memo
    QTest::newRow("list") << 0;
    QTest::newRow("what") << 1;
    QTest::newRow("notes") << 2;
}

// Esc closes the window wherever the focus is, as it closes every dialog, and the notes typed are kept.
void CompleteWindowTest::escapeCloses() {
    QFETCH(int, focus);
    test::Sandbox sandbox;
    CompletedTasksWindow window;
    window.AddToCompleteGrid(completion("first"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Listed in the order of the focus column, so the row value chooses the widget.
    QWidget *const targets[] = {window.historyList, window.memWhat, window.memPurpose};
    window.memPurpose->moveCursor(QTextCursor::End);
    // Text is typed into the notes memo before the focus moves, so every row checks that leaving
    // the memo by Esc still saves " today".
    QTest::keyClicks(window.memPurpose, " today");
    targets[focus]->setFocus();
    // The key goes to whatever widget holds the focus, and it must close the window with Rejected.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    TaskTable onDisk;
    QVERIFY(onDisk.load(completedFileName()));
    QCOMPARE(onDisk.cell(CompNotes, 1), QString("went well today"));
}

// Skipped unless CORVANE_SHOTS is set, and it waits 200 ms before grabbing the window to a PNG in
// that folder.
void CompleteWindowTest::screenshot() {
    const QString target = qEnvironmentVariable("CORVANE_SHOTS");
    if (target.isEmpty())
        QSKIP("screenshots only when CORVANE_SHOTS names a folder");
    test::Sandbox sandbox;
    CompletedTasksWindow window;
    window.AddToCompleteGrid(completion("Call the bank about the loan"));
    window.AddToCompleteGrid({now(), now(), "Home", "Non date task", "Paint the fence", "Two coats"});
    window.show();
    QTest::qWait(200);
    window.grab().save(target + "/complete.png");
}

QTEST_MAIN(CompleteWindowTest)
#include "tst_complete.moc"

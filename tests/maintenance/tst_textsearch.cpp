/*
 * Checks the text search over a task store. searchMatches decides whether one task's text matches
 * a request. TextSearch::step walks the store rows and then the tasks of no day, keeping a cursor
 * and a forward and a backward exhausted flag between calls. Each test drives one TextSearch
 * through a run of steps, so the order of calls is what is under test: a step resumes where the
 * previous one stopped, and a step that finds nothing sends the cursor back to an end. The filter
 * passed to each step hides store rows but, as the last search test shows, not tasks of no day.
 */
#include "maintenance/textsearch.h"
#include "store/daynumber.h"
#include "store/dayview.h"

#include <QTest>

#include <tuple>

using namespace corvane;

namespace {

// A store of tasks, one a day from 1 March 2000 on, in the order given.
TaskTable storeOf(const QStringList &whats, const QStringList &categories = {}) {
    TaskTable store;
    setUpStoreTable(store);
    store.setRowCount(int(whats.size()) + 1);
    // Row 0 holds no task, so the task at index i sits on row i + 1 and a list of three gives rows
    // 1 to 3. categories.value(i) gives an empty category when fewer categories than tasks are
    // given.
    for (int i = 0; i < whats.size(); ++i)
        store.setRowCells(i + 1, {storeKey(dayNumber(QDate(2000, 3, 1 + i)), 101), "10:00 AM",
                                  categories.value(i), whats[i], "No", "No"});
    return store;
}

// Fields in the order matching() uses: text, match case, whole word, direction, where true
// searches downwards.
SearchRequest down(const QString &text) {
    return {text, false, false, true};
}

// The same request searching upwards.
SearchRequest up(const QString &text) {
    return {text, false, false, false};
}

// The store row a step found; -1 when it found nothing (or a task of no day).
int storeRow(TextSearch &search, const TaskTable &store, const RowFilter &filter,
             const SearchRequest &request) {
    // The no-day table has three columns and a single row with no task in it, so only store rows
    // can be found.
    const SearchHit hit = search.step(store, TaskTable(3, 1), filter, request);
    // A no-day hit is turned into -1 too, so callers of this helper only ever see store rows.
    return hit.found() && !hit.nonday ? hit.row : -1;
}

} // namespace

class TextSearchTest : public QObject {
    Q_OBJECT
private slots:
    // The whole-word rows show that letters must not touch the text on either side: "Recall" hides
    // "call", while a hyphen or colon next to it counts as a word edge.
    void matching_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("found");
        QTest::newRow("substring") << "Recall dentist"
                                   << "call" << false << false << true;
        QTest::newRow("not a whole word") << "Recall dentist"
                                          << "call" << false << true << false;
        QTest::newRow("hyphen and colon part words") << "Call-back: dentist"
                                                     << "call" << false << true << true;
        QTest::newRow("case ignored") << "call me"
                                      << "CALL" << false << false << true;
        QTest::newRow("match case") << "call me"
                                    << "Call" << true << false << false;
        // An empty search text never matches, although every string contains it as a substring.
        QTest::newRow("empty text") << "call me"
                                    << "" << false << false << false;
        // Case folds for every script.
        QTest::newRow("accented letters fold") << "Café noir"
                                               << "CAFÉ" << false << false << true;
        QTest::newRow("accented whole word") << "au CAFÉ, noir"
                                             << "café" << false << true << true;
        // The search text ends in the final form of sigma while the task has the capital, so the
        // comparison has to treat both sigma forms as one letter.
        QTest::newRow("Greek") << "Γιορτή της ΣΟΦΊΑΣ"
                               << "σοφίας" << false << false << true;
        QTest::newRow("Cyrillic whole word") << "Звонок: МОСКВА"
                                             << "москва" << false << true << true;
        QTest::newRow("accents with match case") << "Café noir"
                                                 << "CAFÉ" << true << false << false;
        // Ignoring case does not strip accents: e and é stay different letters.
        QTest::newRow("other letters stay apart") << "Cafe noir"
                                                  << "café" << false << false << false;
        // A blank whole word does not match, although the task text contains a space.
        QTest::newRow("blank whole word") << "call me"
                                          << " " << false << true << false;
    }
    void matching() {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, found);
        // Only the text, case and whole-word options vary here; every request is a downward one.
        QCOMPARE(searchMatches(what, {text, matchCase, wholeWord, true}), found);
    }

    void downwardsFindsEachInTurnThenResets() {
        const TaskTable store = storeOf({"call a", "other", "call b", "call c"});
        TextSearch search;
        // Each step resumes after the row last found: "call" on rows 1, 3 and 4, passing over
        // "other" on row 2.
        QCOMPARE(storeRow(search, store, passAll, down("call")), 1);
        QCOMPARE(storeRow(search, store, passAll, down("call")), 3);
        // The last task of the store is found like any other.
        QCOMPARE(storeRow(search, store, passAll, down("call")), 4);
        // Past the last match the step reports nothing, moves the cursor back to 0 and marks the
        // forward direction exhausted, so the next step starts a new round at row 1.
        QCOMPARE(storeRow(search, store, passAll, down("call")), -1);
        QCOMPARE(search.cursor, 0);
        QVERIFY(search.forwardExhausted);
        QCOMPARE(storeRow(search, store, passAll, down("call")), 1);
    }

    void upwardsFromTheTopReportsAtOnceThenWalksBack() {
        const TaskTable store = storeOf({"call a", "other", "call b"});
        TextSearch search;
        search.restart();
        // After restart, the first upward step reports not found straight away and leaves the
        // cursor on the last row, 3, with the backward direction exhausted. Only the steps after
        // it find rows 3 and then 1.
        QCOMPARE(storeRow(search, store, passAll, up("call")), -1);
        QCOMPARE(search.cursor, 3);
        QVERIFY(search.backwardExhausted);
        QCOMPARE(storeRow(search, store, passAll, up("call")), 3);
        QCOMPARE(storeRow(search, store, passAll, up("call")), 1);
        // Nothing is left above row 1, so this round ends as well.
        QCOMPARE(storeRow(search, store, passAll, up("call")), -1);
        // Turning downwards after an unsuccessful upward step starts from the top.
        QCOMPARE(storeRow(search, store, passAll, down("call")), 1);
    }

    void turningUpAfterTheBottomStartsAtTheLastRow() {
        const TaskTable store = storeOf({"call a", "call b"});
        TextSearch search;
        // Two downward steps find rows 1 and 2, and the third ends the round.
        storeRow(search, store, passAll, down("call"));
        storeRow(search, store, passAll, down("call"));
        QCOMPARE(storeRow(search, store, passAll, down("call")), -1);
        // The upward step then starts from the last row and finds row 2 at once, unlike the upward
        // walk from a restart, which first reports nothing.
        QCOMPARE(storeRow(search, store, passAll, up("call")), 2);
    }

    void filteredTasksAreNeverFound() {
        const TaskTable store = storeOf({"call hidden", "call shown"}, {"Private", "Work"});
        // The first filter argument is ignored and only the category decides, so the Private task
        // on row 1 is passed over.
        const RowFilter workOnly = [](const QString &, const QString &category) {
            return category == "Work";
        };
        TextSearch search;
        QCOMPARE(storeRow(search, store, workOnly, down("call")), 2);
        // Row 2 was the only match left, so the next step ends the round.
        QCOMPARE(storeRow(search, store, workOnly, down("call")), -1);
    }

    void cursorPastTheEndAfterDeletionsIsClamped() {
        TaskTable store = storeOf({"call a", "b", "c", "call d", "e"});
        TextSearch search;
        // The cursor points at row 5, but only rows 1 and 2 are left after setRowCount(3). The
        // upward step still finds "call a" on row 1 rather than reading past the end.
        search.cursor = 5;
        store.setRowCount(3); // rows deleted between two steps
        QCOMPARE(storeRow(search, store, passAll, up("call")), 1);
        // From a cursor far past the end nothing lies further down, so the step fails and resets
        // the cursor to 0.
        search.cursor = 40;
        QCOMPARE(storeRow(search, store, passAll, down("call")), -1);
        QCOMPARE(search.cursor, 0);
    }

    // The tasks of no day come after the last day downwards and first upwards. The filter does not hide
    // them in their list, so it does not hide them from the search either.
    void tasksOfNoDayAreSearchedAfterTheDays() {
        const TaskTable store = storeOf({"call a", "other"}, {"Work", "Work"});
        TaskTable nonday;
        setUpNondayTable(nonday);
        nonday.setRowCount(3);
        // Private would fail the filter on a store row, yet this task of no day is still found.
        // "Call" matches because case is ignored.
        nonday.setRowCells(1, {"Private", "Call the plumber", "No"});
        nonday.setRowCells(2, {"", "library", "No"});
        const RowFilter workOnly = [](const QString &, const QString &category) {
            return category == "Work";
        };
        TextSearch search;
        // Returns where the hit is (the no-day list or the store), its row, and foundBefore. The
        // tests see foundBefore set only on the step that ends a round in which something was
        // found.
        const auto step = [&](const SearchRequest &request) {
            const SearchHit hit = search.step(store, nonday, workOnly, request);
            return std::tuple(hit.nonday, hit.row, hit.foundBefore);
        };
        QCOMPARE(step(down("call")), std::tuple(false, 1, false));
        // After the last store match the search goes on into the no-day list, at its row 1.
        QCOMPARE(step(down("call")), std::tuple(true, 1, false));
        // The end of a round that found tasks says so.
        QCOMPARE(step(down("call")), std::tuple(false, 0, true));
        // An unsuccessful step reports row 0, as on the line above. The step after it wraps round
        // to store row 1.
        QCOMPARE(step(down("call")), std::tuple(false, 1, false));
        // Another text is another round.
        QCOMPARE(step(down("nothing")), std::tuple(false, 0, false));

        // A fresh search, so upwards the first step again reports nothing before the walk begins.
        search = TextSearch();
        QCOMPARE(step(up("call")), std::tuple(false, 0, false));
        // Upwards the no-day tasks come first, then store rows from the bottom up; here store row
        // 1 is the only store match.
        QCOMPARE(step(up("call")), std::tuple(true, 1, false));
        QCOMPARE(step(up("call")), std::tuple(false, 1, false));
        QCOMPARE(step(up("call")), std::tuple(false, 0, true));
        // "library" on no-day row 2 is found although its category is empty.
        QCOMPARE(step(up("library")), std::tuple(true, 2, false));
    }

    void notFoundMessages() {
        // The second argument chooses the wording for a round that had already found tasks. The
        // direction picks which end the search was reset to.
        QCOMPARE(searchNotFoundMessage(down("dentist")),
                 QString("Could not find \"dentist\" in any calendar task. Search reset to first task date"));
        QCOMPARE(searchNotFoundMessage(up("dentist")),
                 QString("Could not find \"dentist\" in any calendar task. Search reset to last task date"));
        QCOMPARE(searchNotFoundMessage(down("dentist"), true),
                 QString("No more tasks contain \"dentist\". Search reset to first task date"));
        QCOMPARE(searchNotFoundMessage(up("dentist"), true),
                 QString("No more tasks contain \"dentist\". Search reset to last task date"));
    }
};

// Runs the tests with a non-GUI application object. The moc include is needed because the Q_OBJECT
// test class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TextSearchTest)
#include "tst_textsearch.moc"

// The three-way merge of a task file another program changed: each case gives the base, our and their
// tables as "identity:text" rows and the merged rows expected.
#include "store/daynumber.h"
#include "store/taskmerge.h"
#include "store/tasktable.h"

#include <QTest>

using namespace corvane;

namespace {

// Rows "id:text" of a two-column table with identities (the text in column 1); "text" alone in a table
// without them, as the completed history is.
TaskTable tableOf(const QStringList &rows, bool identities) {
    // Data rows start at 1, so the table gets one row more than the list: three rows make a table
    // of four.
    TaskTable table(2, int(rows.size()) + 1);
    // Identities are kept only when asked for, so a table built for the history case has no
    // identities, as the merge expects of it.
    if (identities)
        table.keepIdentities();
    for (int i = 0; i < rows.size(); ++i) {
        // section(u':', 1) takes everything after the first colon, so a text such as "Team: room
        // 4" keeps its later colons.
        const QString text = identities ? rows[i].section(u':', 1) : rows[i];
        // Column 0 is the same "Home" in every row, so any difference the merge sees lies in the
        // text of column 1.
        table.setRowCells(i + 1, {QStringLiteral("Home"), text});
        if (identities)
            table.setRowId(i + 1, rows[i].section(u':', 0, 0));
    }
    return table;
}

// The merged rows, with identities our side did not have shown as "new".
QStringList rowsOf(const TaskTable &table, const QStringList &known) {
    QStringList rows;
    for (int row = 1; row < table.rowCount(); ++row) {
        // A table without identities gives back bare texts, the form its expected rows are written
        // in.
        if (!table.keepsIdentities()) {
            rows << table.cell(1, row);
            continue;
        }
        const QString id = table.rowId(row);
        // A row kept twice gets an identity the merge makes up, which the test cannot know. Any
        // identity not found among the inputs is therefore written as "new".
        rows << (known.contains(id) ? id : QStringLiteral("new")) + u':' + table.cell(1, row);
    }
    return rows;
}

// This is only used for the identity check in rowsOf. For history rows, which have no colon, each
// entry is the whole text, and rowsOf never consults it.
QStringList idsOf(const QStringList &rows) {
    QStringList ids;
    for (const QString &row : rows)
        ids << row.section(u':', 0, 0);
    return ids;
}

} // namespace

class TaskMergeTest : public QObject {
    Q_OBJECT
private slots:
    void merge_data() {
        QTest::addColumn<bool>("identities");
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("ours");
        QTest::addColumn<QStringList>("theirs");
        QTest::addColumn<QStringList>("merged");
        // The counts are of what came in from their side. In "added on both sides", our "d" does
        // not count and their "e" does, which gives "1 0 0 0".
        QTest::addColumn<QString>("counts"); // added changed removed keptTwice

        const QStringList abc{"a:Call the bank", "b:Team meeting", "c:Buy paint"};
        QTest::newRow("added on both sides")
            << true << abc << (abc + QStringList{"d:Dentist"}) << (abc + QStringList{"e:Café with Zoë"})
            << QStringList{"a:Call the bank", "b:Team meeting", "c:Buy paint", "d:Dentist", "e:Café with Zoë"}
            << "1 0 0 0";
        QTest::newRow("changed on one side each")
            << true << abc << QStringList{"a:Call the bank at noon", "b:Team meeting", "c:Buy paint"}
            << QStringList{"a:Call the bank", "b:Team meeting, room 4", "c:Buy paint"}
            << QStringList{"a:Call the bank at noon", "b:Team meeting, room 4", "c:Buy paint"} << "0 1 0 0";
        // When both sides changed a row, ours keeps the identity and theirs follows it under a new
        // one. The two copies are counted in keptTwice.
        QTest::newRow("changed on both sides: both kept")
            << true << abc << QStringList{"a:Call the bank, ask for Anna", "b:Team meeting", "c:Buy paint"}
            << QStringList{"a:Call the bank at noon", "b:Team meeting", "c:Buy paint"}
            << QStringList{"a:Call the bank, ask for Anna", "new:Call the bank at noon", "b:Team meeting",
                           "c:Buy paint"}
            << "0 0 0 1";
        // Both sides dropped b and c and made the same change to a. Since nothing differs between
        // them, nothing is counted.
        QTest::newRow("changed alike on both sides")
            << true << abc << QStringList{"a:Call at noon"} << QStringList{"a:Call at noon"}
            << QStringList{"a:Call at noon"} << "0 0 0 0";
        QTest::newRow("removed there, unchanged here")
            << true << abc << abc << QStringList{"a:Call the bank", "c:Buy paint"}
            << QStringList{"a:Call the bank", "c:Buy paint"} << "0 0 1 0";
        QTest::newRow("removed here, unchanged there") << true << abc << QStringList{"b:Team meeting"} << abc
                                                       << QStringList{"b:Team meeting"} << "0 0 0 0";
        // Our change outweighs their removal. Nothing came from their side, so every count stays
        // 0.
        QTest::newRow("removed there, changed here: kept")
            << true << abc << QStringList{"a:Call the bank", "b:Team meeting, room 4", "c:Buy paint"}
            << QStringList{"a:Call the bank", "c:Buy paint"}
            << QStringList{"a:Call the bank", "b:Team meeting, room 4", "c:Buy paint"} << "0 0 0 0";
        // Their changed row comes back after our rows and counts as added, because our side no
        // longer had it.
        QTest::newRow("removed here, changed there: kept")
            << true << abc << QStringList{"a:Call the bank", "c:Buy paint"}
            << QStringList{"a:Call the bank", "b:Team meeting, room 4", "c:Buy paint"}
            << QStringList{"a:Call the bank", "c:Buy paint", "b:Team meeting, room 4"} << "1 0 0 0";
        QTest::newRow("no base: the same identity with two texts")
            << true << QStringList() << QStringList{"a:Call the bank"}
            << QStringList{"a:Call the bank at noon"}
            << QStringList{"a:Call the bank", "new:Call the bank at noon"} << "0 0 0 1";
        // Rows are matched as a multiset of texts. The base has "Buy paint" twice and theirs once,
        // so one copy goes. With "Call the bank" also gone, removed is 2, and their "Café with
        // Zoë" makes added 1.
        QTest::newRow("history: rows matched by their texts")
            << false << QStringList{"Call the bank", "Buy paint", "Buy paint"}
            << QStringList{"Call the bank", "Buy paint", "Buy paint", "Team meeting"}
            << QStringList{"Buy paint", "Café with Zoë"}
            << QStringList{"Buy paint", "Team meeting", "Café with Zoë"} << "1 0 2 0";
    }
    void merge() {
        QFETCH(bool, identities);
        QFETCH(QStringList, base);
        QFETCH(QStringList, ours);
        QFETCH(QStringList, theirs);
        QFETCH(QStringList, merged);
        QFETCH(QString, counts);
        MergeCounts told;
        // The flag is false here, as column 0 holds only "Home" rather than store keys.
        const TaskTable result = mergeTasks(tableOf(base, identities), tableOf(ours, identities),
                                            tableOf(theirs, identities), false, told);
        // The identities known are those of all three inputs, so only identities made by the merge
        // show as "new".
        QCOMPARE(rowsOf(result, idsOf(base + ours + theirs)), merged);
        QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                     .arg(told.added)
                     .arg(told.changed)
                     .arg(told.removed)
                     .arg(told.keptTwice),
                 counts);
    }

    // A write-back of a day renumbers its keys (<day>.101, .102, ...): a task only renumbered is unchanged.
    void storeKeysCountByTheirDay() {
        const int day = 36600;
        TaskTable base(2, 3), ours(2, 3), theirs(2, 3);
        for (TaskTable *table : {&base, &ours, &theirs}) {
            table->keepIdentities();
            table->setRowId(1, "a");
            table->setRowId(2, "b");
        }
        // Ours swaps the keys 101 and 102 and changes b's text. Theirs changes a's text and
        // renumbers b to 103. With the flag set at the merge call, these key differences are not
        // counted as changes. So a changed only on their side and b only on ours, and no row is
        // kept twice.
        base.setRowCells(1, {storeKey(day, 101), "Call the bank"});
        base.setRowCells(2, {storeKey(day, 102), "Team meeting"});
        ours.setRowCells(1, {storeKey(day, 102), "Call the bank"});
        ours.setRowCells(2, {storeKey(day, 101), "Team meeting, room 4"});
        theirs.setRowCells(1, {storeKey(day, 101), "Call the bank at noon"});
        theirs.setRowCells(2, {storeKey(day, 103), "Team meeting"});
        MergeCounts told;
        const TaskTable result = mergeTasks(base, ours, theirs, true, told);
        // Three rows means two data rows after row 0: no row was duplicated.
        QCOMPARE(result.rowCount(), 3);
        QCOMPARE(result.cell(1, 1), QStringLiteral("Call the bank at noon"));
        QCOMPARE(result.cell(1, 2), QStringLiteral("Team meeting, room 4"));
        QCOMPARE(told.keptTwice, 0);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TaskMergeTest)
#include "tst_taskmerge.moc"

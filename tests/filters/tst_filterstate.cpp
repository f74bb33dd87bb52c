/*
 * Checks FilterState, which decides whether a task row passes from its done text and its category.
 * A row is hidden by an unticked category entry, matched without regard to case with the first
 * equal entry deciding, or by a switch that hides rows marked "Yes" or "No". The tests also cover
 * isOn, which reports whether anything can be hidden. They cover the selection file, a CRLF list
 * of ticked entries that is read over the entry list and written back. They also cover the two
 * switches, kept in SettingsStore under the Filter group.
 */
#include "filters/filterstate.h"
#include "settings/settingsstore.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

using namespace corvane;

namespace {
// Entries Work (ticked), Home (unticked), Work again (unticked: the first one decides).
FilterState workNotHome() {
    FilterState state;
    // "WORK" follows "Work" and stays unticked, so only the first-equal-entry rule makes a "work"
    // row pass.
    state.setEntries({"Work", "Home", "WORK"});
    state.setTicked(0, true);
    return state;
}
} // namespace

class FilterStateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void filterTest_data();
    void filterTest();
    void filterIsOnWhenAnythingIsHidden();
    void savedSelection();
    void failedSaveKeepsTheOldFile();
    void unreadableSelectionHidesNothing();
    void switchesInSettings();
};

void FilterStateTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void FilterStateTest::filterTest_data() {
    QTest::addColumn<bool>("showDone");
    QTest::addColumn<bool>("showNotDone");
    QTest::addColumn<QString>("done");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("passes");
    // Every row starts from workNotHome; the switches then decide for "Yes" and "No" rows and the
    // entries for the category.
    QTest::newRow("ticked entry") << true << true << "No"
                                  << "Work" << true;
    QTest::newRow("unticked entry") << true << true << "No"
                                    << "Home" << false;
    // "home" matches the unticked "Home" without regard to case, so the row fails even though done
    // rows are shown.
    QTest::newRow("case ignored") << true << true << "Yes"
                                  << "home" << false;
    QTest::newRow("first equal entry decides") << true << true << "No"
                                               << "work" << true;
    // A category that names no entry is never hidden by the entries, and neither is an empty one.
    QTest::newRow("not an entry") << true << true << "No"
                                  << "Garden" << true;
    QTest::newRow("empty category") << true << true << "No"
                                    << "" << true;
    QTest::newRow("done hidden") << false << true << "Yes"
                                 << "Work" << false;
    QTest::newRow("done hidden, not done shown") << false << true << "No"
                                                 << "Work" << true;
    // Only the exact text "Yes" counts as done, so "yes" is not hidden by the done switch and
    // passes.
    QTest::newRow("done hidden, exact text only") << false << true << "yes"
                                                  << "Work" << true;
    QTest::newRow("not done hidden") << true << false << "No"
                                     << "Garden" << false;
    QTest::newRow("both hidden, done") << false << false << "Yes"
                                       << "Garden" << false;
    QTest::newRow("both hidden, not done") << false << false << "No"
                                           << "Garden" << false;
    // Text that is neither "Yes" nor "No" escapes both switches; only the entries can still hide
    // it, as the next row shows with "Home".
    QTest::newRow("both hidden, other text") << false << false << ""
                                             << "Garden" << true;
    QTest::newRow("both hidden, other text, unticked") << false << false << ""
                                                       << "Home" << false;
}

void FilterStateTest::filterTest() {
    QFETCH(bool, showDone);
    QFETCH(bool, showNotDone);
    QFETCH(QString, done);
    QFETCH(QString, category);
    QFETCH(bool, passes);
    FilterState state = workNotHome();
    state.setShowDone(showDone);
    state.setShowNotDone(showNotDone);
    // passes and the function from rowFilter must give the same answer for every row of the table.
    QCOMPARE(state.passes(done, category), passes);
    QCOMPARE(state.rowFilter()(done, category), passes);
}

void FilterStateTest::filterIsOnWhenAnythingIsHidden() {
    FilterState state;
    // A fresh state has no entries and both switches on, so nothing is hidden.
    QVERIFY(!state.isOn());
    state.setEntries({"Work", "Home"});
    // Entries start unticked, so setting them alone already makes the filter hide rows.
    QVERIFY(state.isOn());
    state.tickAll(true);
    QVERIFY(!state.isOn());
    QVERIFY(state.passes("Yes", "Work") && state.passes("No", "home"));
    state.setShowDone(false);
    QVERIFY(state.isOn());
    state.setShowDone(true);
    state.setShowNotDone(false);
    QVERIFY(state.isOn());
    state.setShowNotDone(true);
    state.setTicked(1, false);
    QVERIFY(state.isOn());
    state.tickAll(false);
    // With every entry unticked, a category outside the list still passes while a listed one
    // fails.
    QVERIFY(state.passes("No", "Garden"));
    QVERIFY(!state.passes("No", "Work"));
}

void FilterStateTest::savedSelection() {
    test::Sandbox sandbox;
    const QString choices = sandbox.path("category.xxx");
    const QString selection = sandbox.path("category.yyy");
    test::writeFile(choices, "Work\r\nHome\r\nGarden\r\n");

    FilterState state;
    state.loadEntries(choices);
    // A missing selection file ticks every entry, so nothing is hidden.
    state.tickSaved(selection); // no file yet: everything shown
    QCOMPARE(state.selection(), QStringList({"Work", "Home", "Garden"}));

    state.setTicked(1, false);
    QVERIFY(state.saveSelection(selection));
    // Only ticked entries are written, in entry order, each ending in CRLF.
    QCOMPARE(test::readFile(selection), QByteArray("Work\r\nGarden\r\n"));

    // "home" ticks "Home" without regard to case, and "Gone", which is no entry, is ignored.
    test::writeFile(selection, "home\r\nGone\r\n");
    FilterState next;
    next.loadEntries(choices);
    next.tickSaved(selection);
    QCOMPARE(next.selection(), QStringList({"Home"}));
    // Showing again ticks what the file names and unticks nothing.
    next.setTicked(2, true);
    next.tickSaved(selection);
    QCOMPARE(next.selection(), QStringList({"Home", "Garden"}));

    // An empty selection is saved as an empty file, and an empty file ticks nothing, unlike a
    // missing one, which ticks everything.
    next.tickAll(false);
    QVERIFY(next.saveSelection(selection));
    QCOMPARE(test::readFile(selection), QByteArray());
    FilterState afterEmpty;
    afterEmpty.loadEntries(choices);
    afterEmpty.tickSaved(selection);
    QCOMPARE(afterEmpty.selection(), QStringList());

    FilterState noChoices;
    // With the choices file missing there are no entries, so a selection file has nothing to tick
    // and the filter stays off.
    noChoices.loadEntries(sandbox.path("absent.xxx"));
    noChoices.tickSaved(selection);
    QVERIFY(noChoices.entries().isEmpty());
    QVERIFY(!noChoices.isOn());
}

void FilterStateTest::failedSaveKeepsTheOldFile() {
    test::Sandbox sandbox;
    const QString selection = sandbox.path("category.yyy");
    test::writeFile(selection, "Work\r\n");
    FilterState state;
    state.setEntries({"Home"});
    state.tickAll(true);
    QString error;
    // The target directory does not exist, so the save fails with a message and the earlier
    // selection file keeps its bytes.
    QVERIFY(!state.saveSelection(sandbox.path("missing/category.yyy"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(test::readFile(selection), QByteArray("Work\r\n"));
}

// A selection file that cannot be read hides no category, and is not replaced.
void FilterStateTest::unreadableSelectionHidesNothing() {
    test::Sandbox sandbox;
    const QString selection = sandbox.path("category.yyy");
    // A directory at the file's path makes it unreadable; reading it leaves every entry ticked,
    // and a save cannot replace it.
    QVERIFY(QDir().mkdir(selection));
    FilterState state;
    state.setEntries({"Work", "Home"});
    state.tickSaved(selection);
    QCOMPARE(state.selection(), QStringList({"Work", "Home"}));
    QVERIFY(!state.isOn());
    QString error;
    QVERIFY(!state.saveSelection(selection, &error));
    QVERIFY(QFileInfo(selection).isDir());
}

void FilterStateTest::switchesInSettings() {
    test::Sandbox sandbox;
    FilterState state;
    state.setShowDone(false);
    state.setShowNotDone(false);
    {
        SettingsStore store;
        // No switches are stored yet, so reading them turns both back on, overriding the false
        // values set above.
        state.readSwitches(store);
        QVERIFY(state.showDone() && state.showNotDone());
        state.setShowDone(false);
        state.writeSwitches(store);
        QVERIFY(store.sync());
    }
    QSettings file(sandbox.settingsFile(), QSettings::IniFormat);
    // The switches are stored as the text "0" and "1".
    QCOMPARE(file.value("Filter/Done").toString(), QString("0"));
    QCOMPARE(file.value("Filter/NotDone").toString(), QString("1"));

    FilterState next;
    SettingsStore store;
    // A new store reads back what the first one wrote, so the hidden done switch survives.
    next.readSwitches(store);
    QVERIFY(!next.showDone());
    QVERIFY(next.showNotDone());
}

QTEST_MAIN(FilterStateTest)
#include "tst_filterstate.moc"

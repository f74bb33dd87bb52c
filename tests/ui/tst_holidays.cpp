/*
 * A Qt Test suite that drives the holiday feature through its real dialogs (the list, the rule
 * editor and the international import) and checks the stored holiday file and the holiday names
 * the main window gives to dates. Each test gets a fresh sandbox, a clock pinned to 15 March 2000
 * and en_US formats from init, and cleanup tears these down in reverse. Modal dialogs are answered
 * by handlers queued on test::ModalScript with then(), and inHolidayList puts the list's own
 * handler in front of them. Prompts go to FakePrompter, which records them and returns scripted
 * answers. The holiday file is read and written as a TaskTable whose rules start at row 1.
 */
#include "app/mainwindow.h"
#include "app/program.h"
#include "holidays/holidayimportdialog.h"
#include "holidays/holidaylistdialog.h"
#include "holidays/holidayruleeditor.h"
#include "holidays/holidayrules.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "testsupport.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace corvane;

namespace {

// Reloads the holiday file on every call into one static table, so the returned reference stays
// valid but is overwritten by the next call; when loading fails the table is cut to row 0 alone,
// so rulesOf then gives an empty list.
const TaskTable &storedRules() {
    static TaskTable table;
    table = newHolidayTable();
    if (!table.load(holidayFileName()))
        table.setRowCount(1);
    return table;
}

// Writes the given rows as rows 1 to n and saves them; QVERIFY inside this helper only returns
// from the helper, so a failed save is recorded while the calling test keeps running.
void storeRules(const QList<QStringList> &rows) {
    TaskTable table = newHolidayTable();
    // One more than the rule count because row 0 is not a rule; two rules give a row count of 3.
    table.setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i)
        table.setRowCells(i + 1, rows[i]);
    QVERIFY(table.save(holidayFileName()));
}

// Starts at row 1, so a table with only row 0 yields an empty list.
QList<QStringList> rulesOf(const TaskTable &table) {
    QList<QStringList> rows;
    for (int row = 1; row < table.rowCount(); ++row)
        rows << table.rowCells(row);
    return rows;
}

// setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so the signal is
// emitted by hand to run the editor's reaction to a chosen month; a month not in the list gives
// index -1.
void chooseMonth(HolidayRuleEditor &editor, const QString &month) {
    const int index = editor.cbMonth->findText(month);
    editor.cbMonth->setCurrentIndex(index);
    emit editor.cbMonth->activated(index);
}

// An editor handler: the rule typed in and OK pressed. An empty weekday chooses the specific day.
test::ModalScript::Handler enterRule(const QString &name, const QString &month, const QString &day,
                                     const QString &weekday = QString()) {
    // Captures by value because the handler runs later, when the list opens its editor.
    return [=](QDialog &dialog) {
        // The cast relies on the script order: this handler must be queued for a dialog that is a
        // HolidayRuleEditor.
        auto &editor = static_cast<HolidayRuleEditor &>(dialog);
        editor.show();
        editor.edName->setText(name);
        chooseMonth(editor, month);
        if (weekday.isEmpty()) {
            editor.rbSpecific->click();
            editor.cbDOM->setCurrentText(day);
        } else {
            editor.rbFloating->click();
            editor.cbNth->setCurrentText(day);
            editor.cbDay->setCurrentText(weekday);
        }
        editor.btOK->click();
        // The returned code stands as the dialog's result for the code that opened it.
        return editor.result();
    };
}

// What an editor shows when it opens.
struct EditorView {
    // Texts of the name field and the four combo boxes as the editor shows them.
    QString name, month, dayOfMonth, ordinal, weekday;
    // floatingShown holds only when both the ordinal and the weekday boxes are visible.
    bool specific, dayListShown, floatingShown;
};

// The visibility fields are only meaningful once the editor has been shown, since isVisible is
// false for a widget that was never shown.
EditorView viewOf(const HolidayRuleEditor &editor) {
    return {editor.edName->text(),       editor.cbMonth->currentText(),
            editor.cbDOM->currentText(), editor.cbNth->currentText(),
            editor.cbDay->currentText(), editor.rbSpecific->isChecked(),
            editor.cbDOM->isVisible(),   editor.cbNth->isVisible() && editor.cbDay->isVisible()};
}

// Sends a dragged rule over a row of the list and drops it there; true when the drop was taken.
bool dropRule(HolidayListDialog &list, int row) {
    // Drag events are sent to the viewport because that is where an item view handles them.
    QWidget *viewport = list.grid->viewport();
    // Grid row n is model row n-1, so dropRule(list, 1) aims at the centre of the first rule; row
    // 0 aims just above the bottom of the viewport, at the empty space below the rules.
    const QPoint at = row > 0 ? list.grid->visualRect(list.grid->model()->index(row - 1, 0)).center()
                              : QPoint(5, viewport->height() - 2);
    // Owns the drag data; the three events only borrow it.
    std::unique_ptr<QMimeData> data(list.grid->rowDragData());
    // Enter and move come first, as in a real drag, so the view can decide whether it accepts the
    // drop.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // A refused move means a real drag would never drop here, so no drop event is sent.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// Rules in file form: name, two-digit month number, month name, then either a day of the month or
// "Ordinal : Weekday" for a floating rule; Christmas and Yule fall on the same date so precedence
// can be tested.
const QStringList christmas{"Christmas", "12", "December", "25"};
const QStringList yule{"Yule", "12", "December", "25"};
const QStringList thanksgiving{"Thanksgiving", "11", "November", "Fourth : Thursday"};

} // namespace

class HolidaysTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before each test function and cleanup after it, including each row of a
    // data-driven test.
    void init();
    void cleanup();

    void addedRulesShowOnTheCalendars();
    void addFillsAnEmptyCurrentRow();
    void editorPresetsInAddMode();
    void editorPresetsInEditMode_data();
    void editorPresetsInEditMode();
    void monthChangeKeepsTheDayWhereItCan_data();
    void monthChangeKeepsTheDayWhereItCan();
    void editOverwritesTheRow();
    void deletingTheOnlyRuleLeavesNothingToEdit();
    void deleteAsksWhenConfirmIsOn_data();
    void deleteAsksWhenConfirmIsOn();
    void draggingARuleChangesPrecedence();
    void titleClickSortsTheRules();
    void closeBoxDropsEdits();
    void escapeSaves();
    void anUnreadableFileSaysWhyAndTheListCloses();
    void importListsACountry();
    void importedRulesGoOnTopInReverse_data();
    void importedRulesGoOnTopInReverse();
    void importWithNothingSelectedStaysOpen();
    void importCloseSavesNothing();
    void internationalSavesFirstAndReloads();
    void importUnderGermanStillNamesTheDays();
    void printWaitsForThePrinterChoice();
    void undoAndRedoWhileTheListIsOpen();
    void importMoveAndSortAreUndoneToo();
    void screenshots();

private:
    // The main window, shown on 15 March 2000.
    MainWindow &startMain();
    // Opens the holiday list from the main window and runs `steps` in it.
    void inHolidayList(const std::function<int(HolidayListDialog &)> &steps);

    // All four are made fresh for each test; program exists only in tests that call startMain.
    std::unique_ptr<test::Sandbox> sandbox;
    std::unique_ptr<test::FakePrompter> prompts;
    std::unique_ptr<test::ModalScript> modal;
    std::unique_ptr<Program> program;
};

void HolidaysTest::init() {
    // Pins English month and weekday names, which the rules and expected texts use;
    // importUnderGermanStillNamesTheDays repins to de_DE.
    test::pinFormats("en_US");
    // The pinned date is why a new rule in the editor presets to March 15.
    setNow(QDateTime(QDate(2000, 3, 15), QTime(10, 30)));
    sandbox = std::make_unique<test::Sandbox>();
    prompts = std::make_unique<test::FakePrompter>();
    modal = std::make_unique<test::ModalScript>();
}

void HolidaysTest::cleanup() {
    // The program goes first, so it is gone before the script and prompter it may call are
    // destroyed.
    program.reset();
    // Any dialog that ModalScript recorded as unexpected fails the test here.
    QCOMPARE(modal->unexpected, QStringList());
    modal.reset();
    prompts.reset();
    sandbox.reset();
    // Undoes the clock pinned in init so later tests start unpinned.
    setNow(QDateTime());
}

MainWindow &HolidaysTest::startMain() {
    program = std::make_unique<Program>();
    // start must run before main() is used.
    program->start();
    return program->main();
}

void HolidaysTest::inHolidayList(const std::function<int(HolidayListDialog &)> &steps) {
    // The list shows first, then the dialogs scripted before this call, which it opens.
    modal->handlers.push_front(
        [steps](QDialog &dialog) { return steps(static_cast<HolidayListDialog &>(dialog)); });
    // Triggers the menu command, which opens the list and runs the queued handlers as it and its
    // dialogs open.
    program->main().findChild<QAction *>("holidaysAction")->trigger();
}

void HolidaysTest::addedRulesShowOnTheCalendars() {
    MainWindow &main = startMain();
    QAction *command = main.findChild<QAction *>("holidaysAction");
    // The menu command and the toolbar entry must both be enabled.
    QVERIFY(command->isEnabled() && main.findChild<QAction *>("tbHolidays")->isEnabled());
    QCOMPARE(command->shortcut(), QKeySequence("Ctrl+H"));
    // No rules yet, so Christmas has no name.
    QCOMPARE(main.holidayName(QDate(2024, 12, 25)), QString());
    // Four editor handlers, taken in order by the four Add clicks below.
    modal->then(enterRule("Christmas", "December", "25"));
    modal->then(enterRule("Thanksgiving", "November", "Fourth", "Thursday"));
    modal->then(enterRule("MLK", "January", "Third", "Monday"));
    modal->then(enterRule("Memorial", "May", "Last", "Monday"));
    inHolidayList([](HolidayListDialog &list) {
        for (int i = 0; i < 4; ++i)
            list.btAddClick();
        list.btClose->click();
        return list.result();
    });
    // The list first, then one editor per Add.
    QCOMPARE(modal->shown,
             (QStringList{"Holidays", "Edit Holiday", "Edit Holiday", "Edit Holiday", "Edit Holiday"}));
    // Each rule went in above the current one.
    QCOMPARE(rulesOf(storedRules()), (QList<QStringList>{{"Memorial", "05", "May", "Last : Monday"},
                                                         {"MLK", "01", "January", "Third : Monday"},
                                                         thanksgiving,
                                                         christmas}));
    // Close saved and the main window reloaded: 28 Nov 2024 is the fourth Thursday, 15 Jan 2024
    // the third Monday, and 27 May 2024 the last Monday.
    QCOMPARE(main.holidayName(QDate(2024, 12, 25)), QString("Christmas"));
    QCOMPARE(main.holidayName(QDate(2024, 11, 28)), QString("Thanksgiving"));
    QCOMPARE(main.holidayName(QDate(2024, 1, 15)), QString("MLK"));
    QCOMPARE(main.holidayName(QDate(2024, 5, 27)), QString("Memorial"));
    // 20 May 2024 is a Monday but not the last one, so it has no name.
    QCOMPARE(main.holidayName(QDate(2024, 5, 20)), QString());
}

void HolidaysTest::addFillsAnEmptyCurrentRow() {
    // The stored second rule is blank, and it is made current below.
    storeRules({christmas, {"", "", "", ""}});
    HolidayListDialog list;
    list.grid->setRow(2);
    modal->then(enterRule("Yule", "December", "25"));
    // An empty current row is filled rather than getting a new row above it, so there are still
    // two rules.
    list.btAddClick();
    QCOMPARE(rulesOf(list.rules()), (QList<QStringList>{christmas, yule}));
    // A cancelled editor leaves the list as it was.
    modal->then([](QDialog &) { return int(QDialog::Rejected); });
    list.btAddClick();
    QCOMPARE(rulesOf(list.rules()), (QList<QStringList>{christmas, yule}));
}

void HolidaysTest::editorPresetsInAddMode() {
    HolidayRuleEditor editor;
    // Text set before show is cleared, so the editor presets its fields when shown.
    editor.edName->setText("left over");
    editor.show();
    const EditorView view = viewOf(editor);
    QCOMPARE(editor.windowTitle(), QString("Edit Holiday"));
    QCOMPARE(view.name, QString());
    // Month and day come from the pinned date, 15 March 2000.
    QCOMPARE(view.month, QString("March"));
    QCOMPARE(view.dayOfMonth, QString("15"));
    QCOMPARE(view.ordinal, QString("First"));
    QCOMPARE(view.weekday, QString("Sunday"));
    QVERIFY(view.specific && view.dayListShown && !view.floatingShown);
    QCOMPARE(editor.cbMonth->count(), 12);
    QCOMPARE(editor.cbDay->count(), 7);
    QCOMPARE(editor.cbNth->count(), 5);
    // 31 day entries because March has 31 days.
    QCOMPARE(editor.cbDOM->count(), 31);
    QCOMPARE(editor.edName->maxLength(), 20);
    editor.rbFloating->click();
    // Choosing a floating rule swaps the day-of-month box for the ordinal and weekday boxes.
    QVERIFY(!editor.cbDOM->isVisible() && editor.cbNth->isVisible() && editor.cbDay->isVisible());
}

// Each row is a stored rule and the editor state it must open with; the fields a rule does not set
// stay at the defaults First, Sunday and day 1.
void HolidaysTest::editorPresetsInEditMode_data() {
    QTest::addColumn<QStringList>("rule");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("dayOfMonth");
    QTest::addColumn<QString>("ordinal");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<bool>("specific");
    QTest::newRow("fixed") << christmas << "December"
                           << "25"
                           << "First"
                           << "Sunday" << true;
    QTest::newRow("floating") << thanksgiving << "November"
                              << "1"
                              << "Fourth"
                              << "Thursday" << false;
    QTest::newRow("case ignored") << QStringList{"Odd", "11", "november", "fourth : THURSDAY"} << "November"
                                  << "1"
                                  << "Fourth"
                                  << "Thursday" << false;
    // An unknown weekday leaves the weekday box blank while the ordinal still reads.
    QTest::newRow("unknown weekday") << QStringList{"Odd", "03", "March", "Second : Funday"} << "March"
                                     << "1"
                                     << "Second"
                                     << "" << false;
    // Hand-edited files: a day text that is not a number, a month of another language.
    QTest::newRow("day not a number") << QStringList{"Easter", "04", "April", "Sunday after"} << "April"
                                      << "1"
                                      << "First"
                                      << "Sunday" << true;
    // A month name the list does not hold falls back to January, and the day 25 is kept.
    QTest::newRow("foreign month") << QStringList{"Weihnachten", "12", "Dezember", "25"} << "January"
                                   << "25"
                                   << "First"
                                   << "Sunday" << true;
}

void HolidaysTest::editorPresetsInEditMode() {
    QFETCH(QStringList, rule);
    QFETCH(QString, month);
    QFETCH(QString, dayOfMonth);
    QFETCH(QString, ordinal);
    QFETCH(QString, weekday);
    QFETCH(bool, specific);
    // The list loads the file when it is made, so the rule must be stored first.
    storeRules({rule});
    HolidayListDialog list;
    EditorView view;
    // Capturing view by reference is fine because the handler runs inside btEditClick, while view
    // is in scope.
    modal->then([&view](QDialog &dialog) {
        auto &editor = static_cast<HolidayRuleEditor &>(dialog);
        editor.show();
        view = viewOf(editor);
        editor.btCancel->click();
        return editor.result();
    });
    // With no row chosen, Edit takes row 1, the only rule here.
    list.btEditClick();
    QCOMPARE(view.name, rule[0]);
    QCOMPARE(view.month, month);
    QCOMPARE(view.dayOfMonth, dayOfMonth);
    QCOMPARE(view.ordinal, ordinal);
    QCOMPARE(view.weekday, weekday);
    QCOMPARE(view.specific, specific);
    QCOMPARE(view.dayListShown, specific);
    QCOMPARE(view.floatingShown, !specific);
    // Cancel leaves the rule as it was.
    QCOMPARE(list.rules().rowCells(1), rule);
}

// The day is chosen under January (31 days), then the month changes; a day that no longer fits
// becomes the new month's last day.
void HolidaysTest::monthChangeKeepsTheDayWhereItCan_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("kept");
    QTest::newRow("31 to February") << "31"
                                    << "February"
                                    << "29";
    QTest::newRow("31 to April") << "31"
                                 << "April"
                                 << "30";
    // February keeps 29 because the day list follows a leap year, as the check with 1996 below
    // shows.
    QTest::newRow("29 to February") << "29"
                                    << "February"
                                    << "29";
    QTest::newRow("12 to June") << "12"
                                << "June"
                                << "12";
}

void HolidaysTest::monthChangeKeepsTheDayWhereItCan() {
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, kept);
    HolidayRuleEditor editor;
    editor.show();
    chooseMonth(editor, "January");
    editor.cbDOM->setCurrentText(day);
    chooseMonth(editor, month);
    QCOMPARE(editor.cbDOM->currentText(), kept);
    // The last entry in the day list matches the month's length in the leap year 1996, so February
    // lists 29 days.
    QCOMPARE(editor.cbDOM->itemText(editor.cbDOM->count() - 1),
             QString::number(daysInMonth(editor.cbMonth->currentIndex() + 1, 1996)));
}

void HolidaysTest::editOverwritesTheRow() {
    storeRules({christmas, thanksgiving});
    HolidayListDialog list;
    // Row 2 is Thanksgiving, which Edit replaces in place rather than inserting.
    list.grid->setRow(2);
    modal->then(enterRule("Boxing Day", "December", "26"));
    list.btEditClick();
    QCOMPARE(rulesOf(list.rules()), (QList<QStringList>{christmas, {"Boxing Day", "12", "December", "26"}}));
    // Double click edits too: the specific rule becomes a floating one.
    modal->then(enterRule("Boxing Day", "December", "Last", "Friday"));
    // A double click on row 2 opens the editor for that row, just as Edit does.
    emit list.grid->rowDoubleClicked(2);
    QCOMPARE(list.rules().rowCells(2), (QStringList{"Boxing Day", "12", "December", "Last : Friday"}));
}

void HolidaysTest::deletingTheOnlyRuleLeavesNothingToEdit() {
    // With Confirm off, Delete asks nothing.
    SettingsStore().writeBool("Options", "Confirm", false);
    storeRules({christmas, thanksgiving});
    HolidayListDialog list;
    // Delete takes row 1 when no row is chosen.
    list.btDeleteClick();
    QCOMPARE(rulesOf(list.rules()), QList<QStringList>{thanksgiving});
    list.btDeleteClick();
    // Deleting the last rule keeps one blank rule row, so the count stays 2.
    QCOMPARE(list.rules().rowCount(), 2);
    QVERIFY(list.rules().rowIsEmpty(1));
    // The blank row counts as nothing to edit, so an error is shown and no editor opens.
    list.btEditClick();
    QCOMPARE(prompts->errors, QStringList{"Nothing to edit"});
    QCOMPARE(modal->shown, QStringList());
    QCOMPARE(prompts->questions, QStringList());
}

void HolidaysTest::deleteAsksWhenConfirmIsOn_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void HolidaysTest::deleteAsksWhenConfirmIsOn() {
    QFETCH(bool, answer);
    SettingsStore().writeBool("Options", "Confirm", true);
    storeRules({christmas, thanksgiving});
    HolidayListDialog list;
    list.grid->setRow(2);
    // The single scripted answer to the confirmation question.
    prompts->confirmAnswers = {answer};
    list.btDeleteClick();
    QCOMPARE(prompts->questions, QStringList{"Really delete \"Thanksgiving\"?"});
    // A yes leaves row 0 and Christmas (2 rows), a no keeps all 3.
    QCOMPARE(list.rules().rowCount(), answer ? 2 : 3);
}

void HolidaysTest::draggingARuleChangesPrecedence() {
    storeRules({christmas, thanksgiving, yule});
    MainWindow &main = startMain();
    // With two rules on 25 December, the first one in the list wins.
    QCOMPARE(main.holidayName(QDate(2024, 12, 25)), QString("Christmas"));
    inHolidayList([](HolidayListDialog &list) {
        list.show();
        // Row 3 is Yule, the rule being dragged.
        list.grid->setRow(3);
        // Not onto the empty space below the rules.
        if (dropRule(list, 0))
            return int(QDialog::Rejected);
        // An early return skips Close, so the checks after the call see the rules unmoved.
        if (!dropRule(list, 1))
            return int(QDialog::Rejected);
        // The current row follows the dragged rule to its new place.
        if (list.grid->row() != 1)
            return int(QDialog::Rejected);
        // Onto the current row itself: nothing moves.
        dropRule(list, 1);
        list.btCloseClick();
        return list.result();
    });
    // Yule dropped onto row 1 went to the top and now wins 25 December.
    QCOMPARE(rulesOf(storedRules()), (QList<QStringList>{yule, christmas, thanksgiving}));
    QCOMPARE(main.holidayName(QDate(2024, 12, 25)), QString("Yule"));
}

void HolidaysTest::titleClickSortsTheRules() {
    storeRules({yule, thanksgiving, christmas});
    HolidayListDialog list;
    list.show();
    QHeaderView *titles = list.grid->horizontalHeader();
    const auto clickTitle = [titles](int column) {
        // Clicks 5 pixels into the column's title.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, 5));
    };
    // Column 1 sorts by month number, so November's Thanksgiving comes first.
    clickTitle(1);
    QCOMPARE(list.rules().rowCells(1), thanksgiving);
    // Column 0 sorts by name; a second click reverses the order, and since the first rule wins,
    // the sort changes which name 25 December gets.
    clickTitle(0);
    QCOMPARE(rulesOf(list.rules()), (QList<QStringList>{christmas, thanksgiving, yule}));
    QCOMPARE(holidayName(list.rules(), QDate(2024, 12, 25)), QString("Christmas"));
    clickTitle(0);
    QCOMPARE(rulesOf(list.rules()), (QList<QStringList>{yule, thanksgiving, christmas}));
    QCOMPARE(holidayName(list.rules(), QDate(2024, 12, 25)), QString("Yule"));
}

void HolidaysTest::closeBoxDropsEdits() {
    storeRules({christmas});
    const QByteArray before = test::readFile(holidayFileName());
    MainWindow &main = startMain();
    modal->then(enterRule("Yule", "December", "25"));
    inHolidayList([](HolidayListDialog &list) {
        list.show();
        list.btAddClick();
        // Closing with the window's close box rejects the dialog, so the added Yule is not saved.
        list.close();
        return list.result();
    });
    // The file is byte for byte as before and the main window still names Christmas.
    QCOMPARE(test::readFile(holidayFileName()), before);
    QCOMPARE(main.holidayName(QDate(2024, 12, 25)), QString("Christmas"));
}

// holiday.grd failed to load and no copy of it could be kept: Close says why the list is not saved, once,
// and closes all the same; the file stays as it was.
void HolidaysTest::anUnreadableFileSaysWhyAndTheListCloses() {
    // A file that fails to load, larger than the size limit set on the next line.
    const QByteArray bad = "0,5\r\n" + QByteArray(8192, 'x');
    test::writeFile(holidayFileName(), bad);
    // The limit stays in force for the rest of this test.
    const test::FileSizeLimit limit(4096);
    startMain();
    const QString loadError = "File contains no data or corrupt file " + holidayFileName();
    QCOMPARE(prompts->errors.size(), 1);
    QVERIFY(prompts->errors[0].startsWith(loadError + "\nNo copy of it could be kept"));
    const QString why =
        "Could not save " + holidayFileName() +
        ": it could not be read and no copy of it could be kept, so it is not overwritten until "
        "the program starts again.";
    // Two rounds, so the test can show the reason is given only once, while both closes still end
    // with Accepted.
    for (int time = 0; time < 2; ++time) {
        modal->then(enterRule("Yule", "December", "25"));
        int result = -1;
        inHolidayList([&result](HolidayListDialog &list) {
            list.btAddClick();
            list.btClose->click();
            result = list.result();
            return result;
        });
        QCOMPARE(result, int(QDialog::Accepted));
    }
    QCOMPARE(prompts->errors.count(why), 1);
    // The unreadable file is never overwritten.
    QCOMPARE(test::readFile(holidayFileName()), bad);
}

void HolidaysTest::escapeSaves() {
    HolidayListDialog list;
    list.show();
    // Waits until the list is on screen so the key press reaches it.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Changes the rules directly, with no editor, so the saved content shows that Escape stores
    // edits.
    list.rules().setRowCells(1, christmas);
    // Unlike the close box, Escape accepts the list and saves it.
    QTest::keyClick(&list, Qt::Key_Escape);
    QVERIFY(!list.isVisible());
    QCOMPARE(list.result(), int(QDialog::Accepted));
    QCOMPARE(rulesOf(storedRules()), QList<QStringList>{christmas});
}

void HolidaysTest::importListsACountry() {
    HolidayImportDialog import;
    QCOMPARE(import.windowTitle(), QString("Import International Holidays"));
    // The country list starts on its first entry, whose days fill the day list at once.
    QCOMPARE(import.lbCountries->count(), 23);
    QCOMPARE(import.lbCountries->currentItem()->text(), QString("Australia"));
    QCOMPARE(import.lbDays->count(), 6);
    // Each line is the date, a tab, then the holiday name.
    QCOMPARE(import.lbDays->item(0)->text(), QString("Jan 1st\tNew Year's Day"));
    QCOMPARE(import.lbDays->item(3)->text(), QString("1st Mon in Oct\tLabour Day"));
    import.lbCountries->setCurrentRow(18);
    // Choosing another country refills the day list.
    QCOMPARE(import.lbDays->count(), 30);
    import.lbCountries->setCurrentRow(19);
    QCOMPARE(import.lbDays->count(), 9);
    QCOMPARE(import.lbDays->item(0)->text(), QString("Jan 1st\tNyårsdagen"));
    QCOMPARE(import.lbDays->item(8)->text(), QString("Dec 26th\tAnnandag jul"));
    // Extended selection lets several days be picked at once.
    QCOMPARE(import.lbDays->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void HolidaysTest::importedRulesGoOnTopInReverse_data() {
    QTest::addColumn<int>("country");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QList<QStringList>>("top");
    QTest::newRow("United States") << 22 << QList<int>{12, 15, 21}
                                   << QList<QStringList>{
                                          thanksgiving,
                                          {"Independence Day", "07", "July", "4"},
                                          {"Memorial Day (Observed)", "05", "May", "Last : Monday"}};
    QTest::newRow("Australia") << 0 << QList<int>{0, 5}
                               << QList<QStringList>{{"Christmas", "12", "December", "25"},
                                                     {"New Year's Day", "01", "January", "1"}};
}

void HolidaysTest::importedRulesGoOnTopInReverse() {
    QFETCH(int, country);
    QFETCH(QList<int>, lines);
    QFETCH(QList<QStringList>, top);
    const QStringList own{"Own", "03", "March", "3"};
    storeRules({own});
    // Twice: a holiday imported again is held twice.
    for (int pass = 1; pass <= 2; ++pass) {
        // A fresh dialog each pass; the import starts from the stored file and writes back to it.
        HolidayImportDialog import;
        import.lbCountries->setCurrentRow(country);
        for (int line : lines)
            import.lbDays->item(line)->setSelected(true);
        import.btOK->click();
        QCOMPARE(import.result(), int(QDialog::Accepted));
    }
    // The second pass puts a second copy above the first, with the own rule last.
    QList<QStringList> expected = top + top;
    expected << own;
    QCOMPARE(rulesOf(storedRules()), expected);
    QCOMPARE(prompts->errors, QStringList());
}

void HolidaysTest::importWithNothingSelectedStaysOpen() {
    storeRules({christmas});
    const QByteArray before = test::readFile(holidayFileName());
    HolidayImportDialog import;
    import.show();
    import.btOK->click();
    // OK with no day selected shows an error and does not accept.
    QCOMPARE(prompts->errors, QStringList{"Nothing selected!  Click on holiday(s) above to select."});
    QVERIFY(import.isVisible());
    QCOMPARE(test::readFile(holidayFileName()), before);
}

void HolidaysTest::importCloseSavesNothing() {
    storeRules({christmas});
    const QByteArray before = test::readFile(holidayFileName());
    HolidayImportDialog import;
    import.show();
    import.lbDays->item(0)->setSelected(true);
    import.btClose->click();
    // Close rejects even with a day selected, and the file is unchanged.
    QCOMPARE(import.result(), int(QDialog::Rejected));
    QCOMPARE(test::readFile(holidayFileName()), before);
}

void HolidaysTest::internationalSavesFirstAndReloads() {
    MainWindow &main = startMain();
    modal->then(enterRule("Own", "March", "3"));
    modal->then([](QDialog &dialog) {
        // The International handler, taken after the Add's editor handler.
        auto &import = static_cast<HolidayImportDialog &>(dialog);
        // The rule added before International is in the file the import starts from.
        if (import.grid().cell(HolidayName, 1) != "Own")
            return int(QDialog::Rejected);
        import.lbCountries->setCurrentRow(22);
        import.lbDays->item(21)->setSelected(true);
        import.btOK->click();
        return import.result();
    });
    QList<QStringList> shown;
    inHolidayList([&shown](HolidayListDialog &list) {
        list.btAddClick();
        // International saves the list to the file before the import opens, then reloads the list
        // from the file afterwards.
        list.btInternational->click();
        shown = rulesOf(list.rules());
        list.btCloseClick();
        return list.result();
    });
    // The import put Thanksgiving above the rule added first.
    const QList<QStringList> expected{thanksgiving, {"Own", "03", "March", "3"}};
    QCOMPARE(shown, expected);
    QCOMPARE(rulesOf(storedRules()), expected);
    QCOMPARE(main.holidayName(QDate(2024, 11, 28)), QString("Thanksgiving"));
}

void HolidaysTest::importUnderGermanStillNamesTheDays() {
    // German formats, set before the program starts.
    test::pinFormats("de_DE");
    MainWindow &main = startMain();
    QString shown;
    modal->then([&shown](QDialog &dialog) {
        auto &import = static_cast<HolidayImportDialog &>(dialog);
        import.lbCountries->setCurrentRow(22);
        // The list text uses the German weekday abbreviation while the holiday name stays as it
        // is.
        shown = import.lbDays->item(21)->text();
        for (int line : {12, 15, 21})
            import.lbDays->item(line)->setSelected(true);
        import.btOK->click();
        return import.result();
    });
    inHolidayList([](HolidayListDialog &list) {
        list.btInternationalClick();
        list.btCloseClick();
        return list.result();
    });
    QCOMPARE(shown, QString("4th Do. in Nov\tThanksgiving"));
    // Rules store German month and weekday names, yet the main window still finds their dates
    // under de_DE.
    QCOMPARE(rulesOf(storedRules()).mid(0, 3),
             (QList<QStringList>{{"Thanksgiving", "11", "November", "Fourth : Donnerstag"},
                                 {"Independence Day", "07", "Juli", "4"},
                                 {"Memorial Day (Observed)", "05", "Mai", "Last : Montag"}}));
    QCOMPARE(main.holidayName(QDate(2024, 11, 28)), QString("Thanksgiving"));
    QCOMPARE(main.holidayName(QDate(2024, 7, 4)), QString("Independence Day"));
    QCOMPARE(main.holidayName(QDate(2024, 5, 27)), QString("Memorial Day (Observed)"));
}

void HolidaysTest::printWaitsForThePrinterChoice() {
    storeRules({christmas});
    HolidayListDialog list;
    // Declining the printer choice prints nothing and shows no error.
    prompts->printerAnswer = false;
    list.btPrintClick();
    QCOMPARE(prompts->errors, QStringList());

    prompts->printerAnswer = true;
    // Accepting it prints to a PDF in the sandbox, whose text must hold the title and the
    // Christmas row.
    prompts->printFile = sandbox->path("holidays.pdf");
    list.btPrintClick();
    const QString text = test::pdfText(prompts->printFile);
    QVERIFY2(text.contains(QRegularExpression("Holidays[\\s\\S]*Christmas\\s+12\\s+December\\s+25")),
             qPrintable(text));
}

// Add, Edit and Delete, then Ctrl+Z, Ctrl+Y, the Undo button and Ctrl+Shift+Z: each steps through the
// states of the list, and Close saves the state it is in. The tasks' own undo history is not touched.
void HolidaysTest::undoAndRedoWhileTheListIsOpen() {
    storeRules({christmas});
    MainWindow &main = startMain();
    // Taken in order by the Add and then the Edit below.
    modal->then(enterRule("Thanksgiving", "November", "Fourth", "Thursday"));
    modal->then(enterRule("Yule", "December", "25"));
    QList<QList<QStringList>> seen;
    QStringList steps;
    inHolidayList([&](HolidayListDialog &list) {
        list.show();
        // Makes the list the active window so the key shortcuts reach it.
        QApplication::setActiveWindow(&list);
        const auto look = [&] {
            seen << rulesOf(list.rules());
            steps << (list.btUndo->isEnabled() ? list.btUndo->toolTip() : "-") + " / " +
                         (list.btRedo->isEnabled() ? list.btRedo->toolTip() : "-");
        };
        list.btAddClick();
        list.grid->setRow(2);
        // Row 2 is Christmas after the Add, so the edit turns it into Yule.
        list.btEditClick();
        list.grid->setRow(1);
        // Row 1 is Thanksgiving; deleting it leaves only Yule.
        list.btDeleteClick();
        look();
        QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
        look();
        QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
        look();
        QTest::keyClick(&list, Qt::Key_Y, Qt::ControlModifier);
        look();
        list.btUndo->click();
        list.btUndo->click();
        look();
        // Ctrl+Shift+Z redoes, here the Add again.
        QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        look();
        list.btCloseClick();
        return list.result();
    });
    const QList<QStringList> added{thanksgiving, christmas};
    // Yule alone, then two undos back to the added state, one redo, two undo clicks to the start,
    // and one redo.
    QCOMPARE(seen, (QList<QList<QStringList>>{
                       {yule}, {thanksgiving, yule}, added, {thanksgiving, yule}, {christmas}, added}));
    QCOMPARE(steps,
             (QStringList{"Undo Delete holiday / -", "Undo Edit holiday / Redo Delete holiday",
                          "Undo Add holiday / Redo Edit holiday", "Undo Edit holiday / Redo Delete holiday",
                          "- / Redo Add holiday", "Undo Add holiday / Redo Edit holiday"}));
    // Close saves the state the list is in, not the last edit made.
    QCOMPARE(rulesOf(storedRules()), added);
    QCOMPARE(main.holidayName(QDate(2024, 11, 28)), QString("Thanksgiving"));
    // The main window's own undo stays disabled, since list changes use the list's own stack.
    QVERIFY(!main.findChild<QAction *>("undoAction")->isEnabled());
}

// An import (which goes through the file), a drag and a title click are steps as well.
void HolidaysTest::importMoveAndSortAreUndoneToo() {
    storeRules({christmas, yule});
    startMain();
    modal->then([](QDialog &dialog) {
        auto &import = static_cast<HolidayImportDialog &>(dialog);
        import.lbCountries->setCurrentRow(22);
        import.lbDays->item(21)->setSelected(true);
        import.btOK->click();
        return import.result();
    });
    QList<QList<QStringList>> seen;
    inHolidayList([&](HolidayListDialog &list) {
        list.show();
        // Thanksgiving goes on top of Christmas and Yule.
        list.btInternationalClick();
        seen << rulesOf(list.rules());
        list.grid->setRow(3);
        // Moves row 3, Yule, onto row 1.
        dropRule(list, 1);
        seen << rulesOf(list.rules());
        QHeaderView *titles = list.grid->horizontalHeader();
        // Column 1 sorts by month number; the two December rules keep their order, Yule before
        // Christmas.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(1) + 5, 5));
        seen << rulesOf(list.rules());
        // Three undos take back the sort, the move and the import.
        for (int i = 0; i < 3; ++i) {
            list.undoStack()->undo();
            seen << rulesOf(list.rules());
        }
        list.btCloseClick();
        return list.result();
    });
    const QList<QStringList> imported{thanksgiving, christmas, yule};
    const QList<QStringList> moved{yule, thanksgiving, christmas};
    QCOMPARE(seen,
             (QList<QList<QStringList>>{
                 imported, moved, {thanksgiving, yule, christmas}, moved, imported, {christmas, yule}}));
    // The undone import is not in the saved file either.
    QCOMPARE(rulesOf(storedRules()), (QList<QStringList>{christmas, yule}));
}

void HolidaysTest::screenshots() {
    const QString target = qEnvironmentVariable("CORVANE_SHOTS");
    // Runs only when CORVANE_SHOTS names a folder, so a normal run skips it.
    if (target.isEmpty())
        QSKIP("screenshots only when CORVANE_SHOTS names a folder");
    storeRules({thanksgiving, christmas, {"Memorial Day (Observed)", "05", "May", "Last : Monday"}});
    HolidayListDialog list;
    list.show();
    // A short wait so the dialog is painted before it is grabbed.
    QTest::qWait(200);
    list.grab().save(target + "/holiday.png");
    HolidayRuleEditor editor;
    editor.editRule("Thanksgiving", "November", {false, 0, "Fourth", "Thursday"});
    editor.show();
    QTest::qWait(200);
    editor.grab().save(target + "/edholiday.png");
    HolidayImportDialog import;
    import.lbCountries->setCurrentRow(22);
    import.lbDays->item(21)->setSelected(true);
    import.show();
    QTest::qWait(200);
    import.grab().save(target + "/import.png");
}

// QTEST_MAIN makes the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(HolidaysTest)
#include "tst_holidays.moc"

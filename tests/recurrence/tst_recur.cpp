/*
 * Drives RepeatDialog, which turns one task into a series of dated copies. A rule is picked from
 * five kinds, Preview lists the matching dates, lines can be deleted, and OK inserts the remaining
 * dates into a TaskTable after a confirmation. init builds a fresh store, fake prompter and dialog
 * before each test, with the clock pinned to 10:30 on 15 March 2000, and cleanup tears them down
 * again. The tests read the dialog's errors, warnings and questions back from the FakePrompter and
 * script its confirmation answers. The save callback sorts the store and counts its calls in
 * saves, which shows whether OK went through.
 */
#include "recurrence/daygrid.h"
#include "recurrence/repeatdialog.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/routines.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace corvane;

namespace {

// The pinned day, a Wednesday; list lines give each date's distance from it, so 16 March reads
// "Tomorrow".
const QDate today(2000, 3, 15);

} // namespace

class RecurDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Expected texts such as "3/16/2000" and "Thu" assume the en_US formats pinned here.
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup();

    void opensWithItsDefaults();
    void kindChoiceShowsItsPanel_data();
    void kindChoiceShowsItsPanel();
    void previewFillsTheList();
    void previewWithNothingTicked();
    void rangeOverTheLimitKeepsThePreviousList();
    void dayGridTogglesDays();
    void fourthAndLastAreExclusive();
    void weekOfMonthTicksGiveTheirDays_data();
    void weekOfMonthTicksGiveTheirDays();
    void deleteRemovesTheSelectedLines();
    void resetKeepsTheRule();
    void confirmInsertsEveryRemainingLine();
    void fullListWarnsOnceAndKeepsItsLines();
    void escapeCancels();
    void screenshots();

private:
    // A weekly rule on Monday and Thursday from 16 March, previewed: 11 dates over five weeks.
    void previewMondaysAndThursdays();

    // Records the questions, errors and warnings the dialog raised, and supplies the answers to
    // confirmations in order.
    std::unique_ptr<test::FakePrompter> prompts;
    // The store the dialog writes into; it starts with one row, which escapeCancels checks is
    // still alone.
    std::unique_ptr<TaskTable> store;
    // Built after store and reset before it, since its save callback sorts the store.
    std::unique_ptr<RepeatDialog> dialog;
    // Counts calls of the save callback; zero means OK inserted nothing.
    int saves = 0;
};

// The clock is pinned first so that the default dates and the relative texts in the list come from
// 15 March. StoreKey is given compareStoreKeys, so the sort after a save orders rows by their
// keys. The start date is tomorrow, so 16 March is the first date offered.
void RecurDialogTest::init() {
    setNow(QDateTime(today, QTime(10, 30)));
    prompts = std::make_unique<test::FakePrompter>();
    store = std::make_unique<TaskTable>(6, 1);
    store->setColumnCompare(StoreKey, compareStoreKeys);
    saves = 0;
    dialog = std::make_unique<RepeatDialog>(*store, [this] {
        store->sort();
        ++saves;
    });
    dialog->init("10:30 AM", "Health", "Buy milk", "Yes");
    dialog->startDate = today.addDays(1);
    dialog->show();
}

// The dialog goes first because its callback reaches the store through this; setNow is then given
// a null QDateTime, undoing the pin from init.
void RecurDialogTest::cleanup() {
    dialog.reset();
    store.reset();
    prompts.reset();
    setNow(QDateTime());
}

// Wednesday starts ticked from the task's weekday, so it is cleared first. Mondays and Thursdays
// from 16 March to 21 April are 16, 20, 23, 27 and 30 March and 3, 6, 10, 13, 17 and 20 April, 11
// dates, since 21 April is a Friday.
void RecurDialogTest::previewMondaysAndThursdays() {
    dialog->rbWeekly->click();
    dialog->cbWWed->setChecked(false);
    dialog->lastDateBox->setDate(QDate(2000, 4, 21));
    dialog->cbWMon->setChecked(true);
    dialog->cbWThu->setChecked(true);
    dialog->btPreview->click();
}

// The last date defaults to 30 days after the first, 16 March to 15 April, and lblNdays shows that
// difference.
void RecurDialogTest::opensWithItsDefaults() {
    QCOMPARE(dialog->windowTitle(), QString("Repeating event for Buy milk"));
    QCOMPARE(dialog->firstDateBox->date(), QDate(2000, 3, 16));
    QCOMPARE(dialog->lastDateBox->date(), QDate(2000, 4, 15));
    QCOMPARE(dialog->lblNdays->text(), QString("30"));
    QVERIFY(dialog->rbWofM->isChecked());
    QCOMPARE(dialog->pnlKinds->currentWidget(), dialog->pnlWofM);
    QVERIFY(!dialog->btOK->isEnabled());
    QVERIFY(!dialog->btDelete->isEnabled());
    QVERIFY(dialog->btPreview->isDefault());
    QCOMPARE(dialog->dateCountLabel->text(), QString("Number of dates: "));
    QCOMPARE(dialog->datesList->toolTip(), QString("Click and drag to select multiple dates to delete"));
    QCOMPARE(dialog->btOK->toolTip(), QString("Add multiple reminders"));
    // Every counter starts at its minimum of 1, and only the maxima differ.
    const QList<std::pair<QSpinBox *, int>> counters{
        {dialog->cntWofM, 12}, {dialog->cntDofM, 12}, {dialog->cntWeekly, 52}, {dialog->cntDaily, 364}};
    for (const auto &[counter, maximum] : counters) {
        QCOMPARE(counter->value(), 1);
        QCOMPARE(counter->minimum(), 1);
        QCOMPARE(counter->maximum(), maximum);
    }
    const QList<std::pair<QAbstractButton *, QString>> captions{{dialog->rbWofM, "&Week of Month"},
                                                                {dialog->rbDofM, "Da&ys of Month"},
                                                                {dialog->rbWeekly, "W&eekly"},
                                                                {dialog->rbDaily, "D&aily"},
                                                                {dialog->rbAnnual, "Annually"},
                                                                {dialog->btPreview, "&Preview Selection"},
                                                                {dialog->btReset, "&Reset"},
                                                                {dialog->btDelete, "&Delete"},
                                                                {dialog->btOK, "OK"},
                                                                {dialog->btCancel, "Cancel"},
                                                                {dialog->lastWeekCheck, "Last"},
                                                                {dialog->cbDofMAvoidSat, "Avoid Saturdays?"},
                                                                {dialog->cbDailyAvoidSun, "Avoid Sundays?"}};
    for (const auto &[button, caption] : captions)
        QCOMPARE(button->text(), caption);
    // Labels with their access keys lead to their controls.
    QStringList buddies;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->buddy())
            buddies << label->text();
    for (const char *text : {"&Start Date", "E&nd Date", "E&very"})
        QVERIFY2(buddies.contains(text), qPrintable(text));

    // The weekly rule has the task's weekday (15 March 2000, a Wednesday) ticked, and only that.
    QStringList ticked;
    for (QCheckBox *box : dialog->pnlWeekly->findChildren<QCheckBox *>())
        if (box->isChecked())
            ticked << box->text();
    QCOMPARE(ticked, QStringList{"Wed"});
    // The day count follows both dates, negative when the end comes first.
    dialog->lastDateBox->setDate(QDate(2000, 3, 10));
    QCOMPARE(dialog->lblNdays->text(), QString("-6"));
}

void RecurDialogTest::kindChoiceShowsItsPanel_data() {
    QTest::addColumn<int>("kind");
    for (int kind = 0; kind < 5; ++kind)
        QTest::newRow(qPrintable(QString::number(kind))) << kind;
}

// Buttons and panels are listed in rule-kind order, so clicking the button at index kind must
// yield that rule kind and show only its own panel.
void RecurDialogTest::kindChoiceShowsItsPanel() {
    QFETCH(int, kind);
    const std::array<QRadioButton *, 5> buttons{dialog->rbWofM, dialog->rbDofM, dialog->rbWeekly,
                                                dialog->rbDaily, dialog->rbAnnual};
    const std::array<QWidget *, 5> panels{dialog->pnlWofM, dialog->pnlDofM, dialog->pnlWeekly,
                                          dialog->pnlDaily, dialog->pnlAnnual};
    buttons[kind]->click();
    for (int other = 0; other < 5; ++other)
        QCOMPARE(panels[other]->isVisible(), other == kind);
    QCOMPARE(int(dialog->rule().kind), kind);
}

void RecurDialogTest::previewFillsTheList() {
    previewMondaysAndThursdays();
    QCOMPARE(dialog->datesList->count(), 11);
    // Each line reads date, weekday and distance from today, separated by tabs; 20 March is five
    // days after 15 March.
    QCOMPARE(dialog->datesList->item(0)->text(), QString("3/16/2000\tThu\tTomorrow"));
    QCOMPARE(dialog->datesList->item(1)->text(), QString("3/20/2000\tMon\t5 days"));
    QCOMPARE(dialog->dateCountLabel->text(), QString("Number of dates: 11"));
    QVERIFY(dialog->btOK->isEnabled());
    QVERIFY(!dialog->btDelete->isEnabled());
    QVERIFY(prompts->errors.isEmpty());
}

void RecurDialogTest::previewWithNothingTicked() {
    // Enter presses Preview.
    QTest::keyClick(dialog->cntWofM, Qt::Key_Return);
    QCOMPARE(prompts->errors,
             QStringList{"No dates were generated.  Check your starting/ending dates and selections."});
    QCOMPARE(dialog->dateCountLabel->text(), QString("Number of dates: 0"));
    QVERIFY(!dialog->btOK->isEnabled());
}

void RecurDialogTest::rangeOverTheLimitKeepsThePreviousList() {
    previewMondaysAndThursdays();
    // 1 January 2000 to 6 April 2020 spans 7401 days: twenty years with five leap days make 7305,
    // January to March 2020 add 91 to reach 1 April at 7396, and five more reach 6 April. The
    // refused preview leaves the earlier 11 lines and their count untouched.
    dialog->firstDateBox->setDate(QDate(2000, 1, 1));
    dialog->lastDateBox->setDate(QDate(2020, 4, 6));
    dialog->btPreview->click();
    QCOMPARE(prompts->errors, QStringList{"Date range exceeds 20 years!"});
    QCOMPARE(dialog->datesList->count(), 11);
    QCOMPARE(dialog->dateCountLabel->text(), QString("Number of dates: 11"));

    // Exactly 7400 days is allowed.
    dialog->lastDateBox->setDate(QDate(2020, 4, 5));
    // One day shorter passes, records no second error, and lists every Monday and Thursday of the
    // range.
    dialog->btPreview->click();
    QCOMPARE(prompts->errors.size(), 1);
    QCOMPARE(dialog->datesList->count(), 2114);
}

void RecurDialogTest::dayGridTogglesDays() {
    dialog->rbDofM->click();
    DayGrid *grid = dialog->sgMonth;
    // Cells are numbered row by row, seven to a row, so row r, column c holds day 7r + c + 1. That
    // makes (4, 3) day 32, which selects nothing, and (4, 2) day 31, kept in days()[30].
    grid->selectCell(4, 3); // day 32: blank
    QVERIFY(std::none_of(grid->days().begin(), grid->days().end(), [](bool day) { return day; }));
    // The second selection toggles day 31 back off.
    grid->selectCell(4, 2); // day 31, twice
    grid->selectCell(4, 2);
    QVERIFY(!grid->days()[30]);
    // A click selects; selected days are white on black with the number at the top left.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(2, 0).center());
    QVERIFY(grid->days()[14]);
    const QImage image = grid->grab().toImage();
    const QRect selected = grid->cellRect(2, 0);
    const QRect plain = grid->cellRect(2, 1);
    // A pixel just inside the bottom right corner is away from the number drawn at the top left,
    // so it shows the cell's background.
    QCOMPARE(image.pixelColor(selected.bottomRight() - QPoint(1, 1)), QColor(Qt::black));
    QCOMPARE(image.pixelColor(plain.bottomRight() - QPoint(1, 1)), QColor(Qt::white));
    QCOMPARE(dialog->rule().days, grid->days());
    // Space selects the focus cell, which the arrows move.
    grid->setFocus();
    // From day 15 the focus moves right to cell (2, 1), day 16, index 15.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Space);
    QVERIFY(grid->days()[15]);
}

// Whichever of the two is ticked first blocks the other. Clicking Last while 4th is ticked leaves
// Last clear, and once 4th is cleared and Last ticked, clicking 4th leaves 4th clear.
void RecurDialogTest::fourthAndLastAreExclusive() {
    dialog->fourthWeekCheck->click();
    dialog->lastWeekCheck->click();
    QVERIFY(dialog->fourthWeekCheck->isChecked());
    QVERIFY(!dialog->lastWeekCheck->isChecked());
    dialog->fourthWeekCheck->click();
    dialog->lastWeekCheck->click();
    dialog->fourthWeekCheck->click();
    QVERIFY(dialog->lastWeekCheck->isChecked());
    QVERIFY(!dialog->fourthWeekCheck->isChecked());
}

// From 16 March to 15 April 2000 (1 March is a Wednesday, 1 April a Saturday), ticked by caption.
void RecurDialogTest::weekOfMonthTicksGiveTheirDays_data() {
    QTest::addColumn<QString>("ordinal");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QDate>("date");
    // Starting on the 16th puts every first weekday of March before the range, so each "1st" row
    // expects its date in April, 1 to 7 April.
    const QList<std::pair<QString, QDate>> firsts{{"Mon", QDate(2000, 4, 3)}, {"Tue", QDate(2000, 4, 4)},
                                                  {"Wed", QDate(2000, 4, 5)}, {"Thu", QDate(2000, 4, 6)},
                                                  {"Fri", QDate(2000, 4, 7)}, {"Sat", QDate(2000, 4, 1)},
                                                  {"Sun", QDate(2000, 4, 2)}};
    for (const auto &[weekday, date] : firsts)
        QTest::newRow(qPrintable("1st " + weekday)) << "1st" << weekday << date;
    // March's 2nd Monday, the 13th, is before the range, so April's 10th is the only match.
    QTest::newRow("2nd Mon") << "2nd"
                             << "Mon" << QDate(2000, 4, 10);
    // March's Mondays are 6, 13 and 20, so the 3rd is in range, while April's 3rd Monday, the
    // 17th, falls after 15 April.
    QTest::newRow("3rd Mon") << "3rd"
                             << "Mon" << QDate(2000, 3, 20);
    // March's Fridays fall on 3, 10, 17, 24 and 31, so the 4th is the 24th and the last is the
    // 31st.
    QTest::newRow("4th Fri") << "4th"
                             << "Fri" << QDate(2000, 3, 24);
    QTest::newRow("Last Fri") << "Last"
                              << "Fri" << QDate(2000, 3, 31);
}

void RecurDialogTest::weekOfMonthTicksGiveTheirDays() {
    QFETCH(QString, ordinal);
    QFETCH(QString, weekday);
    QFETCH(QDate, date);
    // Searching only the week-of-month panel keeps out the weekly panel's boxes, which also carry
    // day captions.
    for (QCheckBox *box : dialog->pnlWofM->findChildren<QCheckBox *>())
        if (box->text() == ordinal || box->text() == weekday)
            QTest::mouseClick(box, Qt::LeftButton);
    dialog->btPreview->click();
    QCOMPARE(dialog->previewDates(), QList<QDate>{date});
}

void RecurDialogTest::deleteRemovesTheSelectedLines() {
    previewMondaysAndThursdays();
    QListWidget *list = dialog->datesList;
    // Items 0 and 3 are 16 and 27 March. Removing them leaves 9 lines starting at 20 March, and
    // Delete turns off because nothing is left selected.
    list->item(0)->setSelected(true);
    list->item(3)->setSelected(true);
    QVERIFY(dialog->btDelete->isEnabled());
    dialog->btDelete->click();
    QCOMPARE(list->count(), 9);
    QCOMPARE(list->item(0)->text().left(9), QString("3/20/2000"));
    QCOMPARE(dialog->dateCountLabel->text(), QString("Number of dates: 9"));
    QVERIFY(!dialog->btDelete->isEnabled());

    // The Delete key in the list does the same; deleting every line disables OK.
    list->selectAll();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->count(), 0);
    QCOMPARE(dialog->dateCountLabel->text(), QString("Number of dates: 0"));
    QVERIFY(!dialog->btOK->isEnabled());
    QVERIFY(!dialog->btDelete->isEnabled());
}

// Reset empties the list and even the count label, yet keeps the weekly kind and its ticks, so a
// new preview gives the same 11 dates.
void RecurDialogTest::resetKeepsTheRule() {
    previewMondaysAndThursdays();
    dialog->datesList->item(2)->setSelected(true);
    dialog->btReset->click();
    QCOMPARE(dialog->datesList->count(), 0);
    QCOMPARE(dialog->dateCountLabel->text(), QString());
    QVERIFY(!dialog->btOK->isEnabled());
    QVERIFY(!dialog->btDelete->isEnabled());
    QVERIFY(dialog->rbWeekly->isChecked());
    QVERIFY(dialog->cbWMon->isChecked());
    dialog->btPreview->click();
    QCOMPARE(dialog->datesList->count(), 11);
}

void RecurDialogTest::confirmInsertsEveryRemainingLine() {
    // A task already on 20 March with sequence 101, so the copy made for that day has to sort
    // around it.
    store->insertRows(1, 1);
    store->setRowCells(
        1, {storeKey(dayNumber(QDate(2000, 3, 20)), 101), "8:00 AM", "Work", "Standup", "No", "No"});
    previewMondaysAndThursdays();
    // Confirm takes each line's own date, whatever its text reads.
    dialog->datesList->item(1)->setText("not a date");

    // The first confirmation is answered no and the second yes. The refused click asks once,
    // changes nothing, saves nothing and leaves the dialog open.
    prompts->confirmAnswers = {false, true};
    dialog->btOK->click();
    QCOMPARE(prompts->questions, QStringList{"Really add 11 events to the calendar?"});
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(dialog->datesList->count(), 11);
    QCOMPARE(saves, 0);
    QVERIFY(dialog->isVisible());

    // Read before the accepted click, to compare with the dates that land in the store.
    const QList<QDate> dates = dialog->previewDates();
    dialog->btOK->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(saves, 1);
    // The starting row, the 11 copies and the Standup task.
    QCOMPARE(store->rowCount(), 1 + 11 + 1);
    // The copy of 20 March comes before the task that was there: sequence 100 before 101.
    QCOMPARE(store->rowCells(2), (QStringList{storeKey(dayNumber(QDate(2000, 3, 20)), 100), "10:30 AM",
                                              "Health", "Buy milk", "No", "Yes"}));
    QCOMPARE(store->cell(StoreWhat, 3), QString("Standup"));
    // Walking the rows in sorted order and turning each copy's key back into a date must give the
    // previewed dates, including 20 March despite its changed text.
    QList<QDate> stored;
    for (int row = 1; row < store->rowCount(); ++row)
        if (store->cell(StoreWhat, row) == "Buy milk")
            stored << dateOfDay(dayOfKey(store->cell(StoreKey, row)));
    QCOMPARE(stored, dates);
}

void RecurDialogTest::fullListWarnsOnceAndKeepsItsLines() {
    // A capacity of 3 makes the 11 dates overflow. The preview stops at 3 lines with one warning,
    // and OK still offers those 3.
    dialog->listCapacity = 3;
    previewMondaysAndThursdays();
    QCOMPARE(prompts->warnings,
             QStringList{"Maximum capacity of listbox reached ... unable to preview all dates."});
    QCOMPARE(dialog->datesList->count(), 3);
    QCOMPARE(dialog->dateCountLabel->text(), QString("Number of dates: 3"));
    QVERIFY(dialog->btOK->isEnabled());
    // The next preview starts accepting again.
    dialog->listCapacity = 20;
    dialog->btPreview->click();
    QCOMPARE(dialog->datesList->count(), 11);
    // No second warning, since all 11 dates fit under 20.
    QCOMPARE(prompts->warnings.size(), 1);
}

void RecurDialogTest::escapeCancels() {
    previewMondaysAndThursdays();
    // Escape in the list closes the dialog as rejected, and the store keeps only its starting row.
    QTest::keyClick(dialog->datesList, Qt::Key_Escape);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(store->rowCount(), 1);
    QCOMPARE(saves, 0);
}

void RecurDialogTest::screenshots() {
    const QString target = qEnvironmentVariable("CORVANE_SHOTS");
    if (target.isEmpty())
        QSKIP("screenshots only when CORVANE_SHOTS names a folder");
    // Each picture lands in the named folder as recur-<name>.png.
    const auto shoot = [&](const QString &name) {
        // qWait processes events for 100 ms so the dialog has painted its latest state before
        // grab.
        QTest::qWait(100);
        dialog->grab().save(target + "/recur-" + name + ".png");
    };
    dialog->firstWeekCheck->setChecked(true);
    dialog->lastWeekCheck->setChecked(true);
    dialog->cbMon->setChecked(true);
    dialog->cbFri->setChecked(true);
    dialog->btPreview->click();
    dialog->datesList->item(2)->setSelected(true);
    shoot("week-of-month");
    dialog->rbDofM->click();
    // Cells (0, 0), (2, 0) and (4, 2) are days 1, 15 and 31.
    for (const auto &[row, column] : {std::pair{0, 0}, {2, 0}, {4, 2}})
        dialog->sgMonth->selectCell(row, column);
    dialog->cbDofMAvoidSun->setChecked(true);
    dialog->btPreview->click();
    shoot("days-of-month");
    previewMondaysAndThursdays();
    shoot("weekly");
    dialog->rbDaily->click();
    dialog->cntDaily->setValue(3);
    dialog->btPreview->click();
    shoot("daily");
    dialog->rbAnnual->click();
    // An end date ten years after the first date gives the annual rule a span of years to list.
    dialog->lastDateBox->setDate(QDate(2010, 3, 16));
    dialog->btPreview->click();
    shoot("annual");
}

QTEST_MAIN(RecurDialogTest)
#include "tst_recur.moc"

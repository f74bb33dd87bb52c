/*
 * Drives the task editor and the dialogs it opens through the running main window, then checks the
 * day and non-day lists, the grid store, the completed history and the files beside the program.
 * Each test queues handlers on running->modal with then() before it triggers the button or action
 * that opens a dialog. Each handler receives the dialog, acts on its widgets, and returns the
 * result code that the modal call then sees. Handlers for nested dialogs, such as the reschedule
 * picker, the time popup and the list editor, are queued from inside the outer handler just before
 * the click that opens them. init and cleanup build and tear down a fresh program per test with
 * the clock pinned to 10:30 on the fixed date.
 */
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "calendar/monthcalendar.h"
#include "calendar/rescheduledialog.h"
#include "editing/completedtaskswindow.h"
#include "editing/picklisteditor.h"
#include "editing/taskeditor.h"
#include "editing/timepopup.h"
#include "runningprogram.h"
#include "settings/optionsdialog.h"
#include "store/clock.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/programfolder.h"
#include "testsupport.h"
#include "widgets/contrast.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <memory>

using namespace corvane;

namespace {

// The pinned date used by every test here; it falls on a Wednesday, and the expected titles rely
// on that.
const QDate today(2000, 3, 15);

TaskEditor &editorOf(QDialog &dialog) {
    // Each editor handler gets a plain QDialog reference, and the tests rely on it being the
    // TaskEditor.
    return static_cast<TaskEditor &>(dialog);
}

// Shows the editor and types the notes, as the user does.
void typeNotes(TaskEditor &editor, const QString &notes) {
    // Shown first so that the typed keys reach a visible widget and the editor enables its buttons
    // as it would for a user.
    editor.show();
    QTest::keyClicks(editor.memMain, notes);
}

// An editor handler: notes typed, category and time set, then OK.
test::ModalScript::Handler addTask(const QString &notes, const QString &category = QString(),
                                   const QTime &time = QTime(), bool alarm = false) {
    // The lambda captures by value because it runs later, inside the modal call, after the
    // arguments here are gone.
    return [=](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        typeNotes(editor, notes);
        // A null category and an invalid time leave the editor's own defaults alone, so callers
        // that skip them keep the pinned 10:30 and an empty category.
        if (!category.isNull())
            editor.cbCategory->setEditText(category);
        if (time.isValid())
            editor.dtTime->setTime(time);
        // Always set, so an editor default of a ticked alarm cannot leak into tasks that did not
        // ask for one.
        editor.cbAlarm->setChecked(alarm);
        editor.btOK->click();
        // Returning the dialog's own result lets a refused OK surface as a rejected dialog instead
        // of a forced acceptance.
        return editor.result();
    };
}

} // namespace

// One program per test, created in init, so files and store changes from one test never reach the
// next.
class EditingFlowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup();

    void addToAnEmptyDayFillsItsEmptyRow();
    void addToAFullDayAppendsAndSorts();
    void selectionStaysOnItsTaskWhenAnotherIsAdded();
    void pastDayTitleIsRed();
    void blankNotesAreRefused();
    void completeMarksTheRowAndRecordsIt();
    void completingWhileAddingANondayTask();
    void editOfADoneTaskOffersNoCompletion();
    void longStoredTextsAreNeverCut();
    void rescheduleMovesTheTaskToTheTopOfAnotherDay();
    void deleteAsksFirstWhenConfirmIsOn_data();
    void deleteAsksFirstWhenConfirmIsOn();
    void nothingToEditOrDelete();
    void nondayTaskWithoutCategoryKeepsItsRow();
    void newCategoryCreatesTheFileOnce();
    void listEditorAddsAQuickPick();
    void timePickerSetsTheEditorsTime();
    void historyTitlesAreRestoredAtStart();
    void tabFollowsTheVisibleOrder();
    void screenshots();

private:
    // Owns the program, the modal script and the fake prompts; resetting it in cleanup destroys
    // them in one step.
    std::unique_ptr<test::RunningProgram> running;
    // Shortcut to running->main, refreshed in each init because each test gets a new window.
    MainWindow *main = nullptr;
};

void EditingFlowTest::init() {
    // Every test starts at 10:30 on the fixed date, which is where the "10:30 AM" defaults and the
    // "Today" and "days ago" titles come from.
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    main = running->main;
    // Tests that click or type need the main window really on screen, so a window that never
    // appears fails here first.
    QVERIFY(running->exposed);
}

void EditingFlowTest::cleanup() {
    // Any dialog that opened with no queued handler is recorded as unexpected; listing them makes
    // the failure name the dialog.
    QVERIFY2(running->modal.unexpected.isEmpty(), qPrintable(running->modal.unexpected.join(", ")));
    running.reset();
}

// Tab goes from the notes down the fields as they stand, left to right, then to the buttons; the "..."
// buttons are named for a screen reader by the window they open.
void EditingFlowTest::tabFollowsTheVisibleOrder() {
    // Where each Tab lands, as a place in the expected order (the dialog is gone when they are compared).
    QList<int> reached;
    // The list is filled inside the handler because the editor is destroyed once the modal call
    // returns.
    running->modal.then([&](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        typeNotes(editor, "Call the bank");
        // The expected order; indexOf into it gives the place numbers compared at the end.
        const QList<QWidget *> order{
            editor.memMain, editor.cbCategory,       editor.btCategory, editor.dtTime,   editor.btTime,
            editor.cbAlarm, editor.notesSpellButton, editor.btOK,       editor.btCancel, editor.btComplete};
        // Starts from the notes so that place 0 is the first entry.
        editor.memMain->setFocus();
        // Tab steps through the time's parts before it leaves the time box, so a place may repeat.
        for (int step = 0; step < 3 * order.size() && (reached.size() < 2 || reached.last() != 0); ++step) {
            QWidget *focus = editor.focusWidget();
            // Focus may sit on an inner child such as the time edit's line edit, so it walks up
            // the parents until it reaches a widget in the list.
            while (focus && !order.contains(focus))
                focus = focus->parentWidget();
            // Consecutive repeats are folded, so several Tabs inside the time box count once as
            // place 3.
            if (reached.isEmpty() || reached.last() != order.indexOf(focus))
                reached << int(order.indexOf(focus));
            QTest::keyClick(editor.focusWidget(), Qt::Key_Tab);
        }
        // A wrong screen-reader name empties the list, which makes the final compare fail without
        // needing a second result from the handler.
        if (editor.btCategory->accessibleName() != "Edit Category Choices" ||
            editor.btTime->accessibleName() != "Time Entry")
            reached.clear();
        editor.reject();
        return editor.result();
    });
    test::trigger(*main, "dayAddButton");
    // Ten places in order and then back to the notes shows Tab wraps after the last button.
    QCOMPARE(reached, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

// Adding to an empty day writes into its existing blank row instead of adding a row.
void EditingFlowTest::addToAnEmptyDayFillsItsEmptyRow() {
    running->modal.then([](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        editor.show();
        // Nothing typed yet: OK, Mark as Complete and Repeat wait for the notes.
        if (editor.btOK->isEnabled() || editor.btComplete->isEnabled() || editor.btRepeat->isEnabled())
            return int(QDialog::Rejected);
        QTest::keyClicks(editor.memMain, "Call the bank");
        editor.cbAlarm->setChecked(true);
        editor.btOK->click();
        return editor.result();
    });
    test::trigger(*main, "dayAddButton");
    TaskTable &day = main->dayList()->table();
    // Two rows is the header plus the one task; the blank row was filled, not kept beside it.
    QCOMPARE(day.rowCount(), 2);
    QCOMPARE(day.rowCells(1), (QStringList{"10:30 AM", "", "Call the bank", "No", "Yes"}));
    // The store row has the key first and then the day's five cells; the time is the pinned 10:30
    // because none was set.
    QCOMPARE(main->store().gridStore().rowCells(1),
             (QStringList{storeKey(dayNumber(today), 101), "10:30 AM", "", "Call the bank", "No", "Yes"}));
    TaskTable onDisk;
    // Reading grid.grd back checks that adding saved at once; column 3 of the store file holds the
    // notes.
    QVERIFY(onDisk.load(besideProgram("grid.grd")));
    QCOMPARE(onDisk.cell(3, 1), QString("Call the bank"));
}

void EditingFlowTest::addToAFullDayAppendsAndSorts() {
    // Two handlers in a queue; each trigger below takes the next one, so the later task is added
    // first.
    running->modal.then(addTask("late", "Work", QTime(15, 0)));
    running->modal.then(addTask("early", "Work", QTime(8, 5)));
    test::trigger(*main, "dayAddButton");
    // The second add goes through the action instead of the button, so both routes are covered.
    test::trigger(*main, "dayAddAction");
    TaskTable &day = main->dayList()->table();
    QCOMPARE(day.rowCount(), 3);
    // 8:05 is added second but is listed first, so the day is sorted by time and not by insertion
    // order.
    QCOMPARE(day.cell(DayWhat, 1), QString("early"));
    QCOMPARE(day.cell(DayTime, 1), QString("8:05 AM"));
    QCOMPARE(day.cell(DayWhat, 2), QString("late"));
    // The title counts the tasks and names the pinned day.
    QCOMPARE(main->dayListTitle()->text(), QString("2 tasks Wed 3/15/2000  Today"));
}

// The day list follows the store: a task added before the selected one moves it down, and the
// selection and the notes memo go with it.
void EditingFlowTest::selectionStaysOnItsTaskWhenAnotherIsAdded() {
    running->modal.then(addTask("Lunch with Zoe, bring the cafe receipts", "Home", QTime(12, 30)));
    running->modal.then(addTask("early", "Work", QTime(8, 5)));
    test::trigger(*main, "dayAddButton");
    // Selects "Lunch", the only task, at row 1 before the earlier task is added.
    main->dayList()->setRow(1);
    test::trigger(*main, "dayAddButton");
    // "early" at 8:05 sorts above 12:30, so the selection must have followed "Lunch" down to row
    // 2.
    QCOMPARE(main->dayList()->row(), 2);
    QCOMPARE(main->dayList()->table().cell(DayTime, 2), QString("12:30 PM"));
    // The notes memo must show the selected task's text, and not that of the row that now sits at
    // the old index.
    QCOMPARE(main->findChild<QPlainTextEdit *>("notesMemo")->toPlainText(),
             QString("Lunch with Zoe, bring the cafe receipts"));
}

void EditingFlowTest::pastDayTitleIsRed() {
    const QDate past = today.addDays(-3);
    // Selecting three days back makes the add button open an editor for a past day.
    main->calendarPane().currentCalendar()->setDate(past);
    QString title;
    QColor colour;
    QColor background;
    // The handler only reads the title and cancels, so nothing is added.
    running->modal.then([&](QDialog &dialog) {
        title = editorOf(dialog).lblTitle->text();
        colour = editorOf(dialog).lblTitle->textColor();
        background = editorOf(dialog).lblTitle->palette().color(QPalette::Window);
        return int(QDialog::Rejected);
    });
    test::trigger(*main, "dayAddButton");
    // The title is made of a "PAST" marker, the day and its distance from today.
    QCOMPARE(title, QString("PAST Sun 3/12/2000 3 days ago"));
    // Red, as dark as it needs to be to read on the window.
    QCOMPARE(colour.hue(), 0);
    QVERIFY(contrastRatio(colour, background) >= TextContrast);
    // Cancel leaves the day as it was.
    QVERIFY(main->dayList()->table().rowIsEmpty(1));
    // One store row is only the header, so the cancelled dialog saved nothing.
    QCOMPARE(main->store().gridStore().rowCount(), 1);
}

void EditingFlowTest::blankNotesAreRefused() {
    running->modal.then([this](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        // Typing one letter and then deleting it leaves the notes empty after a real edit, not
        // just untouched.
        typeNotes(editor, "a");
        QTest::keyClick(editor.memMain, Qt::Key_Backspace);
        editor.btOK->click();
        // If OK was accepted or the error text differs, the handler returns Accepted without going
        // on, so the final compares then fail.
        if (editor.result() == QDialog::Accepted ||
            running->prompts.errors != QStringList{"The Notes are blank!"})
            return int(QDialog::Accepted);
        // Spaces are not blank.
        QTest::keyClicks(editor.memMain, "   ");
        // After the refusal the dialog stays open, so a second OK on three spaces must be
        // accepted.
        editor.btOK->click();
        return editor.result();
    });
    test::trigger(*main, "nondayAddButton");
    // Exactly one error: the spaces passed without a second one.
    QCOMPARE(running->prompts.errors, QStringList{"The Notes are blank!"});
    // The spaces are stored as typed and are not trimmed.
    QCOMPARE(main->nondayList()->table().cell(NondayWhat, 1), QString("   "));
}

void EditingFlowTest::completeMarksTheRowAndRecordsIt() {
    running->modal.then(addTask("Pay the rent", "Home", QTime(9, 0), true));
    test::trigger(*main, "dayAddButton");
    // Collected inside the handler and sorted later, because the order of findChildren is not the
    // order on screen.
    QStringList buttons; // the buttons the completion panel shows: its own, none of the task's
    running->modal.then([&buttons](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        editor.show();
        // Opened from the complete button, the editor must show only the completion panel with the
        // task's OK disabled.
        if (!editor.pnlComplete->isVisible() || editor.pnlMain->isVisible() || editor.btOK->isEnabled())
            return int(QDialog::Rejected);
        for (const QPushButton *button : editor.findChildren<QPushButton *>())
            if (button->isVisible())
                buttons << button->text();
        QTest::keyClicks(editor.memComplete, "Paid in cash");
        // Yesterday, typed over the whole completion date with a two-digit year.
        QTest::keyClick(editor.dtComplete, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor.dtComplete, "3/14/00");
        QTest::keyClick(editor.dtComplete, Qt::Key_Tab);
        // The completion panel's own OK, not the task's OK, finishes the completion.
        editor.completionOkButton->click();
        return editor.result();
    });
    test::trigger(*main, "dayCompleteButton");
    buttons.sort();
    // Sorted, so the list pins exactly which buttons show and not their layout.
    QCOMPARE(buttons, (QStringList{"&OK", "&Spell check", "Cancel", "Goto origin date", "Goto today"}));
    // The day row shows Done as "Yes" and keeps its time, category and alarm.
    QCOMPARE(main->dayList()->table().rowCells(1),
             (QStringList{"9:00 AM", "Home", "Pay the rent", "Yes", "No"}));
    QCOMPARE(main->store().gridStore().cell(StoreDone, 1), QString("Yes"));
    TaskTable onDisk;
    // The history file holds the completion date, time, category, origin day, notes and completion
    // notes; the typed "3/14/00" is stored with a four-digit year as 3/14/2000.
    QVERIFY(onDisk.load(completedFileName()));
    QCOMPARE(onDisk.rowCells(1),
             (QStringList{"3/14/2000", "9:00 AM", "Home", "Wed 3/15/2000", "Pay the rent", "Paid in cash"}));
    // Two rows: the header plus this completion.
    QCOMPARE(forms().completedTasks->history().rowCount(), 2);

    test::trigger(*main, "dayCompleteButton");
    // Completing the same task again is refused with an error and opens no editor.
    QCOMPARE(running->prompts.errors, QStringList{"Task already marked as complete"});
}

void EditingFlowTest::longStoredTextsAreNeverCut() {
    // Longer than the editor lets anyone type: one long paragraph and a long category.
    QString what;
    // Each piece includes the length so far, so the 3000-plus characters do not repeat and any cut
    // would show up in the compares.
    while (what.size() < 3000)
        what += QString("Paragraph word %1, \"quoted\" é; ").arg(what.size());
    const QString category = "A category of thirty letters";
    // Written straight into the day list and store, past the editor's limits on typing.
    test::changeDayList(main->store(), *main->dayList(), dayNumber(today), [&](TaskTable &day) {
        day.setRowCells(1, {"9:00 AM", category, what, "No", "No"});
    });
    running->modal.then([](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        editor.show();
        // Only the time is changed, so any loss of text must come from loading or saving the
        // editor's fields.
        editor.dtTime->setTime(QTime(10, 0)); // only the time changes
        editor.btOK->click();
        return editor.result();
    });
    test::trigger(*main, "dayEditButton");
    // Time moved to 10:00 AM; the category and all of the text come back unchanged.
    QCOMPARE(main->dayList()->table().rowCells(1), (QStringList{"10:00 AM", category, what, "No", "No"}));
    running->modal.then([](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        editor.show();
        QTest::keyClicks(editor.memComplete, "Done");
        editor.completionOkButton->click();
        return editor.result();
    });
    test::trigger(*main, "dayCompleteButton");
    // Completion must keep the full text both in the store and in the history row.
    QCOMPARE(main->store().gridStore().cell(StoreWhat, 1), what);
    QCOMPARE(forms().completedTasks->history().cell(CompWhat, 1), what);
    QCOMPARE(forms().completedTasks->history().cell(CompCategory, 1), category);
}

void EditingFlowTest::completingWhileAddingANondayTask() {
    running->modal.then([](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        typeNotes(editor, "Sort the photos");
        // A non-day editor has no time, alarm or repeat, and its title is fixed instead of naming
        // a day.
        if (editor.dtTime->isVisible() || editor.cbAlarm->isVisible() || editor.btRepeat->isVisible() ||
            editor.lblTitle->text() != "Non Date Oriented Task")
            return int(QDialog::Rejected);
        editor.btComplete->click();
        // Cancelling the completion must go back to the main panel with OK enabled and the
        // completion OK disabled.
        editor.completionCancelButton->click();
        if (!editor.pnlMain->isVisible() || !editor.btOK->isEnabled() ||
            editor.completionOkButton->isEnabled())
            return int(QDialog::Rejected);
        // The second complete and OK end the dialog, adding the task already done.
        editor.btComplete->click();
        editor.completionOkButton->click();
        return editor.result();
    });
    test::trigger(*main, "nondayAddButton");
    // The non-day row has an empty category, the notes and Done set to "Yes".
    QCOMPARE(main->nondayList()->table().rowCells(1), (QStringList{"", "Sort the photos", "Yes"}));
    const TaskTable &history = forms().completedTasks->history();
    // A task with no day records a fixed origin text and the pinned time instead of a day.
    QCOMPARE(history.cell(CompOrigin, 1), QString("Non-date task"));
    QCOMPARE(history.cell(CompTime, 1), QString("10:30 AM"));
}

void EditingFlowTest::editOfADoneTaskOffersNoCompletion() {
    // The row is set to Done "Yes" directly, so the editor opens on a task that is already
    // complete.
    test::changeDayList(main->store(), *main->dayList(), dayNumber(today), [](TaskTable &day) {
        day.setRowCells(1, {"9:00 AM", "Home", "Old news", "Yes", "No"});
    });
    running->modal.then([](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        editor.show();
        // A done task must offer no completion, repeat, reschedule, time or alarm; any of them
        // visible rejects the dialog.
        const bool offered = editor.btComplete->isVisible() || editor.btRepeat->isVisible() ||
                             editor.btReschedule->isVisible() || editor.dtTime->isVisible() ||
                             editor.cbAlarm->isVisible();
        if (offered || editor.lblComplete->text() != "Completed Task" ||
            dialog.windowTitle() != "Task: Old news")
            return int(QDialog::Rejected);
        // The typed text is appended after the stored notes.
        QTest::keyClicks(editor.memMain, " again");
        editor.btOK->click();
        return editor.result();
    });
    test::trigger(*main, "dayEditButton");
    // Only the notes change; the row stays done.
    QCOMPARE(main->dayList()->table().rowCells(1),
             (QStringList{"9:00 AM", "Home", "Old news again", "Yes", "No"}));
}

void EditingFlowTest::rescheduleMovesTheTaskToTheTopOfAnotherDay() {
    running->modal.then(addTask("Dentist", "Health", QTime(14, 0), true));
    test::trigger(*main, "dayAddButton");
    // A task for tomorrow is put straight into the store, then the store is re-sorted so its rows
    // are in key order.
    main->store().gridStore().insertRows(1, 1);
    main->store().gridStore().setRowCells(
        1, {storeKey(dayNumber(today.addDays(1)), 101), "8:00 AM", "Work", "Standup", "No", "No"});
    main->store().SortGridStore();
    running->modal.then([this](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        editor.show();
        if (!editor.btReschedule->isVisible())
            return int(QDialog::Rejected);
        // Queued now, inside the editor's handler, because the reschedule picker opens as a second
        // modal from the click below.
        running->modal.then([](QDialog &picker) {
            auto &reschedule = static_cast<RescheduleDialog &>(picker);
            // Ctrl+A, typing and Tab replace the whole date and commit it, after which the day
            // label is updated.
            QTest::keyClick(reschedule.dateBox, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(reschedule.dateBox, today.addDays(1).toString("M/d/yyyy"));
            QTest::keyClick(reschedule.dateBox, Qt::Key_Tab);
            // The label must name tomorrow's weekday and say "Tomorrow", or the picker rejects.
            if (reschedule.dayLabel->text() != "Thursday : Tomorrow")
                return int(QDialog::Rejected);
            reschedule.btOK->click();
            return reschedule.result();
        });
        // The editor's result is returned after the picker has closed.
        editor.btReschedule->click();
        return editor.result();
    });
    test::trigger(*main, "dayEditButton");
    // The picker was the last dialog shown.
    QCOMPARE(running->modal.shown.last(), QString("Reschedule Task"));
    QVERIFY(main->dayList()->table().rowIsEmpty(1));
    const int tomorrow = dayNumber(today.addDays(1));
    // The header plus the two tasks: the dentist task moved, and no copy stays on today.
    QCOMPARE(main->store().gridStore().rowCount(), 3);
    // The moved row's key uses 100, below the 101 of the Standup row, so it sorts above it at row
    // 1; its time, category and alarm are kept.
    QCOMPARE(main->store().gridStore().rowCells(1),
             (QStringList{storeKey(tomorrow, 100), "2:00 PM", "Health", "Dentist", "No", "Yes"}));
    QCOMPARE(main->store().gridStore().cell(StoreWhat, 2), QString("Standup"));
}

void EditingFlowTest::deleteAsksFirstWhenConfirmIsOn_data() {
    // Runs the delete test once with confirmation on and once with it off.
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirm on") << true;
    QTest::newRow("confirm off") << false;
}

void EditingFlowTest::deleteAsksFirstWhenConfirmIsOn() {
    QFETCH(bool, confirm);
    const QString what = QString("Renew the passport before the summer holidays begin in June");
    running->modal.then(addTask(what, "Home"));
    test::trigger(*main, "dayAddButton");
    Options options = forms().options->options();
    options.confirmDelete = confirm;
    // Sending changed() with the edited options is how the program takes up new settings in this
    // test.
    emit forms().options->changed(options);
    // The first question is answered no and the second yes; with confirmation off neither is used.
    running->prompts.confirmAnswers = {false, true};
    test::trigger(*main, "dayDeleteButton");
    if (confirm) {
        // The notes are cut to 50 of their 59 characters in the question.
        QCOMPARE(running->prompts.questions, QStringList{"Really delete \"" + what.left(50) + " ... \"?"});
        QCOMPARE(main->dayList()->table().cell(DayWhat, 1), what);
        // The answer "no" kept the task; a second delete, through the action, gets "yes".
        test::trigger(*main, "dayDeleteAction");
    }
    // The day keeps one blank row after its only task goes.
    QVERIFY(main->dayList()->table().rowIsEmpty(1));
    QCOMPARE(main->dayList()->table().rowCount(), 2);
    QCOMPARE(main->store().gridStore().rowCount(), 1);
    // Two questions when confirming and none otherwise, so turning it off really skips the prompt.
    QCOMPARE(running->prompts.questions.size(), confirm ? 2 : 0);
}

void EditingFlowTest::nothingToEditOrDelete() {
    // On an empty day and an empty non-day list, each command only reports an error.
    test::trigger(*main, "dayEditButton");
    test::trigger(*main, "nondayCompleteButton");
    test::trigger(*main, "nondayDeleteButton");
    QCOMPARE(running->prompts.errors, (QStringList{"There is nothing to edit", "There is nothing to edit",
                                                   "There is nothing selected to delete"}));
    // No dialog opens for any of the three.
    QCOMPARE(running->modal.shown, QStringList{});
}

void EditingFlowTest::nondayTaskWithoutCategoryKeepsItsRow() {
    // No category and no time are given, for two non-day tasks.
    running->modal.then(addTask("first"));
    running->modal.then(addTask("second"));
    test::trigger(*main, "nondayAddButton");
    test::trigger(*main, "nondayAddButton");
    TaskTable &nonday = main->nondayList()->table();
    // Two tasks and the header: the second task got its own row even with an empty category.
    QCOMPARE(nonday.rowCount(), 3);
    QCOMPARE(nonday.cell(NondayWhat, 1), QString("first"));
    QCOMPARE(nonday.cell(NondayWhat, 2), QString("second"));
    main->nondayList()->setRow(1);
    // Deleting the selected first task reports no error.
    test::trigger(*main, "nondayDeleteButton");
    QVERIFY(running->prompts.errors.isEmpty());
    QCOMPARE(nonday.rowCount(), 2);
    // The later task moves up to row 1.
    QCOMPARE(nonday.cell(NondayWhat, 1), QString("second"));
}

void EditingFlowTest::newCategoryCreatesTheFileOnce() {
    // The choices file must not exist yet, so the first new category creates it.
    QVERIFY(!QFile::exists(besideProgram("category.xxx")));
    running->modal.then(addTask("one", "Work"));
    running->modal.then([](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        typeNotes(editor, "two");
        // The choices were read from the file when the editor showed.
        if (editor.cbCategory->count() != 1 || editor.cbCategory->itemText(0) != "Work")
            return int(QDialog::Rejected);
        // The lowercase text matches "Work" apart from case.
        editor.cbCategory->setEditText("work");
        editor.btOK->click();
        return editor.result();
    });
    test::trigger(*main, "dayAddButton");
    QCOMPARE(test::readFile(besideProgram("category.xxx")), QByteArray("Work\r\n"));
    test::trigger(*main, "dayAddButton");
    // The file is unchanged, so a category differing only in case is not added again.
    QCOMPARE(test::readFile(besideProgram("category.xxx")), QByteArray("Work\r\n"));
    // Both tasks were still added.
    QCOMPARE(main->dayList()->table().rowCount(), 3);
}

void EditingFlowTest::listEditorAddsAQuickPick() {
    // The stored choices differ in case from what the editor types.
    test::writeFile(besideProgram("category.xxx"), "work\r\nHome\r\n");
    running->modal.then([this](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        typeNotes(editor, "notes");
        editor.cbCategory->setEditText("HOME");
        // Queued inside the editor's handler because the list editor opens from the button clicked
        // below.
        running->modal.then([this](QDialog &listDialog) {
            auto &list = static_cast<PickListEditor &>(listDialog);
            // The list opens on the matching choice "Home" even though the editor holds "HOME".
            if (list.windowTitle() != "Edit Category Choices" || list.currentText() != "Home")
                return int(QDialog::Rejected);
            list.btDel->click(); // "Home" is selected
            // With nothing selected, the second delete gives the "Select one or more items" error
            // checked below.
            list.choicesList->clearSelection();
            list.btDel->click();
            // Two answers for the two add clicks; the second differs from the first only in case.
            running->prompts.inputAnswers = {QString("Errands"), QString("ERRANDS")};
            list.btAdd->click();
            list.btAdd->click();
            list.btOK->click();
            return list.result();
        });
        editor.btCategory->click();
        // After the list editor closes, the editor's category must show the new choice.
        if (editor.cbCategory->currentText() != "Errands")
            return int(QDialog::Rejected);
        editor.btOK->click();
        return editor.result();
    });
    test::trigger(*main, "nondayAddButton");
    QCOMPARE(running->prompts.errors, QStringList{"Select one or more items"});
    // Both add clicks asked for a name.
    QCOMPARE(running->prompts.inputPrompts, (QStringList{"New Quick Pick", "New Quick Pick"}));
    // "Home" is gone, "Errands" is saved once despite the second, upper-case entry, and "work"
    // keeps its case.
    QCOMPARE(test::readFile(besideProgram("category.xxx")), QByteArray("Errands\r\nwork\r\n"));
    QCOMPARE(main->nondayList()->table().cell(NondayCategory, 1), QString("Errands"));
}

void EditingFlowTest::timePickerSetsTheEditorsTime() {
    running->modal.then([this](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        typeNotes(editor, "Lunch");
        // Queued from inside the editor's handler because the time popup opens from the "..."
        // button.
        running->modal.then([](QDialog &pickerDialog) {
            auto &picker = static_cast<TimePopup &>(pickerDialog);
            picker.show();
            // Active as it is when run modally, so the main window's shortcuts stay out of its keys.
            QApplication::setActiveWindow(&picker);
            // A click on the ruler sets 12:15 and leaves the time panel hidden, which the next
            // check requires.
            QTest::mouseClick(picker.rulerImage, Qt::LeftButton, {}, QPoint(253, 20));
            if (picker.time() != QTime(12, 15) || picker.pnlTime->isVisible())
                return int(QDialog::Rejected);
            // The keys go to the popup's own time box; from 12:15 they must end at 1:14 PM, as the
            // final check requires.
            QTest::keyClick(picker.dtTime, Qt::Key_Down);
            QTest::keyClick(picker.dtTime, Qt::Key_PageUp);
            picker.btOK->click();
            return picker.result();
        });
        editor.btTime->click();
        editor.btOK->click();
        return editor.result();
    });
    test::trigger(*main, "dayAddButton");
    // The time popup was the second dialog shown, after the editor.
    QCOMPARE(running->modal.shown.value(1), QString("Time Entry"));
    QCOMPARE(main->dayList()->table().cell(DayTime, 1), QString("1:14 PM"));
}

void EditingFlowTest::historyTitlesAreRestoredAtStart() {
    // The running program is destroyed so the history file can be written before a new one starts.
    running->program.reset();
    TaskTable old = emptyCompletedTable();
    // Header row with wrong titles; the restart must replace them.
    old.setRowCells(0, {"a", "b", "c", "d", "e", "f"});
    old.setRowCells(1, {"3/1/2000", "9:00 AM", "Home", "Wed 3/1/2000", "done before", ""});
    QVERIFY(old.save(completedFileName()));
    // The new program reads the file during construction.
    running->program = std::make_unique<Program>();
    // The origin column's header is back to "Orig Date", while the saved row is kept.
    QCOMPARE(forms().completedTasks->history().cell(CompOrigin, 0), QString("Orig Date"));
    QCOMPARE(forms().completedTasks->history().cell(CompWhat, 1), QString("done before"));
    // Returns 1 only for the expected dialog, so any other dialog would give 0.
    running->modal.then([](QDialog &dialog) { return dialog.windowTitle() == "Completed Tasks" ? 1 : 0; });
    // Opened from the new program's window, since main still points at the one that was destroyed.
    running->program->main().findChild<QAction *>("completedTasksAction")->trigger();
    QCOMPARE(running->modal.shown, QStringList{"Completed Tasks"});
}

void EditingFlowTest::screenshots() {
    // The folder for the pictures; without it the test is skipped, so normal runs do nothing here.
    const QString target = qEnvironmentVariable("CORVANE_SHOTS");
    if (target.isEmpty())
        QSKIP("screenshots only when CORVANE_SHOTS names a folder");
    test::writeFile(besideProgram("category.xxx"), "Work\r\nHome\r\nErrands\r\n");
    running->modal.then([&](QDialog &dialog) {
        TaskEditor &editor = editorOf(dialog);
        typeNotes(editor, "Call the bank about the mortgage renewal and ask for the new rate sheet.");
        editor.cbCategory->setEditText("Work");
        // Short waits let the widgets paint before grab().
        QTest::qWait(100);
        editor.grab().save(target + "/edit-task.png");
        running->modal.then([&](QDialog &pickerDialog) {
            pickerDialog.show();
            // A press without a release shows the ruler as it is while dragging.
            QTest::mousePress(static_cast<TimePopup &>(pickerDialog).rulerImage, Qt::LeftButton, {},
                              QPoint(350, 20));
            QTest::qWait(100);
            pickerDialog.grab().save(target + "/time-picker.png");
            // Every picture dialog cancels, so nothing is saved to the store.
            return int(QDialog::Rejected);
        });
        editor.btTime->click();
        running->modal.then([&](QDialog &listDialog) {
            listDialog.show();
            QTest::qWait(100);
            listDialog.grab().save(target + "/list-editor.png");
            return int(QDialog::Rejected);
        });
        editor.btCategory->click();
        // The completion panel is shown with text typed but is never confirmed; the editor is
        // cancelled at the end.
        editor.btComplete->click();
        QTest::keyClicks(editor.memComplete, "Rate locked at 4.1%");
        QTest::qWait(100);
        editor.grab().save(target + "/edit-completion.png");
        return int(QDialog::Rejected);
    });
    test::trigger(*main, "dayAddButton");
    // Grabbed after the editor closes, so the main window is shown as the user sees it.
    main->grab().save(target + "/main.png");
}

QTEST_MAIN(EditingFlowTest)
#include "tst_editing.moc"

/*
 * Checks the category and done/not-done filter dialog on its own, then through a full program
 * whose day list must show only the rows the filter passes. Each test builds a sandbox folder,
 * writes category.xxx with the choices and checks the saved ticks in category.yyy and the two
 * switches in the settings file. passes() and rowFilter() take a done text and a category and say
 * whether a row shows; matching between choices, saved ticks and row categories ignores case. The
 * later tests start a Program with the clock pinned, queue filter dialogs with a ModalScript, and
 * compare the day list, the store and the filters action's text.
 */
#include "app/mainwindow.h"
#include "app/program.h"
#include "filters/filterdialog.h"
#include "holidays/holidayrules.h"
#include "settings/colorpanel.h"
#include "settings/optionsdialog.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/programfolder.h"
#include "testsupport.h"
#include "widgets/contrast.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace corvane;

namespace {
// Texts of the checked items, in list order.
QStringList ticked(const FilterDialog &filter) {
    QStringList names;
    for (int row = 0; row < filter.cbWhat->count(); ++row)
        if (filter.cbWhat->item(row)->checkState() == Qt::Checked)
            names << filter.cbWhat->item(row)->text();
    return names;
}

void clickPanel(QWidget *panel) {
    // Clicks the centre, so the panel's own click handling runs as for a user.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
}

const QDate today(2000, 3, 15);

// Today's tasks in grid.grd, in store order: category and done text of each.
void writeStore(const QList<QStringList> &tasks) {
    // Six columns and one row per task plus the header.
    TaskTable store(6, int(tasks.size()) + 1);
    store.setRowCells(0, {"Key", "Time", "Category", "What", "Done", "Alarm"});
    for (int i = 0; i < tasks.size(); ++i)
        store.setRowCells(i + 1, {storeKey(dayNumber(today), 101 + i), "9:00 AM", tasks[i][0],
                                  QStringLiteral("Task %1").arg(i + 1), tasks[i][1], "No"});
    QVERIFY(store.save(besideProgram("grid.grd")));
}

QStringList dayCategories(MainWindow &main) {
    QStringList categories;
    const TaskTable &day = main.dayList()->table();
    for (int row = 1; row < day.rowCount(); ++row)
        categories << day.cell(1, row) + "/" + day.cell(3, row);
    return categories;
}
} // namespace

class FilterWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstStartShowsEverything();
    void okSavesTheTickedCategories();
    void closeBoxKeepsTheSavedSelection();
    void categoriesNeverOfferedStartTicked();
    void switchesAndPanels();
    void failedSaveIsReported();
    void mainWindowFollowsTheFilter();
    void holidayNamesTheDayTitle();
};

void FilterWindowTest::initTestCase() {
    test::pinFormats("en_US");
}

void FilterWindowTest::firstStartShowsEverything() {
    test::Sandbox sandbox;
    test::writeFile(sandbox.path("category.xxx"), "Work\r\nHome\r\n");
    // Built straight away, so its choices are read from the file in the constructor.
    FilterDialog filter;
    QCOMPARE(filter.windowTitle(), QString("Task Filters"));
    // With no saved selection every choice starts ticked, with both switches on and the filter
    // off.
    QCOMPARE(ticked(filter), QStringList({"Work", "Home"}));
    QVERIFY(filter.cbDone->isChecked() && filter.cbNotDone->isChecked());
    QCOMPARE(filter.cbDone->text(), QString("&Done items"));
    QCOMPARE(filter.cbNotDone->text(), QString("   &Not done items"));
    QCOMPARE(filter.btAll->toolTip(), QString("Select all categories"));
    QCOMPARE(filter.btNone->toolTip(), QString("Clear all categories"));
    QCOMPARE(filter.lblTitle->text(), QString("Task Filters : Off"));
    QVERIFY(!filter.isOn());
    QVERIFY(filter.btOK->isDefault());

    // No choices file: an empty list, and every category passes.
    test::Sandbox empty;
    FilterDialog none;
    QCOMPARE(none.cbWhat->count(), 0);
    QVERIFY(none.passes("No", "Work"));
}

void FilterWindowTest::okSavesTheTickedCategories() {
    test::Sandbox sandbox;
    test::writeFile(sandbox.path("category.xxx"), "Work\r\nHome\r\nGarden\r\n");
    {
        FilterDialog filter;
        // Unticking Home turns the filter on at once, before OK.
        filter.cbWhat->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(filter.lblTitle->text(), QString("Task Filters : On"));
        // The row's "home" is hidden by the unticked "Home", so matching ignores case.
        QVERIFY(!filter.passes("No", "home"));
        QVERIFY(filter.rowFilter()("No", "Garden"));
        filter.btOK->click();
        QCOMPARE(filter.result(), int(QDialog::Accepted));
        // OK writes only the ticked categories, in list order.
        QCOMPARE(test::readFile(sandbox.path("category.yyy")), QByteArray("Work\r\nGarden\r\n"));
    }
    {
        FilterDialog filter; // the next start
        QCOMPARE(ticked(filter), QStringList({"Work", "Garden"}));
        QCOMPARE(filter.lblTitle->text(), QString("Task Filters : On"));
        filter.btNone->click();
        QVERIFY(ticked(filter).isEmpty());
        // With nothing ticked, a category not in the list still passes.
        QVERIFY(filter.passes("No", "Lawn")); // not an entry
        filter.btOK->click();
        // An empty selection saves an empty file.
        QCOMPARE(test::readFile(sandbox.path("category.yyy")), QByteArray());
    }
    FilterDialog filter;
    // At the next start the saved empty selection loads as nothing ticked, unlike the first run in
    // the test below.
    QVERIFY(ticked(filter).isEmpty());
    filter.btAll->click();
    QCOMPARE(ticked(filter).size(), 3);
    // All ticked with both switches on is "Off".
    QCOMPARE(filter.lblTitle->text(), QString("Task Filters : Off"));
}

void FilterWindowTest::closeBoxKeepsTheSavedSelection() {
    test::Sandbox sandbox;
    test::writeFile(sandbox.path("category.xxx"), "Work\r\nHome\r\n");
    test::writeFile(sandbox.path("category.yyy"), "Work\r\n");
    FilterDialog filter;
    QCOMPARE(ticked(filter), QStringList({"Work"}));
    filter.show();
    filter.cbWhat->item(0)->setCheckState(Qt::Unchecked);
    filter.cbWhat->item(1)->setCheckState(Qt::Checked);
    // The close box counts as a rejection.
    QVERIFY(filter.close());
    QCOMPARE(filter.result(), int(QDialog::Rejected));
    // The change holds for this run; the file keeps the old selection.
    QVERIFY(!filter.passes("No", "Work"));
    QCOMPARE(test::readFile(sandbox.path("category.yyy")), QByteArray("Work\r\n"));
    // Showing again ticks what the file names and unticks nothing.
    filter.show();
    // Work is ticked again from the file, and Home keeps the tick given before closing.
    QCOMPARE(ticked(filter), QStringList({"Work", "Home"}));
    filter.close();
    FilterDialog next;
    // A new dialog still reads the file, which was never written.
    QCOMPARE(ticked(next), QStringList({"Work"}));
}

void FilterWindowTest::categoriesNeverOfferedStartTicked() {
    test::Sandbox sandbox;
    {
        FilterDialog first; // a first run: nothing to offer yet
        // OK with no choices saves an empty file.
        first.btOK->click();
    }
    QCOMPARE(test::readFile(sandbox.path("category.yyy")), QByteArray());
    test::writeFile(sandbox.path("category.xxx"), "Work\r\n");
    {
        FilterDialog next;
        // Work was never offered, so the empty saved selection does not untick it.
        QCOMPARE(ticked(next), QStringList({"Work"}));
        QVERIFY(!next.isOn());
        // A category added while the program runs is offered at the next showing, ticked.
        test::writeFile(sandbox.path("category.xxx"), "Work\r\nHome\r\n");
        next.show();
        QCOMPARE(ticked(next), QStringList({"Work", "Home"}));
        next.cbWhat->item(1)->setCheckState(Qt::Unchecked);
        next.btOK->click();
    }
    // What a person unticked stays unticked; a category added since starts ticked.
    test::writeFile(sandbox.path("category.xxx"), "Work\r\nHome\r\nGarden\r\n");
    FilterDialog last;
    // Home stays unticked from the save, and Garden starts ticked.
    QCOMPARE(ticked(last), QStringList({"Work", "Garden"}));
}

void FilterWindowTest::switchesAndPanels() {
    test::Sandbox sandbox;
    {
        FilterDialog filter;
        QCOMPARE(filter.pnlDone->text(), QString("&Done Items"));
        QCOMPARE(filter.pnlNotDone->text(), QString("&Not Done Items"));
        // Arguments are done text and back colours, then not-done text and back colours, as the
        // two compares show.
        filter.setPanelColors(0x000000, 0xFFFF00, 0xFFFFFF, 0x0000FF);
        QCOMPARE(filter.pnlDone->backColor(), 0xFFFF00);
        QCOMPARE(filter.pnlNotDone->textColor(), 0xFFFFFF);

        filter.show();
        filter.cbDone->click();
        QCOMPARE(filter.lblTitle->text(), QString("Task Filters : On"));
        // The first argument to passes is the row's done text.
        QVERIFY(!filter.passes("Yes", ""));
        QVERIFY(filter.passes("No", ""));
        clickPanel(filter.pnlNotDone);
        QVERIFY(!filter.cbNotDone->isChecked());
        QVERIFY(!filter.passes("No", ""));
        // A blank done text passes even with both switches off.
        QVERIFY(filter.passes("", ""));
        clickPanel(filter.pnlDone);
        QVERIFY(filter.cbDone->isChecked());
        QVERIFY(filter.passes("Yes", ""));
        // Closed through the close box, yet the switches are still written to the settings file.
        filter.close(); // saved however the dialog closes
    }
    QSettings file(sandbox.settingsFile(), QSettings::IniFormat);
    // Stored as "1" and "0"; the next dialog reads them back below.
    QCOMPARE(file.value("Filter/Done").toString(), QString("1"));
    QCOMPARE(file.value("Filter/NotDone").toString(), QString("0"));
    FilterDialog next;
    QVERIFY(next.cbDone->isChecked());
    QVERIFY(!next.cbNotDone->isChecked());
    QCOMPARE(next.lblTitle->text(), QString("Task Filters : On"));
}

void FilterWindowTest::failedSaveIsReported() {
    test::Sandbox sandbox;
    test::FakePrompter prompter;
    test::writeFile(sandbox.path("category.xxx"), "Work\r\n");
    // A folder with the selection file's name makes the save fail.
    QVERIFY(QDir(sandbox.dir.path()).mkdir("category.yyy")); // a folder where the file should be
    FilterDialog filter;
    // The selection cannot be read, so the choice starts ticked.
    QCOMPARE(ticked(filter), QStringList({"Work"})); // a selection that cannot be read hides nothing
    filter.btOK->click();
    QCOMPARE(prompter.errors.size(), 1);
    // The error names the path, followed by the system's reason.
    QVERIFY(prompter.errors.first().startsWith("Could not save " + sandbox.path("category.yyy") + ": "));
    // A failed save still accepts the dialog.
    QCOMPARE(filter.result(), int(QDialog::Accepted));
}

void FilterWindowTest::mainWindowFollowsTheFilter() {
    setNow(QDateTime(today, QTime(10, 30)));
    test::Sandbox sandbox;
    test::FakePrompter prompts;
    test::ModalScript modal;
    test::writeFile(besideProgram("category.xxx"), "Work\r\nHome\r\n");
    // Three tasks for the pinned day, the last with lowercase "work" and done.
    writeStore({{"Work", "No"}, {"Home", "No"}, {"work", "Yes"}});
    Program program;
    MainWindow &main = program.main();
    program.start();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // With no saved filter all three show, in store order.
    QCOMPARE(dayCategories(main), QStringList({"Work/No", "Home/No", "work/Yes"}));
    QCOMPARE(main.findChild<QAction *>("filtersAction")->text(), QString("F&ilters"));
    // The options gave the filter's panels their colours at start.
    QCOMPARE(forms().filter->pnlDone->backColor(), forms().options->doneColorsPanel->backColor());
    QCOMPARE(forms().filter->pnlNotDone->textColor(), forms().options->notDoneColorsPanel->textColor());

    // OK: the views show at once what the filter lets through.
    modal.then([](QDialog &dialog) {
        // Returned from the modal call, so the filter result decides the views.
        auto &filter = static_cast<FilterDialog &>(dialog);
        filter.show();
        filter.cbWhat->item(1)->setCheckState(Qt::Unchecked);
        filter.btOK->click();
        return filter.result();
    });
    main.findChild<QAction *>("filtersAction")->trigger();
    QCOMPARE(modal.shown, QStringList({"Task Filters"}));
    // "work" stays shown with "Work" ticked, because matching ignores case.
    QCOMPARE(dayCategories(main), QStringList({"Work/No", "work/Yes"}));
    // The action text changes to show the filter is on.
    QCOMPARE(main.findChild<QAction *>("filtersAction")->text(), QString("F&ILTERS ON"));
    QCOMPARE(test::readFile(besideProgram("category.yyy")), QByteArray("Work\r\n"));
    // Hidden rows stay in the store.
    QCOMPARE(main.store().gridStore().rowCount(), 4);

    // The close box: the switch applies at once, and the day view follows it, so writing the day back
    // neither doubles the newly hidden task nor drops it.
    modal.then([](QDialog &dialog) {
        // The switch change is closed away without OK.
        auto &filter = static_cast<FilterDialog &>(dialog);
        filter.show();
        filter.cbDone->click();
        filter.close();
        return filter.result();
    });
    // The filter also opens from the btFilter action.
    main.findChild<QAction *>("btFilter")->trigger();
    QCOMPARE(dayCategories(main), QStringList({"Work/No"}));
    // The switch took effect even without OK; the category file is not written.
    QVERIFY(!forms().filter->rowFilter()("Yes", "Work"));
    QCOMPARE(test::readFile(besideProgram("category.yyy")), QByteArray("Work\r\n"));
    // Writing the day back with the filtered view must keep all four store rows.
    test::changeDayList(main.store(), *main.dayList(), dayNumber(today));
    QCOMPARE(main.store().gridStore().rowCount(), 4);

    // Everything shown again: the indicator goes off.
    modal.then([](QDialog &dialog) {
        auto &filter = static_cast<FilterDialog &>(dialog);
        filter.show();
        filter.btAll->click();
        // The done switch is turned back on, so both switches are on again and every category is
        // ticked.
        clickPanel(filter.pnlDone);
        if (filter.lblTitle->text() != "Task Filters : Off")
            return int(QDialog::Rejected);
        filter.btOK->click();
        return filter.result();
    });
    main.findChild<QAction *>("filtersAction")->trigger();
    QCOMPARE(dayCategories(main), QStringList({"Work/No", "Home/No", "work/Yes"}));
    QCOMPARE(main.findChild<QAction *>("filtersAction")->text(), QString("F&ilters"));
    QVERIFY(modal.unexpected.isEmpty());
    QVERIFY(prompts.errors.isEmpty());
    setNow(QDateTime());
}

void FilterWindowTest::holidayNamesTheDayTitle() {
    setNow(QDateTime(today, QTime(10, 30)));
    test::Sandbox sandbox;
    test::FakePrompter prompts;
    TaskTable rules = newHolidayTable();
    // A rule naming one date in March.
    rules.setRowCells(1, {"Ides", "03", "March", "15"});
    QVERIFY(rules.save(besideProgram("holiday.grd")));
    {
        Program program;
        MainWindow &main = program.main();
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // On the holiday the title names it instead of the date.
        QCOMPARE(main.dayListTitle()->text(), QString("Ides  Today"));
        QCOMPARE(main.dayListTitle()->textColor().hue(), 0); // red, readable on the window
        QVERIFY(contrastRatio(main.dayListTitle()->textColor(),
                              main.dayListTitle()->palette().color(QPalette::Window)) >= TextContrast);
        // The rule matches the same day in another year.
        QCOMPARE(main.holidayName(QDate(2001, 3, 15)), QString("Ides"));
    }
    // A file that cannot be read as the rule table.
    test::writeFile(besideProgram("holiday.grd"), "0,5\r\n");
    {
        Program program;
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&program.main()));
        // Reported, and its text kept beside it.
        QCOMPARE(prompts.errors,
                 QStringList({"File contains no data or corrupt file " + besideProgram("holiday.grd") +
                              "\nA copy of it was kept as " + besideProgram("holiday.grd.bad")}));
        // The broken rules give no holiday name.
        QVERIFY(!program.main().dayListTitle()->text().startsWith("Ides"));
    }
    setNow(QDateTime());
}

QTEST_MAIN(FilterWindowTest)
#include "tst_filter.moc"

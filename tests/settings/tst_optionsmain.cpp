/*
 * Drives the Options dialog through the running main window and checks what reaches the window and
 * the settings store. Before each test a fresh Program starts with the clock pinned and its config
 * home inside a new sandbox. While the modal dialog is open, a ModalScript callback stands in for
 * the user and returns the dialog's result. The cases are a cancel that brings shadows back from
 * the store, a cancel whose week start stays for the run but is not stored, OK updating the option
 * copies and the hover trigger, and widget changes reaching the window with no dialog result at
 * all.
 */
#include "alarms/timerpool.h"
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "settings/colorpanel.h"
#include "settings/optionsdialog.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "testsupport.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

// The options as the main window sees them: the command, the copies it re-reads and the live effects.
class TestOptionsMain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pinFormats("en_US"); }
    void init();
    void cleanup();

    void cancelledShadowsComeBackFromTheStore();
    void cancelledWeekStartStaysForTheRun();
    void okChangesTheCopiesAndTheHoverTrigger();
    void fontsAndColoursReachTheWindow();

private:
    MainWindow &main() { return program->main(); }
    OptionsDialog &options() { return *forms().options; }

    std::unique_ptr<Sandbox> sandbox;
    std::unique_ptr<FakePrompter> prompts;
    std::unique_ptr<ModalScript> script;
    std::unique_ptr<Program> program;
};

void TestOptionsMain::init() {
    // The clock is pinned and XDG_CONFIG_HOME points into this test's sandbox before the program
    // starts, so the program reads and writes its settings under the sandbox.
    setNow(QDateTime(QDate(2000, 3, 15), QTime(10, 30)));
    sandbox = std::make_unique<Sandbox>();
    qputenv("XDG_CONFIG_HOME", sandbox->path(QStringLiteral("config")).toLocal8Bit());
    prompts = std::make_unique<FakePrompter>();
    script = std::make_unique<ModalScript>();
    program = std::make_unique<Program>();
    program->start();
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
}

// Teardown runs in reverse order of init, so the program is destroyed while the script, prompter
// and sandbox it ran with still exist.
void TestOptionsMain::cleanup() {
    program.reset();
    script.reset();
    prompts.reset();
    sandbox.reset();
    setNow(QDateTime());
}

// The default depth is 4, and clicking the check previews depth 1 while the dialog is open. After
// Rejected the titles get depth 4 and blue text again, the stored Shadows value stays true, and
// the check box is left unchecked.
void TestOptionsMain::cancelledShadowsComeBackFromTheStore() {
    QCOMPARE(main().dayListTitle()->shadowDepth(), 4);
    int depthWhileOpen = 0;
    // The callback runs while the dialog is modal, and the int it returns is taken as the dialog's
    // result.
    script->then([&](QDialog &) {
        options().shadowsCheck->click();
        depthWhileOpen = main().dayListTitle()->shadowDepth();
        return int(QDialog::Rejected);
    });
    main().findChild<QAction *>("optionsAction")->trigger();

    // The list holds the titles of the dialogs shown, so exactly one dialog opened.
    QCOMPARE(script->shown, QStringList{"Program Options"});
    QCOMPARE(depthWhileOpen, 1); // the preview
    QVERIFY(!options().shadowsCheck->isChecked());
    for (ShadowLabel *title : {main().dayListTitle(), main().nondayListTitle()}) {
        QCOMPARE(title->shadowDepth(), 4);
        QCOMPARE(title->textColor(), QColor(0, 0, 255));
    }
    QVERIFY(SettingsStore().readBool(QStringLiteral("Options"), QStringLiteral("Shadows"), true));
}

// The Monday choice reaches every calendar even though the dialog was rejected, yet no "Sunday"
// key is written. The toolbar action opens the same dialog as optionsAction.
void TestOptionsMain::cancelledWeekStartStaysForTheRun() {
    QCOMPARE(main().calendarPane().calendars()[0]->firstDayOfWeek(), Qt::Sunday);
    script->then([&](QDialog &) {
        options().mondayRadio->setChecked(true);
        return int(QDialog::Rejected);
    });
    main().findChild<QAction *>("tbOptions")->trigger();
    for (MonthCalendar *calendar : main().calendarPane().calendars())
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
    QVERIFY(!SettingsStore().contains(QStringLiteral("Options"), QStringLiteral("Sunday")));
}

void TestOptionsMain::okChangesTheCopiesAndTheHoverTrigger() {
    QVERIFY(test::timersOf(main()).isEnabled(test::HoverTrigger));
    // OK is clicked inside the callback, so dialog.result() hands back whatever OK set.
    script->then([&](QDialog &dialog) {
        options().defaultCategoryEdit->setText(QStringLiteral("Work"));
        options().confirmDeleteCheck->setChecked(false);
        options().shadowsCheck->setChecked(false);
        options().hoverSummaryCheck->setChecked(false);
        options().btOK->click();
        return dialog.result();
    });
    main().findChild<QAction *>("optionsAction")->trigger();

    QCOMPARE(options().options().defaultCategory, QStringLiteral("Work"));
    QVERIFY(!options().options().confirmDelete);
    QVERIFY(!options().options().shadows);
    // With shadows off, a title's depth drops to 1, as in the preview.
    QCOMPARE(main().nondayListTitle()->shadowDepth(), 1);
    QVERIFY(!test::timersOf(main()).isEnabled(test::HoverTrigger));
    QVERIFY(!main().calendarPane().hoverSummaryOn());
}

// No dialog is opened here: setting the form's widgets directly reaches the main window at once.
void TestOptionsMain::fontsAndColoursReachTheWindow() {
    options().rowHeightSpin->setValue(24);
    QCOMPARE(main().dayList()->rowHeight(), 24);
    QCOMPARE(main().nondayList()->rowHeight(), 24);
    QCOMPARE(main().findChild<QPlainTextEdit *>("notesMemo")->font().family(),
             options().gridFontButton->font().family());

    // The second colour becomes the not-done background, here green. The done background stays
    // cyan and holiday colouring stays on.
    options().notDoneColorsPanel->setColors(0x000000, 0x00FF00);
    options().colorDoneCheck->setChecked(false);
    const DayCellSource colours = main().calendarPane().calendarColours();
    QCOMPARE(colours.palette.notDone.background, QColor(0, 255, 0));
    QCOMPARE(colours.palette.done.background, QColor(0, 255, 255));
    QVERIFY(!colours.options.colorDone);
    QVERIFY(colours.options.colorHoliday);

    // The dialog is shown only around the strike-out change and hidden again afterwards.
    options().show();
    options().strikeOutCheck->setChecked(false);
    QVERIFY(!main().dayList()->strikeOut());
    QVERIFY(!main().nondayList()->strikeOut());
    options().hide();
}

QTEST_MAIN(TestOptionsMain)
#include "tst_optionsmain.moc"

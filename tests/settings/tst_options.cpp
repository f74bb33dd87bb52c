/*
 * Tests OptionsDialog against a settings store kept in a fresh sandbox for each test. init points
 * XDG_CONFIG_HOME at the sandbox and creates a fake prompter and a fake alarm sound, so file
 * prompts, error messages and sound calls are recorded rather than shown or played. Each test
 * builds a dialog and calls FormCreate, which loads the stored options into the controls and
 * announces fonts and colours through signals. OK writes every option back as text, and Cancel
 * writes nothing. Modal dialogs opened by the colour panels and font buttons are answered in turn
 * by a ModalScript, whose shown list records their titles.
 */
#include "settings/alarmsound.h"
#include "settings/colorpanel.h"
#include "settings/daycolordialog.h"
#include "settings/optionsdialog.h"
#include "settings/settingsstore.h"
#include "testsupport.h"
#include "widgets/colorcombo.h"
#include "widgets/shadowlabel.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {
// The settings section every option key below is read from and written to.
const QString options = QStringLiteral("Options");
}

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstRunShowsTheDefaults();
    void rowHeightReadsHexAndFallsBack_data();
    void rowHeightReadsHexAndFallsBack();
    void okWritesEveryValueAsText();
    void savedValuesComeBackAtTheNextStart();
    void cancelWritesNothingAndKeepsTheControls();
    void firstWeekdayIsTheLocalesUntilChosen_data();
    void firstWeekdayIsTheLocalesUntilChosen();
    void loadingAnnouncesFontsAndColoursButNoPreview();
    void shadowClickPreviewsAndStrikeOutOnlyWhileShown();
    void testButtonCycle_data();
    void testButtonCycle();
    void blankOrMissingAlarmFileIsSilent_data();
    void blankOrMissingAlarmFileIsSilent();
    void browseReplacesThePathOnlyWhenChosen();
    void colourPanelTakesTheChosenColours();
    void colourPanelCancelKeepsTheColours();
    void colourPanelOpensFromTheKeyboard_data();
    void colourPanelOpensFromTheKeyboard();
    void colourPanelIsANamedButton_data();
    void colourPanelIsANamedButton();
    void fontButtonsApplyTheChosenFont();
    void startupEntryFollowsTheBox();
    void startupEntryFailureWritesNoOption();

private:
    // Created anew by init before each test and released by cleanup after it.
    std::unique_ptr<Sandbox> sandbox;
    std::unique_ptr<FakePrompter> prompts;
    std::unique_ptr<FakeAlarmSound> sound;
};

void TestOptions::initTestCase() {
    QLocale::setDefault(QLocale::c());
}

void TestOptions::init() {
    sandbox = std::make_unique<Sandbox>();
    prompts = std::make_unique<FakePrompter>();
    sound = std::make_unique<FakeAlarmSound>();
    // Places the settings and the autostart entry under the sandbox's config folder, so tests
    // neither touch the user's files nor see each other's writes.
    qputenv("XDG_CONFIG_HOME", sandbox->path(QStringLiteral("config")).toLocal8Bit());
}

void TestOptions::cleanup() {
    // Released in the reverse order of creation.
    sound.reset();
    prompts.reset();
    sandbox.reset();
}

void TestOptions::firstRunShowsTheDefaults() {
    OptionsDialog dialog;
    // Page 2 is selected before FormCreate to show that loading returns to the first page.
    dialog.pages->setCurrentIndex(2);
    dialog.FormCreate();

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Program Options"));
    QCOMPARE(dialog.pages->currentIndex(), 0);
    QCOMPARE(dialog.pages->tabText(0), QStringLiteral("Screen Appearance"));
    QCOMPARE(dialog.pages->tabText(1), QStringLiteral("Alarm settings"));
    QCOMPARE(dialog.pages->tabText(2), QStringLiteral("Miscellaneous"));
    // With nothing stored, each of these boxes starts ticked; QVERIFY2 names the box that failed.
    for (QCheckBox *on :
         {dialog.shadowsCheck, dialog.strikeOutCheck, dialog.confirmDeleteCheck, dialog.confirmDragCheck,
          dialog.colorDoneCheck, dialog.colorNotDoneCheck, dialog.colorHolidaysCheck,
          dialog.hoverSummaryCheck, dialog.playAlarmCheck, dialog.repeatAlarmCheck})
        QVERIFY2(on->isChecked(), qPrintable(on->text()));
    QVERIFY(!dialog.startInTrayCheck->isChecked());
    QVERIFY(!dialog.startWithSessionCheck->isChecked());
    QVERIFY(dialog.sundayRadio->isChecked());
    QVERIFY(!dialog.mondayRadio->isChecked());
    QCOMPARE(dialog.defaultCategoryEdit->text(), QString());
    QCOMPARE(dialog.defaultCategoryEdit->maxLength(), 20);
    QCOMPARE(dialog.minutesAheadSpin->value(), 0);
    QCOMPARE(dialog.minutesAheadSpin->maximum(), 120);
    QCOMPARE(dialog.rowHeightSpin->value(), 16);
    QCOMPARE(dialog.rowHeightSpin->minimum(), 8);
    QCOMPARE(dialog.rowHeightSpin->maximum(), 50);
    // The default alarm file is alarm.wav in the program's own folder.
    QCOMPARE(dialog.alarmFileEdit->text(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/alarm.wav"));

    // Done and holiday days are both aqua.
    QCOMPARE(dialog.doneColorsPanel->backColor(), 0xFFFF00);
    QCOMPARE(dialog.holidayColorsPanel->backColor(), 0xFFFF00);
    QCOMPARE(dialog.doneColorsPanel->textColor(), 0x000000);
    QCOMPARE(dialog.holidayColorsPanel->textColor(), 0x000000);
    QCOMPARE(dialog.notDoneColorsPanel->backColor(), 0x0000FF);
    QCOMPARE(dialog.notDoneColorsPanel->textColor(), 0x000000); // white on red is too faint
    QCOMPARE(dialog.doneColorsPanel->palette().color(QPalette::Window), QColor(0, 255, 255));

    // Both font buttons start with the same default font.
    for (QPushButton *button : {dialog.calendarFontButton, dialog.gridFontButton}) {
        QCOMPARE(button->font().family(), QStringLiteral("Ms Sans Serif"));
        QCOMPARE(button->font().pointSize(), 8);
        QVERIFY(!button->font().bold());
    }
    QCOMPARE(dialog.testAlarmButton->text(), QStringLiteral("&Test"));
    // Shadows on: the title is blue.
    QCOMPARE(dialog.lblTitle->textColor(), QColor(0, 0, 255));
    QCOMPARE(dialog.lblTitle->shadowDepth(), 4);
}

// The stored text is read as hex after a 0x or 0X prefix and as decimal otherwise. Text that does
// not parse, including a bare prefix or an empty text, gives the default 16, while 99 ends at the
// spin box maximum of 50.
void TestOptions::rowHeightReadsHexAndFallsBack_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("height");
    QTest::newRow("hex") << "0x1F" << 31;
    QTest::newRow("hex upper") << "0X12" << 18;
    QTest::newRow("decimal") << "20" << 20;
    QTest::newRow("junk") << "tall" << 16;
    QTest::newRow("bare prefix") << "0x" << 16;
    QTest::newRow("empty") << "" << 16;
    QTest::newRow("beyond the range") << "99" << 50;
}

void TestOptions::rowHeightReadsHexAndFallsBack() {
    QFETCH(QString, stored);
    QFETCH(int, height);
    {
        // Scoped, so this store is gone before the dialog reads the settings.
        SettingsStore store;
        store.writeText(options, QStringLiteral("RowHeight"), stored);
    }
    OptionsDialog dialog;
    QSignalSpy grid(&dialog, &OptionsDialog::gridFontChanged);
    dialog.FormCreate();
    QCOMPARE(dialog.rowHeightSpin->value(), height);
    // FormCreate emits gridFontChanged once, with the row height as its second argument.
    QCOMPARE(grid.count(), 1);
    QCOMPARE(grid.first().at(1).toInt(), height);
}

void TestOptions::okWritesEveryValueAsText() {
    OptionsDialog dialog;
    dialog.FormCreate();
    QFont calendar(QStringLiteral("DejaVu Sans"), 11);
    calendar.setBold(true);
    calendar.setItalic(true);
    dialog.calendarFontButton->setFont(calendar);
    dialog.mondayRadio->setChecked(true);
    dialog.rowHeightSpin->setValue(22);
    dialog.defaultCategoryEdit->setText(QStringLiteral("Work"));
    dialog.shadowsCheck->setChecked(false);
    dialog.btOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const SettingsStore store;
    // Colours are written as the decimal of their 0x00BBGGRR value: 16776960 is 0xFFFF00 (aqua)
    // and 255 is 0x0000FF (red). With Monday chosen, both Sunday and Saturday are written as 0.
    const QList<std::pair<QString, QString>> expected{
        {"CalFontName", "DejaVu Sans"},
        {"CalFontSize", "11"},
        {"CalFontBold", "1"},
        {"CalFontItalic", "1"},
        {"CalFontUnder", "0"},
        {"CalFontStrike", "0"},
        {"GridFontName", "Ms Sans Serif"},
        {"GridFontSize", "8"},
        {"GridFontBold", "0"},
        {"Shadows", "0"},
        {"StrikeOut", "1"},
        {"Category", "Work"},
        {"Confirm", "1"},
        {"DragConfirm", "1"},
        {"DoneColor", "1"},
        {"NotDoneColor", "1"},
        {"AutoStart", "0"},
        {"qPopup", "1"},
        {"DoneColorFG", "0"},
        {"DoneColorBG", "16776960"},
        {"NotDoneColorFG", "0"},
        {"NotDoneColorBG", "255"},
        {"HolidayColorFG", "0"},
        {"HolidayColorBG", "16776960"},
        {"AlarmMin", "0"},
        {"PlayAlarm", "1"},
        {"RepeatAlarm", "1"},
        {"Sunday", "0"},
        {"Saturday", "0"},
        {"RowHeight", "22"},
    };
    for (const auto &[name, text] : expected)
        QCOMPARE(store.readText(options, name, QStringLiteral("<absent>")), text);
    // The alarm path is written exactly as the edit field shows it.
    QCOMPARE(store.readText(options, QStringLiteral("AlarmPath"), QString()), dialog.alarmFileEdit->text());
    // Stored as text in the file itself, not as typed values.
    QVERIFY(readFile(sandbox->settingsFile()).contains("CalFontBold=1"));
}

void TestOptions::savedValuesComeBackAtTheNextStart() {
    {
        OptionsDialog dialog;
        dialog.FormCreate();
        dialog.confirmDeleteCheck->setChecked(false);
        dialog.startInTrayCheck->setChecked(true);
        dialog.minutesAheadSpin->setValue(15);
        dialog.alarmFileEdit->setText(QStringLiteral("/tmp/bell.wav"));
        // A system colour value, high bit set, must survive the round trip unchanged.
        dialog.notDoneColorsPanel->setColors(0x80000008, 0x00123456);
        QFont grid(QStringLiteral("DejaVu Serif"), 12);
        grid.setUnderline(true);
        grid.setStrikeOut(true);
        dialog.gridFontButton->setFont(grid);
        dialog.btOK->click();
    }
    OptionsDialog dialog;
    dialog.FormCreate();
    QVERIFY(!dialog.confirmDeleteCheck->isChecked());
    QVERIFY(dialog.startInTrayCheck->isChecked());
    QCOMPARE(dialog.minutesAheadSpin->value(), 15);
    QCOMPARE(dialog.alarmFileEdit->text(), QStringLiteral("/tmp/bell.wav"));
    QCOMPARE(dialog.notDoneColorsPanel->textColor(), int(0x80000008));
    QCOMPARE(dialog.notDoneColorsPanel->backColor(), 0x00123456);
    const QFont grid = dialog.gridFontButton->font();
    QCOMPARE(grid.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(grid.pointSize(), 12);
    QVERIFY(grid.underline() && grid.strikeOut() && !grid.bold() && !grid.italic());
}

// The week starts on the locale's first day until the user chose one; a saved choice is kept, and a
// saved Saturday reads back.
void TestOptions::firstWeekdayIsTheLocalesUntilChosen_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("saved"); // name, value pairs
    QTest::addColumn<int>("firstDay");
    QTest::newRow("C") << "C" << QStringList() << int(Qt::Sunday);
    QTest::newRow("en_US") << "en_US" << QStringList() << int(Qt::Sunday);
    QTest::newRow("de_DE") << "de_DE" << QStringList() << int(Qt::Monday);
    QTest::newRow("ar_EG") << "ar_EG" << QStringList() << int(Qt::Saturday);
    QTest::newRow("de_DE, Sunday saved") << "de_DE" << QStringList{"Sunday", "1"} << int(Qt::Sunday);
    // Sunday 0 with no Saturday entry reads as Monday, even under a locale whose week starts on
    // Saturday.
    QTest::newRow("ar_EG, Monday saved") << "ar_EG" << QStringList{"Sunday", "0"} << int(Qt::Monday);
    QTest::newRow("en_US, Saturday saved")
        << "en_US" << QStringList{"Sunday", "0", "Saturday", "1"} << int(Qt::Saturday);
}

void TestOptions::firstWeekdayIsTheLocalesUntilChosen() {
    QFETCH(QString, locale);
    QFETCH(QStringList, saved);
    QFETCH(int, firstDay);
    // The default locale in effect while FormCreate runs decides the first day when nothing is
    // saved.
    QLocale::setDefault(QLocale(locale));
    {
        SettingsStore store;
        // saved holds name and value pairs, written in twos.
        for (int i = 0; i + 1 < saved.size(); i += 2)
            store.writeText(options, saved[i], saved[i + 1]);
    }
    OptionsDialog dialog;
    dialog.FormCreate();
    // Back to C before OK, so the second dialog must get its first day from what OK stored, not
    // from the locale. For de_DE with nothing saved, it must still read Monday.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(int(dialog.options().firstDayOfWeek), firstDay);

    dialog.btOK->click();
    OptionsDialog again;
    again.FormCreate();
    QCOMPARE(int(again.options().firstDayOfWeek), firstDay);
}

void TestOptions::cancelWritesNothingAndKeepsTheControls() {
    OptionsDialog dialog;
    dialog.FormCreate();
    dialog.shadowsCheck->setChecked(false);
    dialog.mondayRadio->setChecked(true);
    dialog.defaultCategoryEdit->setText(QStringLiteral("Home"));
    dialog.btCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // Cancel leaves the edited controls as they are; it only skips writing them.
    QVERIFY(!dialog.shadowsCheck->isChecked());
    QVERIFY(!dialog.sundayRadio->isChecked());
    QCOMPARE(dialog.defaultCategoryEdit->text(), QStringLiteral("Home"));
    const SettingsStore store;
    QVERIFY(!store.contains(options, QStringLiteral("Shadows")));
    QVERIFY(!store.contains(options, QStringLiteral("Category")));
}

void TestOptions::loadingAnnouncesFontsAndColoursButNoPreview() {
    {
        SettingsStore store;
        store.writeText(options, QStringLiteral("Shadows"), QStringLiteral("0"));
        // 65280 is 0x00FF00, green in the low-red byte order.
        store.writeText(options, QStringLiteral("DoneColorBG"), QStringLiteral("65280"));
        store.writeText(options, QStringLiteral("CalFontSize"), QStringLiteral("14"));
    }
    OptionsDialog dialog;
    QSignalSpy preview(&dialog, &OptionsDialog::shadowPreview);
    QSignalSpy calendarFont(&dialog, &OptionsDialog::calendarFontChanged);
    QSignalSpy filterColors(&dialog, &OptionsDialog::filterColorsChanged);
    dialog.FormCreate();

    // Loading the stored Shadows value sets the box and the title without emitting shadowPreview.
    QCOMPARE(preview.count(), 0);
    QVERIFY(!dialog.shadowsCheck->isChecked());
    QCOMPARE(dialog.lblTitle->textColor(), QColor(0, 0, 128));
    QCOMPARE(dialog.lblTitle->shadowDepth(), 1);
    QCOMPARE(calendarFont.count(), 1);
    QCOMPARE(calendarFont.first().at(0).value<QFont>().pointSize(), 14);
    QCOMPARE(filterColors.count(), 1);
    // The arguments are done text, done back, not-done text and not-done back; the stored 65280
    // replaces only the done back colour.
    QCOMPARE(filterColors.first(), (QList<QVariant>{0, 0x00FF00, 0, 0x0000FF}));
}

void TestOptions::shadowClickPreviewsAndStrikeOutOnlyWhileShown() {
    OptionsDialog dialog;
    dialog.FormCreate();
    QSignalSpy preview(&dialog, &OptionsDialog::shadowPreview);
    QSignalSpy strikeOut(&dialog, &OptionsDialog::strikeOutChanged);
    QSignalSpy calendars(&dialog, &OptionsDialog::calendarsChanged);

    // One click unticks shadows, so the preview carries false and the title falls back to navy
    // with depth 1.
    dialog.shadowsCheck->click();
    QCOMPARE(preview.count(), 1);
    QCOMPARE(preview.first().at(0).toBool(), false);
    QCOMPARE(dialog.lblTitle->textColor(), QColor(0, 0, 128));
    QCOMPARE(dialog.lblTitle->shadowDepth(), 1);

    // strikeOutChanged is emitted only while the dialog is shown: the first click, before show,
    // emits nothing.
    dialog.strikeOutCheck->click();
    QCOMPARE(strikeOut.count(), 0);
    dialog.show();
    dialog.strikeOutCheck->click();
    QCOMPARE(strikeOut.count(), 1);

    dialog.colorDoneCheck->click();
    dialog.colorHolidaysCheck->click();
    // Each click on a colouring box emits calendarsChanged once.
    QCOMPARE(calendars.count(), 2);
}

void TestOptions::testButtonCycle_data() {
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("calls");
    const QString file = QStringLiteral("<file>");
    // With repeat, the first click plays looping and the caption becomes &Stop, the second stops
    // and restores &Test. Without repeat, every click plays once and the caption stays &Test.
    QTest::newRow("repeat") << true << QStringList{"&Stop", "&Test", "&Stop"}
                            << QStringList{"play <file> loop", "stop", "play <file> loop"};
    QTest::newRow("once") << false << QStringList{"&Test", "&Test", "&Test"}
                          << QStringList{"play <file> once", "play <file> once", "play <file> once"};
}

void TestOptions::testButtonCycle() {
    QFETCH(bool, repeat);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, calls);
    const QString wave = sandbox->path(QStringLiteral("bell.wav"));
    writeFile(wave, "RIFF");
    OptionsDialog dialog;
    dialog.FormCreate();
    dialog.alarmFileEdit->setText(wave);
    dialog.repeatAlarmCheck->setChecked(repeat);
    dialog.playAlarmCheck->setChecked(false); // the test plays all the same

    QStringList seen;
    for (int i = 0; i < captions.size(); ++i) {
        dialog.testAlarmButton->click();
        seen << dialog.testAlarmButton->text();
    }
    QCOMPARE(seen, captions);
    QCOMPARE(sound->calls, calls.replaceInStrings(QStringLiteral("<file>"), wave));
}

void TestOptions::blankOrMissingAlarmFileIsSilent_data() {
    QTest::addColumn<QString>("path");
    // A blank, missing or folder path must not reach the sound player.
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
    QTest::newRow("missing") << "/nonexistent/alarm.wav";
    QTest::newRow("a folder") << "/tmp";
}

void TestOptions::blankOrMissingAlarmFileIsSilent() {
    QFETCH(QString, path);
    OptionsDialog dialog;
    dialog.FormCreate();
    dialog.alarmFileEdit->setText(path);
    // Playing with these paths passes nothing to the sound; stopping, with false, still passes a
    // stop call.
    playAlarmSound(dialog.options(), true);
    QCOMPARE(sound->calls, QStringList());
    playAlarmSound(dialog.options(), false);
    QCOMPARE(sound->calls, QStringList{"stop"});
}

void TestOptions::browseReplacesThePathOnlyWhenChosen() {
    OptionsDialog dialog;
    dialog.FormCreate();
    const QString before = dialog.alarmFileEdit->text();
    dialog.browseAlarmButton->click(); // cancelled
    QCOMPARE(dialog.alarmFileEdit->text(), before);
    // The fake prompter answers the next file prompt with this queued path; with no answer queued,
    // the earlier click counted as cancelled.
    prompts->fileAnswers.push_back(QStringLiteral("/home/me/ring.wav"));
    dialog.browseAlarmButton->click();
    QCOMPARE(dialog.alarmFileEdit->text(), QStringLiteral("/home/me/ring.wav"));
    // Both clicks prompted with the same caption, including the cancelled one.
    QCOMPARE(prompts->fileCaptions, (QStringList{"Sound Files", "Sound Files"}));
}

void TestOptions::colourPanelTakesTheChosenColours() {
    OptionsDialog dialog;
    dialog.FormCreate();
    QSignalSpy calendars(&dialog, &OptionsDialog::calendarsChanged);
    QSignalSpy filterColors(&dialog, &OptionsDialog::filterColorsChanged);
    ModalScript script;
    // -1 stays if the script step never runs, so a dialog that failed to open shows in the checks.
    int presetText = -1, presetBack = -1;
    script.then([&](QDialog &shown) {
        auto &chooser = dynamic_cast<DayColorDialog &>(shown);
        presetText = chooser.textColorCombo->colorValue();
        presetBack = chooser.backColorCombo->colorValue();
        chooser.textColorCombo->setColorValue(0xFFFFFF);
        chooser.backColorCombo->setColorValue(0x800000);
        return int(QDialog::Accepted);
    });
    // A mouse click on the panel opens the chooser titled for that panel.
    QTest::mouseClick(dialog.notDoneColorsPanel, Qt::LeftButton);

    QCOMPARE(script.shown, QStringList{"Set color for NOT DONE tasks"});
    // The chooser is preset with the panel's own colours, black on red.
    QCOMPARE(presetText, 0x000000);
    QCOMPARE(presetBack, 0x0000FF);
    QCOMPARE(dialog.notDoneColorsPanel->backColor(), 0x800000);
    // 0x800000 has blue at half strength, so the panel's background shows navy (0, 0, 128).
    QCOMPARE(dialog.notDoneColorsPanel->palette().color(QPalette::Window), QColor(0, 0, 128));
    QCOMPARE(calendars.count(), 1);
    QCOMPARE(filterColors.count(), 1);
    // The new not-done colours, white on 0x800000, arrive after the unchanged done pair.
    QCOMPARE(filterColors.first(), (QList<QVariant>{0, 0xFFFF00, 0xFFFFFF, 0x800000}));

    // The holiday colours are no business of the filter window.
    script.then([](QDialog &) { return int(QDialog::Accepted); });
    // Holiday colours do change, yet filterColorsChanged stays at one emission.
    QTest::mouseClick(dialog.holidayColorsPanel, Qt::LeftButton);
    QCOMPARE(script.shown.last(), QStringLiteral("Set color for Holidays"));
    QCOMPARE(filterColors.count(), 1);
}

void TestOptions::colourPanelCancelKeepsTheColours() {
    OptionsDialog dialog;
    dialog.FormCreate();
    QSignalSpy calendars(&dialog, &OptionsDialog::calendarsChanged);
    ModalScript script;
    script.then([](QDialog &shown) {
        auto &chooser = dynamic_cast<DayColorDialog &>(shown);
        chooser.backColorCombo->setColorValue(0x00FF00);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(dialog.doneColorsPanel, Qt::LeftButton);
    QCOMPARE(script.shown, QStringList{"Set color for DONE tasks"});
    QCOMPARE(dialog.doneColorsPanel->backColor(), 0xFFFF00);
    QCOMPARE(calendars.count(), 1); // repainted whichever way it closed
}

void TestOptions::colourPanelOpensFromTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    // Space, Return and keypad Enter open the chooser; a letter or Ctrl+Return does not.
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
}

// Tab reaches the colour panels after the boxes that switch them on, and the key that presses a button
// asks for the colours.
void TestOptions::colourPanelOpensFromTheKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    OptionsDialog dialog;
    dialog.FormCreate();
    dialog.show();
    // The window must be active for focus and Tab to move between its widgets.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.colorHolidaysCheck->setFocus();
    QTest::keyClick(dialog.colorHolidaysCheck, Qt::Key_Tab);
    // Tab order: the holidays box, then the done panel, then the not-done panel.
    QCOMPARE(QApplication::focusWidget(), dialog.doneColorsPanel);
    QTest::keyClick(dialog.doneColorsPanel, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.notDoneColorsPanel);

    ModalScript script;
    script.then([](QDialog &shown) {
        dynamic_cast<DayColorDialog &>(shown).backColorCombo->setColorValue(0x00FF00);
        return int(QDialog::Accepted);
    });
    QTest::keyClick(dialog.notDoneColorsPanel, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(script.shown, opens ? QStringList{"Set color for NOT DONE tasks"} : QStringList());
    // When the chooser does not open, the not-done back colour stays the default red.
    QCOMPARE(dialog.notDoneColorsPanel->backColor(), opens ? 0x00FF00 : 0x0000FF);
}

void TestOptions::colourPanelIsANamedButton_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("done") << "doneColorsPanel"
                          << "Done colors"
                          << "Set color for DONE tasks";
    QTest::newRow("not done") << "notDoneColorsPanel"
                              << "Not Done colors"
                              << "Set color for NOT DONE tasks";
    QTest::newRow("holiday") << "holidayColorsPanel"
                             << "Holiday colors"
                             << "Set color for Holidays";
}

// A screen reader hears a button with the panel's name, and can press it.
void TestOptions::colourPanelIsANamedButton() {
    QFETCH(QString, panel);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    OptionsDialog dialog;
    dialog.FormCreate();
    // The data column holds a panel's name, and this map turns it into the widget.
    const std::map<QString, ColorPanel *> panels{{"doneColorsPanel", dialog.doneColorsPanel},
                                                 {"notDoneColorsPanel", dialog.notDoneColorsPanel},
                                                 {"holidayColorsPanel", dialog.holidayColorsPanel}};
    QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(panels.at(panel));
    QVERIFY(seen);
    QCOMPARE(seen->role(), QAccessible::Button);
    QCOMPARE(seen->text(QAccessible::Name), name);
    // The panel is reported as a focusable button that offers an action interface.
    QVERIFY(seen->state().focusable);
    QVERIFY(seen->actionInterface());
    ModalScript script;
    script.then([](QDialog &) { return int(QDialog::Rejected); });
    // Pressing through the accessibility interface opens the same chooser as a click.
    seen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(script.shown, QStringList{caption});
}

void TestOptions::fontButtonsApplyTheChosenFont() {
    OptionsDialog dialog;
    dialog.FormCreate();
    dialog.rowHeightSpin->setValue(20);
    QSignalSpy grid(&dialog, &OptionsDialog::gridFontChanged);
    QSignalSpy calendar(&dialog, &OptionsDialog::calendarFontChanged);
    ModalScript script;
    int presetSize = 0;
    // Script steps answer dialogs in the order they open: the grid font dialog is accepted, then
    // the calendar font dialog is rejected.
    script.then([&presetSize](QDialog &shown) {
        auto &fonts = dynamic_cast<QFontDialog &>(shown);
        presetSize = fonts.currentFont().pointSize();
        fonts.setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        return int(QDialog::Accepted);
    });
    script.then([](QDialog &) { return int(QDialog::Rejected); });
    dialog.gridFontButton->click();
    dialog.calendarFontButton->click();

    QCOMPARE(presetSize, 8); // preset with the button's font
    QCOMPARE(grid.count(), 1);
    QCOMPARE(grid.first().at(0).value<QFont>().family(), QStringLiteral("DejaVu Sans"));
    // The grid font signal also carries the current row height, set to 20 above.
    QCOMPARE(grid.first().at(1).toInt(), 20);
    QCOMPARE(dialog.gridFontButton->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(calendar.count(), 0);
    // Rejecting the calendar font dialog leaves the calendar button's font and signal untouched.
    QCOMPARE(dialog.calendarFontButton->font().family(), QStringLiteral("Ms Sans Serif"));
}

void TestOptions::startupEntryFollowsTheBox() {
    // The autostart entry lives in the autostart folder under the sandboxed config folder.
    const QString entry = sandbox->path(QStringLiteral("config/autostart/corvane.desktop"));
    OptionsDialog dialog;
    dialog.FormCreate();
    dialog.startWithSessionCheck->setChecked(true);
    dialog.btOK->click();
    // The entry runs the program by its full, quoted path.
    QVERIFY(readFile(entry).contains(
        QStringLiteral("Exec=\"%1\"").arg(QCoreApplication::applicationFilePath()).toUtf8()));

    OptionsDialog again;
    again.FormCreate();
    QVERIFY(again.startWithSessionCheck->isChecked());
    again.startWithSessionCheck->setChecked(false);
    again.btOK->click();
    // Unticking the box and pressing OK removes the entry without any error message.
    QVERIFY(!QFile::exists(entry));
    QCOMPARE(prompts->errors, QStringList());
}

void TestOptions::startupEntryFailureWritesNoOption() {
    // A file where the autostart folder should be: the entry cannot be written.
    QDir().mkpath(sandbox->path(QStringLiteral("config")));
    writeFile(sandbox->path(QStringLiteral("config/autostart")), "not a folder");
    OptionsDialog dialog;
    dialog.FormCreate();
    dialog.startWithSessionCheck->setChecked(true);
    dialog.defaultCategoryEdit->setText(QStringLiteral("Lost"));
    dialog.btOK->click();

    // Exactly one error is shown, and it names the entry file.
    QCOMPARE(prompts->errors.size(), 1);
    QVERIFY(prompts->errors.first().contains(QStringLiteral("corvane.desktop")));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const SettingsStore store;
    // The dialog still closes as accepted, but the category typed before OK is not stored, so no
    // option from this OK reaches the settings.
    QVERIFY(!store.contains(options, QStringLiteral("Category")));
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"

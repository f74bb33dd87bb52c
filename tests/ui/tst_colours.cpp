// The program's own colour pairs, text on its background, under a light and a dark palette: text reads at
// WCAG AA (4.5:1), frames and marks stand out at 3:1. A window started light and switched to a dark palette
// while it runs shows the colours of one started dark.

#include "alarms/alarmpanel.h"
#include "app/alarmcontroller.h"
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "calendar/daycellpainter.h"
#include "filters/filterdialog.h"
#include "holidays/holidayrules.h"
#include "settings/optionsdialog.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/programfolder.h"
#include "store/taskrules.h"
#include "testsupport.h"
#include "widgets/contrast.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>

#include <functional>

using namespace corvane;

namespace {

// The fixed today, set as the clock in init.
const QDate Today(2000, 3, 15);
// Matches the single holiday rule measure writes: Feast on 17 March.
const QDate Holiday(2000, 3, 17);

// A fixed dark palette. Roles not set here keep a default-constructed QPalette's values.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// The palette the window starts with, and the one it may be switched to while it runs.
enum class Palettes { Light, Dark, LightThenDark };

ColorPair textOf(const QWidget *widget) {
    // Background first, then text, the same order every ColorPair here is built in.
    return {widget->palette().color(widget->backgroundRole()),
            widget->palette().color(widget->foregroundRole())};
}

// The colours of a selected day cell: its frame's and its own, as painted.
// The colours of the selected task of a list that has the keyboard.
ColorPair selectedTask(TaskGrid *list) {
    // Makes the list show its active selection colours, as when it has the keyboard.
    list->setSelectionActive(true);
    return {list->palette().color(QPalette::Highlight), list->palette().color(QPalette::HighlightedText)};
}

ColorPair selectedDayFrame(MainWindow &main, const QDate &day) {
    // Uses the pane's own colours, store and holiday lookup, so this offscreen cell paints like
    // one in a calendar.
    DayCellSource source = main.calendarPane().calendarColours();
    source.store = &main.store().gridStore();
    source.isHoliday = [&main](const QDate &date) { return !main.holidayName(date).isEmpty(); };
    QImage image(40, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    CalendarCell cell;
    // One 40×40 in-month, selected cell filling the whole image.
    cell.rect = image.rect();
    cell.date = day;
    cell.day = day.day();
    cell.inCurrentMonth = true;
    cell.selected = true;
    paintDayCell(painter, cell, true, source);
    painter.end();
    // (1,1) lies in the frame and (10,20) in the cell's fill. Frame is returned as background and
    // fill as text, so contrast is measured between them.
    return {image.pixelColor(1, 1), image.pixelColor(10, 20)};
}

} // namespace

// Registers Palettes so it can be a QTest data column.
Q_DECLARE_METATYPE(Palettes)

class ColoursTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    // Fixes the clock, so Today is the day the program opens on.
    void init() { setNow(QDateTime(Today, QTime(10, 30))); }
    void cleanup() {
        // Clears the fixed clock and restores the style's standard palette, so the next row does
        // not start dark.
        setNow(QDateTime());
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void pairsAreReadable_data();
    void pairsAreReadable();

private:
    // The colours of the pair in a window started with the first palette, switched to dark for
    // LightThenDark.
    ColorPair measure(const QString &pair, Palettes palettes);
};

void ColoursTest::pairsAreReadable_data() {
    // Adds three modes × 17 pairs, giving 51 rows named "mode, pair". Text pairs need TextContrast
    // and frames MarkContrast.
    QTest::addColumn<Palettes>("palettes");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<double>("ratio");
    const std::pair<Palettes, const char *> modes[] = {
        {Palettes::Light, "light"}, {Palettes::Dark, "dark"}, {Palettes::LightThenDark, "light, then dark"}};
    for (const auto &[palettes, name] : modes) {
        const auto row = [palettes, name](const char *pair, double ratio) {
            QTest::addRow("%s, %s", name, pair) << palettes << QString(pair) << ratio;
        };
        row("notes", TextContrast);
        row("notes of a done task", TextContrast);
        row("day title", TextContrast);
        row("day title of a holiday", TextContrast);
        row("non-date title", TextContrast);
        row("filter title", TextContrast);
        row("options title", TextContrast);
        row("not-done day", TextContrast);
        row("done day", TextContrast);
        row("holiday", TextContrast);
        row("selected day", TextContrast);
        row("selected task of the day list", TextContrast);
        row("selected non-date task", TextContrast);
        row("frame of a selected not-done day", MarkContrast);
        row("frame of a selected done day", MarkContrast);
        row("alarm panel, lime", TextContrast);
        row("alarm panel, yellow", TextContrast);
    }
}

void ColoursTest::pairsAreReadable() {
    QFETCH(Palettes, palettes);
    QFETCH(QString, pair);
    QFETCH(double, ratio);
    const ColorPair colours = measure(pair, palettes);
    // measure fails the test for an unknown pair, so stop before checking an empty pair.
    if (QTest::currentTestFailed())
        return;
    // On failure, prints both colours and the ratio to two decimals.
    QVERIFY2(contrastRatio(colours.text, colours.background) >= ratio,
             qPrintable(QString("%1 on %2: %3")
                            .arg(colours.text.name(), colours.background.name())
                            .arg(contrastRatio(colours.text, colours.background), 0, 'f', 2)));
    if (palettes != Palettes::LightThenDark)
        return;
    // Builds a second program started dark and compares the #rrggbb names. Colours after a live
    // switch must equal those of a dark start.
    const ColorPair startedDark = measure(pair, Palettes::Dark);
    QCOMPARE(colours.background.name(), startedDark.background.name());
    QCOMPARE(colours.text.name(), startedDark.text.name());
}

ColorPair ColoursTest::measure(const QString &pair, Palettes palettes) {
    // The palette is set before the program is built. Dark starts dark, while Light and
    // LightThenDark start with the standard palette.
    QApplication::setPalette(palettes == Palettes::Dark ? darkPalette()
                                                        : QApplication::style()->standardPalette());
    test::Sandbox sandbox;
    test::FakePrompter prompts;
    // Writes one holiday rule beside the program, so Holiday is named a holiday.
    TaskTable rules = newHolidayTable();
    rules.setRowCells(1, {"Feast", "03", "March", "17"});
    // QVERIFY returns with no value, so it is wrapped in a void lambda inside this function, which
    // returns ColorPair.
    [&] { QVERIFY(rules.save(besideProgram("holiday.grd"))); }();
    Program program;
    MainWindow &main = program.main();
    program.start();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(&main)); }();
    TaskTable &store = main.store().gridStore();
    const auto add = [&store](const QDate &day, const QString &what, const QString &done) {
        const int row = store.rowCount();
        store.insertRows(row, 1);
        // Every task is at 9:00 in Work; only the text and done flag differ.
        store.setRowCells(row, {storeKey(dayNumber(day), 100 + row), "9:00 AM", "Work", what, done, "No"});
        sortStore(store);
    };
    // Today gets a not-done task with non-ASCII text. Tomorrow gets a done one.
    add(Today, "Call the bank about the loan, Zoë", "No");
    add(Today.addDays(1), "Paid the rent", "Yes");
    // Selects tomorrow, then today, so today is the selected day after a real change of date.
    main.calendarPane().calendars()[1]->setDate(Today.addDays(1));
    main.calendarPane().calendars()[1]->setDate(Today);
    QApplication::processEvents();
    // The dark palette arrives only after the window is up, so the live switch is what gets
    // measured.
    if (palettes == Palettes::LightThenDark) {
        QApplication::setPalette(darkPalette());
        QApplication::processEvents();
    }

    // Each entry is a lambda run on demand, so entries that change the selection or flip the alarm
    // colour affect only their own row.
    const std::map<QString, std::function<ColorPair()>> pairs{
        {"notes", [&] { return textOf(main.findChild<QPlainTextEdit *>("notesMemo")); }},
        {"notes of a done task",
         [&] {
             main.calendarPane().calendars()[1]->setDate(Today.addDays(1));
             return textOf(main.findChild<QPlainTextEdit *>("notesMemo"));
         }},
        {"day title",
         [&] {
             return ColorPair{main.dayListTitle()->palette().color(QPalette::Window),
                              main.dayListTitle()->textColor()};
         }},
        {"day title of a holiday",
         [&] {
             main.calendarPane().calendars()[1]->setDate(Holiday);
             return ColorPair{main.dayListTitle()->palette().color(QPalette::Window),
                              main.dayListTitle()->textColor()};
         }},
        {"non-date title",
         [&] {
             return ColorPair{main.nondayListTitle()->palette().color(QPalette::Window),
                              main.nondayListTitle()->textColor()};
         }},
        {"filter title",
         [&] {
             const ShadowLabel *title = forms().filter->lblTitle;
             return ColorPair{title->palette().color(QPalette::Window), title->textColor()};
         }},
        {"options title",
         [&] {
             const ShadowLabel *title = forms().options->lblTitle;
             return ColorPair{title->palette().color(QPalette::Window), title->textColor()};
         }},
        {"not-done day", [&] { return main.calendarPane().calendarColours().palette.notDone; }},
        {"done day", [&] { return main.calendarPane().calendarColours().palette.done; }},
        {"holiday", [&] { return main.calendarPane().calendarColours().palette.holiday; }},
        {"selected day", [&] { return main.calendarPane().calendarColours().selection; }},
        {"selected task of the day list", [&] { return selectedTask(main.dayList()); }},
        {"selected non-date task", [&] { return selectedTask(main.nondayList()); }},
        {"frame of a selected not-done day", [&] { return selectedDayFrame(main, Today); }},
        {"frame of a selected done day", [&] { return selectedDayFrame(main, Today.addDays(1)); }},
        {"alarm panel, lime", [&] { return textOf(main.alarms().panel()); }},
        {"alarm panel, yellow",
         [&] {
             main.alarms().panel()->flipColor(); // to yellow
             return textOf(main.alarms().panel());
         }},
    };
    // CORVANE_SHOTS=<folder> keeps a picture of the window in each palette, to look at.
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty() && pair == "notes") {
        main.dayList()->setFocus();
        QApplication::processEvents();
        const char *names[] = {"/light.png", "/dark.png", "/light-then-dark.png"};
        main.grab().save(shots + names[int(palettes)]);
    }
    // An unknown pair name fails the test and returns an empty pair, which the caller skips.
    if (!pairs.count(pair)) {
        QTest::qFail(qPrintable("no colours for " + pair), __FILE__, __LINE__);
        return {};
    }
    return pairs.at(pair)();
}

QTEST_MAIN(ColoursTest)
#include "tst_colours.moc"

/*
 * Checks the month calendar widget and the date navigator: month and year steps that clamp the
 * day, the order of change signals, the 42-cell grid, weekday header names, hit testing, mouse,
 * keyboard and custom cell drawing, and the table that screen readers see. initTestCase fixes the
 * locale and the clock first, so the expected names and today's cell hold in the later tests.
 */
#include "calendar/datenavigator.h"
#include "calendar/monthcalendar.h"
#include "store/clock.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;

class MonthCalendarTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stepsClampTheDay_data();
    void stepsClampTheDay();
    void settingTheDateRaisesDateThenMonthChange();
    void firstWeekdayDecidesTheFirstCell_data();
    void firstWeekdayDecidesTheFirstCell();
    void narrowWeekdayHeaders_data();
    void narrowWeekdayHeaders();
    void cellsAreFoundWhereTheyAreDrawn_data();
    void cellsAreFoundWhereTheyAreDrawn();
    void pressRaisesClickThenSelectsTheDay();
    void doubleClickOnADayCell();
    void handlerPaintsCellsOrLeavesThemUndrawn();
    void navigatorStepsAndRaisesChange();
    void screenReadersSeeATableOfDays();
    void keysMove();
};

void MonthCalendarTest::initTestCase() {
    // English (United States) fixes the month and weekday names compared below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The fixed now, 11 December 2026 at 15:00, is why later tests expect the 11th to be today.
    setNow(QDateTime(QDate(2026, 12, 11), QTime(15, 0)));
}

// A day past the end of the target month is clamped to its last day. 29 February 2000 minus four
// years lands on the leap year 1996 and keeps the 29th.
void MonthCalendarTest::stepsClampTheDay_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("years");
    QTest::addColumn<QDate>("to");
    QTest::newRow("31 Jan + month, leap") << QDate(2024, 1, 31) << 1 << 0 << QDate(2024, 2, 29);
    QTest::newRow("31 Jan + month") << QDate(2023, 1, 31) << 1 << 0 << QDate(2023, 2, 28);
    QTest::newRow("31 Mar - month") << QDate(2023, 3, 31) << -1 << 0 << QDate(2023, 2, 28);
    QTest::newRow("31 Dec + month") << QDate(2026, 12, 31) << 1 << 0 << QDate(2027, 1, 31);
    QTest::newRow("15 Jan - month") << QDate(2027, 1, 15) << -1 << 0 << QDate(2026, 12, 15);
    QTest::newRow("29 Feb + year") << QDate(2000, 2, 29) << 0 << 1 << QDate(2001, 2, 28);
    QTest::newRow("29 Feb - 4 years") << QDate(2000, 2, 29) << 0 << -4 << QDate(1996, 2, 29);
}

void MonthCalendarTest::stepsClampTheDay() {
    QFETCH(QDate, from);
    QFETCH(int, months);
    QFETCH(int, years);
    QFETCH(QDate, to);
    MonthCalendar calendar;
    calendar.setDate(from);
    // The same steps go through MonthCalendar and DateNavigator, which must reach the same date;
    // months are stepped before years.
    if (months != 0)
        calendar.stepMonths(months);
    if (years != 0)
        calendar.stepYears(years);
    QCOMPARE(calendar.date(), to);

    DateNavigator navigator;
    navigator.setDate(from);
    if (months != 0)
        navigator.stepMonths(months);
    if (years != 0)
        navigator.stepYears(years);
    QCOMPARE(navigator.date(), to);
}

void MonthCalendarTest::settingTheDateRaisesDateThenMonthChange() {
    MonthCalendar calendar;
    calendar.setDate(QDate(2026, 3, 10));
    QStringList events;
    connect(&calendar, &MonthCalendar::dateChanged, this,
            [&] { events << "date " + calendar.date().toString(Qt::ISODate); });
    connect(&calendar, &MonthCalendar::monthChanged, this, [&] { events << "month"; });

    calendar.setDate(QDate(2026, 3, 12));
    // Repeating the date raises nothing.
    calendar.setDate(QDate(2026, 3, 12));
    // Twelve days back from 12 March 2026 is 28 February: dateChanged comes first, then
    // monthChanged.
    calendar.stepDays(-12);
    // A year on gives 28 February 2027, which also raises monthChanged.
    calendar.stepYears(1);
    // An invalid date raises no signal, so the list ends with the year step.
    calendar.setDate(QDate());
    QCOMPARE(events,
             QStringList({"date 2026-03-12", "date 2026-02-28", "month", "date 2027-02-28", "month"}));
}

// Cells are numbered 1 to 42 from the first shown week, and the last cell is 41 days after the
// first.
void MonthCalendarTest::firstWeekdayDecidesTheFirstCell_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QDate>("firstCell");
    QTest::addColumn<QDate>("lastCell");
    // 1 December 2026 is a Tuesday.
    QTest::newRow("Sunday first") << QDate(2026, 12, 11) << int(Qt::Sunday) << QDate(2026, 11, 29)
                                  << QDate(2027, 1, 9);
    QTest::newRow("Monday first") << QDate(2026, 12, 11) << int(Qt::Monday) << QDate(2026, 11, 30)
                                  << QDate(2027, 1, 10);
    // 1 February 2026 is a Sunday: the first row is all February.
    QTest::newRow("month starts the week")
        << QDate(2026, 2, 1) << int(Qt::Sunday) << QDate(2026, 2, 1) << QDate(2026, 3, 14);
}

void MonthCalendarTest::firstWeekdayDecidesTheFirstCell() {
    QFETCH(QDate, date);
    QFETCH(int, firstDay);
    QFETCH(QDate, firstCell);
    QFETCH(QDate, lastCell);
    MonthCalendar calendar;
    calendar.setFirstDayOfWeek(Qt::DayOfWeek(firstDay));
    calendar.setDate(date);
    QCOMPARE(calendar.dateOfCell(1), firstCell);
    QCOMPARE(calendar.dateOfCell(42), lastCell);
    // Ids 0 and 43, outside 1 to 42, give an invalid date.
    QCOMPARE(calendar.dateOfCell(0), QDate());
    QCOMPARE(calendar.dateOfCell(43), QDate());
}

// Headers too narrow for the short names show the locale's narrow ones, not the first letter: every
// Arabic name starts with the same two letters.
void MonthCalendarTest::narrowWeekdayHeaders_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("oneLetter");
    QTest::addColumn<int>("columnWidth");
    QTest::addColumn<QLocale::FormatType>("format");
    // Narrow names appear when one-letter headers are asked for, or when the column is too narrow
    // for short ones (width 1). A 200-wide column shows short names.
    QTest::newRow("ar_EG one letter") << "ar_EG" << true << 100 << QLocale::NarrowFormat;
    QTest::newRow("ar_EG too narrow") << "ar_EG" << false << 1 << QLocale::NarrowFormat;
    QTest::newRow("ar_EG wide") << "ar_EG" << false << 200 << QLocale::ShortFormat;
    QTest::newRow("en_US one letter") << "en_US" << true << 100 << QLocale::NarrowFormat;
    QTest::newRow("ja_JP too narrow") << "ja_JP" << false << 1 << QLocale::NarrowFormat;
    QTest::newRow("C one letter") << "C" << true << 100 << QLocale::NarrowFormat;
}

void MonthCalendarTest::narrowWeekdayHeaders() {
    QFETCH(QString, locale);
    QFETCH(bool, oneLetter);
    QFETCH(int, columnWidth);
    QFETCH(QLocale::FormatType, format);
    MonthCalendar calendar;
    calendar.setLocale(QLocale(locale));
    calendar.setFirstDayOfWeek(Qt::Sunday);
    calendar.setOneLetterWeekdays(oneLetter);
    QStringList expected;
    // Qt numbers the weekdays from Monday as 1 to Sunday as 7, so with Sunday first the expected
    // list starts at 7.
    for (const int weekday : {7, 1, 2, 3, 4, 5, 6})
        expected << QLocale(locale).dayName(weekday, format);
    // Narrow names that are numbers (the C locale's) give way to the short names' first letters.
    if (locale == "C")
        expected = {"S", "M", "T", "W", "T", "F", "S"};
    const QStringList headers = calendar.weekdayHeaders(calendar.fontMetrics(), columnWidth);
    QCOMPARE(headers, expected);
    if (locale == "ar_EG")
        QCOMPARE(QSet<QString>(headers.begin(), headers.end()).size(), 7);
}

void MonthCalendarTest::cellsAreFoundWhereTheyAreDrawn_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("decorated");
    QTest::newRow("normal") << QSize(140, 141) << true;
    QTest::newRow("60 high") << QSize(140, 60) << true;
    QTest::newRow("45 high, bare") << QSize(140, 45) << false;
}

// For every cell id, the rect is at least 5 high and its centre maps back to the same id. Each
// row's last cell lies below the row before, the last row ends inside the widget, and the top-left
// corner belongs to no cell.
void MonthCalendarTest::cellsAreFoundWhereTheyAreDrawn() {
    QFETCH(QSize, size);
    QFETCH(bool, decorated);
    MonthCalendar calendar;
    calendar.resize(size);
    calendar.setShowLabels(decorated);
    calendar.setShowWeekdays(decorated);
    int previousBottom = -1;
    for (int id = 1; id <= 42; ++id) {
        const QRect cell = calendar.cellRect(id);
        QVERIFY2(cell.height() >= 5, qPrintable(QString::number(cell.height())));
        QCOMPARE(calendar.cellAt(cell.center()), id);
        if (id % 7 == 0) {
            QVERIFY(cell.top() > previousBottom);
            previousBottom = cell.bottom();
        }
    }
    QVERIFY(previousBottom < size.height());
    QCOMPARE(calendar.cellAt(QPoint(1, 1)), -1);
}

void MonthCalendarTest::pressRaisesClickThenSelectsTheDay() {
    MonthCalendar calendar;
    calendar.resize(180, 140);
    calendar.setDate(QDate(2026, 12, 11));
    QStringList events;
    connect(&calendar, &MonthCalendar::clicked, this,
            [&] { events << "click " + calendar.date().toString(Qt::ISODate); });
    connect(&calendar, &MonthCalendar::dateChanged, this,
            [&] { events << "date " + calendar.date().toString(Qt::ISODate); });
    connect(&calendar, &MonthCalendar::monthChanged, this, [&] { events << "month"; });

    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.cellRect(3).center());  // Tuesday 1 December
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.cellRect(42).center()); // 9 January
    // Each press raises clicked while the old date still holds, then dateChanged; the 9 January
    // cell also changes the month.
    QCOMPARE(events, QStringList({"click 2026-12-11", "date 2026-12-01", "click 2026-12-01",
                                  "date 2027-01-09", "month"}));
}

void MonthCalendarTest::doubleClickOnADayCell() {
    MonthCalendar calendar;
    calendar.resize(180, 140);
    QSignalSpy spy(&calendar, &MonthCalendar::cellDoubleClicked);
    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, calendar.cellRect(20).center());
    // A double-click near the top-left corner raises nothing, so the count stays at one.
    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(spy.count(), 1);
}

void MonthCalendarTest::handlerPaintsCellsOrLeavesThemUndrawn() {
    MonthCalendar calendar;
    calendar.resize(180, 140);
    calendar.setDate(QDate(2026, 12, 11));
    QList<CalendarCell> seen;
    connect(&calendar, &MonthCalendar::drawCell, this,
            [&](QPainter *painter, const CalendarCell &cell, bool *useDefaultDrawing) {
                // useDefaultDrawing arrives false for every cell. Setting it true on the 15th,
                // together with a red brush, gives a red cell.
                QVERIFY(!*useDefaultDrawing);
                seen << cell;
                if (cell.day == 15 && cell.inCurrentMonth)
                    painter->setBrush(QColor(Qt::red));
                *useDefaultDrawing = cell.day != 16;
            });
    // Grabbing paints the widget, which calls the handler once for each of the 42 cells.
    const QImage image = calendar.grab().toImage();
    QCOMPARE(seen.size(), 42);

    // Looks up a day of the shown month only; cells of the neighbouring months are skipped.
    const auto cellOf = [&](int day) {
        for (const CalendarCell &cell : seen)
            if (cell.inCurrentMonth && cell.day == day)
                return cell;
        return CalendarCell{};
    };
    const CalendarCell fifteenth = cellOf(15);
    QCOMPARE(fifteenth.date, QDate(2026, 12, 15));
    QCOMPARE(image.pixelColor(fifteenth.rect.topLeft() + QPoint(2, 2)), QColor(Qt::red));
    // The 11th is both selected and today: it is the date set above and the day of the fixed
    // clock.
    QVERIFY(cellOf(11).selected && cellOf(11).today);
    QVERIFY(!cellOf(12).selected && !cellOf(12).today);
    QVERIFY(!seen.first().inCurrentMonth);
    QCOMPARE(seen.first().cellId, 1);

    // The undrawn 16th shows no day number: every pixel keeps the calendar's background.
    const CalendarCell sixteenth = cellOf(16);
    const QColor background = image.pixelColor(sixteenth.rect.topLeft() + QPoint(1, 1));
    for (int y = sixteenth.rect.top(); y <= sixteenth.rect.bottom(); ++y)
        for (int x = sixteenth.rect.left(); x <= sixteenth.rect.right(); ++x)
            QCOMPARE(image.pixelColor(x, y), background);
}

void MonthCalendarTest::navigatorStepsAndRaisesChange() {
    DateNavigator navigator;
    navigator.setDate(QDate(2026, 12, 31));
    QSignalSpy spy(&navigator, &DateNavigator::changed);
    // Two months on from 31 December clamps to 28 February 2027 and raises changed once.
    navigator.stepMonths(2);
    QCOMPARE(navigator.date(), QDate(2027, 2, 28));
    QCOMPARE(navigator.text(), QString("February 2027"));
    QCOMPARE(spy.count(), 1);
    {
        const QSignalBlocker quiet(&navigator);
        // With signals blocked, the date and text still change, but changed is not raised.
        navigator.setDate(QDate(2020, 5, 5));
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(navigator.text(), QString("May 2020"));
}

void MonthCalendarTest::screenReadersSeeATableOfDays() {
    MonthCalendar calendar;
    calendar.setFirstDayOfWeek(Qt::Monday);
    calendar.setDate(QDate(2026, 12, 15));
    // Cells take their accessible name and description from this source.
    calendar.setDayTextSource([](const QDate &date) {
        return MonthCalendar::DayTexts{date.toString("dddd d MMMM"), date.toString("d.M")};
    });
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&calendar);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QString("December 2026"));
    QCOMPARE(table->childCount(), 42);
    QAccessibleTableInterface *grid = table->tableInterface();
    QVERIFY(grid);
    // The 42 cells form 6 rows of 7 columns, and the column descriptions are weekday names from
    // Monday.
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnCount(), 7);
    QCOMPARE(grid->columnDescription(0), QString("Monday"));
    // 1 December 2026 is a Tuesday: the first row starts with the last day of November.
    QAccessibleInterface *first = grid->cellAt(0, 0);
    QCOMPARE(first->role(), QAccessible::Cell);
    QCOMPARE(first->text(QAccessible::Name), QString("Monday 30 November"));
    // With Monday first, row 2, column 1 is 30 November plus 15 days, Tuesday 15 December, which
    // is the selected date. Its child index is 2 × 7 + 1 = 15.
    QAccessibleInterface *fifteenth = grid->cellAt(2, 1);
    QCOMPARE(fifteenth->text(QAccessible::Name), QString("Tuesday 15 December"));
    QCOMPARE(fifteenth->text(QAccessible::Description), QString("15.12"));
    QVERIFY(fifteenth->state().selected);
    QVERIFY(!first->state().selected);
    QCOMPARE(grid->selectedCells(), QList<QAccessibleInterface *>{fifteenth});
    QCOMPARE(table->indexOfChild(fifteenth), 15);
    QCOMPARE(fifteenth->tableCellInterface()->rowIndex(), 2);
    QCOMPARE(fifteenth->tableCellInterface()->columnIndex(), 1);
    // Today, the 11th in this test, says so first.
    QCOMPARE(grid->cellAt(1, 4)->text(QAccessible::Name), QString("Today, Friday 11 December"));
    // After a month step, the same cell object reports the date now in its place. January 2027
    // starts on a Friday, so row 2, column 1 is 12 January.
    calendar.stepMonths(1);
    QCOMPARE(table->text(QAccessible::Name), QString("January 2027"));
    QCOMPARE(fifteenth->text(QAccessible::Name), QString("Tuesday 12 January"));
}

void MonthCalendarTest::keysMove() {
    QWidget window;
    auto *calendar = new MonthCalendar(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 200);
    calendar->setDate(QDate(2026, 12, 15));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy becameCurrent(calendar, &MonthCalendar::clicked);
    other->setFocus();
    // Reached by Tab, not by a click; it becomes the current calendar once the keys move it.
    QCOMPARE(calendar->focusPolicy(), Qt::TabFocus);
    QTest::keyClick(other, Qt::Key_Tab);
    QVERIFY(calendar->hasFocus());
    // Gaining focus by Tab raises no clicked.
    QCOMPARE(becameCurrent.count(), 0);
    const std::pair<Qt::Key, QDate> steps[] = {{Qt::Key_Down, QDate(2026, 12, 22)},
                                               {Qt::Key_Right, QDate(2026, 12, 23)},
                                               {Qt::Key_Up, QDate(2026, 12, 16)},
                                               {Qt::Key_Left, QDate(2026, 12, 15)}};
    for (const auto &[key, date] : steps) {
        // Down and Up move a week, Right and Left move a day, and each move raises clicked, four
        // in all.
        QTest::keyClick(calendar, key);
        QCOMPARE(calendar->date(), date);
    }
    QCOMPARE(becameCurrent.count(), 4);
}

QTEST_MAIN(MonthCalendarTest)
#include "tst_monthcalendar.moc"

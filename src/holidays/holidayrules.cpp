/*
 * Holds the holiday table's layout and the date arithmetic for its rules. newHolidayTable makes
 * the title row and column widths, and loadHolidays fills a table from the holiday file.
 * holidayName walks the rule rows in order and asks ruleDate for each rule's day in the date's
 * month. ruleDate matches the month name, then passes the day text to HolidayDate. HolidayDate
 * reads either a number, or an ordinal word and a weekday that it resolves through NthWeekday.
 */
#include "holidays/holidayrules.h"

#include "store/dateformats.h"
#include "store/programfolder.h"
#include "store/routines.h"

#include <QFileInfo>

namespace corvane {

const QStringList &holidayOrdinals() {
    static const QStringList words{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"),
                                   QStringLiteral("Fourth"), QStringLiteral("Last")};
    return words;
}

QString holidayFileName() {
    return besideProgram(QStringLiteral("holiday.grd"));
}

TaskTable newHolidayTable() {
    // Four columns and two rows: the titles in row 0 and one empty rule row.
    TaskTable table(4, 2);
    table.setRowCells(0, {QStringLiteral("Holiday name"), QStringLiteral("Mo #"), QStringLiteral("Month"),
                          QStringLiteral("Day of month")});
    const int widths[] = {286, 61, 80, 121};
    for (int column = 0; column < 4; ++column)
        table.setColumnWidth(column, widths[column]);
    return table;
}

bool loadHolidays(TaskTable &table, const QString &fileName, QString *error) {
    // Emptied first: a load keeps the cells its file does not mention, and a rule deleted since the
    // last load must not linger.
    table.clear();
    table.setRowCount(1);
    if (!QFileInfo::exists(fileName))
        return true;
    if (table.load(fileName, error))
        return true;
    // A failed load may have filled some cells, so the table is emptied again.
    table.clear();
    table.setRowCount(1);
    return false;
}

int NthWeekday(int year, int month, int n, int weekday) {
    if (month < 1 || month > 12)
        return 0;
    const int days = daysInMonth(month, year);
    // Sunday = 1 ... Saturday = 7.
    const int firstWeekday = QDate(year, month, 1).dayOfWeek() % 7 + 1;
    // Steps on from the first day's weekday, wrapping within 1 to 7. With firstWeekday 6, day 3
    // gives (6 + 1) % 7 + 1 = 1, a Sunday, as 3 March 2024 is.
    const auto falls = [&](int day) { return (firstWeekday + day - 2) % 7 + 1 == weekday; };
    // Any n from 5 up searches backwards from the month's last day, so the first hit is the last
    // such weekday.
    if (n >= 5) {
        for (int day = days; day >= 1; --day)
            if (falls(day))
                return day;
        return 0;
    }
    for (int day = 1; day <= days; ++day) {
        if (!falls(day))
            continue;
        if (n == 1)
            return day;
        // Counts down the matches. With n = 2, the first match lowers n to 1 and the second match
        // is returned.
        --n;
    }
    return 0;
}

QDate HolidayDate(int year, int month, const QString &dayText) {
    if (!dayText.contains(QLatin1Char(':')))
        return QDate(year, month, readInteger(dayText)); // invalid for a day the month lacks
    const QString text = dayText.toLower();
    int ordinal = 0;
    // The first ordinal word found in the text wins. "Last" is at index 4, so it gives 5, which
    // NthWeekday treats as the last.
    for (int i = 0; i < holidayOrdinals().size() && ordinal == 0; ++i)
        if (text.contains(holidayOrdinals()[i].toLower()))
            ordinal = i + 1;
    int weekday = 0;
    const QStringList &dayNames = formats().longDayNames;
    // The position in longDayNames plus one is passed to NthWeekday as the weekday number.
    for (int i = 0; i < dayNames.size() && weekday == 0; ++i)
        if (!dayNames[i].isEmpty() && text.contains(dayNames[i].toLower()))
            weekday = i + 1;
    if (ordinal == 0 || weekday == 0)
        return QDate(year, month, 1);
    // If NthWeekday finds no such day it returns 0, which makes an invalid date.
    return QDate(year, month, NthWeekday(year, month, ordinal, weekday));
}

QDate ruleDate(const TaskTable &table, int row, int year, int month) {
    // A month outside 1 to 12 gives an empty name, so the test below returns an invalid date.
    const QString monthName = formats().longMonthNames.value(month - 1);
    // The whole name: under some locales one month's name holds another's ("11月" holds "1月").
    if (monthName.isEmpty() ||
        table.cell(HolidayMonth, row).trimmed().compare(monthName, Qt::CaseInsensitive) != 0)
        return QDate();
    return HolidayDate(year, month, table.cell(HolidayDay, row));
}

QString holidayName(const TaskTable &table, const QDate &date) {
    if (!date.isValid())
        return QString();
    // Row 0 holds the titles. The scan stops at the first matching row, so an upper rule names the
    // day ahead of a lower one.
    for (int row = 1; row < table.rowCount(); ++row)
        if (ruleDate(table, row, date.year(), date.month()) == date)
            return table.cell(HolidayName, row);
    return QString();
}

} // namespace corvane

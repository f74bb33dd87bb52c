#include "store/routines.h"

#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <cmath>
#include <cstdlib>

namespace corvane {

namespace {

const QLatin1String crLf("\r\n");

QChar upperAscii(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c;
}

// Case folding here touches only the ASCII letters, as the search always has.
QString upperAscii(const QString &text) {
    QString folded = text;
    for (QChar &c : folded)
        c = upperAscii(c);
    return folded;
}

QString monthsText(int count) {
    return count == 1 ? QCoreApplication::translate("Routines", "1 mon")
                      : QCoreApplication::translate("Routines", "%n mons", nullptr, count);
}

// Beyond two years: whole years and the months left over.
void splitYears(int &years, int &months) {
    years -= 1;
    months -= 12 * years;
    if (months >= 12) {
        years += months / 12;
        months %= 12;
    }
}

// A digit of any script (ASCII, Arabic-Indic, ...) as its value; -1 for anything else.
int digitValue(QChar c) {
    return c.isDigit() ? c.digitValue() : -1;
}

// A run of digits at `pos` (at most `maxDigits`), advancing `pos`; -1 when there is none.
int scanNumber(QStringView text, qsizetype &pos, int maxDigits) {
    const qsizetype start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < maxDigits && digitValue(text[pos]) >= 0)
        value = value * 10 + digitValue(text[pos++]);
    if (pos == start || (pos < text.size() && digitValue(text[pos]) >= 0))
        return -1;
    return value;
}

// Skips what stands between hours, minutes and seconds: ":", ".", a space, the "h" of "20 h 21".
// False when there is nothing, or a word, between them.
bool skipTimeSeparator(QStringView text, qsizetype &pos) {
    const qsizetype start = pos;
    while (pos < text.size() && pos - start < 3 && digitValue(text[pos]) < 0 &&
           (!text[pos].isLetter() || text[pos] == QLatin1Char('h')))
        ++pos;
    return pos > start && pos < text.size() && digitValue(text[pos]) >= 0;
}

// An AM/PM word as compared: case folded, without dots, spaces and direction marks ("a. m." is "am").
QString designatorKey(QStringView text) {
    QString key;
    for (const QChar c : text)
        if (c != QLatin1Char('.') && !c.isSpace() && c.category() != QChar::Other_Format)
            key += c;
    return key.toCaseFolded();
}

// The AM and PM words of every locale, since a task file keeps the words of the locale it was written
// under. A word that means AM in one locale and PM in another is left to the current locale.
const QHash<QString, int> &designatorsOfAllLocales() {
    static const QHash<QString, int> designators = [] {
        QHash<QString, int> found;
        QSet<QString> ambiguous;
        const auto add = [&](const QString &text, int meaning) {
            const QString key = designatorKey(text);
            if (key.isEmpty() || ambiguous.contains(key))
                return;
            if (found.contains(key) && found[key] != meaning) {
                found.remove(key);
                ambiguous.insert(key);
                return;
            }
            found.insert(key, meaning);
        };
        for (const QLocale &locale :
             QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
            add(locale.amText(), 0);
            add(locale.pmText(), 1);
        }
        return found;
    }();
    return designators;
}

// What an AM/PM word around a time means: 0 for AM, 1 for PM, -1 for no word, -2 for a word that is none.
int designatorMeaning(QStringView word) {
    const QString key = designatorKey(word);
    if (key.isEmpty())
        return -1;
    const FormatSettings &f = formats();
    if (key == designatorKey(f.amText))
        return 0;
    if (key == designatorKey(f.pmText))
        return 1;
    return designatorsOfAllLocales().value(key, -2);
}

} // namespace

bool passAll(const QString &, const QString &) {
    return true;
}

QString yesNo(bool flag) {
    return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int readInteger(const QString &text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

double readDecimal(const QString &text) {
    const QChar separator = formats().decimalSeparator;
    QString number = text.trimmed();
    if (separator != QLatin1Char('.')) {
        // Store keys are written with a period whatever the locale; the locale's own separator reads too.
        if (number.count(separator) > 0 && number.contains(QLatin1Char('.')))
            return 0;
        number.replace(separator, QLatin1Char('.'));
    }
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(number, &ok);
    return ok && std::isfinite(value) ? value : 0;
}

std::optional<int> readSecondOfDay(const QString &text) {
    // The digits and what lies between them; any word before or after is an AM/PM word.
    const QStringView in(text);
    qsizetype first = 0;
    while (first < in.size() && digitValue(in[first]) < 0)
        ++first;
    qsizetype last = in.size();
    while (last > first && digitValue(in[last - 1]) < 0)
        --last;
    const QStringView digits = in.mid(first, last - first);
    const int designator = designatorMeaning(in.left(first).toString() + in.mid(last).toString());
    qsizetype pos = 0;
    const int hour = scanNumber(digits, pos, 2);
    int minute = 0;
    int second = 0;
    if (hour < 0 || designator == -2)
        return std::nullopt;
    if (skipTimeSeparator(digits, pos)) {
        minute = scanNumber(digits, pos, 2);
        if (minute >= 0 && skipTimeSeparator(digits, pos))
            second = scanNumber(digits, pos, 2);
    } else if (designator < 0) {
        return std::nullopt; // a bare hour needs AM or PM to be a time
    }
    if (pos != digits.size() || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        return std::nullopt;
    int hour24 = hour;
    if (designator >= 0) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour24 = hour % 12 + (designator == 1 ? 12 : 0);
    }
    if (hour24 >= 24)
        return std::nullopt;
    return hour24 * 3600 + minute * 60 + second;
}

double readTime(const QString &text) {
    const std::optional<int> second = readSecondOfDay(text);
    return second ? *second / 86400.0 : dateTimeValue(now());
}

bool isEmptyFile(const QString &fileName) {
    const QFileInfo info(fileName);
    return !info.exists() || info.size() == 0;
}

QString fileReadProblem(const QString &fileName) {
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return QCoreApplication::translate("Routines", "it is not a plain file");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return {};
}

bool isBlank(const QString &text) {
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QChar(13) && c != QChar(10) && c != QChar(8))
            return false;
    return true;
}

QString relativeDate(const QDateTime &moment) {
    return relativeDate(moment.date(), now().date());
}

QString relativeDate(const QDate &date, const QDate &today) {
    const int days = std::abs(dayNumber(today) - dayNumber(date));
    const bool future = dayNumber(date) > dayNumber(today);
    if (days == 0)
        return QCoreApplication::translate("Routines", "Today");
    if (days == 1)
        return future ? QCoreApplication::translate("Routines", "Tomorrow")
                      : QCoreApplication::translate("Routines", "Yesterday");

    const int monthIndex = date.year() * 12 + date.month();
    const int todayIndex = today.year() * 12 + today.month();
    const int weeks = (days + weekdaySundayFirst(future ? today : date) - 1) / 7;
    int months = future ? monthIndex - todayIndex : todayIndex - monthIndex;
    int years = future ? date.year() - today.year() : today.year() - date.year();
    if (weeks <= (future ? 5 : 6))
        return future ? QCoreApplication::translate("Routines", "%n days", nullptr, days)
                      : QCoreApplication::translate("Routines", "%n days ago", nullptr, days);
    QString span;
    if (months < 3) {
        span = QCoreApplication::translate("Routines", "%n wks", nullptr, weeks);
    } else if (years <= 2) {
        span = monthsText(months);
    } else {
        splitYears(years, months);
        span = QCoreApplication::translate("Routines", "%n yrs", nullptr, years);
        if (months > 0)
            span += QLatin1Char(' ') + monthsText(months);
    }
    return future ? span : QCoreApplication::translate("Routines", "%1 ago").arg(span);
}

int weekdaySundayFirst(const QDate &date) {
    return date.dayOfWeek() % 7 + 1;
}

int daysInMonth(int month, int year) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

int monthNumber(const QString &name) {
    const QString wanted = upperAscii(name);
    const QStringList &names = formats().longMonthNames;
    for (int i = 0; i < names.size() && i < 12; ++i)
        if (upperAscii(names[i]) == wanted)
            return i + 1;
    return 0;
}

namespace {

int dayOfRow(const TaskTable &store, int row) {
    return dayOfKey(store.cell(StoreKey, row));
}

bool passes(const TaskTable &store, int row, const RowFilter &filter) {
    return !filter || filter(store.cell(StoreDone, row), store.cell(StoreCategory, row));
}

} // namespace

int firstRowOfDay(const TaskTable &store, int day, const RowFilter &filter) {
    // The store is sorted by day: bisect to the day's first row, then take its first row that is shown.
    int lower = 1;
    int upper = store.rowCount() - 1;
    while (lower <= upper) {
        const int middle = lower + (upper - lower) / 2;
        if (dayOfRow(store, middle) < day)
            lower = middle + 1;
        else
            upper = middle - 1;
    }
    for (int row = lower; row < store.rowCount() && dayOfRow(store, row) == day; ++row)
        if (passes(store, row, filter))
            return row;
    return -1;
}

int dayRowCount(const TaskTable &store, int startRow, const RowFilter &filter) {
    if (startRow < 1 || startRow >= store.rowCount())
        return 0;
    const int day = dayOfRow(store, startRow);
    int count = 1;
    for (int row = startRow + 1; row < store.rowCount() && dayOfRow(store, row) == day; ++row)
        if (passes(store, row, filter))
            ++count;
    return count;
}

DayStatus dayStatus(const TaskTable &store, int day, bool doneWished, bool notDoneWished,
                    const RowFilter &filter, int *foundRow) {
    if (foundRow)
        *foundRow = -1;
    if (!doneWished && !notDoneWished)
        return DayStatus::None;
    const int first = firstRowOfDay(store, day, filter);
    if (foundRow)
        *foundRow = first;
    if (first < 0)
        return DayStatus::None;
    for (int row = first; row < store.rowCount() && dayOfRow(store, row) == day; ++row) {
        if (!passes(store, row, filter))
            continue;
        const QString &done = store.cell(StoreDone, row);
        if (doneWished && done == QLatin1String("Yes"))
            return DayStatus::Done;
        if (notDoneWished && done == QLatin1String("No"))
            return DayStatus::NotDone;
    }
    return DayStatus::None;
}

int freeRow(TaskTable &table, const std::function<bool(const TaskTable &, int)> &isEmptyRow) {
    for (int row = 1; row < table.rowCount(); ++row)
        if (isEmptyRow ? isEmptyRow(table, row) : table.cell(0, row).isEmpty())
            return row;
    table.insertRows(table.rowCount(), 1);
    return table.rowCount() - 1;
}

QString joinMemoLines(const QStringList &lines) {
    qsizetype count = lines.size();
    if (count > 0 && lines.last().isEmpty())
        --count; // the empty line after a final line break is not a line of its own
    if (count == 0)
        return QString();
    if (count == 1)
        return lines.first();
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += lines[i] + crLf;
    return text;
}

QStringList splitMemoText(const QString &text) {
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(crLf);
    // A closing CR LF ends the last line; text after the last CR LF is kept as a line of its own.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString flattenMemoText(const QString &text) {
    QString flat = text;
    return flat.remove(crLf);
}

bool isWordDelimiter(QChar c) {
    static const QString delimiters = QStringLiteral("\t'\r\n ,.`@/?;:\"<>[]{}-=\\+|()%&^$#!~*");
    return delimiters.contains(c);
}

bool wholeWordMatch(const QString &text, const QString &word, bool caseSensitive) {
    if (isBlank(text) || isBlank(word))
        return false;
    // Most texts fail this quick test, which copies nothing.
    if (!text.contains(word, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive))
        return false;
    QString haystack = caseSensitive ? text : text.toCaseFolded();
    const QString needle = caseSensitive ? word : word.toCaseFolded();
    for (QChar &c : haystack)
        if (isWordDelimiter(c))
            c = QLatin1Char('\t');
    const QStringList pieces = haystack.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    return pieces.contains(needle);
}

bool textMatch(const QString &text, bool wholeWords, bool caseSensitive, const QString &word) {
    if (wholeWords)
        return wholeWordMatch(text, word, caseSensitive);
    if (word.isEmpty())
        return false;
    // Case is folded as Qt folds it, for every script: "café" finds "CAFÉ".
    return text.contains(word, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QString tabField(const QString &text, int n) {
    if (n < 1)
        return QString();
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), start);
        if (tab < 0)
            return QString();
        start = tab + 1;
    }
    const qsizetype end = text.indexOf(QLatin1Char('\t'), start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

} // namespace corvane

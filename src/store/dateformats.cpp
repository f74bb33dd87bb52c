/*
 * Converts between dates and text in two pattern languages. Qt's locale patterns are translated
 * once into a locale pattern language kept in one process-wide FormatSettings, and
 * formatWithLocalePattern renders those. formatDateTime reads a second, case-insensitive display
 * language and hands "ddddd", "dddddd", "t" and "tt" back to the stored patterns. Every pass skips
 * quoted literals through the same helper, so quotes are read alike everywhere. fix2000 rewrites
 * the stored patterns in place, so every later formatting and parsing call uses the adjusted
 * forms.
 */
#include "store/dateformats.h"

#include "store/clock.h"

namespace corvane {

namespace {

// Length of the run of `c` starting at `pos`.
qsizetype runLength(QStringView text, qsizetype pos) {
    // `pos` must lie inside the text, since the first comparison reads it; "yyyy/M" at 0 gives 4.
    qsizetype end = pos;
    while (end < text.size() && text[end] == text[pos])
        ++end;
    return end - pos;
}

// A quoted literal starting at `pos` ('' stands for one quote): its text, advancing `pos` past it.
QString quoted(QStringView pattern, qsizetype &pos) {
    QString literal;
    // Steps over the opening quote; a literal with no closing quote runs to the end of the
    // pattern.
    ++pos;
    while (pos < pattern.size()) {
        if (pattern[pos] == QLatin1Char('\'')) {
            if (pos + 1 < pattern.size() && pattern[pos + 1] == QLatin1Char('\'')) {
                literal += QLatin1Char('\'');
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        literal += pattern[pos++];
    }
    return literal;
}

QString number(int value, qsizetype width) {
    // Pads but never cuts: (5, 2) gives "05" and (2024, 2) gives "2024".
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString nameAt(const QStringList &names, int index) {
    // An index outside the list gives an empty text, so a short name list cannot make formatting
    // fail.
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// Qt's pattern in the locale pattern language: "AP"/"ap"/"A"/"a" become "tt", hours become 24-hour
// "H" when there is no AM/PM, and the time zone "t" goes, since a time of day never shows it.
QString fromQtPattern(const QString &qt) {
    const QStringView in(qt);
    // A first pass finds any AM/PM letter outside quotes, because hours earlier in the pattern
    // must know it before they are written.
    bool twelveHour = false;
    for (qsizetype i = 0; i < in.size();) {
        if (in[i] == QLatin1Char('\'')) {
            quoted(in, i);
            continue;
        }
        twelveHour = twelveHour || in[i] == QLatin1Char('A') || in[i] == QLatin1Char('a');
        ++i;
    }
    QString out;
    qsizetype pos = 0;
    while (pos < in.size()) {
        const QChar c = in[pos];
        if (c == QLatin1Char('\'')) {
            const qsizetype start = pos;
            quoted(in, pos);
            // The literal is copied with its quotes, since the output is again a pattern that will
            // be scanned.
            out += in.mid(start, pos - start);
            continue;
        }
        const qsizetype run = runLength(in, pos);
        if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            // "AP", "ap", "Ap", "aP", or a lone "A"/"a"
            const bool pair =
                pos + 1 < in.size() && (in[pos + 1] == QLatin1Char('P') || in[pos + 1] == QLatin1Char('p'));
            out += QLatin1String("tt");
            // "h:mm AP" becomes "h:mm tt"; a lone "a" also becomes "tt".
            pos += pair ? 2 : 1;
            continue;
        }
        if (c == QLatin1Char('t')) {
            // Spaces before the zone are dropped, and a zone at the start also drops the spaces
            // after it: "HH:mm:ss t" and "t HH:mm:ss" both become "HH:mm:ss".
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            pos += run;
            while (out.isEmpty() && pos < in.size() && in[pos].isSpace())
                ++pos;
            continue;
        }
        if (c == QLatin1Char('z')) {
            // Milliseconds have no place in a time of day shown to the user.
            if (!out.isEmpty() && (out.back() == QLatin1Char('.') || out.back() == QLatin1Char(',')))
                out.chop(1);
            pos += run;
            continue;
        }
        // Without an AM/PM marker, Qt's "hh:mm" becomes "HH:mm" so that the hours count to 23.
        if (c == QLatin1Char('h') && !twelveHour)
            out += QString(run, QLatin1Char('H'));
        else
            out += in.mid(pos, run);
        pos += run;
    }
    return out.trimmed();
}

bool isTwelveHourDisplay(const QString &pattern) {
    // Lowercased because display patterns ignore case: "AM/PM" and "am/pm" both mean twelve-hour
    // hours.
    const QString lower = pattern.toLower();
    return lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p")) ||
           lower.contains(QLatin1String("ampm"));
}

QString amPm(const QDateTime &moment) {
    return moment.time().hour() < 12 ? formats().amText : formats().pmText;
}

int hour12(const QDateTime &moment) {
    // Hour 0 gives 12 and hour 13 gives 1.
    const int hour = moment.time().hour() % 12;
    return hour == 0 ? 12 : hour;
}

QString year(const QDateTime &moment, qsizetype run) {
    const int y = moment.date().year();
    // One or two letters give two digits, and the double modulo keeps negative years in 0..99: -5
    // gives 95. Longer runs pad to four digits.
    return run <= 2 ? number(((y % 100) + 100) % 100, 2) : number(y, 4);
}

} // namespace

FormatSettings FormatSettings::fromLocale(const QLocale &given) {
    // The bare "C"/"POSIX" locale gives what a person there expects: the conventions of the United States.
    const QLocale locale =
        given.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : given;
    FormatSettings f;
    f.shortDate = fromQtPattern(locale.dateFormat(QLocale::ShortFormat));
    f.longDate = fromQtPattern(locale.dateFormat(QLocale::LongFormat));
    f.shortTime = fromQtPattern(locale.timeFormat(QLocale::ShortFormat));
    f.longTime = fromQtPattern(locale.timeFormat(QLocale::LongFormat));
    f.amText = locale.amText();
    f.pmText = locale.pmText();
    const QString point = locale.decimalPoint();
    // Only the first character of the locale's decimal point is kept, with "." when the locale
    // gives none.
    f.decimalSeparator = point.isEmpty() ? QLatin1Char('.') : point.front();
    for (int m = 1; m <= 12; ++m) {
        f.longMonthNames << locale.monthName(m, QLocale::LongFormat);
        f.shortMonthNames << locale.monthName(m, QLocale::ShortFormat);
    }
    // Qt numbers Monday 1 to Sunday 7; listing Sunday first lets dayOfWeek() % 7 index the lists,
    // with Sunday at 7 % 7 = 0.
    for (int d : {7, 1, 2, 3, 4, 5, 6}) {
        f.longDayNames << locale.dayName(d, QLocale::LongFormat);
        f.shortDayNames << locale.dayName(d, QLocale::ShortFormat);
    }
    return f;
}

namespace {
FormatSettings &current() {
    // Built from the system locale on the first call only; setFormats assigns into this same
    // object, so references handed out earlier see the new values.
    static FormatSettings settings = FormatSettings::fromLocale(QLocale::system());
    return settings;
}
} // namespace

FormatSettings &formats() {
    return current();
}

void setFormats(const FormatSettings &settings) {
    current() = settings;
}

QString adjustShortDate(const QString &pattern) {
    QString adjusted = pattern;
    // "M/d/yy" becomes "M/d/yyyy" by inserting at the first "yy", and "d-MMM-yy" becomes
    // "d-MM-yyyy".
    if (!adjusted.contains(QLatin1String("yyyy"))) {
        const qsizetype yy = adjusted.indexOf(QLatin1String("yy"));
        if (yy >= 0)
            adjusted.insert(yy, QLatin1String("yy"));
    }
    const qsizetype mmm = adjusted.indexOf(QLatin1String("MMM"));
    if (mmm >= 0)
        adjusted.replace(mmm, 3, QLatin1String("MM"));
    return adjusted;
}

namespace {
bool isPatternLetter(QChar c) {
    // Only ASCII letters count as pattern letters, so a unit such as "秒" is taken as text
    // belonging to the seconds.
    return c.unicode() < 128 && c.isLetter();
}
} // namespace

// The seconds go with what belongs to them: the ":" or "." before them, or else the unit after them
// (the "秒" of "H時mm分ss秒").
QString adjustLongTime(const QString &pattern) {
    for (qsizetype pos = 0; pos < pattern.size();) {
        if (pattern[pos] == QLatin1Char('\'')) {
            quoted(pattern, pos);
            continue;
        }
        if (pattern[pos] != QLatin1Char('s')) {
            ++pos;
            continue;
        }
        qsizetype start = pos;
        qsizetype end = pos + runLength(pattern, pos);
        // "h:mm:ss tt" loses ":ss" and becomes "h:mm tt".
        if (start > 0 && (pattern[start - 1] == QLatin1Char(':') || pattern[start - 1] == QLatin1Char('.'))) {
            --start;
        } else {
            // With no separator before the seconds, everything up to the next pattern letter goes:
            // "H時mm分ss秒" becomes "H時mm分", and a quoted literal in that stretch goes too.
            while (end < pattern.size() && !isPatternLetter(pattern[end])) {
                if (pattern[end] == QLatin1Char('\''))
                    quoted(pattern, end);
                else
                    ++end;
            }
        }
        // Only the first run of seconds outside quotes is removed.
        return QString(pattern).remove(start, end - start).trimmed();
    }
    return pattern;
}

void fix2000() {
    FormatSettings &f = formats();
    f.shortDate = adjustShortDate(f.shortDate);
    f.longTime = adjustLongTime(f.longTime);
}

QString formatWithLocalePattern(const QString &localePattern, const QDateTime &moment) {
    const QStringView in(localePattern);
    const FormatSettings &f = formats();
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    qsizetype pos = 0;
    while (pos < in.size()) {
        const QChar c = in[pos];
        if (c == QLatin1Char('\'')) {
            out += quoted(in, pos);
            continue;
        }
        const qsizetype run = runLength(in, pos);
        switch (c.unicode()) {
        case 'd':
            // "d" is unpadded, "dd" two digits, "ddd" the short and "dddd" or more the long
            // weekday name.
            out += run == 1   ? QString::number(date.day())
                   : run == 2 ? number(date.day(), 2)
                              : nameAt(run == 3 ? f.shortDayNames : f.longDayNames, date.dayOfWeek() % 7);
            break;
        case 'M':
            out += run == 1   ? QString::number(date.month())
                   : run == 2 ? number(date.month(), 2)
                              : nameAt(run == 3 ? f.shortMonthNames : f.longMonthNames, date.month() - 1);
            break;
        case 'y':
            out += year(moment, run);
            break;
        case 'h':
            // The run is capped at two, so "hhh" still pads to two digits.
            out += number(hour12(moment), std::min<qsizetype>(run, 2));
            break;
        case 'H':
            out += number(time.hour(), std::min<qsizetype>(run, 2));
            break;
        case 'm':
            out += number(time.minute(), std::min<qsizetype>(run, 2));
            break;
        case 's':
            out += number(time.second(), std::min<qsizetype>(run, 2));
            break;
        case 't':
            // "t" gives the first character of the AM/PM text, "tt" or more the whole text.
            out += run == 1 ? amPm(moment).left(1) : amPm(moment);
            break;
        default:
            // Other characters, unknown letters included, are copied unchanged.
            out += in.mid(pos, run);
        }
        pos += run;
    }
    return out;
}

QString formatDateTime(const QString &displayPattern, const QDateTime &moment) {
    const QStringView in(displayPattern);
    const FormatSettings &f = formats();
    const QDate date = moment.date();
    const QTime time = moment.time();
    const bool twelveHour = isTwelveHourDisplay(displayPattern);
    QString out;
    bool afterHour = false; // "m" right after an hour means minutes
    qsizetype pos = 0;
    while (pos < in.size()) {
        const QChar c = in[pos];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quoted literal with no closing quote takes the rest of the pattern.
            const qsizetype end = in.indexOf(c, pos + 1);
            out += in.mid(pos + 1, (end < 0 ? in.size() : end) - pos - 1);
            pos = end < 0 ? in.size() : end + 1;
            continue;
        }
        const QStringView rest = in.mid(pos);
        if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
            // The pattern's own letters are written, with their case: "AM/pm" gives "AM" at 9:00
            // and "pm" at 14:00.
            const QStringView text = rest.mid(time.hour() < 12 ? 0 : 3, 2);
            out += text;
            pos += 5;
            continue;
        }
        if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
            // "a/p" gives "a" before noon and "p" after, again keeping the pattern's case.
            out += rest.mid(time.hour() < 12 ? 0 : 2, 1);
            pos += 3;
            continue;
        }
        if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
            out += amPm(moment);
            pos += 4;
            continue;
        }
        const QChar lower = c.toLower();
        // The run is counted ignoring case, so "Dd" is a run of two.
        qsizetype run = pos;
        while (run < in.size() && in[run].toLower() == lower)
            ++run;
        run -= pos;
        bool hour = false;
        switch (lower.unicode()) {
        case 'd':
            // Six or more "d" give the long date, five the short date, three or four a weekday
            // name, and one or two the day number.
            if (run >= 6)
                out += formatWithLocalePattern(f.longDate, moment);
            else if (run == 5)
                out += formatWithLocalePattern(f.shortDate, moment);
            else if (run >= 3)
                out += nameAt(run == 3 ? f.shortDayNames : f.longDayNames, date.dayOfWeek() % 7);
            else
                out += number(date.day(), run);
            break;
        case 'm':
            // "hh:mm" gives minutes, but "m/d/yy" gives the month, and "mmm" is always a month
            // name.
            if (afterHour && run <= 2)
                out += number(time.minute(), run);
            else if (run >= 3)
                out += nameAt(run == 3 ? f.shortMonthNames : f.longMonthNames, date.month() - 1);
            else
                out += number(date.month(), run);
            break;
        case 'y':
            out += year(moment, run);
            break;
        case 'h':
            out += number(twelveHour ? hour12(moment) : time.hour(), std::min<qsizetype>(run, 2));
            hour = true;
            break;
        case 'n':
            out += number(time.minute(), std::min<qsizetype>(run, 2));
            break;
        case 's':
            out += number(time.second(), std::min<qsizetype>(run, 2));
            break;
        case 't':
            // "t" gives the short time; "tt" or longer gives the long time.
            out += formatWithLocalePattern(run == 1 ? f.shortTime : f.longTime, moment);
            break;
        default:
            out += in.mid(pos, run);
        }
        // Only letter runs reset the flag, so the ":" between "hh" and "mm" keeps it set; any
        // other letter run clears it.
        if (lower.isLetter())
            afterHour = hour;
        pos += run;
    }
    return out;
}

namespace {

// Reads a date written with the short date pattern; two-digit years fall in the hundred years from
// `centuryStart`.
QDate readShortDate(const QString &text, int centuryStart) {
    // The order of day, month and year is the order in which the short date pattern names them.
    const QString &pattern = formats().shortDate;
    QString order;
    // "d/MM/yyyy" gives the order "dMy"; a pattern that lacks one of the three falls back to
    // month, day, year.
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            quoted(pattern, i);
            continue;
        }
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && !order.contains(c))
            order += c;
        ++i;
    }
    if (order.size() != 3)
        order = QStringLiteral("Mdy");

    // The text's fields: runs of digits, or of letters (a month name).
    QStringList fields;
    const QStringView in(text);
    for (qsizetype i = 0; i < in.size();) {
        // Fields are runs of ASCII digits or runs of letters, and anything else separates them:
        // "3-Mar-2024" gives "3", "Mar" and "2024".
        const bool digits = in[i].isDigit() && in[i].unicode() < 128;
        qsizetype end = i;
        while (end < in.size() &&
               (digits ? in[end].isDigit() && in[end].unicode() < 128 : in[end].isLetter()))
            ++end;
        if (end == i) {
            ++i;
            continue;
        }
        fields << in.mid(i, end - i).toString();
        i = end;
    }
    // A date without its year is in the current year.
    if (fields.size() == 2 && order.back() == QLatin1Char('y'))
        fields << QString::number(now().date().year());
    if (fields.size() != 3)
        return QDate();

    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString &field = fields[i];
        bool isNumber = false;
        // Fields longer than four characters are not read as numbers; a day then becomes 0 and the
        // date fails below.
        const int value = field.size() <= 4 ? field.toInt(&isNumber) : -1;
        switch (order[i].unicode()) {
        case 'd':
            day = isNumber ? value : 0;
            break;
        case 'M':
            if (isNumber) {
                month = value;
            } else {
                const FormatSettings &f = formats();
                // Month names match ignoring case, short names without their trailing periods, and
                // the first match wins.
                for (int m = 0; m < 12 && month == 0; ++m) {
                    QString shortName = nameAt(f.shortMonthNames, m);
                    while (shortName.endsWith(QLatin1Char('.')))
                        shortName.chop(1);
                    if (field.compare(nameAt(f.longMonthNames, m), Qt::CaseInsensitive) == 0 ||
                        field.compare(shortName, Qt::CaseInsensitive) == 0)
                        month = m + 1;
                }
            }
            break;
        default:
            if (!isNumber)
                return QDate();
            year = value;
            // One or two digits fall in the hundred years from `centuryStart`. From 1950, "49"
            // gives 1949 + 100 = 2049 and "50" gives 1950.
            if (field.size() <= 2) {
                year += centuryStart - centuryStart % 100;
                if (year < centuryStart)
                    year += 100;
            }
        }
    }
    // Impossible parts, such as month 0 or April 31, make the QDate invalid, and the null date is
    // returned.
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate();
}

} // namespace

QDate parseShortDate(const QString &text) {
    // Two-digit years fall within fifty years of this one.
    return readShortDate(text, now().date().year() - 50);
}

QDate readTypedDate(const QString &text) {
    // The parser passes over separators, so a date still being typed ("3/31/") would read as this year's.
    const QString typed = text.trimmed();
    // The text must begin and end with a letter or digit, so "3/31/" fails while "3/31" reads as
    // this year's date.
    if (typed.isEmpty() || !typed.front().isLetterOrNumber() || !typed.back().isLetterOrNumber())
        return QDate();
    return readShortDate(typed, 1950);
}

} // namespace corvane

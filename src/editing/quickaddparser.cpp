/*
 * Reads a one-line quick-add phrase into a QuickAdd. The phrase is split into blank-separated
 * tokens; run walks them left to right, and take tries at each one the alarm mark, a #category, a
 * repeat, an until-day, a time and a day, in that order, marking the tokens it takes. After the
 * walk the alarm words are judged by their neighbours, the repeat is fitted to the first day, and
 * the untaken tokens with their spacing become the task's text. The first refusal met is kept and
 * ends the walk; locale names and expressions come from a per-thread cached Vocabulary.
 */
#include "editing/quickaddparser.h"

#include "editing/quickaddwords.h"
#include "store/clock.h"
#include "store/dateformats.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <memory>

namespace corvane {

namespace {

// A run of characters between blanks, where it stands in the phrase, and the same without the
// punctuation that may follow a word ("tomorrow," "3pm.").
struct Token {
    qsizetype start = 0;
    qsizetype end = 0;
    QString text;
    QString bare;
};

// What was found at a token: how many tokens it takes, and a day, a time or why it cannot be taken.
struct Found {
    // Length 0 means nothing was found; a refused find still has a length, so its tokens count as
    // taken.
    int length = 0;
    QDate date;
    QTime time;
    QString refusal;

    static Found day(int length, const QDate &date) { return {length, date, {}, {}}; }
    static Found clock(int length, const QTime &time) { return {length, {}, time, {}}; }
    static Found refused(int length, const QString &why) { return {length, {}, {}, why}; }
};

// A repeat as the phrase gives it; its days are settled once the phrase's day is known.
struct RepeatFound {
    int length = 0;
    RecurrenceKind kind = RecurrenceKind::Daily;
    int interval = 1;
    std::array<bool, 7> weekdays{}; // none ticked: the weekday of the first day
    int dayOfMonth = 0;             // 0: the day of the first day
    // Invalid until an until-word and a day follow the repeat.
    QDate until;
    QString refusal;
};

enum class Unit { None, Days, Weeks, Months, Years };

bool same(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Every trailing dot is chopped, so "Dec." and "Dec" compare equal.
QString withoutDots(QString name) {
    while (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

QString noSuchDay(const QString &typed) {
    return QCoreApplication::translate("QuickAdd", "There is no such day: %1").arg(typed);
}

// The next date of this month and day from `today` on (29 February: the next leap year); none when the
// month never has the day.
QDate nextDate(int month, int day, const QDate &today) {
    // Nine years are tried, which reaches the next 29 February from any day. A day a month never
    // has, such as 31 April, fails each year and gives an invalid date.
    for (int year = today.year(); year <= today.year() + 8; ++year) {
        const QDate date(year, month, day);
        if (date.isValid() && date >= today)
            return date;
    }
    return {};
}

// Two-digit years fall within fifty years of this one, as the short date reading takes them.
int fullYear(int year, int digits, const QDate &today) {
    if (digits > 2)
        return year;
    // With this year 2030 the threshold is 1980: 85 gives 1985, while 79 gives 1979, below the
    // threshold, so 2079. Three or four digits are taken as they are.
    const int threshold = today.year() - 50;
    year += threshold - threshold % 100;
    return year < threshold ? year + 100 : year;
}

// Regular expression text of a locale pattern (short date or short time): fields become named groups,
// blanks any blanks, the rest literal.
QString patternExpression(const QString &pattern, const QString &monthNames, const QString &amPm) {
    QString out;
    for (qsizetype pos = 0; pos < pattern.size();) {
        const QChar c = pattern[pos];
        qsizetype end = pos;
        while (end < pattern.size() && pattern[end] == c)
            ++end;
        const qsizetype run = end - pos;
        if (c == u'\'') {
            // A quote runs to the next quote, or to the end when unclosed, and its text is matched
            // literally.
            const qsizetype close = pattern.indexOf(u'\'', pos + 1);
            const qsizetype stop = close < 0 ? pattern.size() : close;
            out += QRegularExpression::escape(pattern.mid(pos + 1, stop - pos - 1));
            pos = stop + 1;
            continue;
        }
        switch (c.unicode()) {
        case 'd':
            // A weekday name in the pattern (ddd and longer) matches any word with an optional dot
            // and is captured nowhere, so it is not checked against the date.
            out += run <= 2 ? QStringLiteral("(?<d>\\d{1,2})") : QStringLiteral("\\w+\\.?");
            break;
        case 'M':
            out += run <= 2 ? QStringLiteral("(?<M>\\d{1,2})") : QStringLiteral("(?<M>%1)").arg(monthNames);
            break;
        case 'y':
            out += QStringLiteral("(?<y>\\d{4}|\\d{2})");
            break;
        case 'h':
        case 'H':
            out += QStringLiteral("(?<h>\\d{1,2})");
            break;
        case 'm':
            out += QStringLiteral("(?<m>\\d{2})");
            break;
        case 's':
            out += QStringLiteral("(?<s>\\d{2})");
            break;
        case 't':
            out += QStringLiteral("(?<t>%1)").arg(amPm);
            break;
        default:
            out += c.isSpace() ? QStringLiteral("\\s+") : QRegularExpression::escape(pattern.mid(pos, run));
        }
        pos = end;
    }
    return out;
}

// The short date pattern without its year and the separator that joins it ("M/d/yyyy" → "M/d").
QString withoutYear(const QString &pattern) {
    const qsizetype first = pattern.indexOf(u'y');
    if (first < 0)
        return pattern;
    qsizetype last = first;
    while (last < pattern.size() && pattern[last] == u'y')
        ++last;
    qsizetype from = first;
    // The separator before the year goes with it; when the year leads the pattern, the one after
    // it goes instead: "yyyy-MM-dd" gives "MM-dd", "d.M.yyyy" gives "d.M".
    while (from > 0 && !pattern[from - 1].isLetter())
        --from;
    if (from == 0)
        while (last < pattern.size() && !pattern[last].isLetter())
            ++last;
    return pattern.left(from) + pattern.mid(last);
}

QString alternatives(const QStringList &words) {
    QStringList escaped;
    for (const QString &word : words)
        if (!word.isEmpty())
            escaped << QRegularExpression::escape(word);
    // No words: an expression that never matches, rather than one that matches nothing.
    return escaped.isEmpty() ? QStringLiteral("(?!)") : escaped.join(u'|');
}

// The rule's interval must stay within what the repeat dialog offers.
QString intervalRefusal(const RepeatFound &repeat) {
    // "every 400 days" is refused with "A repeat can be every 1 to 364 days."; a yearly repeat
    // must have interval 1.
    const auto beyond = [&repeat](int most, const char *unit) {
        return repeat.interval < 1 || repeat.interval > most
                   ? QCoreApplication::translate("QuickAdd", "A repeat can be every 1 to %1 %2.")
                         .arg(most)
                         .arg(QLatin1String(unit))
                   : QString();
    };
    switch (repeat.kind) {
    case RecurrenceKind::Daily:
        return beyond(364, "days");
    case RecurrenceKind::Weekly:
        return beyond(52, "weeks");
    case RecurrenceKind::DaysOfMonth:
        return beyond(12, "months");
    default:
        return repeat.interval == 1
                   ? QString()
                   : QCoreApplication::translate("QuickAdd", "A yearly repeat is every year.");
    }
}

// The names, words and expressions a locale and the formats give, made once for many phrases.
struct Vocabulary {
    Vocabulary(const QLocale &locale, const QuickAddWords &words);

    // What the vocabulary was built for; vocabularyOf builds another when it differs.
    QString key;
    // Each month's long and short names, in both the date form and the standalone form, without
    // trailing dots.
    std::array<QStringList, 12> monthNames;
    std::array<QStringList, 7> weekdayNames, shortWeekdayNames; // Monday first
    QStringList amWords, pmWords;
    QRegularExpression shortDate, shortDateNoYear, shortTime, clockTime;
};

QString vocabularyKey(const QLocale &locale);

class Parser {
public:
    Parser(const QString &phrase, const QStringList &categories, const QLocale &locale);
    QuickAdd run();

private:
    void tokenize();
    // Takes what the tokens from `i` on say; the number of tokens taken, 0 when none is understood.
    int take(int i);
    void takeCategory(const QString &name);
    void takeDay(const Found &found, int first);
    void takeTime(const Found &found, int first);
    void takeRepeat(const RepeatFound &found, int first);
    // The word for "alarm" is taken where it stands apart from the text, each neighbour a word understood
    // or an end of the phrase ("Wake up 6am alarm"); beside a word of the text it is text ("Fix the alarm
    // clock 9am", "Wecker reparieren 9 Uhr").
    void takeAlarmWords(QList<bool> &taken);
    // Settles the repeat's rule from the first day, and the first day from the rule.
    void settleRepeat();
    void refuse(const QString &why);

    // Matchers: each looks at the tokens from `i` on.
    int wordsAt(int i, const QStringList &entries) const;
    // A number of at most four digits, "15", "15." or "15th"; `ordinal` tells whether it had an ending.
    std::optional<int> numberAt(int i, bool *ordinal = nullptr, int *digits = nullptr) const;
    // 1 (Monday) to 7; short names only where `shortToo` (after "next", "on": "Sun" alone may be text).
    int weekdayAt(int i, bool shortToo) const;
    int monthAt(int i) const;
    int monthNamed(const QString &word) const;
    Unit unitAt(int i, int *length) const;
    Found dayAt(int i, bool shortWeekday) const;
    Found relativeDayAt(int i) const;
    Found dateInWordsAt(int i) const;
    Found shortDateAt(int i) const;
    Found timeAt(int i) const;
    Found timePatternAt(int i) const;
    Found timeWordsAt(int i) const;
    RepeatFound repeatAt(int i) const;
    // More weekdays of a repeat after its first: ", Thursday", "and Thursday"; the tokens taken.
    int moreWeekdaysAt(int i, std::array<bool, 7> &weekdays) const;
    // The tokens [first, first + length) as typed.
    QString typed(int first, int length) const;
    // Where an expression matching at token i ends, as a token count; 0 when it does not end at a token.
    int tokensOf(int i, const QRegularExpressionMatch &match) const;
    Found dateOf(int year, int month, int day, int yearDigits, int first, int length) const;
    Found timeOf(int hour, int minute, const QString &amPm, int length) const;

    QString m_phrase;
    const QStringList &m_categories;
    const QLocale &m_locale;
    const QuickAddWords &m_words;
    const Vocabulary &m_vocabulary;
    QDate m_today;
    QList<Token> m_tokens;
    QuickAdd m_result;
    QString m_dayText, m_timeText, m_categoryText;
    std::optional<RepeatFound> m_repeat;
    QList<int> m_alarmWords; // tokens
};

Vocabulary::Vocabulary(const QLocale &locale, const QuickAddWords &words) : key(vocabularyKey(locale)) {
    // Both forms are kept, as some languages write a month differently inside a date than standing
    // alone.
    for (int m = 1; m <= 12; ++m)
        for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat})
            monthNames[m - 1] << withoutDots(locale.monthName(m, format))
                              << withoutDots(locale.standaloneMonthName(m, format));
    for (int d = 1; d <= 7; ++d) {
        weekdayNames[d - 1] << locale.dayName(d, QLocale::LongFormat)
                            << locale.standaloneDayName(d, QLocale::LongFormat);
        shortWeekdayNames[d - 1] << withoutDots(locale.dayName(d, QLocale::ShortFormat))
                                 << withoutDots(locale.standaloneDayName(d, QLocale::ShortFormat));
    }
    // The words' own am and pm come first; the locale's texts are added only under the condition
    // below.
    amWords = words.am;
    pmWords = words.pm;
    // The locale's AM and PM only where its clock has them: German's "am" is "on".
    if (formats().shortTime.contains(u't')) {
        amWords << withoutDots(formats().amText);
        pmWords << withoutDots(formats().pmText);
    }

    QStringList names;
    for (const QStringList &forms : monthNames)
        names << forms;
    const QString monthAlternatives = alternatives(names);
    const QString amPm = alternatives(amWords + pmWords);
    // \G makes a match start exactly at the offset given to match(), a token's start, and one
    // trailing punctuation mark may follow.
    const auto anchored = [](const QString &expression) {
        return QRegularExpression(QStringLiteral("\\G(?:%1)[.,;:!?]?").arg(expression),
                                  QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::UseUnicodePropertiesOption);
    };
    const QString &shortDatePattern = formats().shortDate;
    shortDate = anchored(patternExpression(shortDatePattern, monthAlternatives, amPm));
    shortDateNoYear = anchored(patternExpression(withoutYear(shortDatePattern), monthAlternatives, amPm));
    shortTime = anchored(patternExpression(formats().shortTime, monthAlternatives, amPm));
    // "3pm", "3:30pm", "15:00", "15h", "15h30"; "3:30 p.m." and "15 Uhr" are two tokens.
    clockTime = QRegularExpression(
        QStringLiteral("^(\\d{1,2})(?:(?:[:.](\\d{2}))?(%1)|:(\\d{2})|h(\\d{2})?)$").arg(amPm),
        QRegularExpression::CaseInsensitiveOption);
}

// A change of locale name, short date or time pattern, or am or pm text gives another key, joined
// by newlines.
QString vocabularyKey(const QLocale &locale) {
    const FormatSettings &f = formats();
    return QStringList{locale.name(), f.shortDate, f.shortTime, f.amText, f.pmText}.join(u'\n');
}

// The vocabulary of the last locale and formats asked for: building it takes longer than a parse.
const Vocabulary &vocabularyOf(const QLocale &locale, const QuickAddWords &words) {
    // Each thread keeps its own last vocabulary. The reference returned holds only until the next
    // call on the same thread with another key.
    thread_local std::unique_ptr<Vocabulary> last;
    if (!last || last->key != vocabularyKey(locale))
        last = std::make_unique<Vocabulary>(locale, words);
    return *last;
}

// m_words is declared before m_vocabulary, so it is set by the time vocabularyOf uses it. m_today
// is read once, so every relative day in one phrase counts from the same date.
Parser::Parser(const QString &phrase, const QStringList &categories, const QLocale &locale)
    : m_phrase(phrase), m_categories(categories), m_locale(locale), m_words(quickAddWords(locale)),
      m_vocabulary(vocabularyOf(locale, m_words)), m_today(now().date()) {
    // The task is one line: control characters of a pasted or passed text become blanks.
    for (QChar &c : m_phrase)
        if (c.category() == QChar::Other_Control)
            c = u' ';
}

QuickAdd Parser::run() {
    if (m_phrase.size() > quickAddMaxLength) {
        refuse(QCoreApplication::translate("QuickAdd", "Quick add takes at most %1 characters.")
                   .arg(m_locale.toString(quickAddMaxLength)));
        return m_result;
    }
    tokenize();
    QList<bool> taken(m_tokens.size(), false);
    // The walk stops at the first refusal. A token nothing understands moves the walk on by one; a
    // find of n tokens moves it by n.
    for (int i = 0; i < m_tokens.size() && !m_result.refused();) {
        const int length = take(i);
        for (int k = i; k < i + length; ++k)
            taken[k] = true;
        i += std::max(length, 1);
    }
    if (m_result.refused())
        return m_result;
    // Alarm words are judged only now, when it is known which tokens every matcher took.
    takeAlarmWords(taken);
    settleRepeat();
    if (m_result.refused())
        return m_result;
    // The repeat has been settled first, so a repeat's refusal comes before this one.
    if (m_result.alarm && !m_result.time) {
        refuse(QCoreApplication::translate("QuickAdd", "An alarm needs a time, such as 3pm."));
        return m_result;
    }
    // A time with no day is for today.
    if (m_result.time && !m_result.day.isValid())
        m_result.day = m_today;

    // The text is the phrase without the tokens taken, each run of them with the blanks before it (at the
    // start: after it), so what stays keeps its spacing.
    QString text = m_phrase;
    // "Call Bob tomorrow 3pm" takes tokens 2 and 3: from the end of "Bob" to the end of "3pm"
    // goes, leaving "Call Bob". "tomorrow call" loses "tomorrow " up to the start of "call".
    // Walking backwards keeps the earlier positions valid.
    for (int k = int(m_tokens.size()) - 1; k >= 0; --k) {
        if (!taken[k])
            continue;
        int first = k;
        while (first > 0 && taken[first - 1])
            --first;
        const qsizetype from = first > 0 ? m_tokens[first - 1].end : 0;
        const qsizetype to = first > 0 || k + 1 == m_tokens.size() ? m_tokens[k].end : m_tokens[k + 1].start;
        text.remove(from, to - from);
        // k goes to the run's first token, and the loop's decrement then continues before the run.
        k = first;
    }
    m_result.text = text.trimmed();
    // A phrase made only of understood words is refused.
    if (m_result.text.isEmpty())
        refuse(QCoreApplication::translate("QuickAdd", "Type what the task is, too."));
    return m_result;
}

void Parser::tokenize() {
    // Only trailing .,;:!? leave bare; leading marks stay, so "#home," has bare "#home".
    static const QRegularExpression nonBlank(QStringLiteral("\\S+"));
    static const QString trailing = QStringLiteral(".,;:!?");
    for (auto it = nonBlank.globalMatch(m_phrase); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        Token token{match.capturedStart(), match.capturedEnd(), match.captured(), match.captured()};
        while (!token.bare.isEmpty() && trailing.contains(token.bare.back()))
            token.bare.chop(1);
        m_tokens << token;
    }
}

int Parser::take(int i) {
    const Token &token = m_tokens[i];
    // A lone "!" token asks for an alarm; an attached one is punctuation ("now!" has bare "now").
    if (token.text == u'!') {
        m_result.alarm = true;
        return 1;
    }
    // Settled once the rest is known: the word may be part of the text.
    if (wordsAt(i, m_words.alarm) == 1) {
        m_alarmWords << i;
        return 0;
    }
    // A # with at least one character after it before the trailing punctuation: "#," and "#" stay
    // text.
    if (token.text.size() > 1 && token.text.front() == u'#' && token.bare.size() > 1) {
        takeCategory(token.bare.mid(1));
        return 1;
    }
    if (const RepeatFound repeat = repeatAt(i); repeat.length > 0) {
        takeRepeat(repeat, i);
        return repeat.length;
    }
    // The end of a repeat met before: "every Monday 9am until 1 June".
    if (const int until = m_repeat ? wordsAt(i, m_words.until) : 0) {
        if (const Found day = dayAt(i + until, true); day.length > 0) {
            refuse(day.refusal);
            m_repeat->until = day.date;
            return until + day.length;
        }
    }
    // A time first: "15.30 Uhr" is no day.
    const int at = wordsAt(i, m_words.atTime);
    if (const Found time = timeAt(i + at); time.length > 0) {
        takeTime(time, i);
        return at + time.length;
    }
    const int on = wordsAt(i, m_words.onDay);
    // Short weekday names count only after an on-word: "on Sun" is a day, while "Sun" alone is
    // left for the text.
    if (const Found day = dayAt(i + on, on > 0); day.length > 0) {
        takeDay(day, i);
        return on + day.length;
    }
    return 0;
}

void Parser::takeCategory(const QString &name) {
    // A second #category refuses rather than replacing the first.
    if (!m_categoryText.isEmpty()) {
        refuse(
            QCoreApplication::translate("QuickAdd", "Which category: #%1 or #%2?").arg(m_categoryText, name));
        return;
    }
    m_categoryText = name;
    QStringList starting;
    // An exact match, ignoring case, wins at once; else prefixes are gathered. With Health and
    // Home, "#h" is refused as unclear, "#hea" becomes Health and "#garden" is a new category as
    // typed.
    for (const QString &category : m_categories) {
        if (same(category, name)) {
            m_result.category = category;
            return;
        }
        if (category.startsWith(name, Qt::CaseInsensitive))
            starting << category;
    }
    if (starting.size() > 1) {
        const QString last = starting.takeLast();
        refuse(QCoreApplication::translate("QuickAdd", "#%1 could be %2 or %3: type more of it.")
                   .arg(name, starting.join(QStringLiteral(", ")), last));
    } else if (starting.size() == 1) {
        m_result.category = starting.front();
    } else {
        m_result.category = name;
        m_result.newCategory = true;
    }
}

void Parser::takeDay(const Found &found, int first) {
    // The day's text and date are stored even when refused; the walk then ends at run's next
    // check.
    if (!found.refusal.isEmpty())
        refuse(found.refusal);
    else if (!m_dayText.isEmpty())
        refuse(QCoreApplication::translate("QuickAdd", "Which day: \"%1\" or \"%2\"?")
                   .arg(m_dayText, typed(first, found.length)));
    m_dayText = typed(first, found.length);
    m_result.day = found.date;
}

void Parser::takeTime(const Found &found, int first) {
    if (!m_timeText.isEmpty())
        refuse(QCoreApplication::translate("QuickAdd", "Which time: \"%1\" or \"%2\"?")
                   .arg(m_timeText, typed(first, found.length)));
    m_timeText = typed(first, found.length);
    m_result.time = found.time;
}

void Parser::takeRepeat(const RepeatFound &found, int first) {
    if (!found.refusal.isEmpty())
        refuse(found.refusal);
    else if (m_repeat)
        refuse(
            QCoreApplication::translate("QuickAdd", "Which repeat: \"%1\"?").arg(typed(first, found.length)));
    m_repeat = found;
}

void Parser::takeAlarmWords(QList<bool> &taken) {
    // taken grows as alarm words are accepted, so an accepted one counts as understood for a later
    // neighbour; an edge of the phrase counts as apart.
    const auto apart = [&](int k) { return k < 0 || k >= m_tokens.size() || taken[k]; };
    for (const int word : std::as_const(m_alarmWords)) {
        if (apart(word - 1) && apart(word + 1)) {
            taken[word] = true;
            m_result.alarm = true;
        }
    }
}

void Parser::settleRepeat() {
    if (!m_repeat)
        return;
    // With no day the repeat starts today.
    const QDate start = m_result.day.isValid() ? m_result.day : m_today;
    RecurrenceRule rule;
    rule.kind = m_repeat->kind;
    rule.interval = m_repeat->interval;
    rule.weekdays = m_repeat->weekdays;
    if (rule.kind == RecurrenceKind::Weekly &&
        std::find(rule.weekdays.begin(), rule.weekdays.end(), true) == rule.weekdays.end())
        rule.weekdays[start.dayOfWeek() % 7] = true;
    if (rule.kind == RecurrenceKind::DaysOfMonth)
        rule.days[(m_repeat->dayOfMonth > 0 ? m_repeat->dayOfMonth : start.day()) - 1] = true;
    rule.start = start;
    // Without an end, the longest run the repeat dialog makes.
    rule.end = m_repeat->until.isValid() ? m_repeat->until : start.addDays(maxRecurrenceSpan);
    if (rule.end < start) {
        refuse(QCoreApplication::translate("QuickAdd", "The repeat ends before it starts."));
        return;
    }
    if (spanTooLong(rule.start, rule.end)) {
        refuse(QCoreApplication::translate("QuickAdd", "Date range exceeds 20 years!"));
        return;
    }
    // The first date is enough here: the list refuses every date after it.
    QDate first;
    RecurrenceGenerator generator([&first](const QDate &date) {
        first = date;
        return false;
    });
    generator.run(rule);
    if (!first.isValid()) {
        refuse(QCoreApplication::translate("QuickAdd", "The repeat gives no day before its end."));
        return;
    }
    // Rule and task both start at the first date the rule gives, which may be after the start:
    // "every Monday" typed on a Wednesday starts on the next Monday.
    rule.start = first;
    m_result.repeat = rule;
    m_result.day = first;
}

void Parser::refuse(const QString &why) {
    // Keeps the first refusal and ignores an empty one, so callers may pass a find's refusal
    // unchecked.
    if (m_result.refusal.isEmpty() && !why.isEmpty())
        m_result.refusal = why;
}

// Gives the token count of the longest entry whose blank-separated words equal the bare tokens
// from i, ignoring case: with entries "day after tomorrow" and "day", the phrase "day after
// tomorrow 9am" gives 3.
int Parser::wordsAt(int i, const QStringList &entries) const {
    if (i >= m_tokens.size())
        return 0;
    int longest = 0;
    for (const QString &entry : entries) {
        // Most entries differ in their first word: only those that match it are split.
        if (QStringView(entry).left(entry.indexOf(u' ')).compare(m_tokens[i].bare, Qt::CaseInsensitive) != 0)
            continue;
        const QStringList words = entry.split(u' ');
        // Entries no longer than the best so far, or running past the phrase's end, are skipped.
        if (words.size() <= longest || i + words.size() > m_tokens.size())
            continue;
        bool all = true;
        for (int k = 0; k < words.size() && all; ++k)
            all = same(m_tokens[i + k].bare, words[k]);
        if (all)
            longest = int(words.size());
    }
    return longest;
}

// Reads text, not bare, so the dot of "15." stays as an ordinal ending. After trailing commas and
// semicolons go: "15th" gives 15 as ordinal, "15," gives 15, while "15:30" and "12345" give none.
std::optional<int> Parser::numberAt(int i, bool *ordinal, int *digits) const {
    if (i >= m_tokens.size())
        return std::nullopt;
    QString text = m_tokens[i].text;
    while (!text.isEmpty() && (text.back() == u',' || text.back() == u';'))
        text.chop(1);
    qsizetype count = 0;
    while (count < text.size() && text[count].unicode() >= '0' && text[count].unicode() <= '9')
        ++count;
    if (count == 0 || count > 4)
        return std::nullopt;
    const QString ending = text.mid(count);
    const bool isOrdinal = ending == u'.' || m_words.ordinalEndings.contains(ending, Qt::CaseInsensitive);
    if (!ending.isEmpty() && !isOrdinal)
        return std::nullopt;
    if (ordinal)
        *ordinal = isOrdinal;
    if (digits)
        *digits = int(count);
    return text.left(count).toInt();
}

int Parser::moreWeekdaysAt(int i, std::array<bool, 7> &weekdays) const {
    int k = i;
    while (k < m_tokens.size()) {
        // A comma ends the token before it: "Tuesday, Thursday".
        const int joined = wordsAt(k, m_words.listAnd);
        // The token before k always exists: callers start at least one token after a weekday.
        // "Monday Thursday" stops after Monday, as neither a joining word nor a comma joins them.
        if (!joined && !m_tokens[k - 1].text.endsWith(u','))
            break;
        const int weekday = weekdayAt(k + joined, true);
        if (!weekday)
            break;
        // Index weekday % 7: Sunday (7) goes to 0, Monday to 1.
        weekdays[weekday % 7] = true;
        k += joined + 1;
    }
    return k - i;
}

int Parser::weekdayAt(int i, bool shortToo) const {
    if (i >= m_tokens.size())
        return 0;
    const QString &word = m_tokens[i].bare;
    // Long names are always tried, short ones only when asked; the index gives 1 for Monday up to
    // 7 for Sunday.
    for (int d = 0; d < 7; ++d)
        for (const QString &name :
             m_vocabulary.weekdayNames[d] + (shortToo ? m_vocabulary.shortWeekdayNames[d] : QStringList()))
            if (same(word, name))
                return d + 1;
    return 0;
}

int Parser::monthAt(int i) const {
    return i < m_tokens.size() ? monthNamed(m_tokens[i].bare) : 0;
}

// Dots are chopped on both sides, so "Sept." compares as "Sept".
int Parser::monthNamed(const QString &word) const {
    for (int m = 0; m < 12; ++m)
        for (const QString &name : m_vocabulary.monthNames[m])
            if (same(withoutDots(word), name))
                return m + 1;
    return 0;
}

Unit Parser::unitAt(int i, int *length) const {
    const std::array<std::pair<Unit, const QStringList *>, 4> units{{{Unit::Days, &m_words.days},
                                                                     {Unit::Weeks, &m_words.weeks},
                                                                     {Unit::Months, &m_words.months},
                                                                     {Unit::Years, &m_words.years}}};
    for (const auto &[unit, words] : units)
        if ((*length = wordsAt(i, *words)) > 0)
            return unit;
    return Unit::None;
}

Found Parser::dayAt(int i, bool shortWeekday) const {
    if (i >= m_tokens.size())
        return {};
    // Relative words first, then a weekday, a date in words and last the locale's short date.
    if (Found found = relativeDayAt(i); found.length > 0)
        return found;
    if (const int weekday = weekdayAt(i, shortWeekday)) {
        // A bare weekday is the next one, today excluded.
        return Found::day(1, m_today.addDays((weekday - m_today.dayOfWeek() + 6) % 7 + 1));
    }
    if (Found found = dateInWordsAt(i); found.length > 0)
        return found;
    return shortDateAt(i);
}

Found Parser::relativeDayAt(int i) const {
    int n = 0;
    if ((n = wordsAt(i, m_words.dayAfterTomorrow)))
        return Found::day(n, m_today.addDays(2));
    if ((n = wordsAt(i, m_words.tomorrow)))
        return Found::day(n, m_today.addDays(1));
    if ((n = wordsAt(i, m_words.today)))
        return Found::day(n, m_today);
    if ((n = wordsAt(i, m_words.thisWeekday))) {
        if (const int weekday = weekdayAt(i + n, true))
            return Found::day(n + 1, m_today.addDays((weekday - m_today.dayOfWeek() + 7) % 7));
    }
    if ((n = wordsAt(i, m_words.nextWeekday))) {
        // In the week after this one, as the locale's weeks run.
        if (const int weekday = weekdayAt(i + n, true)) {
            const int first = m_locale.firstDayOfWeek();
            // On a Wednesday with weeks from Monday, next week starts 7 - 2 = 5 days on; "next
            // Wednesday" adds (3 - 1 + 7) % 7 = 2, 7 days in all. On a Sunday in such a week, next
            // week starts tomorrow.
            const QDate nextWeek = m_today.addDays(7 - (m_today.dayOfWeek() - first + 7) % 7);
            return Found::day(n + 1, nextWeek.addDays((weekday - first + 7) % 7));
        }
    }
    if ((n = wordsAt(i, m_words.in))) {
        bool ordinal = false;
        std::optional<int> count = numberAt(i + n, &ordinal);
        // With no digits there, the word for one counts as 1 ("in one week").
        if (!count && wordsAt(i + n, m_words.one) == 1)
            count = 1;
        int unitLength = 0;
        // An ordinal such as "3rd" is no count, so no unit is looked for and nothing is found.
        const Unit unit = count && !ordinal ? unitAt(i + n + 1, &unitLength) : Unit::None;
        if (unit == Unit::None)
            return {};
        // Months and years add by the calendar, which QDate clips to the month's last day: 31
        // January plus a month is the last of February.
        const QDate date = unit == Unit::Days     ? m_today.addDays(*count)
                           : unit == Unit::Weeks  ? m_today.addDays(7 * *count)
                           : unit == Unit::Months ? m_today.addMonths(*count)
                                                  : m_today.addYears(*count);
        // The count is always one token, word or digits.
        return Found::day(n + 1 + unitLength, date);
    }
    return {};
}

Found Parser::dateInWordsAt(int i) const {
    // "15 March", "15th March", "15. März", "March 15", "March 15th", each with an optional year.
    bool ordinal = false;
    int digits = 0;
    int day = 0, month = 0;
    // Day first when at most two digits, the month after it; else a month first and the day after.
    // A year is taken only with four digits and no ordinal ending: "15 March 2030" takes three
    // tokens, "15 March 30" only two, leaving "30" to other matchers.
    if (const std::optional<int> number = numberAt(i, &ordinal, &digits); number && digits <= 2) {
        day = *number;
        month = monthAt(i + 1);
    } else if ((month = monthAt(i))) {
        const std::optional<int> after = numberAt(i + 1, &ordinal, &digits);
        day = after && digits <= 2 ? *after : 0;
    }
    if (day < 1 || day > 31 || month == 0)
        return {};
    const std::optional<int> year = numberAt(i + 2, &ordinal, &digits);
    if (year && digits == 4 && !ordinal)
        return dateOf(*year, month, day, 4, i, 3);
    return dateOf(0, month, day, 0, i, 2);
}

Found Parser::shortDateAt(int i) const {
    // The full pattern is tried before the one without a year. The match may cross blanks, and
    // tokensOf demands it end at a token's end.
    for (const QRegularExpression *expression : {&m_vocabulary.shortDate, &m_vocabulary.shortDateNoYear}) {
        const QRegularExpressionMatch match = expression->match(m_phrase, m_tokens[i].start);
        const int length = tokensOf(i, match);
        if (length == 0)
            continue;
        const QString monthText = match.captured(u"M");
        // A month given as a name is looked up; digits are read as a number.
        const int month = monthText.front().isDigit() ? monthText.toInt() : monthNamed(monthText);
        const QString yearText = match.captured(u"y");
        const int day = match.captured(u"d").toInt();
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return {};
        // No year captured gives 0 digits, so dateOf takes the next such date from today.
        return dateOf(yearText.toInt(), month, day, int(yearText.size()), i, length);
    }
    return {};
}

Found Parser::dateOf(int year, int month, int day, int yearDigits, int first, int length) const {
    // Without a year, the next such date on or after today; with one, that year, two digits
    // widened by fullYear. An impossible day such as 30 February still takes its tokens, with a
    // refusal quoting them.
    const QDate date = yearDigits == 0 ? nextDate(month, day, m_today)
                                       : QDate(fullYear(year, yearDigits, m_today), month, day);
    if (!date.isValid())
        return Found::refused(length, noSuchDay(typed(first, length)));
    return Found::day(length, date);
}

Found Parser::timeAt(int i) const {
    if (i >= m_tokens.size())
        return {};
    // The locale's short time pattern first, then words and compact forms.
    if (Found found = timePatternAt(i); found.length > 0)
        return found;
    return timeWordsAt(i);
}

Found Parser::timePatternAt(int i) const {
    const QRegularExpressionMatch match = m_vocabulary.shortTime.match(m_phrase, m_tokens[i].start);
    const int length = tokensOf(i, match);
    // A match that captured no hour is no time.
    if (length == 0 || match.captured(u"h").isEmpty())
        return {};
    return timeOf(match.captured(u"h").toInt(), match.captured(u"m").toInt(), match.captured(u"t"), length);
}

Found Parser::timeWordsAt(int i) const {
    if (const int n = wordsAt(i, m_words.noon))
        return Found::clock(n, QTime(12, 0));
    if (const int n = wordsAt(i, m_words.midnight))
        return Found::clock(n, QTime(0, 0));
    const QString &word = m_tokens[i].bare;
    if (const QRegularExpressionMatch match = m_vocabulary.clockTime.match(word); match.hasMatch()) {
        // "3:30pm" has group 2 "30" and group 3 "pm"; "15:00" fills group 4, "15h30" group 5, and
        // "15h" neither, giving 0 minutes. At most one of groups 4 and 5 matches, so their sum is
        // the minutes.
        const int hour = match.captured(1).toInt();
        if (!match.captured(3).isEmpty())
            return timeOf(hour, match.captured(2).toInt(), match.captured(3), 1);
        return timeOf(hour, match.captured(4).toInt() + match.captured(5).toInt(), {}, 1);
    }
    // "3:30 p.m.", "3 pm", "15 Uhr", "15.30 Uhr".
    static const QRegularExpression hourFirst(QStringLiteral("^(\\d{1,2})(?:[:.](\\d{2}))?$"));
    const QRegularExpressionMatch hour = hourFirst.match(word);
    // A comma after the number ends it: "3, pm" is not a time. "15.30 Uhr" reads hour and minutes
    // from one token and the o'clock word from the next.
    if (!hour.hasMatch() || i + 1 >= m_tokens.size() || m_tokens[i].text.back() == u',')
        return {};
    const QString &next = m_tokens[i + 1].bare;
    const bool amPm = m_vocabulary.amWords.contains(next, Qt::CaseInsensitive) ||
                      m_vocabulary.pmWords.contains(next, Qt::CaseInsensitive);
    // Without am or pm, the next token must be a single-word o'clock entry.
    if (!amPm && wordsAt(i + 1, m_words.oClock) != 1)
        return {};
    return timeOf(hour.captured(1).toInt(), hour.captured(2).toInt(), amPm ? next : QString(), 2);
}

Found Parser::timeOf(int hour, int minute, const QString &amPm, int length) const {
    if (!amPm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        // From 12-hour to 24-hour: 12am gives 0, 12pm gives 12, 3pm gives 15. An hour outside 1 to
        // 12 with am or pm is no time.
        hour = hour % 12 + (m_vocabulary.pmWords.contains(withoutDots(amPm), Qt::CaseInsensitive) ? 12 : 0);
    }
    const QTime time(hour, minute);
    // "25:00" or "9:75" make an invalid QTime, so nothing is found.
    if (!time.isValid())
        return {};
    return Found::clock(length, time);
}

RepeatFound Parser::repeatAt(int i) const {
    RepeatFound found;
    int k = i;
    int n = 0;
    // The single words for daily, weekly, monthly and yearly come first; else an every-word with
    // the working-days word, a list of weekdays, or an optional count and a unit. "every 2 weeks"
    // is weekly with interval 2; "every Tuesday, Thursday" is weekly with both ticked.
    if ((n = wordsAt(k, m_words.daily))) {
        found.kind = RecurrenceKind::Daily;
    } else if ((n = wordsAt(k, m_words.weekly))) {
        found.kind = RecurrenceKind::Weekly;
    } else if ((n = wordsAt(k, m_words.monthly))) {
        found.kind = RecurrenceKind::DaysOfMonth;
    } else if ((n = wordsAt(k, m_words.yearly))) {
        found.kind = RecurrenceKind::Annual;
    } else if ((n = wordsAt(k, m_words.every))) {
        k += n;
        n = 0;
        // Monday to Friday at indexes 1 to 5.
        if (wordsAt(k, m_words.weekday) == 1) {
            found.kind = RecurrenceKind::Weekly;
            for (int d = 1; d <= 5; ++d)
                found.weekdays[d] = true;
            n = 1;
        } else if (const int weekday = weekdayAt(k, true)) {
            found.kind = RecurrenceKind::Weekly;
            found.weekdays[weekday % 7] = true;
            n = 1 + moreWeekdaysAt(k + 1, found.weekdays);
        } else {
            bool ordinal = false;
            const std::optional<int> interval = numberAt(k, &ordinal);
            // An ordinal is no interval and is left in place, where the unit match then fails on
            // it: "every 2nd week" is no repeat.
            if (interval && !ordinal) {
                found.interval = *interval;
                ++k;
            }
            const Unit unit = unitAt(k, &n);
            if (unit == Unit::None)
                return {};
            found.kind = unit == Unit::Days     ? RecurrenceKind::Daily
                         : unit == Unit::Weeks  ? RecurrenceKind::Weekly
                         : unit == Unit::Months ? RecurrenceKind::DaysOfMonth
                                                : RecurrenceKind::Annual;
        }
    } else {
        return {};
    }
    k += n;
    // "every month on the 1st", "every 2 weeks on Monday".
    if (found.kind == RecurrenceKind::DaysOfMonth && (n = wordsAt(k, m_words.onThe))) {
        if (const std::optional<int> day = numberAt(k + n); day && *day >= 1 && *day <= 31) {
            found.dayOfMonth = *day;
            k += n + 1;
        }
    } else if (found.kind == RecurrenceKind::Weekly && found.weekdays == std::array<bool, 7>{} &&
               (n = wordsAt(k, m_words.onDay))) {
        if (const int weekday = weekdayAt(k + n, true)) {
            found.weekdays[weekday % 7] = true;
            k += n + 1 + moreWeekdaysAt(k + n + 1, found.weekdays);
        }
    }
    found.length = k - i;
    // The interval's refusal travels with the find and its tokens; takeRepeat passes it to refuse.
    found.refusal = intervalRefusal(found);
    return found;
}

// From the first token's start to the last token's end, the blanks between as typed.
QString Parser::typed(int first, int length) const {
    const qsizetype start = m_tokens[first].start;
    return m_phrase.mid(start, m_tokens[first + length - 1].end - start);
}

// A match ending inside a token ("3/4" of "3/4x") gives 0; a pattern with blanks may end at a
// later token, giving more than 1.
int Parser::tokensOf(int i, const QRegularExpressionMatch &match) const {
    if (!match.hasMatch())
        return 0;
    for (int k = i; k < m_tokens.size() && m_tokens[k].start < match.capturedEnd(); ++k)
        if (m_tokens[k].end == match.capturedEnd())
            return k - i + 1;
    return 0;
}

} // namespace

// A new parser for each phrase; categories and locale are held by reference only for this call.
QuickAdd parseQuickAdd(const QString &phrase, const QStringList &categories, const QLocale &locale) {
    return Parser(phrase, categories, locale).run();
}

} // namespace corvane

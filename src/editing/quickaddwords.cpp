/*
 * Builds one table of quick-add words for each supported language, English and German, and returns
 * the table that matches a locale's language. A language without a table gets English. The tables
 * are built once, on the first call to quickAddWords, and last for the rest of the program, so the
 * reference it returns stays valid.
 */
#include "editing/quickaddwords.h"

#include <QHash>

namespace corvane {

namespace {

// One table per language. To add a language, add its table here and its entry in `tables()`.
QuickAddWords english() {
    QuickAddWords w;
    w.today = {"today"};
    w.tomorrow = {"tomorrow"};
    w.dayAfterTomorrow = {"the day after tomorrow", "day after tomorrow"};
    w.thisWeekday = {"this"};
    w.nextWeekday = {"next"};
    w.in = {"in"};
    w.one = {"a", "an", "one"};
    w.days = {"day", "days"};
    w.weeks = {"week", "weeks"};
    w.months = {"month", "months"};
    w.years = {"year", "years"};
    w.every = {"every", "each"};
    w.weekday = {"weekday"};
    w.onThe = {"on the"};
    w.daily = {"daily"};
    w.weekly = {"weekly"};
    w.monthly = {"monthly"};
    w.yearly = {"yearly", "annually"};
    w.listAnd = {"and"};
    w.until = {"until"};
    w.onDay = {"on", "from"};
    w.atTime = {"at"};
    w.ordinalEndings = {"st", "nd", "rd", "th"};
    w.oClock = {"o'clock"};
    w.am = {"am", "a.m.", "a.m"};
    w.pm = {"pm", "p.m.", "p.m"};
    w.noon = {"noon", "midday"};
    w.midnight = {"midnight"};
    w.alarm = {"alarm"};
    return w;
}

// Members not set here, such as am, pm and ordinalEndings, stay empty lists. The word "am" is
// listed under both onThe and onDay.
QuickAddWords german() {
    QuickAddWords w;
    w.today = {"heute"};
    w.tomorrow = {"morgen"};
    w.dayAfterTomorrow = {"übermorgen"};
    w.thisWeekday = {"diesen", "dieser", "diese", "dieses"};
    w.nextWeekday = {"nächsten", "nächster", "nächste", "nächstes"};
    w.in = {"in"};
    w.one = {"einem", "einer", "ein", "eine"};
    w.days = {"Tag", "Tage", "Tagen"};
    w.weeks = {"Woche", "Wochen"};
    w.months = {"Monat", "Monate", "Monaten"};
    w.years = {"Jahr", "Jahre", "Jahren"};
    w.every = {"jeden", "jede", "jedes", "alle"};
    w.weekday = {"Werktag"};
    w.onThe = {"am"};
    w.daily = {"täglich"};
    w.weekly = {"wöchentlich"};
    w.monthly = {"monatlich"};
    w.yearly = {"jährlich"};
    w.listAnd = {"und"};
    w.until = {"bis"};
    w.onDay = {"am", "ab"};
    w.atTime = {"um"};
    w.oClock = {"Uhr"};
    w.noon = {"Mittag"};
    w.midnight = {"Mitternacht"};
    w.alarm = {"Alarm", "Wecker"};
    return w;
}

const QHash<QLocale::Language, QuickAddWords> &tables() {
    // As a function-local static, the table is built on the first call, once only and
    // thread-safely by the language's rule, and is never rebuilt.
    static const QHash<QLocale::Language, QuickAddWords> all{
        {QLocale::English, english()},
        {QLocale::German, german()},
    };
    return all;
}

} // namespace

const QuickAddWords &quickAddWords(const QLocale &locale) {
    const auto found = tables().constFind(locale.language());
    // A locale whose language has no table, such as French, gets the English table. The second
    // lookup cannot miss, because the table is const and English is one of its two entries.
    return found != tables().cend() ? *found : *tables().constFind(QLocale::English);
}

} // namespace corvane

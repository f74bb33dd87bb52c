#pragma once

#include <QLocale>
#include <QStringList>

namespace corvane {

// The relative words quick add understands in one language. Month and weekday names are not here: they
// come from the locale. Each entry lists every form a word takes (singular, plural, inflections); an entry
// may hold several words ("the day after tomorrow"). Case does not matter.
struct QuickAddWords {
    QStringList today, tomorrow, dayAfterTomorrow;
    // Before a weekday name: "this Friday" (today included), "next Friday" (in next week).
    QStringList thisWeekday, nextWeekday;
    // "in 3 days": the word before the number, and the words for one ("in a week").
    QStringList in, one;
    QStringList days, weeks, months, years;
    // Repeats: "every 2 weeks", "every Monday", "every weekday", "every month on the 1st", "daily".
    QStringList every, weekday, onThe, daily, weekly, monthly, yearly;
    // Between the weekdays of a repeat: "every Monday and Thursday" (a comma needs no entry).
    QStringList listAnd;
    // The end of a repeat: "until 1 June".
    QStringList until;
    // Taken out before a day ("on Friday") or a time ("at 3pm") they introduce.
    QStringList onDay, atTime;
    // After the number of a day: "1st", "15th"; "15." needs no entry.
    QStringList ordinalEndings;
    // After an hour: "15 Uhr"; AM and PM beyond the locale's own texts.
    QStringList oClock, am, pm;
    QStringList noon, midnight;
    QStringList alarm;
};

// The words of the locale's language; English for a language that has none yet.
const QuickAddWords &quickAddWords(const QLocale &locale);

} // namespace corvane

/*
 * Turns a parsed quick add into what gets made. dates() expands a repeat through
 * RecurrenceGenerator or gives the single day, task() builds the fields each day's task gets, and
 * summary() with repeatText() describes the result in one line for the user to check before
 * anything is made.
 */
#include "editing/quickadd.h"

#include "store/dateformats.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace corvane {

namespace {

QString dayText(const QDate &day) {
    // Dates are written with the application's own format codes at midnight; only the date part
    // shows.
    return formatDateTime(QStringLiteral("ddd d mmm yyyy"), QDateTime(day, QTime(0, 0)));
}

// English endings: the last two digits 11, 12 and 13 take th, so 111 gives 111th, while 101 gives
// 101st and 22 gives 22nd.
QString ordinal(int n) {
    const int tens = n % 100;
    const char *ending = tens >= 11 && tens <= 13 ? "th"
                         : n % 10 == 1            ? "st"
                         : n % 10 == 2            ? "nd"
                         : n % 10 == 3            ? "rd"
                                                  : "th";
    return QString::number(n) + QLatin1String(ending);
}

// "every day" for 1, "every 3 days" for more.
QString every(int interval, const char *unit) {
    return interval == 1 ? QCoreApplication::translate("QuickAdd", "every %1").arg(QLatin1String(unit))
                         : QCoreApplication::translate("QuickAdd", "every %1 %2s")
                               .arg(interval)
                               .arg(QLatin1String(unit));
}

} // namespace

QList<QDate> QuickAdd::dates() const {
    if (repeat) {
        QList<QDate> dates;
        // The callback returns true to keep the generator going, so every date of the rule is
        // gathered; settleRepeat's callback returns false to stop at the first.
        RecurrenceGenerator generator([&dates](const QDate &date) {
            dates << date;
            return true;
        });
        generator.run(*repeat);
        return dates;
    }
    // A task of no day has no dates at all.
    return day.isValid() ? QList<QDate>{day} : QList<QDate>{};
}

TaskFields QuickAdd::task() const {
    TaskFields task;
    // A task of no day leaves its time empty; a day's task gets its stored time, midnight when
    // none was typed, in the short time format.
    if (day.isValid())
        task.time = formatDateTime(QStringLiteral("t"), QDateTime(day, storedTime()));
    task.category = category;
    task.what = text;
    task.alarm = alarm;
    return task;
}

QString QuickAdd::summary() const {
    // A refused phrase shows only why, nothing of what was understood.
    if (refused())
        return refusal;
    QStringList parts;
    if (!day.isValid()) {
        parts << QCoreApplication::translate("QuickAdd", "No day");
    } else if (repeat) {
        // The range comes from the expanded dates, so first and last are days the task really
        // falls on; a rule whose end falls on a day it skips shows its last real day instead.
        const QList<QDate> all = dates();
        parts << QCoreApplication::translate("QuickAdd", "%1 from %2 to %3 (%4 days)")
                     .arg(repeatText(*repeat), dayText(all.front()), dayText(all.back()),
                          QLocale().toString(all.size()));
    } else {
        parts << dayText(day);
    }
    // Every task with a day shows a time, midnight when none was typed.
    if (day.isValid())
        parts << formatDateTime(QStringLiteral("t"), QDateTime(day, storedTime()));
    if (!category.isEmpty())
        parts << (newCategory ? QCoreApplication::translate("QuickAdd", "%1 (new category)").arg(category)
                              : category);
    if (alarm)
        parts << QStringLiteral("alarm");
    return parts.join(QStringLiteral(" · ")) + QStringLiteral(" — ") + text;
}

QString repeatText(const RecurrenceRule &rule) {
    switch (rule.kind) {
    case RecurrenceKind::Daily:
        return every(rule.interval, "day");
    case RecurrenceKind::Weekly: {
        // Monday to Friday ticked at indexes 1 to 5, with Sunday at 0 as weekday % 7 places it,
        // reads as every weekday.
        if (rule.interval == 1 &&
            rule.weekdays == std::array<bool, 7>{false, true, true, true, true, true, false})
            return QCoreApplication::translate("QuickAdd", "every weekday");
        QStringList names;
        for (int d = 0; d < 7; ++d)
            if (rule.weekdays[d])
                names << formats().longDayNames.value(d);
        // The locale joins the names, as "Monday and Thursday" in English.
        const QString on = QLocale().createSeparatedList(names);
        return rule.interval == 1 ? QCoreApplication::translate("QuickAdd", "every ") + on
                                  : every(rule.interval, "week") + " on " + on;
    }
    case RecurrenceKind::DaysOfMonth: {
        QStringList days;
        // Days of the month 1 to 31 are kept at index day - 1.
        for (int d = 1; d <= 31; ++d)
            if (rule.days[d - 1])
                days << ordinal(d);
        return every(rule.interval, "month") + QCoreApplication::translate("QuickAdd", " on the ") +
               days.join(QStringLiteral(", "));
    }
    default: // quick add makes no week-of-month rule
        return QCoreApplication::translate("QuickAdd", "every year");
    }
}

} // namespace corvane

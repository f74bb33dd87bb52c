#pragma once

#include "recurrence/recurrence.h"
#include "store/taskrules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace corvane {

// What a quick-add phrase asks for: a task on a day (at a time, repeated by a rule), or a task of no day.
// A phrase that cannot be taken as it stands has a refusal instead, which says why.
struct QuickAdd {
    QDate day;                            // the first day; none for a task of no day
    std::optional<QTime> time;            // as typed; none when the phrase gives no time
    std::optional<RecurrenceRule> repeat; // start and end set; its first date is `day`
    QString category;                     // as the category list has it, or as typed when new
    bool newCategory = false;             // not in the list yet: offered to be added
    bool alarm = false;
    QString text; // the words not understood, as typed
    QString refusal;

    bool refused() const { return !refusal.isEmpty(); }
    // The time a task of this day is stored at: the one typed, or the start of the day.
    QTime storedTime() const { return time.value_or(QTime(0, 0)); }
    // The task each day gets (its time in the short time format), or the task of no day.
    TaskFields task() const;
    // Every day the task goes on: the repeat's dates, or the one day; none for a task of no day.
    QList<QDate> dates() const;
    // What will be made, in one line: "Tue 15 Dec 2026 · 3:00 PM · Health · alarm — Dentist".
    QString summary() const;
};

// The repeat in words: "every day", "every 2 weeks on Monday", "every month on the 1st", "every year".
QString repeatText(const RecurrenceRule &rule);

} // namespace corvane

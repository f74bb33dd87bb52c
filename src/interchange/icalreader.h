#pragma once

#include "interchange/icaltask.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

// A repeating component yields its occurrences over at most this many days, as a run of the recurrence
// dialog does, and at most this many occurrences (a daily run's count); the days are counted from its
// start or, for a series that began earlier, from a year before the import day.
inline constexpr int repeatSpanDays = 7400;
inline constexpr int repeatMaxOccurrences = 7401;
// No file yields more tasks than this.
inline constexpr int importMaxTasks = 500'000;

// Which day of an event over several days a task is: `index` of `count` (1 of 1 for every other task).
struct SpanDay {
    int index = 1;
    int count = 1;
    bool operator==(const SpanDay &) const = default;
};

// What an iCalendar file holds, as tasks.
struct IcalReading {
    QList<IcalTask> tasks;
    // Beside each task: for an occurrence of a repeating component, the local time of the occurrence it
    // stands for (for a moved one, of its RECURRENCE-ID), on each of its days; invalid otherwise.
    QList<QDateTime> occurrences;
    // Beside each task: its day of the event.
    QList<SpanDay> spans;
    // One line for each component that gave no task, e.g. VJOURNAL "Notes".
    QStringList notUnderstood;
    // One line for each repeating component whose occurrences were cut, with the reason.
    QStringList cut;
    // One line for each line of the file too long to be read whole, which was cut.
    QStringList cutLines;
    // One line for each component whose start is a date written without VALUE=DATE ("DTSTART:20020101"),
    // which a strict reader refuses: it was read as the whole day it plainly is.
    QStringList repaired;
    // Events and to-dos left out because they were cancelled.
    int cancelled = 0;
    // True when the file held more tasks than importMaxTasks (or the limits' maxTasks).
    bool tooMany = false;
};

// Bounds for what another program wrote (a server's resources): repeating components yield their
// occurrences, and events their days, no further ahead than `daysAhead` days after today (0: as for a
// file), a text longer than `maxTextLength` characters (0: any) is cut, with a note at its end, and no
// more than `maxTasks` tasks are read.
struct IcalLimits {
    int daysAhead = 0;
    int maxTextLength = 0;
    int maxTasks = importMaxTasks;
};

// Told now and then how far the reading is, from 0 to 100; the reading stops, and fails, as soon as
// it answers false.
using ReadProgress = std::function<bool(int percent)>;

// Reads VEVENT and VTODO components: local, UTC and TZID times become local times, all-day events start at
// midnight, repeats are expanded one task per occurrence (RRULE, RDATE, EXDATE, moved and cancelled
// occurrences), an event over several days gives a task on each day marked "(2/3)", CATEGORIES make the
// category, SUMMARY and DESCRIPTION the text, a VALARM the alarm, a completed to-do the done state.
// Cancelled items are left out. A component without any date becomes a non-date task. Text that is not
// UTF-8 is read as UTF-16 (with its byte-order mark), or line by line: a line with UTF-8 in it keeps it
// (its bad bytes become U+FFFD), one without is Windows-1252. Lines longer than icalMaxLineBytes
// are cut (listed in cutLines). Fails with a message when the bytes hold no iCalendar data at all, when
// a calendar of them is cut off, or when they nest components deeper than icalMaxDepth.
// The text of a day of an event over several days: the event's text with its first line marked "(2/3)".
QString dayOfSpan(const QString &what, SpanDay day);
// The event's text again, from a day's: the mark taken off, when the first line still ends with it.
QString withoutDayOfSpan(const QString &what, SpanDay day);

[[nodiscard]] bool readICalendar(const QByteArray &bytes, IcalReading &reading, QString *error,
                                 const ReadProgress &progress = {}, const IcalLimits &limits = {});
// The same for a file; also fails when the file cannot be read.
[[nodiscard]] bool readICalendarFile(const QString &fileName, IcalReading &reading, QString *error,
                                     const ReadProgress &progress = {});
// The note a text cut by IcalLimits ends with.
QString cutTextNote(qsizetype length);

} // namespace corvane

#pragma once

#include "store/tasktable.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <libical/ical.h>

#include <functional>
#include <optional>

namespace corvane {

// Which tasks an export takes: the store rows (with their day) and, when asked, the non-date rows.
struct IcalSelection {
    std::function<bool(int storeRow, int day)> dateTask = [](int, int) { return true; };
    bool nonDateTasks = false;
    std::function<bool(int nondayRow)> nonDateTask = [](int) { return true; };
    // Each task's UID is its identity (the tables keep identities), not one made from its texts: the sync
    // knows a task by it through every edit.
    bool identityUids = false;
};

// The tasks as an iCalendar file. A date task becomes a VEVENT at its day and time (floating local time,
// so every program shows it at the same clock time), with its category, its whole text (the first line as
// the summary), its done state and a VALARM when its alarm is on. A non-date task becomes a VTODO without
// dates. `stamp` is the DTSTAMP of every component.
QByteArray writeICalendar(const TaskTable &store, const TaskTable &nonday, const IcalSelection &selection,
                          const QDateTime &stamp);

// The parts of a task's component the writer makes, for the sync, which writes them into resources made
// elsewhere. Each returns a new property or component for the caller to add or free.
// The time of day a Time text stands for; none for a text that is no time of day (an all-day event).
std::optional<QTime> timeOfText(const QString &text);
// One of Corvane's exact copies of a text (see icaltask.h), in base64; "-" for the empty text.
icalproperty *exactCopy(const char *name, const QString &value);
// The done state of a date task (events have no completed state of their own).
icalproperty *doneMark();
// The alarm of a date task: shown at its start, with the text's first line.
icalcomponent *displayAlarm(const QString &what);

// Writes the bytes through a temporary file, so a failed save leaves the old file whole.
[[nodiscard]] bool saveICalendar(const QByteArray &bytes, const QString &fileName, QString *error);

} // namespace corvane

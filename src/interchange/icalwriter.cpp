/*
 * Builds the iCalendar bytes of an export. writeICalendar writes the calendar's header once, then
 * makes each selected store row a VEVENT and each chosen non-date row a VTODO, appending each
 * component's text and freeing it at once. addTexts, exactCopy and doneMark put in the standard
 * properties and the base64 X- copies of the values readers would change. A UID comes from the
 * row's identity or from a hash of the task's fields, with a counter for twins. saveICalendar then
 * writes the bytes as one whole file.
 */
#include "interchange/icalwriter.h"

#include "interchange/icaltask.h"
#include "interchange/icaltext.h"
#include "interchange/icalvalues.h"
#include "store/atomicfile.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/routines.h"
#include "store/taskrules.h"

#include <QCryptographicHash>
#include <QHash>
#include <QTime>

#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace corvane {

namespace {

// icalcomponent_as_ical_string_r gives a string the caller owns, so it is copied into the byte
// array before it is freed.
QByteArray icalBytes(icalcomponent *component) {
    char *text = icalcomponent_as_ical_string_r(component);
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}

// The same task gives the same UID in every export, so calendars that re-import a file update their copy.
class UidMaker {
public:
    // The fields are joined by NUL characters, so ("ab", "c") and ("a", "bc") hash apart, and 24
    // hex digits of the SHA-1 are kept. The first task of a digest gets no suffix, the next "-1",
    // then "-2": two equal rows give "<digest>@corvane" and "<digest>-1@corvane", so equal tasks
    // still get distinct UIDs.
    QByteArray make(const QStringList &fields) {
        const QByteArray digest =
            QCryptographicHash::hash(fields.join(QChar(0)).toUtf8(), QCryptographicHash::Sha1)
                .toHex()
                .left(24);
        const int repeat = m_seen[digest]++;
        return digest + (repeat ? "-" + QByteArray::number(repeat) : QByteArray()) + "@corvane";
    }

private:
    // Digest to the number of UIDs already made from it; one UidMaker serves a whole export, so
    // the counter runs over all its tasks.
    QHash<QByteArray, int> m_seen;
};

// An empty text adds no property at all, so a task without a category writes no CATEGORIES.
void addText(icalcomponent *component, icalproperty *(*make)(const char *), const QString &text) {
    if (!text.isEmpty())
        icalcomponent_add_property(component, make(text.toUtf8().constData()));
}

void addX(icalcomponent *component, const char *name, const QString &value) {
    icalcomponent_add_property(component, exactCopy(name, value));
}

// Summary, description (only when the text has more than one line), category, and the exact copies of
// the texts readers would not give back as they are.
void addTexts(icalcomponent *component, const QString &category, const QString &what) {
    addText(component, icalproperty_new_summary, summaryOfText(what));
    addText(component, icalproperty_new_description, descriptionOfText(what));
    if (textChangedByReaders(what))
        addX(component, textProperty, what);
    addText(component, icalproperty_new_categories, category);
    if (categoryChangedByReaders(category))
        addX(component, categoryProperty, category);
}

// A time without a zone (floating); for a date only the date fields are set and the time stays at
// the null time's values.
icaltimetype floatingTime(const QDate &date, const QTime &time, bool dateOnly) {
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.is_date = dateOnly ? 1 : 0;
    if (!dateOnly) {
        t.hour = time.hour();
        t.minute = time.minute();
        t.second = time.second();
    }
    return t;
}

icalcomponent *dateEvent(const QStringList &row, int day, const icaltimetype &stamp, const QByteArray &uid) {
    icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    const QString &timeText = row[StoreTime];
    icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));

    // A Time text that is no time of day goes out as an all-day event; the text itself comes back through
    // the time property, as does a text the short time format would not give back.
    const std::optional<QTime> ofText = timeOfText(timeText);
    const bool isTime = ofText.has_value();
    const QTime time = ofText.value_or(QTime(0, 0));
    icalcomponent_add_property(event, icalproperty_new_dtstart(floatingTime(dateOfDay(day), time, !isTime)));
    // The time is formatted on a fixed date in UTC, so no zone or daylight saving change can shift
    // it; a text that differs from that format, such as another spelling of the same time, goes
    // out as an exact copy as well.
    if (!isTime ||
        formatWithLocalePattern(formats().shortTime, QDateTime(QDate(2000, 1, 1), time, Qt::UTC)) != timeText)
        addX(event, timeProperty, timeText);

    addTexts(event, row[StoreCategory], row[StoreWhat]);
    // Only the exact text Yes counts as done or as an alarm that is on; any other value writes no
    // mark.
    if (row[StoreDone] == QLatin1String("Yes"))
        icalcomponent_add_property(event, doneMark());
    if (row[StoreAlarm] == QLatin1String("Yes"))
        icalcomponent_add_component(event, displayAlarm(row[StoreWhat]));
    return event;
}

icalcomponent *nonDateTodo(const TaskTable &nonday, int row, const icaltimetype &stamp,
                           const QByteArray &uid) {
    icalcomponent *todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
    const QString &category = nonday.cell(NondayCategory, row);
    const QString &what = nonday.cell(NondayWhat, row);
    const bool done = nonday.cell(NondayDone, row) == QLatin1String("Yes");
    icalcomponent_add_property(todo, icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(todo, icalproperty_new_dtstamp(stamp));
    addTexts(todo, category, what);
    // A VTODO has a status of its own, so a non-date task needs no done mark.
    icalcomponent_add_property(
        todo, icalproperty_new_status(done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
    return todo;
}

} // namespace

// readTime gives a fraction of a day; only values from 0 up to but not including 1 are a time of
// day, any other is none. E.g. 0.5 gives 43,200,000 ms, which is 12:00:00.
std::optional<QTime> timeOfText(const QString &text) {
    const double value = readTime(text);
    if (value < 0.0 || value >= 1.0)
        return std::nullopt;
    return QTime::fromMSecsSinceStartOfDay(int(std::llround(value * 86'400'000.0)));
}

icalproperty *exactCopy(const char *name, const QString &value) {
    // Base64 never holds "-", which stands for the empty text (a property needs a value).
    const QByteArray encoded = value.isEmpty() ? QByteArray("-") : value.toUtf8().toBase64();
    icalproperty *property = icalproperty_new_x(encoded.constData());
    icalproperty_set_x_name(property, name);
    return property;
}

icalproperty *doneMark() {
    icalproperty *property = icalproperty_new_x("Yes");
    icalproperty_set_x_name(property, doneProperty);
    return property;
}

icalcomponent *displayAlarm(const QString &what) {
    icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    // A trigger of null time and null duration fires at the event's start, with no offset.
    icaltriggertype trigger;
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    // A text whose first line is empty gets Alarm as the alarm's description, so the DISPLAY alarm
    // always carries one.
    const QString summary = summaryOfText(what);
    icalcomponent_add_property(
        alarm, icalproperty_new_description(
                   (summary.isEmpty() ? QStringLiteral("Alarm") : summary).toUtf8().constData()));
    return alarm;
}

QByteArray writeICalendar(const TaskTable &store, const TaskTable &nonday, const IcalSelection &selection,
                          const QDateTime &stamp) {
    // The calendar holds only its header properties; the unique pointer frees it on every return.
    IcalComponent calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Halvering Corporation//Corvane//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // Each component is written and freed in turn, so a big store never stands as one tree in memory.
    QByteArray bytes = icalBytes(calendar.get());
    const QByteArray end = "END:VCALENDAR\r\n";
    bytes.chop(end.size());
    // A guess of 300 bytes per store row spares most reallocations as components are appended.
    bytes.reserve(store.rowCount() * 300);
    const auto append = [&bytes](icalcomponent *component) {
        bytes += icalBytes(component);
        icalcomponent_free(component);
    };

    // DTSTAMP is always written in UTC, from the export's stamp in whole seconds.
    const icaltimetype stampTime =
        icaltime_from_timet_with_zone(stamp.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    UidMaker uids;
    // Rows start at 1; a row without a key or with a day of 0 or less has no date and is left out.
    for (int row = 1; row < store.rowCount(); ++row) {
        const QString &key = store.cell(StoreKey, row);
        const int day = dayOfKey(key);
        if (key.isEmpty() || day <= 0 || !selection.dateTask(row, day))
            continue;
        const QStringList cells = store.rowCells(row);
        // With identity UIDs the row's identity is the UID; otherwise day, time, category and text
        // are hashed, so an unchanged task keeps its UID from one export to the next.
        append(dateEvent(cells, day, stampTime,
                         selection.identityUids ? store.rowId(row).toUtf8()
                                                : uids.make({QString::number(day), cells[StoreTime],
                                                             cells[StoreCategory], cells[StoreWhat]})));
    }
    if (selection.nonDateTasks) {
        // Only task rows are written; the other rows of the non-date table are passed over.
        for (int row = 1; row < nonday.rowCount(); ++row)
            if (isTaskRow(nonday, TaskList::Nonday, row) && selection.nonDateTask(row))
                append(nonDateTodo(nonday, row, stampTime,
                                   selection.identityUids ? nonday.rowId(row).toUtf8()
                                                          : uids.make({nonday.cell(NondayCategory, row),
                                                                       nonday.cell(NondayWhat, row)})));
    }
    // The closing line cut off above ends the calendar after the last component.
    return bytes + end;
}

// On failure the error, when a place for it is given, names the file and the reason
// writeFileAtomically gave.
bool saveICalendar(const QByteArray &bytes, const QString &fileName, QString *error) {
    QString reason;
    if (writeFileAtomically(fileName, bytes, &reason))
        return true;
    if (error)
        *error = saveFailure(fileName, reason);
    return false;
}

} // namespace corvane

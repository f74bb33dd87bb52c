#include "sync/occurrenceedits.h"

#include "interchange/icalvalues.h"

#include <QTimeZone>

#include <libical/ical.h>

#include <cstdlib>

namespace corvane {

namespace {

bool isItem(icalcomponent *component) {
    const icalcomponent_kind kind = icalcomponent_isa(component);
    return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

// The repeating component: the event or to-do without a RECURRENCE-ID.
icalcomponent *seriesOf(icalcomponent *calendar) {
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
        if (isItem(c) && !icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
            return c;
    return nullptr;
}

icaltimetype fields(const QDateTime &moment, bool utc) {
    icaltimetype t = icaltime_null_time();
    t.year = moment.date().year();
    t.month = moment.date().month();
    t.day = moment.date().day();
    t.hour = moment.time().hour();
    t.minute = moment.time().minute();
    t.second = moment.time().second();
    if (utc)
        t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// The occurrence's original start (a local time) as the series writes its start: a date, UTC, a time
// in the series' zone, or a floating time.
icaltimetype recurrenceTime(const QDateTime &original, const icaltimetype &start, const QString &tzid) {
    if (start.is_date) {
        icaltimetype t = icaltime_null_date();
        t.year = original.date().year();
        t.month = original.date().month();
        t.day = original.date().day();
        return t;
    }
    if (icaltime_is_utc(start))
        return fields(original.toUTC(), true);
    if (!tzid.isEmpty()) {
        const QTimeZone zone(tzid.toUtf8());
        if (zone.isValid())
            return fields(original.toTimeZone(zone), false);
    }
    return fields(original, false);
}

QByteArray timeText(const icaltimetype &t) {
    return QByteArray(icaltime_as_ical_string(t));
}

void addZone(icalproperty *property, const QString &tzid, const icaltimetype &t) {
    if (!tzid.isEmpty() && !t.is_date && !icaltime_is_utc(t))
        icalproperty_add_parameter(property, icalparameter_new_tzid(tzid.toUtf8().constData()));
}

// The event or to-do the task would be as a resource of its own, to stand for the occurrence.
icalcomponent *replacement(const SyncPlan::OccurrenceEdit &edit, const QDateTime &stamp) {
    IcalComponent own(
        icalparser_parse_string(taskResource({edit.id, *edit.task}, edit.uid, stamp).constData()));
    if (!own)
        return nullptr;
    for (icalcomponent *c = icalcomponent_get_first_component(own.get(), ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(own.get(), ICAL_ANY_COMPONENT))
        if (isItem(c))
            return icalcomponent_new_clone(c);
    return nullptr;
}

} // namespace

QByteArray withOccurrenceEdits(const QByteArray &resource, const QList<SyncPlan::OccurrenceEdit> &edits,
                               const QDateTime &stamp) {
    IcalComponent calendar(icalparser_parse_string(resource.constData()));
    icalcomponent *series = calendar ? seriesOf(calendar.get()) : nullptr;
    icalproperty *startProperty =
        series ? icalcomponent_get_first_property(series, ICAL_DTSTART_PROPERTY) : nullptr;
    if (!startProperty)
        return {};
    const icaltimetype start = icalproperty_get_dtstart(startProperty);
    icalparameter *tzidParameter = icalproperty_get_first_parameter(startProperty, ICAL_TZID_PARAMETER);
    const QString tzid = tzidParameter ? fromIcal(icalparameter_get_tzid(tzidParameter)) : QString();

    for (const SyncPlan::OccurrenceEdit &edit : edits) {
        const QDateTime original =
            QDateTime::fromString(edit.occurrence, QStringLiteral("yyyyMMdd'T'HHmmss"));
        if (!original.isValid())
            continue;
        const icaltimetype id = recurrenceTime(original, start, tzid);
        // An exception written before for the same occurrence gives way to the new one.
        QList<icalcomponent *> earlier;
        for (icalcomponent *c = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT))
            if (isItem(c) && icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) &&
                timeText(icalcomponent_get_recurrenceid(c)) == timeText(id))
                earlier << c;
        for (icalcomponent *c : earlier) {
            icalcomponent_remove_component(calendar.get(), c);
            icalcomponent_free(c);
        }
        if (edit.task) {
            icalcomponent *exception = replacement(edit, stamp);
            if (!exception)
                continue;
            icalproperty *recurrenceId = icalproperty_new_recurrenceid(id);
            addZone(recurrenceId, tzid, id);
            icalcomponent_add_property(exception, recurrenceId);
            icalcomponent_add_component(calendar.get(), exception);
        } else {
            icalproperty *exdate = icalproperty_new_exdate(id);
            addZone(exdate, tzid, id);
            icalcomponent_add_property(series, exdate);
        }
    }
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}

} // namespace corvane

#include "sync/occurrenceedits.h"

#include "interchange/icalparse.h"
#include "interchange/icalpatch.h"
#include "interchange/icalvalues.h"
#include "interchange/icalzones.h"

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

QByteArray timeText(const icaltimetype &t) {
    return QByteArray(icaltime_as_ical_string(t));
}

void addZone(icalproperty *property, const QString &tzid, const icaltimetype &t) {
    if (!tzid.isEmpty() && !t.is_date && !icaltime_is_utc(t))
        icalproperty_add_parameter(property, icalparameter_new_tzid(tzid.toUtf8().constData()));
}

QByteArray icalBytes(icalcomponent *component) {
    char *text = icalcomponent_as_ical_string_r(component);
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}

icalcomponent *firstItem(icalcomponent *calendar) {
    for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
        if (isItem(c))
            return c;
    return nullptr;
}

void removeAll(icalcomponent *component, icalproperty_kind kind) {
    while (icalproperty *p = icalcomponent_get_first_property(component, kind)) {
        icalcomponent_remove_property(component, p);
        icalproperty_free(p);
    }
}

// The event or to-do the task would be as a resource of its own.
icalcomponent *ownComponent(const SyncPlan::OccurrenceEdit &edit, const QDateTime &stamp) {
    const IcalComponent own = parseICalendarWhole(taskResource({edit.id, *edit.task}, edit.uid, stamp)).root;
    icalcomponent *item = own ? firstItem(own.get()) : nullptr;
    return item ? icalcomponent_new_clone(item) : nullptr;
}

// The component that stands for the changed occurrence: the exception written for it before or else the
// series at the occurrence's start (`id`, its end as far after it as the series' end is), with the task's
// changes written into it, so everything else of it stays. Without a RECURRENCE-ID yet.
icalcomponent *replacement(icalcomponent *calendar, icalcomponent *base, const icaltimetype &id,
                           const SyncPlan::OccurrenceEdit &edit, const QDateTime &stamp) {
    IcalComponent alone(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(alone.get(), icalproperty_new_version("2.0"));
    for (icalcomponent *zone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); zone;
         zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT))
        icalcomponent_add_component(alone.get(), icalcomponent_new_clone(zone));
    icalcomponent *copy = icalcomponent_new_clone(base);
    icalcomponent_add_component(alone.get(), copy);
    const bool series = !icalcomponent_get_first_property(base, ICAL_RECURRENCEID_PROPERTY);
    for (const icalproperty_kind kind :
         {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY, ICAL_EXDATE_PROPERTY, ICAL_RECURRENCEID_PROPERTY})
        removeAll(copy, kind);
    icalproperty *start = icalcomponent_get_first_property(copy, ICAL_DTSTART_PROPERTY);
    icalproperty *end = icalcomponent_get_first_property(copy, ICAL_DTEND_PROPERTY);
    if (series && start) {
        if (end)
            icalproperty_set_dtend(end, icaltime_add(id, icaltime_subtract(icalproperty_get_dtend(end),
                                                                           icalproperty_get_dtstart(start))));
        icalproperty_set_dtstart(start, id);
    }
    const std::optional<QByteArray> patched =
        patchedResource(icalBytes(alone.get()), *edit.task, stamp, edit.spanIndex);
    const IcalComponent written = patched ? parseICalendarWhole(*patched).root : IcalComponent();
    icalcomponent *item = written ? firstItem(written.get()) : nullptr;
    // What cannot be written into it goes as the task's own component.
    return item ? icalcomponent_new_clone(item) : ownComponent(edit, stamp);
}

} // namespace

QByteArray withOccurrenceEdits(const QByteArray &resource, const QList<SyncPlan::OccurrenceEdit> &edits,
                               const QDateTime &stamp) {
    // Written back whole: the library's own parse would take minutes over a line of many megabytes, and
    // the reader's cut would lose what another client stored in it.
    const IcalComponent calendar = parseICalendarWhole(resource).root;
    icalcomponent *series = calendar ? seriesOf(calendar.get()) : nullptr;
    icalproperty *startProperty =
        series ? icalcomponent_get_first_property(series, ICAL_DTSTART_PROPERTY) : nullptr;
    if (!startProperty)
        return {};
    const icaltimetype start = icalproperty_get_dtstart(startProperty);
    icalparameter *tzidParameter = icalproperty_get_first_parameter(startProperty, ICAL_TZID_PARAMETER);
    const QString tzid = tzidParameter ? fromIcal(icalparameter_get_tzid(tzidParameter)) : QString();
    const IcalZones zones(calendar.get());

    for (const SyncPlan::OccurrenceEdit &edit : edits) {
        const QDateTime key = QDateTime::fromString(edit.occurrence, QStringLiteral("yyyyMMdd'T'HHmmss"));
        // The local clock time, held in a UTC date-time as the zones take it.
        const QDateTime original(key.date(), key.time(), Qt::UTC);
        if (!original.isValid())
            continue;
        const icaltimetype id = zones.inFormOf(original, start, tzid);
        // An exception written before for the same occurrence gives way to the new one, which is made of it.
        QList<icalcomponent *> earlier;
        for (icalcomponent *c = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT))
            if (isItem(c) && icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) &&
                timeText(icalcomponent_get_recurrenceid(c)) == timeText(id))
                earlier << c;
        icalcomponent *exception =
            edit.task
                ? replacement(calendar.get(), earlier.isEmpty() ? series : earlier.first(), id, edit, stamp)
                : nullptr;
        for (icalcomponent *c : earlier) {
            icalcomponent_remove_component(calendar.get(), c);
            icalcomponent_free(c);
        }
        if (edit.task) {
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

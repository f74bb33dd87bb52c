#include "sync/occurrenceedits.h"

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
    const IcalZones zones(calendar.get());

    for (const SyncPlan::OccurrenceEdit &edit : edits) {
        const QDateTime key = QDateTime::fromString(edit.occurrence, QStringLiteral("yyyyMMdd'T'HHmmss"));
        // The local clock time, held in a UTC date-time as the zones take it.
        const QDateTime original(key.date(), key.time(), Qt::UTC);
        if (!original.isValid())
            continue;
        const icaltimetype id = zones.inFormOf(original, start, tzid);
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

/*
 * Maps the times of an iCalendar file to the local clock and back. The constructor collects each
 * VTIMEZONE's TZID with its X-LIC-LOCATION and the calendar's X-WR-TIMEZONE. systemZone resolves a
 * TZID to a system zone by several names and caches each answer, failures included. localMoment
 * turns a libical time into a Moment on the local clock, and inFormOf writes a local clock time
 * back in the form a property held.
 */
#include "interchange/icalzones.h"

#include "interchange/icalvalues.h"

#include "store/daynumber.h"

#include <QFileInfo>

#include <algorithm>

namespace corvane {

namespace {

// A zone of the system's zone data. Qt reads an unknown name as a rule of the TZ variable's form, which
// makes most words a zone without offset: only listed names and files of the zone data count.
std::optional<QTimeZone> zoneNamed(const QString &name) {
    const QByteArray id = name.trimmed().toUtf8();
    // Names holding ".." are refused, as the file check below would otherwise look outside the
    // zone data folder.
    if (id.isEmpty() || id.contains(".."))
        return std::nullopt;
    // A name counts only when Qt lists it or it is a file under /usr/share/zoneinfo.
    if (!QTimeZone::isTimeZoneIdAvailable(id) &&
        !QFileInfo(QStringLiteral("/usr/share/zoneinfo/") + QString::fromUtf8(id)).isFile())
        return std::nullopt;
    const QTimeZone zone(id);
    return zone.isValid() ? std::optional<QTimeZone>(zone) : std::nullopt;
}

} // namespace

IcalZones::IcalZones(icalcomponent *calendar) : m_local(QTimeZone::systemTimeZone()) {
    if (!calendar)
        return;
    for (icalcomponent *zone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); zone;
         zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty *tzid = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
        const std::optional<QString> location = xValue(zone, "X-LIC-LOCATION");
        // A VTIMEZONE lacking either TZID or X-LIC-LOCATION adds nothing.
        if (tzid && location)
            m_locations.insert(fromIcal(icalproperty_get_tzid(tzid)), *location);
    }
    // An X-WR-TIMEZONE the system does not know leaves m_floating empty, so floating times stay on
    // the local clock.
    if (const std::optional<QString> name = xValue(calendar, "X-WR-TIMEZONE"))
        m_floating = systemZone(*name);
}

std::optional<QTimeZone> IcalZones::systemZone(const QString &tzid) const {
    // Failed lookups are cached as empty too, so each TZID is resolved only once per calendar.
    const auto cached = m_known.constFind(tzid);
    if (cached != m_known.cend())
        return *cached;
    // The tails are tried from the first slash on: "x/y/Europe/Berlin" tries itself, then
    // "y/Europe/Berlin", then "Europe/Berlin".
    std::optional<QTimeZone> zone = zoneNamed(tzid);
    // Prefixed names end in the IANA name: try each tail after a slash.
    for (qsizetype slash = tzid.indexOf(QLatin1Char('/')); !zone && slash >= 0;
         slash = tzid.indexOf(QLatin1Char('/'), slash + 1))
        zone = zoneNamed(tzid.mid(slash + 1));
    if (!zone && m_locations.contains(tzid))
        zone = zoneNamed(m_locations.value(tzid));
    if (!zone) {
        // Last, the TZID is read as a Windows zone name and its default IANA zone is looked up.
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(tzid.trimmed().toUtf8());
        if (!iana.isEmpty())
            zone = zoneNamed(QString::fromUtf8(iana));
    }
    m_known.insert(tzid, zone);
    return zone;
}

QDateTime IcalZones::wallClock(const QDateTime &moment) const {
    // The moment goes to the system zone, and its date and clock time are kept under the UTC
    // label, as Moment holds clock times.
    const QDateTime local = moment.toTimeZone(m_local);
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

std::optional<Moment> IcalZones::localMoment(icaltimetype t, const QString &tzid) const {
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return std::nullopt;
    const QDate date(t.year, t.month, t.day);
    // Dates past the year 9999 or with a day number below 1 are refused.
    if (!date.isValid() || date.year() > 9999 || dayNumber(date) < 1)
        return std::nullopt;
    // A date stays as it is, at midnight, marked all day.
    if (t.is_date)
        return Moment{QDateTime(date, QTime(0, 0), Qt::UTC), true};
    // A second of 60 becomes 59, as QTime takes no leap second.
    const QTime time(t.hour, t.minute, std::min(t.second, 59));
    if (!time.isValid())
        return std::nullopt;
    // The order is UTC, then the TZID by the system's zone data, then a zone libical attached to
    // the time, then X-WR-TIMEZONE, then the clock time as it stands.
    if (icaltime_is_utc(t))
        return Moment{wallClock(QDateTime(date, time, Qt::UTC))};
    if (!tzid.isEmpty()) {
        if (const std::optional<QTimeZone> zone = systemZone(tzid))
            return Moment{wallClock(QDateTime(date, time, *zone))};
    }
    // The zone libical attached is used only when the system knows no zone for the TZID.
    if (t.zone)
        return Moment{
            wallClock(QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, t.zone), Qt::UTC))};
    if (m_floating)
        return Moment{wallClock(QDateTime(date, time, *m_floating))};
    // A floating time without a calendar zone is taken as the local clock time itself.
    return Moment{QDateTime(date, time, Qt::UTC)};
}

namespace {

// Copies the date and clock fields; utc marks the time as UTC, else it has no zone of its own and
// a TZID parameter or nothing gives it one.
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

} // namespace

icaltimetype IcalZones::inFormOf(const QDateTime &wall, const icaltimetype &form, const QString &tzid) const {
    // A date keeps only the day of the clock time.
    if (form.is_date) {
        icaltimetype t = icaltime_null_date();
        t.year = wall.date().year();
        t.month = wall.date().month();
        t.day = wall.date().day();
        return t;
    }
    // The clock time is read in the system zone to find the moment it stands for.
    const QDateTime moment(wall.date(), wall.time(), m_local);
    if (icaltime_is_utc(form))
        return fields(moment.toUTC(), true);
    const std::optional<QTimeZone> zone = tzid.isEmpty() ? m_floating : systemZone(tzid);
    // A zone the system does not know, or a floating form without a calendar zone, writes the
    // clock time unchanged.
    return fields(zone ? moment.toTimeZone(*zone) : wall, false);
}

} // namespace corvane

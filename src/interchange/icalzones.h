#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimeZone>

#include <libical/ical.h>

#include <optional>

namespace corvane {

// A moment of a file as the local clock shows it; `allDay` for a date without a time. The clock time is
// held in a UTC date-time, so comparing and formatting moments looks up no time zone.
struct Moment {
    QDateTime local;
    bool allDay = false;
};

// The time zones of one calendar. A TZID is looked up in the system's zone data first, with the whole
// history of the zone: by its name, by the IANA name at its end ("/mozilla.org/…/Europe/Berlin"), by its
// VTIMEZONE's X-LIC-LOCATION, or as a Windows zone name. Only a zone the system does not know is taken
// from the file's VTIMEZONE, which often covers only the years around the export. Floating times are
// meant in the calendar's X-WR-TIMEZONE when it has one, else on the local clock.
class IcalZones {
public:
    explicit IcalZones(icalcomponent *calendar);

    // Converts a libical time: UTC and zoned times to local time, floating times and dates as they are.
    // `tzid` is the TZID parameter of the time's property.
    std::optional<Moment> localMoment(icaltimetype t, const QString &tzid) const;
    // The other way: a local clock time (held in a UTC date-time, as in Moment) as a property written like
    // `form` holds it: a date, UTC, a time in the zone `tzid` (the property's TZID parameter), or a
    // floating time. A zone the system does not know keeps the clock time.
    icaltimetype inFormOf(const QDateTime &wall, const icaltimetype &form, const QString &tzid) const;

private:
    std::optional<QTimeZone> systemZone(const QString &tzid) const;
    // The local clock by the system's zone data, looked up once.
    QDateTime wallClock(const QDateTime &moment) const;

    QTimeZone m_local;
    QHash<QString, QString> m_locations; // TZID -> X-LIC-LOCATION
    std::optional<QTimeZone> m_floating;
    mutable QHash<QString, std::optional<QTimeZone>> m_known;
};

} // namespace corvane

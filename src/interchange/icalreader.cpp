#include "interchange/icalreader.h"

#include "interchange/icalparse.h"
#include "interchange/icaltext.h"
#include "interchange/icalvalues.h"
#include "interchange/icalwriter.h"
#include "interchange/icalzones.h"
#include "store/clock.h"

#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/routines.h"
#include "store/textcodec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QTimeZone>

#include <libical/ical.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace corvane {

namespace {

// Files larger than this are refused before they are parsed.
constexpr qint64 maxFileSize = 512LL * 1024 * 1024;

// One of Corvane's exact copies of a text, when the component has it.
std::optional<QString> exactText(icalcomponent *component, const char *name) {
    const std::optional<QString> value = xValue(component, name);
    if (!value)
        return std::nullopt;
    if (*value == QLatin1String("-"))
        return QString();
    return QString::fromUtf8(QByteArray::fromBase64(value->toLatin1()));
}

// The parser drops a date it cannot read and leaves a note of it.
bool hasDateError(icalcomponent *component) {
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        const QString note = fromIcal(icalproperty_get_xlicerror(p));
        if (note.contains(QLatin1String("DTSTART")) || note.contains(QLatin1String("DUE")))
            return true;
    }
    return false;
}

// Corvane's own category comes back whole while CATEGORIES still says what it wrote there; other
// programs' list of categories is joined by commas.
QString categories(icalcomponent *component) {
    QStringList names;
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_CATEGORIES_PROPERTY))
        names << fromIcal(icalproperty_get_categories(p));
    const QString listed = names.join(QLatin1Char(','));
    const std::optional<QString> own = exactText(component, categoryProperty);
    return own && exactCategoryStands(*own, listed) ? *own : categoryOfList(listed);
}

// Corvane's own text comes back whole while the summary and description still say what it wrote there.
QString text(icalcomponent *component) {
    const QString summary = fromIcal(icalcomponent_get_summary(component));
    const QString description = fromIcal(icalcomponent_get_description(component));
    const std::optional<QString> own = exactText(component, textProperty);
    return own && exactTextStands(*own, summary, description) ? *own : textOfSummary(summary, description);
}

// Corvane's own Time text stands while the start still has the time of day it stands for (or, for a text
// that is no time, is still a date).
bool exactTimeStands(const QString &exact, const Moment &start) {
    const std::optional<QTime> time = timeOfText(exact);
    if (!time)
        return start.allDay;
    return !start.allDay &&
           start.local.time().msecsSinceStartOfDay() / 1000 == time->msecsSinceStartOfDay() / 1000;
}

bool isDone(icalcomponent *component) {
    if (xValue(component, doneProperty) == QStringLiteral("Yes"))
        return true;
    if (icalcomponent_get_first_property(component, ICAL_STATUS_PROPERTY) &&
        icalcomponent_get_status(component) == ICAL_STATUS_COMPLETED)
        return true;
    if (icalcomponent_get_first_property(component, ICAL_COMPLETED_PROPERTY))
        return true;
    icalproperty *percent = icalcomponent_get_first_property(component, ICAL_PERCENTCOMPLETE_PROPERTY);
    return percent && icalproperty_get_percentcomplete(percent) >= 100;
}

QString tzidOf(icalproperty *property) {
    icalparameter *tzid =
        property ? icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) : nullptr;
    return tzid ? fromIcal(icalparameter_get_tzid(tzid)) : QString();
}

// A date value whose property does not say it is one.
bool isUndeclaredDate(const icaltimetype &value, icalproperty *property) {
    icalparameter *type = icalproperty_get_first_parameter(property, ICAL_VALUE_PARAMETER);
    return value.is_date && !(type && icalparameter_get_value(type) == ICAL_VALUE_DATE);
}

QString describe(icalcomponent *component, const char *reason = nullptr) {
    QString line = fromIcal(icalcomponent_kind_to_string(icalcomponent_isa(component)));
    const QString summary = fromIcal(icalcomponent_get_summary(component));
    if (!summary.isEmpty())
        line += QStringLiteral(" \"") + summary.left(60) + QLatin1Char('"');
    if (reason)
        line += QStringLiteral(": ") + QLatin1String(reason);
    return line;
}

// The library finds the next occurrence of a rule by stepping through every second, minute or hour of
// its frequency until one passes the rule's filters; a filter that seldom or never passes would take
// hours. Rules every few seconds, minutes or hours are taken only without filters.
bool isSubDaily(const icalrecurrencetype &rule) {
    return rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE ||
           rule.freq == ICAL_HOURLY_RECURRENCE;
}

bool hasFilters(const icalrecurrencetype &rule) {
    const short *parts[] = {rule.by_second,  rule.by_minute,    rule.by_hour,
                            rule.by_day,     rule.by_month_day, rule.by_year_day,
                            rule.by_week_no, rule.by_month,     rule.by_set_pos};
    return std::any_of(std::begin(parts), std::end(parts),
                       [](const short *part) { return part[0] != ICAL_RECURRENCE_ARRAY_MAX; });
}

// Time zones change their offset once or twice a year, and the library lists every change of a zone from
// its first observance on before it converts a single time. An observance repeating more often than
// yearly, or at several hours, minutes or seconds of its days, would make that list run into billions:
// such a rule is dropped, and the observance then holds from its start. One hour and one minute (the
// moment of the change, as many programs write it) is one change a day at most.
bool isZoneRule(const icalrecurrencetype &rule) {
    const auto atMostOne = [](const short *part) {
        return part[0] == ICAL_RECURRENCE_ARRAY_MAX || part[1] == ICAL_RECURRENCE_ARRAY_MAX;
    };
    return rule.freq == ICAL_YEARLY_RECURRENCE && atMostOne(rule.by_hour) && atMostOne(rule.by_minute) &&
           atMostOne(rule.by_second);
}

void tameObservances(icalcomponent *zone) {
    for (icalcomponent *observance = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); observance;
         observance = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
        QList<icalproperty *> dropped;
        for (icalproperty *p = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY))
            if (!isZoneRule(icalproperty_get_rrule(p)))
                dropped << p;
        for (icalproperty *p : dropped) {
            icalcomponent_remove_property(observance, p);
            icalproperty_free(p);
        }
    }
}

// Every time zone of the tree, at any depth. The walk keeps its own list of components to visit: a
// recursion would take a stack frame (with a rule of some kilobytes in it) for each level of nesting.
void tameTimeZones(icalcomponent *root) {
    QList<icalcomponent *> pending{root};
    while (!pending.isEmpty()) {
        icalcomponent *component = pending.takeLast();
        for (icalcomponent *c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
            if (icalcomponent_isa(c) == ICAL_VTIMEZONE_COMPONENT)
                tameObservances(c);
            else
                pending << c;
        }
    }
}

// Even a daily rule that never matches costs the library a search of centuries. Each repeating item gets
// its own time, so one slow rule does not cut the others; the whole file has a bound too.
constexpr qint64 componentTimeBudgetMs = 2'000;
constexpr qint64 fileTimeBudgetMs = 10'000;

// Why a component's occurrences stopped short.
enum class Cut { None, Days, Window, Count, ComponentTime, FileTime };

const char *cutReason(Cut cut) {
    switch (cut) {
    case Cut::Days:
        return "repeats cut at 7400 days";
    case Cut::Window:
        return "repeats placed only up to the end of the window";
    case Cut::Count:
        return "repeats cut at 7401 occurrences";
    case Cut::ComponentTime:
        return "repeats cut after 2 seconds of work";
    case Cut::FileTime:
        return "repeats cut: the file took more than 10 seconds";
    case Cut::None:
        break;
    }
    return "";
}

// An occurrence left out of a series, by an EXDATE or by a component of its own (RECURRENCE-ID).
struct Dropped {
    Moment moment;
    // The date of a time written as midnight, in whatever zone: it stands for the all-day occurrence of
    // that date, as the best readers take it, though that midnight may fall on another day here.
    QDate writtenMidnight;
};

Dropped droppedAt(const icaltimetype &t, const Moment &moment) {
    const bool midnight = !t.is_date && t.hour == 0 && t.minute == 0 && t.second == 0;
    return {moment, midnight ? QDate(t.year, t.month, t.day) : QDate()};
}

bool isDropped(const Dropped &dropped, const Moment &occurrence) {
    if (occurrence.allDay && dropped.writtenMidnight.isValid())
        return dropped.writtenMidnight == occurrence.local.date();
    const Moment &a = dropped.moment;
    return a.allDay || occurrence.allDay ? a.local.date() == occurrence.local.date()
                                         : a.local == occurrence.local;
}

// The version of an event or to-do a program sent last: a higher SEQUENCE, then a later DTSTAMP.
bool isOlderVersion(icalcomponent *a, icalcomponent *b) {
    const int sequenceA = icalcomponent_get_sequence(a);
    const int sequenceB = icalcomponent_get_sequence(b);
    if (sequenceA != sequenceB)
        return sequenceA < sequenceB;
    return icaltime_compare(icalcomponent_get_dtstamp(a), icalcomponent_get_dtstamp(b)) < 0;
}

// The same time of day as `start`, on another date.
icaltimetype onDate(icaltimetype start, const QDate &date) {
    start.year = date.year();
    start.month = date.month();
    start.day = date.day();
    return start;
}

class Reader {
public:
    Reader(IcalReading &reading, const QDate &importDay, const ReadProgress &progress,
           const IcalLimits &limits)
        : m_reading(reading), m_repeatsFrom(dayNumber(importDay.addYears(-1))),
          m_lastDay(limits.daysAhead > 0 ? dayNumber(importDay) + limits.daysAhead
                                         : std::numeric_limits<int>::max()),
          m_maxTextLength(limits.maxTextLength), m_maxTasks(limits.maxTasks), m_progress(progress) {
        m_fileClock.start();
    }

    // True once the caller asked to stop; the reading then ends as soon as it can.
    bool stopped() const { return m_stopped; }

    void readCalendar(icalcomponent *calendar) {
        const IcalZones zones(calendar);
        QList<icalcomponent *> children;
        for (icalcomponent *c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
            children << c;
        children = latestVersions(children, zones);
        collectOverrides(children, zones);
        for (int i = 0; i < children.size() && !m_reading.tooMany && !m_stopped; ++i) {
            readComponent(children[i], zones);
            tellProgress(50 + int(qint64(i + 1) * 50 / children.size()));
        }
        m_overrides.clear();
    }

    void readComponent(icalcomponent *component, const IcalZones &zones) {
        const icalcomponent_kind kind = icalcomponent_isa(component);
        if (kind == ICAL_VTIMEZONE_COMPONENT)
            return;
        if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT) {
            m_reading.notUnderstood << describe(component);
            return;
        }
        if (isCancelled(component)) {
            ++m_reading.cancelled;
            return;
        }
        IcalTask task;
        task.category = categories(component);
        task.what = text(component);
        task.done = isDone(component);
        if (m_maxTextLength > 0 && task.what.size() > m_maxTextLength)
            task.what = task.what.left(m_maxTextLength) + cutTextNote(task.what.size());

        icalproperty *startProperty = icalcomponent_get_first_property(component, ICAL_DTSTART_PROPERTY);
        icaltimetype start = icalcomponent_get_dtstart(component);
        if (!startProperty && kind == ICAL_VTODO_COMPONENT) {
            startProperty = icalcomponent_get_first_property(component, ICAL_DUE_PROPERTY);
            start = icalcomponent_get_due(component);
        }
        if (!startProperty && hasDateError(component)) {
            m_reading.notUnderstood << describe(component, "no readable date");
            return;
        }
        if (!startProperty) {
            add(task, QDateTime()); // no date: a non-date task
            return;
        }
        const QString tzid = tzidOf(startProperty);
        const std::optional<Moment> first = zones.localMoment(start, tzid);
        if (!first) {
            m_reading.notUnderstood << describe(component, "no readable date");
            return;
        }
        if (isUndeclaredDate(start, startProperty))
            m_reading.repaired << describe(component, "a date without VALUE=DATE, read as a whole day");
        task.alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT) != nullptr;
        std::optional<QString> timeText = exactText(component, timeProperty);
        if (timeText && !exactTimeStands(*timeText, *first))
            timeText.reset();

        m_componentClock.start();
        Cut cut = Cut::None;
        std::optional<QList<Moment>> moments = occurrences(component, start, *first, tzid, zones, cut);
        if (!moments) {
            m_reading.notUnderstood << describe(component, "repeat rule not understood");
            return;
        }
        if (cut != Cut::None)
            m_reading.cut << describe(component, cutReason(cut));
        const int days = spanDays(component, *first, tzid, zones);
        const QString what = task.what;
        const std::optional<QDateTime> replaced = replacedOccurrence(component, zones);
        const bool repeats = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY) ||
                             icalcomponent_get_first_property(component, ICAL_RDATE_PROPERTY);
        for (const Moment &moment : *moments) {
            for (int index = 1; index <= days && !m_reading.tooMany; ++index) {
                const QDateTime local = index == 1 ? moment.local : moment.local.addDays(index - 1);
                if (index > 1 && dayNumber(local.date()) > m_lastDay)
                    break;
                task.day = dayNumber(local.date());
                const QTime time = index == 1 ? local.time() : QTime(0, 0);
                task.time = timeText ? *timeText
                                     : formatWithLocalePattern(formats().shortTime,
                                                               QDateTime(QDate(2000, 1, 1), time, Qt::UTC));
                task.what = days > 1 ? dayOfSpan(what, {index, days}) : what;
                add(task, replaced ? *replaced : repeats ? moment.local : QDateTime(), {index, days});
            }
        }
    }

private:
    // The components take the second half of the reading, after the parse.
    void tellProgress(int percent) {
        m_percent = percent;
        m_stopped = m_stopped || (m_progress && !m_progress(percent));
    }

    void add(const IcalTask &task, const QDateTime &occurrence, SpanDay span = {}) {
        if (m_reading.tasks.size() >= m_maxTasks) {
            m_reading.tooMany = true;
            return;
        }
        m_reading.tasks << task;
        m_reading.occurrences << occurrence;
        m_reading.spans << span;
    }

    // For a component that replaces one occurrence of a series: that occurrence's local time.
    static std::optional<QDateTime> replacedOccurrence(icalcomponent *component, const IcalZones &zones) {
        icalproperty *id = icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY);
        if (!id)
            return std::nullopt;
        const std::optional<Moment> moment =
            zones.localMoment(icalcomponent_get_recurrenceid(component), tzidOf(id));
        return moment ? std::optional<QDateTime>(moment->local) : std::nullopt;
    }

    static bool isCancelled(icalcomponent *component) {
        return icalcomponent_get_first_property(component, ICAL_STATUS_PROPERTY) &&
               icalcomponent_get_status(component) == ICAL_STATUS_CANCELLED;
    }

    // The days an event covers: an all-day event up to the day before its end, a timed one up to the day
    // its end falls in (an end at midnight ends the day before). A to-do, or an event without an end,
    // covers its day.
    int spanDays(icalcomponent *component, const Moment &first, const QString &tzid,
                 const IcalZones &zones) const {
        if (icalcomponent_isa(component) != ICAL_VEVENT_COMPONENT)
            return 1;
        icalproperty *endProperty = icalcomponent_get_first_property(component, ICAL_DTEND_PROPERTY);
        if (!endProperty && !icalcomponent_get_first_property(component, ICAL_DURATION_PROPERTY))
            return 1;
        const QString endZone = endProperty && !tzidOf(endProperty).isEmpty() ? tzidOf(endProperty) : tzid;
        const std::optional<Moment> end = zones.localMoment(icalcomponent_get_dtend(component), endZone);
        if (!end || end->local <= first.local)
            return 1;
        const QDate lastDate = first.allDay ? end->local.date().addDays(-1) : end->local.addMSecs(-1).date();
        return int(std::clamp<qint64>(first.local.date().daysTo(lastDate) + 1, 1, repeatSpanDays));
    }

    // Occurrences replaced by a component of their own (RECURRENCE-ID), moved or cancelled, are left out
    // of their series.
    void collectOverrides(const QList<icalcomponent *> &children, const IcalZones &zones) {
        for (icalcomponent *c : children) {
            icalproperty *id = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
            if (!id)
                continue;
            const icaltimetype t = icalcomponent_get_recurrenceid(c);
            if (const auto moment = zones.localMoment(t, tzidOf(id)))
                m_overrides[fromIcal(icalcomponent_get_uid(c))] << droppedAt(t, *moment);
        }
    }

    // A program that changes an event sends it whole again with a higher SEQUENCE, and some files keep
    // both versions: of the events (or to-dos) of one UID and one RECURRENCE-ID (or none), only the
    // latest stands, in the place of the first.
    static QList<icalcomponent *> latestVersions(const QList<icalcomponent *> &children,
                                                 const IcalZones &zones) {
        QList<icalcomponent *> kept;
        QHash<QString, qsizetype> places;
        for (icalcomponent *c : children) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            const QString uid = fromIcal(icalcomponent_get_uid(c));
            if (uid.isEmpty() || (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT)) {
                kept << c;
                continue;
            }
            QString key = QString::number(kind) + QChar(0) + uid + QChar(0);
            if (icalproperty *id = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
                const auto moment = zones.localMoment(icalcomponent_get_recurrenceid(c), tzidOf(id));
                key += moment ? moment->local.toString(Qt::ISODate)
                              : fromIcal(icalproperty_get_value_as_string(id));
            }
            const auto place = places.constFind(key);
            if (place == places.cend()) {
                places.insert(key, kept.size());
                kept << c;
            } else if (!isOlderVersion(c, kept[*place])) {
                kept[*place] = c;
            }
        }
        return kept;
    }

    // The first occurrence, the rule's ones and the extra dates, less the excluded and the overridden ones,
    // in time order. A repeating item's occurrences are taken from its start or, when it began earlier,
    // from a year before the import day, for at most repeatSpanDays and repeatMaxOccurrences; `cut` says
    // why they stopped short. Nothing when a rule is unusable.
    std::optional<QList<Moment>> occurrences(icalcomponent *component, icaltimetype start,
                                             const Moment &first, const QString &tzid, const IcalZones &zones,
                                             Cut &cut) {
        if (icalcomponent_get_first_property(component, ICAL_RECURRENCEID_PROPERTY))
            return QList<Moment>{first}; // an overriding occurrence stands alone
        const bool repeats = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY) ||
                             icalcomponent_get_first_property(component, ICAL_RDATE_PROPERTY);
        const int firstDay = dayNumber(first.local.date());
        const int windowFirst = repeats ? std::max(firstDay, m_repeatsFrom) : firstDay;
        const int windowLast = std::min(windowFirst + repeatSpanDays, m_lastDay);
        QList<Moment> moments;
        if (firstDay >= windowFirst)
            moments << first;
        const auto take = [&](icaltimetype t) {
            if (t.zone == nullptr && !icaltime_is_utc(t))
                t.zone = start.zone;
            const std::optional<Moment> moment = zones.localMoment(t, tzid);
            if (!moment)
                return true;
            const int day = dayNumber(moment->local.date());
            if (moment->local == first.local || day < windowFirst)
                return true;
            if (day > windowLast)
                cut = day > m_lastDay ? Cut::Window : Cut::Days;
            else if (moments.size() >= repeatMaxOccurrences)
                cut = Cut::Count;
            else
                moments << *moment;
            return cut == Cut::None;
        };

        for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY);
             p && cut == Cut::None; p = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = icalproperty_get_rrule(p);
            // An all-day series ending at a time (Exchange writes local midnight of the last day in UTC)
            // ends on that time's day on the local clock.
            if (start.is_date && !icaltime_is_null_time(rule.until) && !rule.until.is_date) {
                if (const std::optional<Moment> until = zones.localMoment(rule.until, QString()))
                    rule.until = onDate(icaltime_null_date(), until->local.date());
            }
            if (rule.freq == ICAL_NO_RECURRENCE || (isSubDaily(rule) && hasFilters(rule)))
                return std::nullopt;
            icalrecur_iterator *it = icalrecur_iterator_new(rule, start);
            if (!it)
                return std::nullopt;
            // A rule without a count can start its search near the window; a day earlier covers the
            // difference between the file's zone and the local clock.
            if (windowFirst > firstDay && rule.count == 0)
                icalrecur_iterator_set_start(it, onDate(start, dateOfDay(windowFirst - 1)));
            int step = 0;
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && take(t);
                 t = icalrecur_iterator_next(it)) {
                if (++step % 256 == 0)
                    tellProgress(m_percent);
                if (m_stopped)
                    break;
                if (m_fileClock.hasExpired(fileTimeBudgetMs))
                    cut = Cut::FileTime;
                else if (m_componentClock.hasExpired(componentTimeBudgetMs))
                    cut = Cut::ComponentTime;
                if (cut != Cut::None)
                    break;
            }
            icalrecur_iterator_free(it);
        }
        for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_RDATE_PROPERTY);
             p && cut == Cut::None; p = icalcomponent_get_next_property(component, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype date = icalproperty_get_rdate(p);
            take(icaltime_is_null_time(date.time) ? date.period.start : date.time);
        }

        QList<Dropped> dropped = m_overrides.value(fromIcal(icalcomponent_get_uid(component)));
        for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(component, ICAL_EXDATE_PROPERTY)) {
            icaltimetype t = icalproperty_get_exdate(p);
            if (t.zone == nullptr && !icaltime_is_utc(t))
                t.zone = start.zone;
            if (const auto moment = zones.localMoment(t, tzidOf(p).isEmpty() ? tzid : tzidOf(p)))
                dropped << droppedAt(t, *moment);
        }
        moments.removeIf([&](const Moment &m) {
            return std::any_of(dropped.begin(), dropped.end(),
                               [&](const Dropped &x) { return isDropped(x, m); });
        });
        std::stable_sort(moments.begin(), moments.end(),
                         [](const Moment &a, const Moment &b) { return a.local < b.local; });
        moments.erase(std::unique(moments.begin(), moments.end(),
                                  [](const Moment &a, const Moment &b) { return a.local == b.local; }),
                      moments.end());
        return moments;
    }

    IcalReading &m_reading;
    const int m_repeatsFrom;
    // The last day a repeat or a day of an event may fall on.
    const int m_lastDay;
    const int m_maxTextLength;
    const int m_maxTasks;
    QHash<QString, QList<Dropped>> m_overrides;
    QElapsedTimer m_fileClock;
    QElapsedTimer m_componentClock;
    const ReadProgress &m_progress;
    int m_percent = 50;
    bool m_stopped = false;
};

// The file as UTF-8 when it has the byte-order mark of UTF-16 or UTF-32; else as it is.
QByteArray utf8Text(const QByteArray &bytes) {
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    if (bom && *bom != QStringConverter::Utf8) {
        QStringDecoder decoder(*bom);
        return QString(decoder.decode(bytes)).toUtf8();
    }
    return bytes; // each line that is not UTF-8 is decoded on its own as it is parsed
}

bool readText(const QByteArray &bytes, IcalReading &reading, QString *error, const QString &name,
              const ReadProgress &progress, const IcalLimits &limits = {}) {
    const QByteArray text = utf8Text(bytes);
    const QLatin1String view(text.constData(), text.size());
    // Text holds no NUL; what follows one would be lost without a word.
    const bool looksRight = (view.contains(QLatin1String("BEGIN:VCALENDAR"), Qt::CaseInsensitive) ||
                             view.contains(QLatin1String("BEGIN:VEVENT"), Qt::CaseInsensitive) ||
                             view.contains(QLatin1String("BEGIN:VTODO"), Qt::CaseInsensitive)) &&
                            !text.contains('\0');
    bool stopped = false;
    const auto parseProgress = [&](int percent) {
        stopped = !progress(percent / 2);
        return !stopped;
    };
    ParsedICalendar parsed;
    if (looksRight)
        parsed = parseICalendar(text, progress ? parseProgress : std::function<bool(int)>());
    const auto fail = [error, &name](const QString &why) {
        if (error)
            *error = name + why;
        return false;
    };
    if (stopped)
        return fail(
            QCoreApplication::translate("ICalendar", " was not read to its end: the reading was cancelled."));
    if (parsed.tooDeep)
        return fail(QCoreApplication::translate("ICalendar", " nests components more than %1 deep.")
                        .arg(icalMaxDepth));
    if (parsed.cutOff)
        return fail(QCoreApplication::translate("ICalendar", " is cut off before its end."));
    if (!parsed.root)
        return fail(QCoreApplication::translate("ICalendar", " holds no iCalendar data."));
    icalcomponent *root = parsed.root.get();
    tameTimeZones(root);
    reading = IcalReading();
    reading.cutLines = parsed.cutLines;
    Reader reader(reading, now().date(), progress, limits);
    const IcalZones noZones(nullptr);
    switch (icalcomponent_isa(root)) {
    case ICAL_XROOT_COMPONENT:
        for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_ANY_COMPONENT);
             c && !reader.stopped(); c = icalcomponent_get_next_component(root, ICAL_ANY_COMPONENT)) {
            if (icalcomponent_isa(c) == ICAL_VCALENDAR_COMPONENT)
                reader.readCalendar(c);
            else
                reader.readComponent(c, noZones);
        }
        break;
    case ICAL_VCALENDAR_COMPONENT:
        reader.readCalendar(root);
        break;
    default:
        reader.readComponent(root, noZones);
    }
    if (reader.stopped())
        return fail(
            QCoreApplication::translate("ICalendar", " was not read to its end: the reading was cancelled."));
    return true;
}

} // namespace

QString dayOfSpan(const QString &what, SpanDay day) {
    const QString mark = QStringLiteral(" (%1/%2)").arg(day.index).arg(day.count);
    return QString(what).insert(summaryOfText(what).size(), mark);
}

QString withoutDayOfSpan(const QString &what, SpanDay day) {
    const QString mark = QStringLiteral(" (%1/%2)").arg(day.index).arg(day.count);
    const qsizetype end = summaryOfText(what).size();
    if (day.count < 2 || !QStringView(what).left(end).endsWith(mark))
        return what;
    return QString(what).remove(end - mark.size(), mark.size());
}

bool readICalendar(const QByteArray &bytes, IcalReading &reading, QString *error,
                   const ReadProgress &progress, const IcalLimits &limits) {
    return readText(bytes, reading, error, QCoreApplication::translate("ICalendar", "The text"), progress,
                    limits);
}

QString cutTextNote(qsizetype length) {
    return QCoreApplication::translate("ICalendar", "\n(Cut: the text had %1 characters.)").arg(length);
}

bool readICalendarFile(const QString &fileName, IcalReading &reading, QString *error,
                       const ReadProgress &progress) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("ICalendar", "Could not read ") + fileName +
                     QStringLiteral(": ") + file.errorString();
        return false;
    }
    if (file.size() > maxFileSize) {
        if (error)
            *error = QCoreApplication::translate("ICalendar", "The file ") + fileName +
                     QCoreApplication::translate("ICalendar", " is too large to import.");
        return false;
    }
    return readText(file.readAll(), reading, error,
                    QCoreApplication::translate("ICalendar", "The file ") + fileName, progress);
}

} // namespace corvane

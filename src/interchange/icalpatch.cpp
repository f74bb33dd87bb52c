#include "interchange/icalpatch.h"

#include "interchange/icalparse.h"
#include "interchange/icalreader.h"
#include "interchange/icaltext.h"
#include "interchange/icalvalues.h"
#include "interchange/icalwriter.h"
#include "interchange/icalzones.h"
#include "store/daynumber.h"

#include <QList>

#include <libical/ical.h>

#include <cstdlib>
#include <functional>

namespace corvane {

namespace {

QByteArray icalText(char *text) {
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}

// One content line as the resource holds it, folded lines and line end included, and its name.
struct Line {
    QByteArray raw;
    QByteArray name; // in capitals: "SUMMARY", "BEGIN", "X-CORVANE-DONE"

    QByteArray unfolded() const {
        QByteArray text = raw;
        text.replace("\r\n ", "").replace("\r\n\t", "").replace("\n ", "").replace("\n\t", "");
        while (text.endsWith('\n') || text.endsWith('\r'))
            text.chop(1);
        return text;
    }
    // The component a BEGIN or END line names.
    QByteArray value() const { return unfolded().mid(name.size() + 1).trimmed().toUpper(); }
};

QList<Line> linesOf(const QByteArray &bytes) {
    QList<Line> lines;
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype newline = bytes.indexOf('\n', from);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        const QByteArray piece = bytes.mid(from, end - from);
        if ((piece.startsWith(' ') || piece.startsWith('\t')) && !lines.isEmpty())
            lines.last().raw += piece;
        else
            lines.append({piece, {}});
        from = end;
    }
    for (Line &line : lines) {
        const QByteArray text = line.unfolded();
        qsizetype stop = 0;
        while (stop < text.size() && text[stop] != ';' && text[stop] != ':')
            ++stop;
        line.name = text.left(stop).trimmed().toUpper();
    }
    return lines;
}

// The lines of a resource whose one event or to-do gets some of its own properties written again; the
// lines it leaves alone stay as they were.
class ItemLines {
public:
    explicit ItemLines(const QByteArray &bytes) : m_lines(linesOf(bytes)) {}

    QByteArray bytes() const {
        QByteArray bytes;
        for (const Line &line : m_lines)
            bytes += line.raw;
        return bytes;
    }

    bool has(const QByteArray &name) const { return !own(name).isEmpty(); }

    // The first property of that kind becomes what `change` makes of it, with the parameters it had; the
    // others of its name go. Without one, a new one is added.
    void set(icalproperty_kind kind, const std::function<void(icalproperty *)> &change) {
        const QByteArray name = icalproperty_kind_to_string(kind);
        const QList<int> found = own(name);
        icalproperty *property =
            found.isEmpty() ? nullptr : icalproperty_new_from_string(m_lines[found.first()].unfolded());
        if (!property)
            property = icalproperty_new(kind);
        change(property);
        if (found.isEmpty())
            return add(property);
        m_lines[found.first()].raw = icalText(icalproperty_as_ical_string_r(property));
        icalproperty_free(property);
        for (qsizetype i = found.size() - 1; i > 0; --i)
            m_lines.removeAt(found[i]);
    }

    void remove(const QByteArray &name) {
        const QList<int> found = own(name);
        for (qsizetype i = found.size() - 1; i >= 0; --i)
            m_lines.removeAt(found[i]);
    }

    // Takes the property; it goes after the item's other properties.
    void add(icalproperty *property) {
        const QByteArray text = icalText(icalproperty_as_ical_string_r(property));
        icalproperty_free(property);
        const auto [begin, end] = item();
        int at = begin + 1;
        while (at < end && m_lines[at].name != "BEGIN")
            ++at;
        insert(at, text);
    }

    // Takes the component; it goes last in the item.
    void addComponent(icalcomponent *component) {
        const QByteArray text = icalText(icalcomponent_as_ical_string_r(component));
        icalcomponent_free(component);
        insert(item().second, text);
    }

    void removeComponents(const QByteArray &kind) {
        auto [begin, end] = item();
        for (int i = begin + 1; i < end;) {
            if (m_lines[i].name == "BEGIN" && m_lines[i].value() == kind) {
                const int last = closing(i);
                m_lines.remove(i, last - i + 1);
                end -= last - i + 1;
            } else {
                i = m_lines[i].name == "BEGIN" ? closing(i) + 1 : i + 1;
            }
        }
    }

private:
    void insert(int at, const QByteArray &text) {
        const QList<Line> added = linesOf(text);
        for (qsizetype i = added.size() - 1; i >= 0; --i)
            m_lines.insert(at, added[i]);
    }

    // The END line of the component that begins at `begin`.
    int closing(int begin) const {
        int depth = 0;
        for (int i = begin; i < m_lines.size(); ++i) {
            if (m_lines[i].name == "BEGIN")
                ++depth;
            else if (m_lines[i].name == "END" && --depth == 0)
                return i;
        }
        return int(m_lines.size()) - 1;
    }

    // The BEGIN and END lines of the event or to-do.
    std::pair<int, int> item() const {
        for (int i = 0; i < m_lines.size(); ++i) {
            const QByteArray kind = m_lines[i].name == "BEGIN" ? m_lines[i].value() : QByteArray();
            if (kind == "VEVENT" || kind == "VTODO")
                return {i, closing(i)};
        }
        return {int(m_lines.size()), int(m_lines.size())};
    }

    // The item's own properties of that name (not those of its alarms).
    QList<int> own(const QByteArray &name) const {
        QList<int> found;
        const auto [begin, end] = item();
        for (int i = begin + 1; i < end; ++i) {
            if (m_lines[i].name == "BEGIN")
                i = closing(i);
            else if (m_lines[i].name == name)
                found << i;
        }
        return found;
    }

    QList<Line> m_lines;
};

// The event or to-do a resource of one that does not repeat stands for: its first day's task, without the
// mark of its day when it lasts several days; and how many days it lasts.
struct ItemTask {
    IcalTask task;
    int days = 1;
};

std::optional<ItemTask> itemTask(const QByteArray &bytes) {
    IcalReading reading;
    if (!readICalendar(bytes, reading, nullptr) || reading.tasks.isEmpty() ||
        reading.occurrences.first().isValid() || reading.spans.first().count != reading.tasks.size())
        return std::nullopt;
    ItemTask item{reading.tasks.first(), reading.spans.first().count};
    item.task.what = withoutDayOfSpan(item.task.what, reading.spans.first());
    return item;
}

QString tzidOf(icalproperty *property) {
    icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return tzid ? fromIcal(icalparameter_get_tzid(tzid)) : QString();
}

icaltimetype timeOf(icalproperty *property) {
    switch (icalproperty_isa(property)) {
    case ICAL_DTSTART_PROPERTY:
        return icalproperty_get_dtstart(property);
    case ICAL_DTEND_PROPERTY:
        return icalproperty_get_dtend(property);
    default:
        return icalproperty_get_due(property);
    }
}

void setTime(icalproperty *property, const icaltimetype &t) {
    switch (icalproperty_isa(property)) {
    case ICAL_DTSTART_PROPERTY:
        return icalproperty_set_dtstart(property, t);
    case ICAL_DTEND_PROPERTY:
        return icalproperty_set_dtend(property, t);
    default:
        return icalproperty_set_due(property, t);
    }
}

icaltimetype utcTime(const QDateTime &moment) {
    return icaltime_from_timet_with_zone(moment.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

class Patcher {
public:
    Patcher(const QByteArray &resource, icalcomponent *calendar, icalcomponent *item)
        : m_lines(resource), m_zones(calendar), m_item(item),
          m_todo(icalcomponent_isa(item) == ICAL_VTODO_COMPONENT) {}

    ItemLines &lines() { return m_lines; }

    void text(const QString &what) {
        const QString summary = fromIcal(icalcomponent_get_summary(m_item));
        const QString description = fromIcal(icalcomponent_get_description(m_item));
        QString newDescription = descriptionOfText(what);
        // Other programs' descriptions hold the lines after the title; Corvane's repeat the title first.
        if (!description.isEmpty() && description.section(u'\n', 0, 0).trimmed() != summary.trimmed())
            newDescription = newDescription.section(u'\n', 1);
        const QString newSummary = summaryOfText(what);
        if (newSummary != summary)
            setText(ICAL_SUMMARY_PROPERTY, newSummary);
        if (newDescription != description)
            setText(ICAL_DESCRIPTION_PROPERTY, newDescription);
        m_lines.remove(textProperty);
    }

    void category(const QString &category) {
        m_lines.remove(categoryProperty);
        if (category.isEmpty())
            return m_lines.remove("CATEGORIES");
        m_lines.set(ICAL_CATEGORIES_PROPERTY,
                    [&](icalproperty *p) { icalproperty_set_categories(p, category.toUtf8().constData()); });
    }

    // Moves the start to the task's day and time and the end with it. An all-day event given a time of
    // day becomes an event at that time, without an end (it covered its one day).
    bool start(const IcalTask &task) {
        icalproperty *start = icalcomponent_get_first_property(m_item, ICAL_DTSTART_PROPERTY);
        icalproperty *end =
            icalcomponent_get_first_property(m_item, m_todo ? ICAL_DUE_PROPERTY : ICAL_DTEND_PROPERTY);
        if (!start && m_todo)
            std::swap(start, end);
        if (!start)
            return false;
        const icaltimetype from = timeOf(start);
        const std::optional<Moment> was = m_zones.localMoment(from, tzidOf(start));
        if (!was)
            return false;
        const std::optional<QTime> time = timeOfText(task.time);
        const bool toTimed = was->allDay && time && *time != QTime(0, 0);
        const QDateTime wall(dateOfDay(task.day), time.value_or(was->local.time()), Qt::UTC);
        const qint64 moved = was->local.secsTo(wall);
        const icaltimetype form = toTimed ? icaltime_null_time() : from;
        moveTo(start, m_zones.inFormOf(wall, form, tzidOf(start)), toTimed);
        m_lines.remove(timeProperty);
        if (toTimed && !m_todo) {
            m_lines.remove("DTEND");
            m_lines.remove("DURATION");
        } else if (end) {
            const QString endZone = tzidOf(end).isEmpty() ? tzidOf(start) : tzidOf(end);
            const std::optional<Moment> ended = m_zones.localMoment(timeOf(end), endZone);
            if (!ended)
                return false;
            moveTo(end, m_zones.inFormOf(ended->local.addSecs(moved), toTimed ? form : timeOf(end), endZone),
                   toTimed);
        }
        return true;
    }

    void done(bool done, const QDateTime &stamp) {
        icalproperty *percent = icalcomponent_get_first_property(m_item, ICAL_PERCENTCOMPLETE_PROPERTY);
        const bool statusCompleted = icalcomponent_get_first_property(m_item, ICAL_STATUS_PROPERTY) &&
                                     icalcomponent_get_status(m_item) == ICAL_STATUS_COMPLETED;
        m_lines.remove(doneProperty);
        if (!done) {
            m_lines.remove("COMPLETED");
            if (percent && icalproperty_get_percentcomplete(percent) >= 100)
                m_lines.remove("PERCENT-COMPLETE");
            if (statusCompleted && !m_todo)
                m_lines.remove("STATUS");
        }
        if (!m_todo) {
            if (done)
                m_lines.add(doneMark());
            return;
        }
        m_lines.set(ICAL_STATUS_PROPERTY, [done](icalproperty *p) {
            icalproperty_set_status(p, done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION);
        });
        if (done && !m_lines.has("COMPLETED"))
            m_lines.add(icalproperty_new_completed(utcTime(stamp)));
        if (done && percent)
            m_lines.set(ICAL_PERCENTCOMPLETE_PROPERTY,
                        [](icalproperty *p) { icalproperty_set_percentcomplete(p, 100); });
    }

    void alarm(bool alarm, const QString &what) {
        if (alarm)
            m_lines.addComponent(displayAlarm(what));
        else
            m_lines.removeComponents("VALARM");
    }

    void stamp(const QDateTime &stamp) {
        m_lines.set(ICAL_DTSTAMP_PROPERTY,
                    [&](icalproperty *p) { icalproperty_set_dtstamp(p, utcTime(stamp)); });
        if (m_lines.has("LAST-MODIFIED"))
            m_lines.set(ICAL_LASTMODIFIED_PROPERTY,
                        [&](icalproperty *p) { icalproperty_set_lastmodified(p, utcTime(stamp)); });
    }

private:
    void setText(icalproperty_kind kind, const QString &text) {
        if (text.isEmpty())
            return m_lines.remove(icalproperty_kind_to_string(kind));
        m_lines.set(kind, [&](icalproperty *p) {
            icalproperty_set_value(p, icalvalue_new_text(text.toUtf8().constData()));
        });
    }

    void moveTo(icalproperty *property, const icaltimetype &t, bool floating) {
        m_lines.set(icalproperty_isa(property), [&](icalproperty *p) {
            setTime(p, t);
            if (floating)
                icalproperty_remove_parameter_by_kind(p, ICAL_TZID_PARAMETER);
        });
    }

    ItemLines m_lines;
    const IcalZones m_zones;
    icalcomponent *m_item;
    const bool m_todo;
};

icalcomponent *itemOf(icalcomponent *calendar) {
    for (const icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
        if (icalcomponent_isa(calendar) == kind)
            return calendar;
        if (icalcomponent *item = icalcomponent_get_first_component(calendar, kind))
            return item;
    }
    return nullptr;
}

} // namespace

std::optional<QByteArray> patchedResource(const QByteArray &resource, const IcalTask &dayTask,
                                          const QDateTime &stamp, int spanIndex) {
    const std::optional<ItemTask> before = resource.isValidUtf8() ? itemTask(resource) : std::nullopt;
    if (!before || before->task.isDated() != dayTask.isDated() || spanIndex > before->days)
        return std::nullopt;
    // The event as a whole, from the day changed: its first day, its text without the day's mark, and its
    // time of day, which only the first day shows.
    IcalTask task = dayTask;
    if (before->days > 1) {
        task.day -= spanIndex - 1;
        task.what = withoutDayOfSpan(dayTask.what, {spanIndex, before->days});
        if (spanIndex > 1)
            task.time = before->task.time;
    }
    if (before->task == task)
        return resource;
    // Through the bounded parse: the library's own would take minutes over a line of many megabytes.
    const IcalComponent calendar = std::move(parseICalendar(resource).root);
    icalcomponent *item = calendar ? itemOf(calendar.get()) : nullptr;
    if (!item)
        return std::nullopt;
    Patcher patch(resource, calendar.get(), item);
    if (before->task.what != task.what)
        patch.text(task.what);
    if (before->task.category != task.category)
        patch.category(task.category);
    if ((before->task.day != task.day || before->task.time != task.time) && !patch.start(task))
        return std::nullopt;
    if (before->task.done != task.done)
        patch.done(task.done, stamp);
    if (before->task.alarm != task.alarm)
        patch.alarm(task.alarm, task.what);
    patch.stamp(stamp);

    // Texts the standard properties would not give back as they are travel as exact copies too, as the
    // export writes them.
    const std::optional<ItemTask> after = itemTask(patch.lines().bytes());
    if (!after)
        return std::nullopt;
    if (after->task.what != task.what)
        patch.lines().add(exactCopy(textProperty, task.what));
    if (after->task.time != task.time)
        patch.lines().add(exactCopy(timeProperty, task.time));
    if (after->task.category != task.category)
        patch.lines().add(exactCopy(categoryProperty, task.category));
    const QByteArray patched = patch.lines().bytes();
    const std::optional<ItemTask> written = itemTask(patched);
    if (!written || written->task != task)
        return std::nullopt;
    return patched;
}

} // namespace corvane

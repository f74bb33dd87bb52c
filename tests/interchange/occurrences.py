#!/usr/bin/python3
"""The occurrences another reader (recurring-ical-events over icalendar) finds in an iCalendar file, placed
as Corvane places its tasks: one line per day, "YYYY-MM-DD HH:MM summary", on the local clock of the zone
in TZ; an event over several days gives a line on each day, the later ones at 00:00, and its summary is
marked "(2/3)". Cancelled events are left out. Usage: occurrences.py FILE FIRST-DAY LAST-DAY"""

import datetime
import os
import sys
import zoneinfo

import icalendar
import recurring_ical_events

LOCAL = zoneinfo.ZoneInfo(os.environ.get("TZ", "UTC"))


def local(value):
    if isinstance(value, datetime.datetime):
        return value.astimezone(LOCAL).replace(tzinfo=None) if value.tzinfo else value
    return datetime.datetime.combine(value, datetime.time())


def days_of(event, start):
    if "DTEND" not in event and "DURATION" not in event:
        return 1
    end = event["DTEND"].dt if "DTEND" in event else event["DTSTART"].dt + event["DURATION"].dt
    all_day = not isinstance(event["DTSTART"].dt, datetime.datetime)
    end = local(end)
    if end <= start:
        return 1
    last = end - datetime.timedelta(days=1) if all_day else end - datetime.timedelta(microseconds=1)
    return (last.date() - start.date()).days + 1


def main():
    with open(sys.argv[1], "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    first = datetime.date.fromisoformat(sys.argv[2])
    last = datetime.date.fromisoformat(sys.argv[3])
    events = recurring_ical_events.of(calendar).between(first - datetime.timedelta(days=400),
                                                        last + datetime.timedelta(days=1))
    lines = []
    for event in events:
        if str(event.get("STATUS", "")).upper() == "CANCELLED":
            continue
        start = local(event["DTSTART"].dt)
        summary = str(event.get("SUMMARY", "")).replace("\t", " ").replace("\b", " ").strip()
        count = days_of(event, start)
        for index in range(count):
            day = start.date() + datetime.timedelta(days=index)
            if not first <= day <= last:
                continue
            time = start.strftime("%H:%M") if index == 0 else "00:00"
            mark = " (%d/%d)" % (index + 1, count) if count > 1 else ""
            lines.append("%s %s %s%s" % (day.isoformat(), time, summary, mark))
    sys.stdout.write("".join(line + "\n" for line in sorted(lines)))


main()

#pragma once

#include <QString>

namespace corvane {

// The minute of the day (0 to 1439) a Time text names, or -1 when it names no time of day.
int alarmMinuteOfDay(const QString &timeText);

// The alarm panel's caption: the first 40 characters of the task's text and its time text.
QString alarmCaption(const QString &what, const QString &time);
// The caption of an alarm that fell due while nobody looked; `date` is empty for today.
QString missedAlarmCaption(const QString &what, const QString &time, const QString &date);

// The desktop notification's body: the caption without its advice to click the panel (the notification's
// own actions clear or snooze it). Escaped when the notification server reads the body as markup, so a
// task's text shows as written.
QString alarmNotificationBody(const QString &caption, bool markup);

// Tells that a task's alarm cannot ring because its Time text does not read.
QString unreadableTimeText(const QString &what, const QString &time);

// The Alarm text after a toggle: "Yes" becomes "No", anything else "Yes".
QString toggledAlarm(const QString &alarm);

} // namespace corvane

#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace corvane {

class CalDavClient;

struct CalendarInfo {
    QUrl url;
    QString name;
    // The server offers the sync-collection report on it (else the sync compares ctag and ETags).
    bool syncCollection = false;
    // It takes events and to-dos both.
    bool holdsTasks = true;
};

struct DiscoveredCalendars {
    // Where new calendars of the user go.
    QUrl home;
    QList<CalendarInfo> calendars;
    // Why nothing was found, in words; empty on success.
    QString error;
    QString untrustedCertificate;
    bool offline = false;
};

// Finds the user's calendars from the server's address: the address itself or its
// /.well-known/caldav, then the current user's principal, then its calendar home.
void discoverCalendars(CalDavClient &client, const QUrl &server,
                       std::function<void(const DiscoveredCalendars &)> done);

// Makes a calendar for events and to-dos named `name` in the home, at calendarAddress(); done is given
// its address, or the reason it could not be made.
void makeCalendar(CalDavClient &client, const QUrl &home, const QString &name,
                  std::function<void(const QUrl &calendar, const QString &error)> done);
// Where a calendar of that name is made in the home.
QUrl calendarAddress(const QUrl &home, const QString &name);

// The calendar Corvane uses when the user chose none by name.
inline const QString defaultCalendarName = QStringLiteral("Corvane");
const CalendarInfo *calendarNamed(const QList<CalendarInfo> &calendars, const QString &name);
// The calendar at that address, if it is one of them.
const CalendarInfo *calendarAt(const QList<CalendarInfo> &calendars, const QUrl &url);

struct ChosenCalendar {
    QUrl url;
    // Why none was found or made, in words; empty on success.
    QString error;
    QString untrustedCertificate;
    bool offline = false;
};

// The calendar an account without one syncs with: the server's address itself when it is a calendar's,
// else the calendar named `name` (by default "Corvane"), else the one at the address Corvane would make
// it at, else a new one of that name.
void findOrMakeCalendar(CalDavClient &client, const QUrl &server, const QString &name,
                        std::function<void(const ChosenCalendar &)> done);

} // namespace corvane

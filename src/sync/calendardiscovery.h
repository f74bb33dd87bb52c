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

// Makes a calendar for events and to-dos named `name` in the home; done is given its address, or the
// reason it could not be made.
void makeCalendar(CalDavClient &client, const QUrl &home, const QString &name,
                  std::function<void(const QUrl &calendar, const QString &error)> done);

// The calendar Corvane uses when the user chose none: the one named "Corvane".
const CalendarInfo *corvaneCalendar(const QList<CalendarInfo> &calendars);

} // namespace corvane

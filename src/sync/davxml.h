#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

// One property of a WebDAV answer: its text, the hrefs it holds, and the names of the elements in it
// (with the `name` attribute of CalDAV's comp elements), enough for every property the sync asks for.
struct DavProperty {
    QString text;
    QStringList hrefs;
    QStringList elements;
};

// One <response> of a multistatus answer: its href, the status it gives for the whole resource (a
// removal in a sync-collection answer), and the properties found (namespace URI + local name).
struct DavResponse {
    QString href;
    int status = 0;
    QHash<QString, DavProperty> properties;

    const DavProperty property(const QString &name) const { return properties.value(name); }
    QString text(const QString &name) const { return properties.value(name).text; }
};

struct DavMultiStatus {
    QList<DavResponse> responses;
    QString syncToken;
};

// Reads a 207 Multi-Status body; false when it is no such XML.
[[nodiscard]] bool parseMultiStatus(const QByteArray &xml, DavMultiStatus &result);

// Property names used by the sync.
namespace dav {
inline const QString etag = QStringLiteral("DAV:getetag");
inline const QString resourceType = QStringLiteral("DAV:resourcetype");
inline const QString displayName = QStringLiteral("DAV:displayname");
inline const QString principal = QStringLiteral("DAV:current-user-principal");
inline const QString syncToken = QStringLiteral("DAV:sync-token");
inline const QString supportedReports = QStringLiteral("DAV:supported-report-set");
inline const QString calendarHome = QStringLiteral("urn:ietf:params:xml:ns:caldavcalendar-home-set");
inline const QString calendarData = QStringLiteral("urn:ietf:params:xml:ns:caldavcalendar-data");
inline const QString components =
    QStringLiteral("urn:ietf:params:xml:ns:caldavsupported-calendar-component-set");
inline const QString ctag = QStringLiteral("http://calendarserver.org/ns/getctag");
} // namespace dav

// Request bodies.
QByteArray propfindBody(const QStringList &properties);
QByteArray syncCollectionBody(const QString &syncToken);
QByteArray multigetBody(const QStringList &hrefs);
// Asks for every resource of a calendar with its data, in one answer.
QByteArray calendarQueryBody();
QByteArray mkcalendarBody(const QString &displayName);

} // namespace corvane

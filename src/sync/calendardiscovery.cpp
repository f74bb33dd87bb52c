#include "sync/calendardiscovery.h"

#include "sync/caldavclient.h"
#include "sync/davxml.h"

#include <memory>

namespace corvane {

namespace {

constexpr int maxRedirects = 5;
const QString caldavCalendar = QStringLiteral("urn:ietf:params:xml:ns:caldavcalendar");

using Done = std::function<void(const DiscoveredCalendars &)>;

void fail(const Done &done, const DavReply &reply, const QString &why = QString()) {
    DiscoveredCalendars result;
    result.error = why.isEmpty() ? replyProblem(reply) : why;
    result.untrustedCertificate = reply.untrustedCertificate;
    result.offline = reply.offline;
    done(result);
}

// The first href of a property of the single response of a Depth: 0 PROPFIND.
QString hrefOf(const DavReply &reply, const QString &property) {
    DavMultiStatus answer;
    if (reply.status != 207 || !parseMultiStatus(reply.body, answer))
        return {};
    for (const DavResponse &response : answer.responses)
        if (const QStringList hrefs = response.property(property).hrefs; !hrefs.isEmpty())
            return hrefs.first();
    return {};
}

void listCalendars(CalDavClient &client, const QUrl &home, Done done) {
    client.propfind(home, 1, {dav::resourceType, dav::displayName, dav::components, dav::supportedReports},
                    [&client, home, done](const DavReply &reply) {
                        DavMultiStatus answer;
                        if (reply.status != 207 || !parseMultiStatus(reply.body, answer))
                            return fail(done, reply);
                        DiscoveredCalendars result;
                        result.home = home;
                        for (const DavResponse &response : answer.responses) {
                            if (!response.property(dav::resourceType).elements.contains(caldavCalendar))
                                continue;
                            CalendarInfo info;
                            info.url = client.resolve(response.href);
                            info.name = response.text(dav::displayName);
                            if (info.name.isEmpty())
                                info.name = info.url.path().section(u'/', -2, -2);
                            info.syncCollection =
                                response.property(dav::supportedReports)
                                    .elements.contains(QStringLiteral("DAV:sync-collection"));
                            const QStringList kinds = response.property(dav::components).elements;
                            info.holdsTasks = !kinds.contains(QStringLiteral("VEVENT")) ||
                                              kinds.contains(QStringLiteral("VTODO"));
                            result.calendars.append(info);
                        }
                        done(result);
                    });
}

void findHome(CalDavClient &client, const QUrl &principal, Done done) {
    client.propfind(principal, 0, {dav::calendarHome}, [&client, done](const DavReply &reply) {
        const QString home = hrefOf(reply, dav::calendarHome);
        if (home.isEmpty())
            return fail(done, reply,
                        reply.ok() ? QStringLiteral("The server names no calendar home for this user.")
                                   : QString());
        listCalendars(client, client.resolve(home), done);
    });
}

void findPrincipal(CalDavClient &client, const QUrl &server, const QUrl &url, int redirects,
                   bool wellKnownTried, Done done) {
    client.propfind(url, 0, {dav::principal}, [=, &client](const DavReply &reply) {
        // Servers point from /.well-known/caldav to their real root.
        if (reply.status == 301 || reply.status == 302 || reply.status == 307 || reply.status == 308) {
            if (redirects > 0 && !reply.location.isEmpty())
                return findPrincipal(client, server, url.resolved(reply.location), redirects - 1,
                                     wellKnownTried, done);
        }
        const QString principal = hrefOf(reply, dav::principal);
        if (!principal.isEmpty())
            return findHome(client, client.resolve(principal), done);
        if (reply.status == 0 || reply.status == 401)
            return fail(done, reply);
        if (!wellKnownTried)
            return findPrincipal(client, server, server.resolved(QUrl(QStringLiteral("/.well-known/caldav"))),
                                 maxRedirects, true, done);
        fail(done, reply, QStringLiteral("No CalDAV calendars were found at %1.").arg(server.toString()));
    });
}

} // namespace

void discoverCalendars(CalDavClient &client, const QUrl &server, Done done) {
    findPrincipal(client, server, server, maxRedirects, false, std::move(done));
}

void makeCalendar(CalDavClient &client, const QUrl &home, const QString &name,
                  std::function<void(const QUrl &, const QString &)> done) {
    const QUrl calendar = home.resolved(QUrl(name.toLower() + u'/'));
    client.send("MKCALENDAR", calendar, mkcalendarBody(name),
                {{"Content-Type", "application/xml; charset=utf-8"}},
                [calendar, done](const DavReply &reply) {
                    if (reply.ok())
                        done(calendar, QString());
                    else
                        done(QUrl(), replyProblem(reply));
                });
}

const CalendarInfo *corvaneCalendar(const QList<CalendarInfo> &calendars) {
    for (const CalendarInfo &info : calendars)
        if (info.name == QLatin1String("Corvane"))
            return &info;
    return nullptr;
}

} // namespace corvane

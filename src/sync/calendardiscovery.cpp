/*
 * Finds a CalDAV account's calendars by chaining asynchronous PROPFINDs: the principal property at
 * the server address, then that principal's calendar home, then a Depth 1 listing of the home. The
 * first step follows up to maxRedirects redirects and, when no principal comes, tries
 * /.well-known/caldav once. Each step either issues the next request or calls done once, with the
 * calendars or with an error that carries the reply's certificate and offline flags.
 * findOrMakeCalendar runs discovery and picks a calendar by address, by name or by the address it
 * would be made at, sending MKCALENDAR only when none matches. Every callback holds the client by
 * reference, so the client must outlive the chain.
 */
#include "sync/calendardiscovery.h"

#include "sync/caldavclient.h"
#include "sync/davaddress.h"
#include "sync/davxml.h"

#include <QCoreApplication>
#include <memory>

namespace corvane {

namespace {

// The budget of one attempt: the /.well-known/caldav attempt starts again with the full count.
constexpr int maxRedirects = 5;
// Matched against resourcetype element names in the same namespace-plus-name form as the
// DAV:sync-collection test below.
const QString caldavCalendar = QStringLiteral("urn:ietf:params:xml:ns:caldavcalendar");

using Done = std::function<void(const DiscoveredCalendars &)>;

// The certificate fingerprint and offline flag go along, so the caller can offer to trust the
// certificate or report the server as unreachable.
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
    // A status other than 207 or an unparsable body gives an empty href, which callers treat as
    // not found.
    if (reply.status != 207 || !parseMultiStatus(reply.body, answer))
        return {};
    for (const DavResponse &response : answer.responses)
        if (const QStringList hrefs = response.property(property).hrefs; !hrefs.isEmpty())
            return hrefs.first();
    return {};
}

void listCalendars(CalDavClient &client, const QUrl &home, Done done) {
    // Depth 1 returns the home and its children. The home itself is dropped below unless it is a
    // calendar too.
    client.propfind(home, 1, {dav::resourceType, dav::displayName, dav::components, dav::supportedReports},
                    [home, done](const DavReply &reply) {
                        DavMultiStatus answer;
                        if (reply.status != 207 || !parseMultiStatus(reply.body, answer))
                            return fail(done, reply);
                        DiscoveredCalendars result;
                        result.home = home;
                        for (const DavResponse &response : answer.responses) {
                            if (!response.property(dav::resourceType).elements.contains(caldavCalendar))
                                continue;
                            // A calendar elsewhere is not one of this account's.
                            const std::optional<QUrl> address = addressOnOrigin(reply.url, response.href);
                            if (!address)
                                continue;
                            CalendarInfo info;
                            info.url = *address;
                            info.name = response.text(dav::displayName);
                            if (info.name.isEmpty())
                                info.name = info.url.path().section(u'/', -2, -2);
                            info.syncCollection =
                                response.property(dav::supportedReports)
                                    .elements.contains(QStringLiteral("DAV:sync-collection"));
                            const QStringList kinds = response.property(dav::components).elements;
                            // The calendar holds tasks unless it lists VEVENT without VTODO. An
                            // empty list gives true, {VEVENT} gives false and {VEVENT, VTODO}
                            // gives true.
                            info.holdsTasks = !kinds.contains(QStringLiteral("VEVENT")) ||
                                              kinds.contains(QStringLiteral("VTODO"));
                            result.calendars.append(info);
                        }
                        done(result);
                    });
}

// The address an href of a discovery answer names, or the reason it is not followed.
std::optional<QUrl> followed(const DavReply &reply, const QString &href, const Done &done) {
    const std::optional<QUrl> address = addressOnOrigin(reply.url, href);
    // On refusal this calls done itself, so a caller only has to stop when it gets nullopt. The
    // href is cut to 200 characters in the message.
    if (!address)
        fail(done, reply,
             QCoreApplication::translate(
                 "Sync", "The server points to \"%1\", which is not on %2; Corvane does not follow it.")
                 .arg(href.left(200), reply.url.host()));
    return address;
}

void findHome(CalDavClient &client, const QUrl &principal, Done done) {
    client.propfind(principal, 0, {dav::calendarHome}, [&client, done](const DavReply &reply) {
        const QString home = hrefOf(reply, dav::calendarHome);
        // A 2xx answer without the property gets its own message. Any other answer falls back to
        // replyProblem.
        if (home.isEmpty())
            return fail(done, reply,
                        reply.ok() ? QCoreApplication::translate(
                                         "Sync", "The server names no calendar home for this user.")
                                   : QString());
        if (const std::optional<QUrl> address = followed(reply, home, done))
            listCalendars(client, *address, done);
    });
}

void findPrincipal(CalDavClient &client, const QUrl &server, const QUrl &url, int redirects,
                   bool wellKnownTried, Done done) {
    client.propfind(url, 0, {dav::principal}, [=, &client](const DavReply &reply) {
        // Servers point from /.well-known/caldav to their real root.
        if (reply.status == 301 || reply.status == 302 || reply.status == 307 || reply.status == 308) {
            // Location resolves against the address just asked. A refused target fails even when
            // the redirect budget is spent.
            const QUrl target = url.resolved(reply.location);
            if (const QString refusal = redirectRefusal(url, target); !refusal.isEmpty())
                return fail(done, reply, refusal);
            // With no budget left or no Location, the 3xx falls through: hrefOf gives nothing, and
            // the well-known attempt or a failure follows.
            if (redirects > 0 && !reply.location.isEmpty())
                return findPrincipal(client, server, target, redirects - 1, wellKnownTried, done);
        }
        // Hrefs resolve against the address that answered, which a redirect may have moved.
        const QString principal = hrefOf(reply, dav::principal);
        if (!principal.isEmpty()) {
            if (const std::optional<QUrl> address = followed(reply, principal, done))
                findHome(client, *address, done);
            return;
        }
        // No answer or a refused password would fail the same way at /.well-known/caldav, so that
        // attempt is skipped.
        if (reply.status == 0 || reply.status == 401)
            return fail(done, reply);
        if (!wellKnownTried)
            return findPrincipal(client, server, server.resolved(QUrl(QStringLiteral("/.well-known/caldav"))),
                                 maxRedirects, true, done);
        fail(done, reply,
             QCoreApplication::translate("Sync", "No CalDAV calendars were found at %1.")
                 .arg(server.toDisplayString()));
    });
}

} // namespace

void discoverCalendars(CalDavClient &client, const QUrl &server, Done done) {
    findPrincipal(client, server, server, maxRedirects, false, std::move(done));
}

QUrl calendarAddress(const QUrl &home, const QString &name) {
    // The name as one path segment: a "/" in it makes no folder.
    return home.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name.toLower())) + u'/'));
}

void makeCalendar(CalDavClient &client, const QUrl &home, const QString &name,
                  std::function<void(const QUrl &, const QString &)> done) {
    const QUrl calendar = calendarAddress(home, name);
    client.send("MKCALENDAR", calendar, mkcalendarBody(name),
                {{"Content-Type", "application/xml; charset=utf-8"}},
                [calendar, done](const DavReply &reply) {
                    // On failure done receives an empty URL together with the reason.
                    if (reply.ok())
                        done(calendar, QString());
                    else
                        done(QUrl(), replyProblem(reply));
                });
}

const CalendarInfo *calendarNamed(const QList<CalendarInfo> &calendars, const QString &name) {
    // An exact, case-sensitive match, and the first match wins.
    for (const CalendarInfo &info : calendars)
        if (info.name == name)
            return &info;
    return nullptr;
}

const CalendarInfo *calendarAt(const QList<CalendarInfo> &calendars, const QUrl &url) {
    // Compares decoded paths with one trailing slash, so "/cal/work" and "/cal/work/" are the same
    // folder, provided the origins match too.
    const auto folder = [](const QUrl &address) {
        const QString path = address.path(QUrl::FullyDecoded);
        return path.endsWith(u'/') ? path : path + u'/';
    };
    for (const CalendarInfo &info : calendars)
        if (sameOrigin(info.url, url) && folder(info.url) == folder(url))
            return &info;
    return nullptr;
}

void findOrMakeCalendar(CalDavClient &client, const QUrl &server, const QString &name,
                        std::function<void(const ChosenCalendar &)> done) {
    // An empty name stands for defaultCalendarName in all three lookups and in MKCALENDAR.
    const QString wanted = name.isEmpty() ? defaultCalendarName : name;
    discoverCalendars(client, server, [&client, server, wanted, done](const DiscoveredCalendars &found) {
        ChosenCalendar chosen;
        if (!found.error.isEmpty()) {
            chosen.error = found.error;
            chosen.untrustedCertificate = found.untrustedCertificate;
            chosen.offline = found.offline;
            return done(chosen);
        }
        // The address of a calendar is that calendar; else the one of that name, or the one standing
        // where Corvane would make it (its name may have been lost).
        const CalendarInfo *own = calendarAt(found.calendars, server);
        if (!own)
            own = calendarNamed(found.calendars, wanted);
        if (!own)
            own = calendarAt(found.calendars, calendarAddress(found.home, wanted));
        if (own) {
            chosen.url = own->url;
            return done(chosen);
        }
        // Reached only when discovery succeeded and no calendar matched. The new calendar goes at
        // calendarAddress(home, wanted), the same address the third lookup checked.
        makeCalendar(client, found.home, wanted, [done](const QUrl &made, const QString &why) {
            ChosenCalendar result;
            result.url = made;
            result.error = why;
            done(result);
        });
    });
}

} // namespace corvane

/*
 * Checks the addresses a server names before the sync follows them. sameOrigin compares scheme,
 * host and port. addressOnOrigin resolves an href against the address that answered, drops
 * credentials, and refuses dot segments or another origin. memberAddress adds that the result must
 * lie strictly inside the collection's folder. redirectRefusal applies the origin rule to
 * redirects and words the refusal for the user.
 */
#include "sync/davaddress.h"

#include <QStringList>

namespace corvane {

namespace {

int portOf(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

// Only whole segments count: "a/../b" has one, while "..." or "a..b" do not.
bool hasDotSegment(const QString &path) {
    const QStringList segments = path.split(u'/');
    return segments.contains(QLatin1String("..")) || segments.contains(QLatin1String("."));
}

} // namespace

bool sameOrigin(const QUrl &a, const QUrl &b) {
    // An empty host refuses even two equal addresses, so host-less addresses never pass as one
    // origin.
    return a.isValid() && b.isValid() && !a.host().isEmpty() &&
           a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

std::optional<QUrl> addressOnOrigin(const QUrl &answered, const QString &href) {
    const QUrl reference(href.trimmed());
    // Decoded, so that "%2e%2e" and "%2F" are seen for what the server will take them for.
    if (href.trimmed().isEmpty() || !reference.isValid() || hasDotSegment(reference.path(QUrl::FullyDecoded)))
        return std::nullopt;
    // Resolving keeps the answering address's user info for relative hrefs; it is stripped so that
    // no address handed on carries credentials.
    const QUrl address = withoutCredentials(answered.resolved(reference));
    if (!sameOrigin(address, answered) || !reference.userInfo().isEmpty())
        return std::nullopt;
    return address;
}

std::optional<QUrl> memberAddress(const QUrl &collection, const QString &href) {
    const std::optional<QUrl> address = addressOnOrigin(collection, href);
    if (!address)
        return std::nullopt;
    QString folder = collection.path(QUrl::FullyDecoded);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString path = address->path(QUrl::FullyDecoded);
    // Example: collection "/cal" gives folder "/cal/"; "/cal/a.ics" passes, while "/cal/" (the
    // collection itself, same length) and "/calx/a" are refused.
    if (path.size() <= folder.size() || !path.startsWith(folder))
        return std::nullopt;
    return address;
}

QString redirectRefusal(const QUrl &from, const QUrl &to) {
    // The downgrade is checked first, so leaving https gets its own message even on the same host.
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("The server %1 sent the request on to %2, without https; Corvane does not "
                              "follow it.")
            .arg(from.host(), withoutCredentials(to).toDisplayString());
    if (!sameOrigin(from, to))
        return QStringLiteral("The server %1 sent the request on to %2, another server; Corvane does not "
                              "follow it there. Give that address as the server's if it is yours.")
            .arg(from.host(), withoutCredentials(to).toDisplayString());
    return {};
}

QUrl withoutCredentials(const QUrl &url) {
    QUrl clean = url;
    clean.setUserInfo(QString());
    return clean;
}

} // namespace corvane

#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// Where the sync may go. A server's answers name other addresses (hrefs, redirects); each is checked
// here before anything is read, written or deleted there, and before credentials could travel with it.

// The same scheme, host and port (the scheme's own port when none is given).
bool sameOrigin(const QUrl &a, const QUrl &b);

// The address of a resource the server lists in `collection`, or none when the href leads out of it: to
// another origin (another host or port, "//host/x"), to a path outside the collection, to the collection
// itself, or through "." and ".." segments.
std::optional<QUrl> memberAddress(const QUrl &collection, const QString &href);

// The address an href of a discovery answer (a principal, a calendar home, a calendar) stands for,
// resolved against the address that answered; none when it leads to another origin.
std::optional<QUrl> addressOnOrigin(const QUrl &answered, const QString &href);

// Why a redirect from `from` to `to` is not followed, or empty when it is: only within one origin, so
// neither the password nor the tasks go to another server or from https to plain http.
QString redirectRefusal(const QUrl &from, const QUrl &to);

// The address without a user name and password in it.
QUrl withoutCredentials(const QUrl &url);

} // namespace corvane

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// What copies of the program on one data folder say to each other over their local socket: a later copy
// sends one short line, the running copy answers with one line. No password or other secret is ever
// part of it.
namespace instanceprotocol {

enum class Request { Incomplete, Show, Sync, Refused };

// The longest request and answer read: what is longer is refused unread, so a peer cannot fill memory.
constexpr qsizetype maxRequest = 16;
constexpr qsizetype maxAnswer = 1024;

const QByteArray showRequest = QByteArrayLiteral("show\n");
const QByteArray syncRequest = QByteArrayLiteral("sync\n");
const QByteArray shownAnswer = QByteArrayLiteral("shown\n");

// The request at the start of what was received: Incomplete while its line may still come, Refused for
// anything but a whole request line.
Request readRequest(const QByteArray &received);

// The answer to a sync: empty `problem` when it synced, else the reason on one line.
QByteArray syncAnswer(const QString &problem);
// The outcome an answer line gives: empty when it synced, the reason when it failed, none for any other
// line.
std::optional<QString> readSyncAnswer(const QByteArray &line);

} // namespace instanceprotocol

} // namespace corvane

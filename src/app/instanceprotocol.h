#pragma once

#include "editing/quickaddparser.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// What copies of the program on one data folder say to each other over their local socket: a later copy
// sends one line, the running copy answers with one line. No password or other secret is ever part of
// it.
namespace instanceprotocol {

enum class Request { Incomplete, Show, Sync, Add, Refused };

// The longest request and answer read: what is longer is refused unread, so a peer cannot fill memory.
// An add request holds a quick-add phrase, which is bounded in characters (three bytes of UTF-8 each at
// most); the answer to it repeats the task's text with its day and time.
constexpr qsizetype maxRequest = 4 + 3 * quickAddMaxLength + 1;
constexpr qsizetype maxAnswer = maxRequest + 1024;

const QByteArray showRequest = QByteArrayLiteral("show\n");
const QByteArray syncRequest = QByteArrayLiteral("sync\n");
const QByteArray shownAnswer = QByteArrayLiteral("shown\n");
// The answer of a copy still starting, which cannot add yet: nothing was added, ask again shortly.
const QByteArray startingAnswer = QByteArrayLiteral("starting\n");

// The request at the start of what was received: Incomplete while its line may still come, Refused for
// anything but a whole request line. An add request is taken only with plain text in UTF-8.
Request readRequest(const QByteArray &received);

// Asks for the task a quick-add phrase gives. Control characters go as blanks, as quick add reads them.
QByteArray addRequest(const QString &phrase);
// The phrase of what was received, when readRequest found an add request in it.
QString requestedPhrase(const QByteArray &received);

// What came of an add request: the task made, in one line, or why none was made.
struct AddOutcome {
    bool added = false;
    QString text;
};
QByteArray addAnswer(const AddOutcome &outcome);
// The outcome an answer line gives; none for any other line.
std::optional<AddOutcome> readAddAnswer(const QByteArray &line);

// The answer to a sync: empty `problem` when it synced, else the reason on one line.
QByteArray syncAnswer(const QString &problem);
// The outcome an answer line gives: empty when it synced, the reason when it failed, none for any other
// line.
[[nodiscard]] std::optional<QString> readSyncAnswer(const QByteArray &line);

} // namespace instanceprotocol

} // namespace corvane

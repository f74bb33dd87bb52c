#include "app/instanceprotocol.h"

namespace corvane::instanceprotocol {

namespace {

const QByteArray syncedAnswer = QByteArrayLiteral("synced\n");
const QByteArray failedAnswer = QByteArrayLiteral("failed ");

} // namespace

Request readRequest(const QByteArray &received) {
    const qsizetype end = received.indexOf('\n');
    if (end < 0)
        return received.size() < maxRequest ? Request::Incomplete : Request::Refused;
    const QByteArray line = received.left(end + 1);
    if (line == showRequest)
        return Request::Show;
    if (line == syncRequest)
        return Request::Sync;
    return Request::Refused;
}

QByteArray syncAnswer(const QString &problem) {
    if (problem.isEmpty())
        return syncedAnswer;
    // At most three bytes of UTF-8 a character: the line stays within the answer's bound.
    QString reason = problem.simplified().left(300);
    if (!reason.isEmpty() && reason.back().isHighSurrogate())
        reason.chop(1);
    if (reason.isEmpty())
        reason = QStringLiteral("the sync failed");
    return failedAnswer + reason.toUtf8() + '\n';
}

std::optional<QString> readSyncAnswer(const QByteArray &line) {
    if (line == syncedAnswer)
        return QString();
    if (line.startsWith(failedAnswer) && line.endsWith('\n') && line.size() <= maxAnswer)
        return QString::fromUtf8(line.mid(failedAnswer.size()).chopped(1));
    return std::nullopt;
}

} // namespace corvane::instanceprotocol

/*
 * Builds and checks the one-line messages between copies of the program. A request counts only as
 * a whole line matched exactly. An add request counts only when its phrase decodes as UTF-8
 * without control characters. Answers are built with control characters turned into blanks and
 * their text cut so the line fits maxAnswer. The answer readers accept a line only when it ends in
 * a newline, fits that bound and starts with a known prefix, and return nullopt for any other
 * line.
 */
#include "app/instanceprotocol.h"

#include <QStringDecoder>

#include <algorithm>

namespace corvane::instanceprotocol {

namespace {

const QByteArray syncedAnswer = QByteArrayLiteral("synced\n");
const QByteArray failedAnswer = QByteArrayLiteral("failed ");
const QByteArray addPrefix = QByteArrayLiteral("add ");
const QByteArray addedAnswer = QByteArrayLiteral("added ");
const QByteArray refusedAnswer = QByteArrayLiteral("refused ");

bool hasControlCharacter(const QString &text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The text of a line's bytes: none unless they are UTF-8 without control characters.
std::optional<QString> plainText(const QByteArray &bytes) {
    // Stateless makes each call decode its bytes on their own; hasError then reports invalid
    // UTF-8.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(bytes);
    // Other_Control takes in tab, carriage return and newline too, so the text of a line holds
    // none of them.
    if (decoder.hasError() || hasControlCharacter(text))
        return std::nullopt;
    return text;
}

QString blanksForControlCharacters(QString text) {
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return text;
}

// Cut to `length` characters, never between the two halves of one.
QString cut(QString text, qsizetype length) {
    if (text.size() <= length)
        return text;
    text.truncate(length);
    // A high surrogate left last lost its low half to the cut, so it goes too. Example: length 5
    // with units 5 and 6 forming one pair gives 4 units.
    if (text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

} // namespace

Request readRequest(const QByteArray &received) {
    const qsizetype end = received.indexOf('\n');
    // No newline and fewer than maxRequest bytes gives Incomplete, since more may come. No newline
    // with maxRequest bytes or more, or a newline at index maxRequest or beyond, gives Refused.
    if (end < 0 || end >= maxRequest)
        return end < 0 && received.size() < maxRequest ? Request::Incomplete : Request::Refused;
    // The line keeps its newline, as showRequest and syncRequest do.
    const QByteArray line = received.left(end + 1);
    if (line == showRequest)
        return Request::Show;
    if (line == syncRequest)
        return Request::Sync;
    // The phrase checked is the bytes after "add ", without the newline.
    if (line.startsWith(addPrefix) && plainText(line.sliced(addPrefix.size()).chopped(1)))
        return Request::Add;
    return Request::Refused;
}

QByteArray addRequest(const QString &phrase) {
    return addPrefix + blanksForControlCharacters(phrase).toUtf8() + '\n';
}

QString requestedPhrase(const QByteArray &received) {
    const qsizetype end = received.indexOf('\n');
    // Reads the same span readRequest checked for Add; bytes that do not decode give an empty
    // phrase.
    return plainText(received.mid(addPrefix.size(), end - addPrefix.size())).value_or(QString());
}

QByteArray addAnswer(const AddOutcome &outcome) {
    // At most three bytes of UTF-8 a character: the line stays within the answer's bound.
    const QString text = cut(blanksForControlCharacters(outcome.text), (maxAnswer - 16) / 3);
    return (outcome.added ? addedAnswer : refusedAnswer) + text.toUtf8() + '\n';
}

std::optional<AddOutcome> readAddAnswer(const QByteArray &line) {
    if (!line.endsWith('\n') || line.size() > maxAnswer)
        return std::nullopt;
    // Tries the "added " prefix first, then "refused ".
    for (const bool added : {true, false}) {
        const QByteArray &start = added ? addedAnswer : refusedAnswer;
        if (line.startsWith(start))
            return AddOutcome{added, QString::fromUtf8(line.sliced(start.size()).chopped(1))};
    }
    return std::nullopt;
}

QByteArray syncAnswer(const QString &problem) {
    if (problem.isEmpty())
        return syncedAnswer;
    // At most three bytes of UTF-8 a character: the line stays within the answer's bound.
    QString reason = cut(problem.simplified(), 300);
    // A problem of only whitespace simplifies to empty and would otherwise send nothing after the
    // prefix.
    if (reason.isEmpty())
        reason = QStringLiteral("the sync failed");
    return failedAnswer + reason.toUtf8() + '\n';
}

std::optional<QString> readSyncAnswer(const QByteArray &line) {
    // An empty string means synced, apart from nullopt, which means the line was no sync answer.
    if (line == syncedAnswer)
        return QString();
    if (line.startsWith(failedAnswer) && line.endsWith('\n') && line.size() <= maxAnswer)
        return QString::fromUtf8(line.mid(failedAnswer.size()).chopped(1));
    return std::nullopt;
}

} // namespace corvane::instanceprotocol

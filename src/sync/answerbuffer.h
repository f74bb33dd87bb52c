#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

namespace corvane {

// What has come of one answer so far, up to a limit. It keeps the pieces as they came: one buffer grown
// by appending would be copied again and again, and those copies add up to several times the limit.
class AnswerBuffer {
public:
    explicit AnswerBuffer(qint64 limit) : m_limit(limit) {}

    // Takes what the device has ready. An answer that would pass the limit is not read on: everything
    // is dropped, and this and every later call return false.
    [[nodiscard]] bool take(QIODevice &device);
    bool overLimit() const { return m_overLimit; }
    qint64 size() const { return m_size; }
    // Drops what came, as when the request is cut off.
    void clear();
    // The whole answer in one piece; the buffer is empty afterwards.
    QByteArray takeAll();

private:
    QList<QByteArray> m_pieces;
    qint64 m_size = 0;
    qint64 m_limit;
    bool m_overLimit = false;
};

} // namespace corvane

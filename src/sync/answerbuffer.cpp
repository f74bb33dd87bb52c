#include "sync/answerbuffer.h"

#include <QIODevice>

namespace corvane {

bool AnswerBuffer::take(QIODevice &device) {
    if (m_overLimit)
        return false;
    const qint64 ready = device.bytesAvailable();
    if (m_size + ready > m_limit) {
        clear();
        m_overLimit = true;
        return false;
    }
    QByteArray piece = device.read(ready);
    m_size += piece.size();
    if (!piece.isEmpty())
        m_pieces.append(std::move(piece));
    return true;
}

void AnswerBuffer::clear() {
    m_pieces = QList<QByteArray>();
    m_size = 0;
}

QByteArray AnswerBuffer::takeAll() {
    if (m_pieces.size() == 1) {
        QByteArray whole = std::move(m_pieces.first());
        clear();
        return whole;
    }
    QByteArray whole;
    whole.reserve(m_size);
    // Each piece goes as soon as it is copied, so the answer is not held twice over.
    for (QByteArray &piece : m_pieces) {
        whole.append(piece);
        piece = QByteArray();
    }
    clear();
    return whole;
}

} // namespace corvane

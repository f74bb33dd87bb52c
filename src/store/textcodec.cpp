/*
 * Turns bytes read from files into text, taking them as UTF-8 when they are valid UTF-8 and
 * otherwise mapping each byte through Windows-1252. decodeText makes that choice once for a whole
 * file and decodeField once for each field, and both fall back to decodeWindows1252.
 */
#include "store/textcodec.h"

#include <QStringDecoder>

namespace corvane {

QString decodeWindows1252(QByteArrayView bytes) {
    // Bytes 0x80 to 0x9F are the only ones that differ from Latin-1; 0 marks the five unassigned ones,
    // which keep their Latin-1 meaning.
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Each input byte gives exactly one UTF-16 unit, so the string is sized up front and filled
    // through a raw pointer.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only bytes 0x80 to 0x9F index the 32-entry table, at b - 0x80. Any other byte, or a zero
        // slot, becomes the code unit of its own value, so 0xE9 gives U+00E9.
        const char16_t mapped = (b >= 0x80 && b < 0xA0) ? high[b - 0x80] : 0;
        *out++ = QChar(mapped ? mapped : char16_t(b));
    }
    return text;
}

QString decodeField(QByteArrayView bytes) {
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
}

QString decodeText(const QByteArray &bytes) {
    // Stateless makes an incomplete sequence at the end an error rather than state held for more
    // input, so a truncated UTF-8 file falls back to Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

} // namespace corvane

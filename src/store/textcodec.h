#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace corvane {

// Text files are written in UTF-8. A file that is not valid UTF-8 was made on the original platform and
// is read as Windows-1252, so its accented letters survive.
QString decodeText(const QByteArray &bytes);

// One field of a file (a cell, a value): UTF-8 when it is valid UTF-8, else Windows-1252. Decided per
// field, so one field another program wrote in Windows-1252 leaves the UTF-8 of every other field as it
// is; a file of an earlier version, all Windows-1252, reads as before.
QString decodeField(QByteArrayView bytes);

// Windows-1252 to text, byte by byte.
QString decodeWindows1252(QByteArrayView bytes);

} // namespace corvane

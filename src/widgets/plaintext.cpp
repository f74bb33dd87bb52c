#include "widgets/plaintext.h"

#include <QTextDocument>

namespace corvane {

QString shownAsWritten(const QString &text) {
    // Text Qt would not take for markup already shows as written.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace corvane

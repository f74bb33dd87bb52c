#pragma once

#include <QString>

namespace corvane {

// For the places Qt reads as markup whenever a text looks like it (tooltips, input dialogs, labels left
// to guess): the text in a form they show exactly as written, tags and entities included. Texts from
// tasks, files and servers go through it, so none of them is ever rendered as markup.
QString shownAsWritten(const QString &text);

} // namespace corvane

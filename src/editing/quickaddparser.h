#pragma once

#include "editing/quickadd.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace corvane {

// Reads a quick-add phrase ("Dentist tomorrow 3pm #Health !") at now(): the relative words of the
// locale's language, its month and weekday names, the short date and time formats of formats(), and
// `categories`, the existing category choices. Only the words understood are taken out of the text.
QuickAdd parseQuickAdd(const QString &phrase, const QStringList &categories,
                       const QLocale &locale = QLocale());

// Longer phrases are refused, so that outside input is bounded before it is read.
constexpr int quickAddMaxLength = 10'000;

} // namespace corvane

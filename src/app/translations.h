#pragma once

class QLocale;

namespace corvane {

// Installs Qt's own translation and the program's for the locale's languages (the first of them that is
// there) and lays the windows out from right to left where the language is written so. Call once, after
// the application object is made and before any window; a later call replaces the languages.
void installTranslations(const QLocale &locale);

} // namespace corvane

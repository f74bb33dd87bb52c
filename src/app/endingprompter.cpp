/*
 * Answers for a prompter with nobody to reply: every text goes to standard error and to the
 * optional show callback, and each confirm returns No.
 */
#include "app/endingprompter.h"

#include <QCoreApplication>
#include <cstdio>

namespace corvane {

bool EndingPrompter::confirm(const QString &text) {
    tell(text + QCoreApplication::translate("EndingPrompter", " (No: the program is ending)"));
    return false;
}

void EndingPrompter::tell(const QString &text) {
    std::fprintf(stderr, "corvane: %s\n", qPrintable(text));
    std::fflush(stderr);
    if (m_show)
        m_show(text);
}

} // namespace corvane

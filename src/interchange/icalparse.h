#pragma once

#include "interchange/icalvalues.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace corvane {

// Real calendars nest four deep at most (a calendar, an event, its alarm). The library frees and writes
// its trees by recursion, one stack frame a level, so a deeper text is refused before it becomes a tree.
inline constexpr int icalMaxDepth = 100;
// A content line longer than this, once unfolded, is cut: no text of a task comes near it, and every
// byte of it is copied for each occurrence of a repeating item.
inline constexpr qsizetype icalMaxLineBytes = 1'000'000;

// A text as the library's tree, and what was bounded on the way.
struct ParsedICalendar {
    IcalComponent root; // null when the text holds no whole component, nests too deep or was stopped
    bool tooDeep = false;
    // A calendar of the text begins and does not end: the text was cut off, maybe after whole calendars.
    bool cutOff = false;
    // One line for each content line that was cut, e.g. "Line 12 (SUMMARY): cut at 1,000,000 bytes".
    QStringList cutLines;
};

// Parses text (up to its first NUL byte) content line by content line, each line that is not UTF-8 decoded
// on its own: the lines are unfolded and
// bounded here, so the library's parser never meets a line longer than icalMaxLineBytes, and nesting
// deeper than icalMaxDepth stops the parse. The library's own reading of a string looks for the end of
// the line again for every 80 bytes, which takes a minute for a line of 20 MB; this takes one pass.
// `goOn`, when given, is asked now and then with the share of the text done (0 to 100) and stops the
// parse, with no tree, when it answers false.
ParsedICalendar parseICalendar(const QByteArray &utf8, const std::function<bool(int percent)> &goOn = {});

// The same one-pass parse with every line kept whole, for a text that is changed and written back, where a
// cut would lose what another program stored there (an attachment, a long description). Nesting is
// bounded all the same.
ParsedICalendar parseICalendarWhole(const QByteArray &utf8);

} // namespace corvane

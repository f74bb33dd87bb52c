#pragma once

#include <QString>

namespace corvane {

// How a task's text travels in SUMMARY and DESCRIPTION. The writer puts the first line in the summary and,
// for a text of several lines, the lines without the closing line break in the description; the reader
// makes the text of them by the same rule, so the writer can tell which texts would not come back whole.

// The summary and description a text is written as (the description empty for a text of one line), with
// LF line ends.
QString summaryOfText(const QString &what);
QString descriptionOfText(const QString &what);

// The task's text of a summary and a description as another program writes them: the title and the lines
// of the description (Corvane's own files repeat the title as the description's first line), joined as
// the editor joins lines. TAB and BS, the grid file's codes for line breaks, become spaces.
QString textOfSummary(const QString &summary, const QString &description);

// A category as read from CATEGORIES: TAB and BS become spaces.
QString categoryOfList(const QString &categories);

// True when the text, written as summary and description, would not read back as it is: readers trim
// blanks around values, drop control characters and make every line break a CR LF.
bool textChangedByReaders(const QString &what);
// The same for a category, which CATEGORIES also splits at commas and keeps on one line.
bool categoryChangedByReaders(const QString &category);

// Whether Corvane's exact copy of a text or category (X-CORVANE-TEXT, X-CORVANE-CATEGORY) still stands
// for the standard properties beside it: they say what Corvane wrote there for it, as far as readers and
// servers keep it (blanks at the ends, control characters, line ends). When another program changed
// them, their new value wins and the copy is stale.
bool exactTextStands(const QString &exact, const QString &summary, const QString &description);
bool exactCategoryStands(const QString &exact, const QString &categories);

} // namespace corvane

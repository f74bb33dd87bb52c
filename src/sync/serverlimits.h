#pragma once

#include "interchange/icalreader.h"

namespace corvane {

// What one sync takes from a server: another client's 210-byte event repeating daily over twenty years
// must not become half a million tasks here. A series' occurrences (and an event's days) are placed up to
// three years ahead of today, a text is cut at 10,000 characters, and a sync that would add more than
// 50,000 tasks adds none unless the user allowed it.
inline constexpr int serverDaysAhead = 3 * 365 + 1;
inline constexpr int serverMaxTextLength = 10'000;
inline constexpr int syncMaxNewTasks = 50'000;
// One resource is read no further than the limit of a whole sync.
inline constexpr IcalLimits serverReadLimits{serverDaysAhead, serverMaxTextLength, syncMaxNewTasks + 1};

} // namespace corvane

#pragma once

#include "store/routines.h"
#include "store/tasktable.h"

#include <QString>

#include <optional>

namespace corvane {

// What the find dialog asks for.
struct SearchRequest {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;

    // Whether both look for the same tasks, in whichever direction.
    bool findsAs(const SearchRequest &other) const {
        return text == other.text && matchCase == other.matchCase && wholeWord == other.wholeWord;
    }
};

// Where a step found its task: a row of the store of date-oriented tasks or of the non-date list; row 0
// when nothing more was found, and then whether tasks were found before in this round.
struct SearchHit {
    bool nonday = false;
    int row = 0;
    bool foundBefore = false;
    bool found() const { return row > 0; }
};

// The walk of Find Next through the "What" texts of the store (over the rows the filter lets through),
// then of the non-date list, downwards, or the other way round upwards. The cursor counts the store's
// rows and then the list's, and survives edits between steps; a step clamps it to the tables as they are.
class TextSearch {
public:
    // A search opened afresh starts at the top.
    void restart() {
        cursor = 0;
        foundInThisRound.reset();
    }
    // One Find Next. When nothing more is found in that direction, the cursor goes back to that
    // direction's start for the next step.
    SearchHit step(const TaskTable &store, const TaskTable &nonday, const RowFilter &filter,
                   const SearchRequest &request);

    int cursor = 0;
    bool forwardExhausted = false;
    bool backwardExhausted = false;
    // What found tasks since the search last started again from an end.
    std::optional<SearchRequest> foundInThisRound;
};

// Whether a task text matches the request (the text match of the shared routines).
bool searchMatches(const QString &what, const SearchRequest &request);
// The message of a step that found nothing more: after tasks were found, or when none was.
QString searchNotFoundMessage(const SearchRequest &request, bool foundBefore = false);

} // namespace corvane

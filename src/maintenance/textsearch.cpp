/*
 * Runs Find Next one step at a time over two tables seen as a single numbered sequence: the
 * store's rows first, then the non-date list's rows. TextSearch keeps the cursor and the two
 * exhausted flags between calls, so a step continues where the last one stopped. After a walk ran
 * off one end, a step in the other direction starts from the opposite end. When a walk reaches its
 * end, the step reports whether the same search found anything since the last restart, and
 * searchNotFoundMessage picks its wording from that.
 */
#include "maintenance/textsearch.h"

#include "store/dayview.h"

#include <QCoreApplication>
#include <algorithm>

namespace corvane {

bool searchMatches(const QString &what, const SearchRequest &request) {
    return textMatch(what, request.wholeWord, request.matchCase, request.text);
}

SearchHit TextSearch::step(const TaskTable &store, const TaskTable &nonday, const RowFilter &filter,
                           const SearchRequest &request) {
    // Row 0 of each table holds no task: positions 1 to storeRows are the store's rows, the rest the list's.
    const int storeRows = store.rowCount() - 1;
    // Example: a store of 5 rows and a list of 4 rows give storeRows 4 and last 7, and position 5
    // is list row 1.
    const int last = storeRows + nonday.rowCount() - 1;
    const auto hitAt = [&](int position) -> SearchHit {
        if (position > storeRows) {
            const int row = position - storeRows;
            // Only store rows go through the done and category filter; list rows are matched on
            // their text alone.
            return {true, searchMatches(nonday.cell(NondayWhat, row), request) ? row : 0, false};
        }
        const bool hit = filter(store.cell(StoreDone, position), store.cell(StoreCategory, position)) &&
                         searchMatches(store.cell(StoreWhat, position), request);
        return {false, hit ? position : 0, false};
    };
    const auto found = [&](const SearchHit &hit) {
        foundInThisRound = request;
        return hit;
    };
    // Nothing more: the next round starts from that direction's end.
    const auto end = [&] {
        // findsAs ignores direction, so hits found going up still count as found before when a
        // downward walk then runs out.
        const bool foundBefore = foundInThisRound && foundInThisRound->findsAs(request);
        foundInThisRound.reset();
        return SearchHit{false, 0, foundBefore};
    };
    if (request.down) {
        // An upward walk that ran out left the cursor at last, so a downward step starts again
        // from the top instead.
        if (backwardExhausted)
            cursor = 0;
        backwardExhausted = false;
        // The cursor is clamped to 1, so row 0 is skipped and a cursor left at 0 starts at the
        // first store row.
        for (cursor = std::max(cursor, 1); cursor <= last; ++cursor) {
            if (const SearchHit hit = hitAt(cursor); hit.found()) {
                // The cursor moves past the hit so the next downward step does not find the same
                // row again.
                ++cursor;
                return found(hit);
            }
        }
        cursor = 0;
        forwardExhausted = true;
        return end();
    }
    if (forwardExhausted)
        cursor = last;
    forwardExhausted = false;
    // Clamped to last because rows may have been removed since the previous step.
    for (cursor = std::min(cursor, last); cursor > 0; --cursor) {
        if (const SearchHit hit = hitAt(cursor); hit.found()) {
            --cursor;
            return found(hit);
        }
    }
    cursor = last;
    backwardExhausted = true;
    return end();
}

QString searchNotFoundMessage(const SearchRequest &request, bool foundBefore) {
    const QString start =
        foundBefore ? QCoreApplication::translate("TextSearch", "No more tasks contain \"") + request.text +
                          QStringLiteral("\". ")
                    : QCoreApplication::translate("TextSearch", "Could not find \"") + request.text +
                          QCoreApplication::translate("TextSearch", "\" in any calendar task. ");
    return start + (request.down
                        ? QCoreApplication::translate("TextSearch", "Search reset to first task date")
                        : QCoreApplication::translate("TextSearch", "Search reset to last task date"));
}

} // namespace corvane

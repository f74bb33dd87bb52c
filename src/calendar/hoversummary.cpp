/*
 * Builds the hover panel's summary of a day and the name a screen reader gives a day cell, from
 * the store's rows for that day as the filter shows them. Both start at firstRowOfDay and stop at
 * the first row of another day. HoverTracker counts the ticks of rest before a summary is built.
 */
#include "calendar/hoversummary.h"

#include "store/daynumber.h"

#include <QCoreApplication>
#include <cstdlib>

namespace corvane {

namespace {
const QString Tab = QStringLiteral("\t");
}

QStringList daySummaryLines(const TaskTable &store, int day, const QString &holidayName,
                            const RowFilter &filter) {
    QStringList lines;
    if (!holidayName.isEmpty())
        lines << holidayName << QString();
    const int first = firstRowOfDay(store, day, filter);
    // A negative first row means the day shows no task.
    if (first < 0)
        return lines << QCoreApplication::translate("HoverSummary", "No events");

    // Every visible row of the day counts, wherever hidden rows lie between them.
    QStringList pending;
    int completed = 0;
    // The loop relies on a day's rows following one another from `first`; it ends at the first key
    // of another day.
    for (int row = first; row < store.rowCount() && dayOfKey(store.cell(StoreKey, row)) == day; ++row) {
        // A hidden row is skipped without ending the walk.
        if (!filter(store.cell(StoreDone, row), store.cell(StoreCategory, row)))
            continue;
        // Only exactly "Yes" counts as done; any other value is pending.
        if (store.cell(StoreDone, row) == QLatin1String("Yes"))
            ++completed;
        else
            pending << store.cell(StoreTime, row) + Tab + store.cell(StoreCategory, row);
    }
    if (!pending.isEmpty())
        lines << QString::number(pending.size()) + Tab +
                     QCoreApplication::translate("HoverSummary", " Pending events");
    if (completed > 0)
        lines << QString::number(completed) + Tab +
                     QCoreApplication::translate("HoverSummary", " Completed events");
    if (!pending.isEmpty())
        lines << QString() << pending;
    return lines;
}

QString daySummaryText(const QStringList &lines) {
    QStringList said;
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            said << line.simplified();
    return said.join(QLatin1Char('\n'));
}

QString dayAccessibleName(const QString &longDate, const TaskTable &store, int day,
                          const QString &holidayName, const RowFilter &filter) {
    int tasks = 0;
    int notDone = 0;
    const int first = firstRowOfDay(store, day, filter);
    // The first >= 0 test keeps the loop from starting when the day shows no task.
    for (int row = first; first >= 0 && row < store.rowCount() && dayOfKey(store.cell(StoreKey, row)) == day;
         ++row) {
        if (!filter(store.cell(StoreDone, row), store.cell(StoreCategory, row)))
            continue;
        ++tasks;
        if (store.cell(StoreDone, row) != QLatin1String("Yes"))
            ++notDone;
    }
    QStringList pieces{longDate};
    if (tasks > 0)
        pieces << (tasks == 1 ? QCoreApplication::translate("HoverSummary", "1 task")
                              : QCoreApplication::translate("HoverSummary", "%n tasks", nullptr, tasks));
    if (notDone > 0)
        pieces << QCoreApplication::translate("HoverSummary", "%n not done", nullptr, notDone);
    if (!holidayName.isEmpty())
        pieces << QCoreApplication::translate("HoverSummary", "holiday: ") + holidayName;
    return pieces.join(QStringLiteral(", "));
}

QRect summaryPanelRect(const QRect &topLeft, const QRect &topRight, bool onRightColumn) {
    // The panel is one and a half rows high: with rows 100 high it is 150, and its top sits 25
    // below the top row's top, centred on both rows.
    const int height = topLeft.height() + topLeft.height() / 2;
    // The mouse on the right column puts the panel over the left one, and the other way round.
    const int left = (onRightColumn ? topLeft.left() : topRight.left()) + 2;
    const int top = topLeft.top() + (2 * topLeft.height() - height) / 2;
    return QRect(left, top, topLeft.width() - 2, height);
}

bool HoverTracker::mouseMoved(int calendar, int cell, const QPoint &pos, bool panelVisible) {
    m_calendar = calendar;
    // A jerk is a move of more than 6 pixels on either axis since the last move.
    const bool hide = std::abs(pos.x() - m_last.x()) > 6 || std::abs(pos.y() - m_last.y()) > 6;
    m_last = pos;
    if (cell == m_cell)
        return hide;
    m_cell = cell;
    // Two ticks when the panel is already up and the mouse did not jerk; ten otherwise.
    m_countdown = panelVisible && !hide ? 2 : 10;
    // Calendars 1 and 3 form the right column.
    m_onRightColumn = calendar == 1 || calendar == 3;
    return hide;
}

bool HoverTracker::tick() {
    // Runs on below zero, so the summary is built once per rest.
    --m_countdown;
    // True only at the tick that reaches zero; a cancelled cell (-1) or the starting 0 never
    // triggers.
    return m_countdown == 0 && m_cell > 0;
}

} // namespace corvane

#pragma once

#include <QDate>
#include <QObject>

#include <functional>

class QMimeData;

namespace corvane {

class MonthCalendar;
class TaskGrid;
struct Options;
struct WindowContext;

// Tasks dragged within a list, between the day list and the non-date list, and onto a day of the
// calendars.
class DragDrop : public QObject {
    Q_OBJECT
public:
    // What a drop needs of the window beyond its context.
    struct Window {
        // Hands the day list's rows to the store for a day.
        std::function<void(int day)> writeDayList;
        // Removes the current row of a list; with writeBack the day list goes back into the store for `day`.
        std::function<void(TaskGrid *list, bool writeBack, const QDate &day)> removeCurrentRow;
        // The calendar a task was dropped on becomes the current one, showing the day it was dropped on.
        std::function<void(MonthCalendar *calendar, const QDate &day)> showDropDay;
    };

    DragDrop(const WindowContext &context, const Options &options, Window window);

    // Lets the two lists of the context and `calendars` take drags of tasks.
    void acceptDrops(const QList<MonthCalendar *> &calendars);
    // The list a task was last dropped from onto a calendar.
    TaskGrid *lastCalendarDropSource() const { return m_calendarDropSource; }

private:
    // The list a drag carries a task of, or nullptr for anything else.
    TaskGrid *draggedList(const QMimeData *data) const;
    void dropOnList(TaskGrid *target, const QMimeData *data, int row);
    void dropOnCalendar(MonthCalendar *target, const QMimeData *data, int cellId);

    const WindowContext &m_context;
    const Options &m_options;
    Window m_window;
    TaskGrid *m_calendarDropSource = nullptr;
};

} // namespace corvane

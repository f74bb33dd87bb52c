#pragma once

#include "output/tableexporter.h"
#include "output/webpage.h"
#include "store/tasktable.h"

#include <QDate>
#include <QObject>
#include <QString>

class QAction;

namespace corvane {

struct WindowContext;

// The main window's output commands: printing, the HTML and comma-delimited exports and the web page.
class MainOutput : public QObject {
    Q_OBJECT
public:
    // The File menu's and the tool bar's output commands.
    struct Actions {
        QAction *print, *printButton;
        QAction *exportDatedHtml, *exportDatedCommaDelimited;
        QAction *exportNondayHtml, *exportNondayCommaDelimited;
        QAction *publish, *publishButton;
    };

    // The actions are made at once; the context is read when a command runs.
    explicit MainOutput(const WindowContext &context);

    const Actions &actions() const { return m_actions; }

    // Print a selection chosen in the print dialog, the day list, the non-date list.
    void printSelection();
    void printDayList();
    void printNondayList();

    // Export of the focused list (the day list when it has the focus, else the non-date list), of the
    // date-oriented tasks the print dialog selects, and of the non-date list.
    void exportFocusedListHtml();
    void exportFocusedListCommaDelimited();
    void exportDatedHtml();
    void exportDatedCommaDelimited();
    void exportNondayHtml();
    void exportNondayCommaDelimited();

    // The month of the selected day as a web page, and the two things the page asks of each day.
    void publishWebPage();
    QString daySummary(const QDate &date) const;
    DayFields dayDetails(const QDate &date) const;

    // The rows the last print or export of a selection was made of.
    const TaskTable &printTable() const { return m_printTable; }

private:
    const TaskTable &focusedList() const;
    // The print table filled with the date-oriented tasks the print dialog's current choices select; none,
    // after saying why, when the dialog would refuse those choices.
    const TaskTable *selectedDateTasks();

    const WindowContext &m_context;
    Actions m_actions;
    TaskTable m_printTable;
    TableExporter m_html{ExportFormat::Html, QStringLiteral("tasks.htm"), true};
    TableExporter m_commaDelimited{ExportFormat::CommaDelimited, QStringLiteral("tasks.txt"), true};
};

} // namespace corvane

#pragma once

#include <QObject>
#include <QString>

class QAction;

namespace corvane {

struct IcalSelection;
struct WindowContext;

// iCalendar from the File menu: exporting the tasks to a file and importing another calendar's file.
class InterchangeCommands : public QObject {
    Q_OBJECT
public:
    struct Actions {
        QAction *exportICalendar, *importICalendar;
    };

    // The actions are made at once; the context is read when a command runs.
    explicit InterchangeCommands(const WindowContext &context);

    const Actions &actions() const { return m_actions; }

    void exportICalendar();
    void importICalendar();

private:
    IcalSelection exportSelection() const;

    const WindowContext &m_context;
    Actions m_actions;
    // The file name the next export offers.
    QString m_exportFileName = QStringLiteral("tasks.ics");
};

} // namespace corvane

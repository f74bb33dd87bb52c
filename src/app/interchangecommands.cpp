#include "app/interchangecommands.h"

#include "app/program.h"
#include "app/windowactions.h"
#include "app/windowcontext.h"
#include "interchange/icalimportdialog.h"
#include "interchange/icalreader.h"
#include "interchange/icalwriter.h"
#include "interchange/importadding.h"
#include "interchange/importplan.h"
#include "output/printselection.h"
#include "output/printselectiondialog.h"
#include "output/savefolder.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/programfolder.h"
#include "store/taskstore.h"
#include "sync/serverlimits.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMainWindow>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

namespace corvane {

namespace {

QString icsFilter() {
    return QCoreApplication::translate("corvane::InterchangeCommands",
                                       "iCalendar files (*.ics);;All files (*)");
}

// Reads the file on a thread of its own, so the window keeps painting; a reading that takes more than a
// moment shows a bar with Cancel. Nothing when the user cancelled, which leaves everything as it was.
std::optional<bool> readAside(QWidget *parent, const QString &fileName, IcalReading &read, QString &error) {
    std::atomic<int> percent = 0;
    std::atomic<bool> cancelled = false;
    bool ok = false;
    const std::unique_ptr<QThread> reader(QThread::create([&] {
        ok = readICalendarFile(fileName, read, &error, [&](int done) {
            percent = done;
            return !cancelled;
        });
    }));
    QProgressDialog bar(QCoreApplication::translate("corvane::InterchangeCommands", "Reading ") +
                            QFileInfo(fileName).fileName(),
                        QCoreApplication::translate("corvane::InterchangeCommands", "Cancel"), 0, 100,
                        parent);
    bar.setWindowTitle(QCoreApplication::translate("corvane::InterchangeCommands", "Import iCalendar"));
    bar.setWindowModality(Qt::WindowModal);
    bar.setMinimumDuration(500);
    bar.setMinimumWidth(360); // room for the whole title
    bar.setValue(0);          // shows the bar once the minimum duration has passed
    QEventLoop loop;
    QObject::connect(reader.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // Its Cancel button and closing it say canceled, Escape says rejected.
    QObject::connect(&bar, &QProgressDialog::canceled, &loop, [&cancelled] { cancelled = true; });
    QObject::connect(&bar, &QDialog::rejected, &loop, [&cancelled] { cancelled = true; });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &bar, [&] { bar.setValue(percent); });
    tick.start(100);
    reader->start();
    loop.exec();
    reader->wait();
    if (cancelled)
        return std::nullopt;
    return ok;
}

} // namespace

InterchangeCommands::InterchangeCommands(const WindowContext &context)
    : QObject(context.window), m_context(context) {
    m_actions.exportICalendar = newMenuAction(this, tr("&iCalendar Format…"), "exportICalendarAction");
    m_actions.importICalendar = newMenuAction(this, tr("&Import iCalendar…"), "importICalendarAction");
    connect(m_actions.exportICalendar, &QAction::triggered, this, &InterchangeCommands::exportICalendar);
    connect(m_actions.importICalendar, &QAction::triggered, this, &InterchangeCommands::importICalendar);
}

// Through the print selection's current choices, as the other exports of all date tasks; the non-date
// tasks go along while its "non-date" choice is on.
IcalSelection InterchangeCommands::exportSelection() const {
    IcalSelection ical;
    const PrintSelectionDialog *print = forms().printSelection;
    if (!print)
        return ical;
    const PrintSelection choices = print->selection();
    const TaskStore &store = *m_context.store;
    ical.dateTask = [&store, choices](int row, int day) {
        return okToPrintDateTask(choices, store.gridStore(), row, dateOfDay(day));
    };
    ical.nonDateTasks = choices.nonDate;
    ical.nonDateTask = [&store, choices](int row) {
        return okToPrintNonDateTask(choices, store.nonday(), row);
    };
    return ical;
}

void InterchangeCommands::exportICalendar() {
    const QString fileName = askSaveFileName(QStringLiteral("iCalendar"), tr("Save as an iCalendar file"),
                                             icsFilter(), m_exportFileName, QStringLiteral("ics"));
    if (fileName.isEmpty())
        return;
    m_exportFileName = fileName;
    const TaskStore &store = *m_context.store;
    QString error;
    if (!saveICalendar(writeICalendar(store.gridStore(), store.nonday(), exportSelection(), now()), fileName,
                       &error))
        prompter().error(error);
}

void InterchangeCommands::importICalendar() {
    const QString fileName = prompter().openFileName(tr("Import iCalendar"), icsFilter(), QString());
    if (fileName.isEmpty())
        return;

    QWidget *window = m_context.window;
    IcalReading read;
    QString error;
    const std::optional<bool> ok = readAside(window, fileName, read, error);
    if (!ok)
        return;
    if (!*ok) {
        prompter().error(error);
        return;
    }
    TaskStore &store = *m_context.store;
    const ImportPlan plan = planImport(read, store.gridStore(), store.nonday());
    IcalImportDialog summary(fileName, plan, window);
    if (runModal(summary) != QDialog::Accepted || plan.toAdd.isEmpty())
        return;
    // A few bytes can make very many tasks (an event repeating daily over years): past what a sync adds
    // without asking, the user says so first.
    if (plan.toAdd.size() > syncMaxNewTasks &&
        !prompter().confirm(tr("The file would add %1 tasks here in one import. Add them all?")
                                .arg(QLocale().toString(plan.toAdd.size()))))
        return;
    addImportedTasks(window, plan, store);
}

} // namespace corvane

/*
 * Test doubles and helpers for the program's tests. A prompter and an alarm sound record every
 * call, and the prompter takes its answers from queues, with a fixed default once a queue is
 * empty. A modal runner passes each dialog to the next queued handler. A sandbox points the
 * program folder and settings at a temporary directory and turns off background file writing, and
 * a scoped limit caps the size of written files. The other helpers read and write files, extract
 * PDF text, pin locale formats, drive drag and drop between task grids, and find a window's timers
 * and actions.
 */
#include "testsupport.h"

#include "alarms/timerpool.h"
#include "settings/settingsstore.h"
#include "store/dateformats.h"
#include "store/filewriter.h"
#include "store/programfolder.h"
#include "store/taskstore.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QSet>

#include <csignal>
#include <memory>
#include <utility>

#include <sys/resource.h>

namespace corvane::test {

bool FakePrompter::confirm(const QString &text) {
    questions << text;
    // The callback runs once: exchange clears whileAsking before the call, so the callback can set
    // a new one for the next question.
    if (whileAsking)
        std::exchange(whileAsking, nullptr)();
    // When the queue is empty every question is answered yes.
    if (confirmAnswers.empty())
        return true;
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<QString> FakePrompter::input(const QString &, const QString &prompt, const QString &) {
    inputPrompts << prompt;
    // When the queue is empty the caller gets no text.
    if (inputAnswers.empty())
        return std::nullopt;
    // Handed over whole: a copy of the optional makes GCC 12's optimiser warn of an uninitialised text.
    std::optional<QString> answer;
    answer.swap(inputAnswers.front());
    inputAnswers.pop_front();
    return answer;
}

QString FakePrompter::openFileName(const QString &caption, const QString &, const QString &) {
    fileCaptions << caption;
    if (fileAnswers.empty())
        return QString();
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString FakePrompter::saveFileName(const QString &caption, const QString &filter, const QString &fileName,
                                   const QString &defaultSuffix, bool confirmOverwrite) {
    saveProposals << QStringList{filter, fileName, defaultSuffix,
                                 confirmOverwrite ? QStringLiteral("ask") : QStringLiteral("replace")}
                         .join(QStringLiteral(" | "));
    // The save dialog records its own proposal, then takes its caption log and its answer from the
    // same queue as openFileName().
    return openFileName(caption, filter, fileName);
}

bool FakePrompter::choosePrinter(QPrinter &printer) {
    ++printDialogs;
    // The print file is set only when the answer is yes and a file is named; output then goes to
    // PDF.
    if (printerAnswer && !printFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
    }
    return printerAnswer;
}

bool FakePrompter::openUrl(const QUrl &url) {
    openedUrls << url;
    return openUrlAnswer;
}

void FakeAlarmSound::play(const QString &fileName, bool loop) {
    // Logs, for example, "play bell.wav loop" or "play bell.wav once".
    calls
        << QStringLiteral("play %1 %2").arg(fileName, loop ? QStringLiteral("loop") : QStringLiteral("once"));
    playing = true;
}

void FakeAlarmSound::stop() {
    calls << QStringLiteral("stop");
    playing = false;
}

ModalScript::ModalScript() {
    // Every dialog title goes to shown. With no handler left, the title also goes to unexpected
    // and the dialog is rejected without running. The handler is moved out and popped before it is
    // called, so a dialog it opens gets the next handler.
    setModalRunner([this](QDialog &dialog) {
        shown << dialog.windowTitle();
        if (handlers.empty()) {
            unexpected << dialog.windowTitle();
            return int(QDialog::Rejected);
        }
        Handler handler = std::move(handlers.front());
        handlers.pop_front();
        return handler(dialog);
    });
}

ModalScript::~ModalScript() {
    // Removes the runner, whose lambda holds this object, so no later dialog reaches a destroyed
    // script.
    setModalRunner(nullptr);
}

Sandbox::Sandbox() {
    setProgramFolder(dir.path());
    SettingsStore::useFile(settingsFile());
    // Writes happen in the foreground, so files are in place when a test reads them.
    FileWriter::setInBackground(false);
}

Sandbox::~Sandbox() {
    // Resets to an empty folder and settings file and turns background writing on, whatever was
    // set before.
    setProgramFolder(QString());
    SettingsStore::useFile(QString());
    FileWriter::setInBackground(true);
}

FileSizeLimit::FileSizeLimit(long bytes) {
    // Only the soft limit changes; the hard limit stays as it was.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_old = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    // Without this the process would be killed at the limit instead of the write failing.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Puts back the soft limit first, then the earlier SIGXFSZ handler.
    limit.rlim_cur = m_old;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

void writeFile(const QString &fileName, const QByteArray &bytes) {
    QFile file(fileName);
    // A file that cannot be opened is silently not written; one that opens is replaced from the
    // start.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray readFile(const QString &fileName) {
    QFile file(fileName);
    // An empty array when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString &fileName) {
    QProcess process;
    // "-" sends the text to stdout and -layout keeps the page's columns; a missing pdftotext or a
    // failed run gives an empty string.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

void pinFormats(const QString &localeName) {
    const QLocale locale(localeName);
    // The Qt default locale and the program's formats are both set from the same locale.
    QLocale::setDefault(locale);
    setFormats(FormatSettings::fromLocale(locale));
}

// A relative source path is relative to the build folder, which holds the tests' folder.
QString sourceFile(const QString &relative) {
    const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    // With __FILE__ as "tests/support/testsupport.cpp" and "data/a.ics" as `relative`, this gives
    // <application folder>/../tests/support/../data/a.ics, which is tests/data/a.ics in the build
    // folder.
    return build.absoluteFilePath(QFileInfo(QStringLiteral(__FILE__)).path() + QStringLiteral("/../") +
                                  relative);
}

bool dragTo(TaskGrid *source, QWidget *target, const QPoint &pos) {
    // Owned here, because no QDrag takes the data.
    std::unique_ptr<QMimeData> data(source->rowDragData());
    QDragEnterEvent enter(pos, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // As in a real drag, an enter is followed by a move; a target that rejects the move gets no
    // drop.
    QDragMoveEvent move(pos, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

bool dragToRow(TaskGrid *source, TaskGrid *target, int row) {
    // As a user brings a row out of sight into view (clear of the edges, which scroll) to drop on it.
    const QModelIndex index = target->model()->index(row - 1, 1);
    target->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return dragTo(source, target->viewport(), target->visualRect(index).center());
}

void changeDayList(TaskStore &store, const TaskGrid &dayList, int dayNumber,
                   const std::function<void(TaskTable &day)> &change) {
    // A copy of the grid's table with its observer cleared, so the change does not reach the grid.
    TaskTable day = dayList.table();
    day.setObserver({});
    QSet<QString> shown;
    // Rows are counted from 1 and rows with an empty id are skipped; the ids are gathered before
    // the change and handed to writeDay().
    for (int row = 1; row < day.rowCount(); ++row)
        if (!day.rowId(row).isEmpty())
            shown.insert(day.rowId(row));
    // Without a change function the day is written back as it was.
    if (change)
        change(day);
    store.writeDay(dayNumber, day, shown);
}

TimerPool &timersOf(const QObject &window) {
    // The first TimerPool found among the window's children, searched recursively.
    return *window.findChild<TimerPool *>();
}

void trigger(const QObject &window, const char *actionName) {
    auto *action = window.findChild<QAction *>(QLatin1String(actionName));
    // A missing action ends the test run with its name.
    if (!action)
        qFatal("no action named %s", actionName);
    action->trigger();
}

} // namespace corvane::test

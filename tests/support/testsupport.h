#pragma once

// Fakes for the program's seams, shared by the tests.

#include "settings/alarmsound.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>

class QDialog;
class QPoint;
class QWidget;

namespace corvane {
class TaskGrid;
class TaskStore;
class TimerPool;
class TaskTable;
} // namespace corvane

namespace corvane::test {

// Records every text the program shows and answers questions from scripted queues.
// Unscripted questions answer Yes, inputs and file dialogs answer "cancelled".
class FakePrompter : public Prompter {
public:
    FakePrompter() { setPrompter(this); }
    ~FakePrompter() override { setPrompter(nullptr); }

    void error(const QString &text) override { errors << text; }
    void information(const QString &text) override { informations << text; }
    void message(const QString &text) override { messages << text; }
    void warning(const QString &text) override { warnings << text; }
    bool confirm(const QString &text) override;
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &value) override;
    QString openFileName(const QString &caption, const QString &filter, const QString &fileName) override;
    QString saveFileName(const QString &caption, const QString &filter, const QString &fileName,
                         const QString &defaultSuffix, bool confirmOverwrite = true) override;
    bool choosePrinter(QPrinter &printer) override;
    bool openUrl(const QUrl &url) override;

    QStringList errors, informations, messages, warnings, questions, inputPrompts, fileCaptions;
    // What the save dialogs proposed: "<filter> | <file name> | <extension> | ask/replace".
    QStringList saveProposals;
    QList<QUrl> openedUrls;
    std::deque<bool> confirmAnswers;
    // Runs while a question is open, before it is answered: what happens meanwhile (another program's
    // change, a sync).
    std::function<void()> whileAsking;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> fileAnswers;
    bool printerAnswer = true;
    // When set, a confirmed print dialog prints to this PDF file.
    QString printFile;
    int printDialogs = 0;
    bool openUrlAnswer = true;
};

// Records what the alarm sound was asked to do.
class FakeAlarmSound : public AlarmSound {
public:
    FakeAlarmSound() { setAlarmSound(this); }
    ~FakeAlarmSound() override { setAlarmSound(nullptr); }
    void play(const QString &fileName, bool loop) override;
    void stop() override;

    QStringList calls; // "play <file> once", "play <file> loop", "stop"
    bool playing = false;
};

// Answers runModal() with scripted handlers, in order: each fills in the dialog and returns its result.
// A dialog shown with no handler left is rejected and recorded as unexpected.
class ModalScript {
public:
    using Handler = std::function<int(QDialog &)>;
    ModalScript();
    ~ModalScript();
    void then(Handler handler) { handlers.push_back(std::move(handler)); }

    std::deque<Handler> handlers;
    QStringList shown;      // window titles of the dialogs shown, in order
    QStringList unexpected; // titles of dialogs shown with no handler
};

// A fresh program folder and settings file for one test; both go away with it. Meanwhile task files are
// written on the thread that changes them, so a test finds them on disk when the change returns.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    QString path(const QString &name) const { return dir.filePath(name); }
    QString settingsFile() const { return dir.filePath(QStringLiteral("settings.ini")); }

    QTemporaryDir dir;
};

// Pins the locale for a test: QLocale::setDefault and the program's format settings of that locale
// (as read at start, before the start-up adjustment), e.g. pinFormats("en_US").
void pinFormats(const QString &localeName);

// While it lives, no file may grow beyond `bytes`: writes past it fail with "File too large", as a full
// disk refuses them part way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long m_old;
    void (*m_oldHandler)(int);
};

// Writes bytes to a file (creating it), for fixtures.
void writeFile(const QString &fileName, const QByteArray &bytes);
QByteArray readFile(const QString &fileName);
// The text of a PDF file as pdftotext -layout reads it; pages end with a form feed.
QString pdfText(const QString &fileName);

// A file of the tests' source folder, e.g. sourceFile("interchange/data/absurd.ics").
QString sourceFile(const QString &relative);

// Sends a drag of the list's current row to a point of `target`: enter, move, and the drop when the move
// was taken (offscreen a real drag drops nothing). True when the drop was taken.
bool dragTo(TaskGrid *source, QWidget *target, const QPoint &pos);
// The same onto a row of a list.
bool dragToRow(TaskGrid *source, TaskGrid *target, int row);

// Makes `change` to a copy of the tasks the day list shows and hands the copy to the store in place of
// them, as the window's commands do; the list follows the store.
void changeDayList(TaskStore &store, const TaskGrid &dayList, int dayNumber,
                   const std::function<void(TaskTable &day)> &change = {});

// The main window's one source of ticks, and its triggers in the order the window adds them (handles count
// up from 1): the alarm check, the alarm panel's flashing, the layout pulse, the hover summary, the clock.
TimerPool &timersOf(const QObject &window);
enum WindowTrigger { AlarmCheckTrigger = 1, AlarmFlashTrigger, LayoutTrigger, HoverTrigger, ClockTrigger };

// Triggers the action of that object name among the window's, as its menu item or tool button does.
void trigger(const QObject &window, const char *actionName);

} // namespace corvane::test

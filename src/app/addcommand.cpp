#include "app/addcommand.h"

#include "app/commandline.h"
#include "app/singleinstance.h"
#include "app/windowlessrun.h"
#include "editing/quickaddparser.h"
#include "editing/quickaddtask.h"
#include "store/categoryfile.h"
#include "store/dateformats.h"
#include "store/programfolder.h"
#include "store/taskstore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cstdio>

namespace corvane {

namespace {

// How long the lock of another run without a window is waited for, a copy that is still starting, and a
// running copy's answer.
constexpr int lockWaitMs = 10'000;
constexpr int startWaitMs = 30'000;
constexpr int answerWaitMs = 30'000;

QString folderName() {
    return QDir::toNativeSeparators(programFolder());
}

int addHere(const QString &phrase) {
    TaskStore store;
    QString error;
    if (!loadTaskFiles(store, &error))
        return failWithReason(error);
    const QuickAdd made = parseQuickAdd(phrase, readCategoryFile(categoryChoicesFile()));
    if (made.refused())
        return failWithReason(made.refusal);
    QStringList unsaved;
    store.setSaveReport({{}, [&unsaved](const QString &, const QString &why) { unsaved << why; }});
    const QString categoryProblem = addQuickTask(store, made);
    if (!store.waitForWrites())
        return failWithReason(QStringLiteral("the task could not be saved: ") + unsaved.join(u'\n'));
    if (!categoryProblem.isEmpty())
        failWithReason(categoryProblem);
    std::printf("Added: %s\n", qPrintable(made.summary()));
    return 0;
}

int addThroughRunningCopy(const AddReply &reply) {
    if (!reply.outcome)
        return failWithReason(QStringLiteral("Corvane runs on the tasks in %1 but did not answer in time. It "
                                             "may still add the task: look in its window before adding it "
                                             "again.")
                                  .arg(folderName()));
    if (!reply.outcome->added)
        return failWithReason(reply.outcome->text);
    std::printf("Added by the running copy of Corvane: %s\n", qPrintable(reply.outcome->text));
    return 0;
}

} // namespace

int runAddCommand(const CommandLine &line) {
    // The formats the window reads dates and times in.
    fix2000();
    // Refused before it is sent anywhere, in quick add's words.
    if (line.addPhrase.size() > quickAddMaxLength)
        return failWithReason(parseQuickAdd(line.addPhrase, {}).refusal);
    SingleInstance instance(programFolder());
    // Another run without a window holds the folder for a moment, listening to no one; a window that is
    // still starting says so and is asked again.
    const QDeadlineTimer lockDeadline(lockWaitMs);
    const QDeadlineTimer startDeadline(startWaitMs);
    for (;;) {
        if (instance.claimBriefly())
            return addHere(line.addPhrase);
        const AddReply reply = instance.askRunningCopyToAdd(line.addPhrase, answerWaitMs);
        // Once it took the request, never added here as well: the running copy may yet add it.
        if (reply.reached && !reply.starting)
            return addThroughRunningCopy(reply);
        if (reply.starting && startDeadline.hasExpired())
            return failWithReason(
                QStringLiteral("Corvane runs on the tasks in %1 but is still starting after "
                               "%2 seconds; nothing was added.")
                    .arg(folderName())
                    .arg(startWaitMs / 1000));
        if (!reply.starting && lockDeadline.hasExpired())
            return failWithReason(
                QStringLiteral("Corvane runs on the tasks in %1 but cannot be reached; nothing was added.")
                    .arg(folderName()));
        QThread::msleep(reply.starting ? 250 : 100);
    }
}

} // namespace corvane

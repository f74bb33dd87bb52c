// A program killed while it saves never leaves a broken or half-written file: each trial forks a child
// that saves two versions of a file in turn, kills it at a random moment, and checks what is on disk.
// The same holds for the task store's writer thread under a stream of edits, which must moreover have
// written the latest version of each file whenever it had caught up.

#include "settings/settingsstore.h"
#include "store/categoryfile.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/filewriter.h"
#include "store/routines.h"
#include "store/taskstore.h"
#include "store/tasktable.h"

#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;

namespace {

// A store of 100,000 tasks; the two versions differ in every task's text.
TaskTable bigStore(int version) {
    constexpr int tasks = 100'000;
    TaskTable store(6, tasks + 1);
    store.setRowCells(0, QStringList{"Key", "Time", "Category", "What", "Done", "Alarm"});
    for (int i = 0; i < tasks; ++i) {
        const int day = 45000 + i / 27;
        store.setRowCells(
            i + 1,
            {storeKey(day, 101 + i % 27), QStringLiteral("%1:30 PM").arg(1 + i % 12),
             i % 3 ? QStringLiteral("Work") : QStringLiteral("Café"),
             QStringLiteral("Version %1: call the bank, \"urgent\"\r\nline %2\r\n").arg(version).arg(i),
             yesNo(i % 2), yesNo(i % 5 == 0)});
    }
    return store;
}

QStringList bigChoices(int version) {
    QStringList choices;
    for (int i = 0; i < 20'000; ++i)
        choices << QStringLiteral("Choice %1 of version %2, é").arg(i).arg(version);
    return choices;
}

bool writeSettings(const QString &fileName, int version) {
    SettingsStore::useFile(fileName);
    SettingsStore store;
    for (int i = 0; i < 2000; ++i)
        store.writeInt(QStringLiteral("Options"), QStringLiteral("Value%1").arg(i), version * 100'000 + i);
    return store.sync();
}

// The version the settings file holds throughout, or -1 when it is broken or mixed.
int settingsVersion(const QString &fileName) {
    const QSettings settings(fileName, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return -1;
    int version = -1;
    for (int i = 0; i < 2000; ++i) {
        const int value = settings.value(QStringLiteral("Options/Value%1").arg(i)).toString().toInt();
        if (value % 100'000 != i || (version >= 0 && value / 100'000 != version))
            return -1;
        version = value / 100'000;
    }
    return version;
}

// The child's stream of edits: odd ones add a task to gridStore, even ones to the non-date list, each
// named by its number. After every tenth it waits for the writer and tells the parent how far it got.
[[noreturn]] void editForever(int caughtUpPipe) {
    TaskStore store;
    constexpr int earlier = 3000;
    TaskTable &grid = store.gridStore();
    grid.setRowCount(earlier + 1);
    for (int i = 0; i < earlier; ++i)
        grid.setRowCells(i + 1, {storeKey(45000 + i / 20, 101 + i % 20), "9:30 AM", "Café",
                                 QStringLiteral("Earlier task %1").arg(i), "No", "No"});
    store.SortGridStore();
    for (int edit = 1;; ++edit) {
        const QString what = QStringLiteral("Edit %1").arg(edit);
        if (edit % 2) {
            store.insertTasks({{storeKey(46000 + edit, 100), "9:00 AM", "Work", what, "No", "No", ""}});
        } else {
            TaskTable &nonday = store.nonday();
            nonday.setRowCount(nonday.rowCount() + 1);
            nonday.setRowCells(nonday.rowCount() - 1, {"Home", what, "No"});
            store.commitNonday();
        }
        if (edit % 10 == 0) {
            if (!store.waitForWrites())
                _exit(2);
            if (::write(caughtUpPipe, &edit, sizeof edit) != sizeof edit)
                _exit(3);
        }
    }
}

// The edits a file holds ("Edit <n>" in `column`): -1 when it is not whole or not one version, that is
// when the numbers are not exactly those of the first edits of its parity.
int editsIn(const QString &fileName, int column, int parity) {
    TaskTable table(1, 1);
    if (!table.load(fileName))
        return -1;
    QList<int> edits;
    for (int row = 1; row < table.rowCount(); ++row)
        if (table.cell(column, row).startsWith(QLatin1String("Edit ")))
            edits << table.cell(column, row).mid(5).toInt();
    std::sort(edits.begin(), edits.end());
    for (int i = 0; i < edits.size(); ++i)
        if (edits[i] != 2 * i + parity)
            return -1;
    return edits.isEmpty() ? 0 : edits.last();
}

int trialCount() {
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("CORVANE_KILL_TRIALS", &ok);
    return ok && wanted > 0 ? wanted : 30;
}

} // namespace

class TestKilledSave : public QObject {
    Q_OBJECT

    using Save = std::function<bool(int version)>;
    // The version the file holds, or -1 when it holds neither.
    using Version = std::function<int()>;

    // Forks writers that save version 0 and 1 in turn and kills each at a random moment.
    void killWhileSaving(const QString &folder, const QString &fileName, const Save &save,
                         const Version &version) {
        QVERIFY(save(0));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(save(1));
        const qint64 oneSave = std::max<qint64>(timer.elapsed(), 1);
        QRandomGenerator random(13);
        const QStringList expected{QFileInfo(fileName).fileName()};
        for (int trial = 0; trial < trialCount(); ++trial) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                for (int v = 0;; v = 1 - v)
                    if (!save(v))
                        _exit(2);
            }
            // Any moment within the first two saves: mostly while the file is written, sometimes as it
            // is put in place.
            QThread::msleep(random.bounded(2 * oneSave));
            kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY2(WIFSIGNALED(status), "the writer failed before it was killed");
            QVERIFY2(version() >= 0, qPrintable(QStringLiteral("trial %1 left a broken file").arg(trial)));
            const QStringList left = filesLeft(folder, fileName, true);
            QVERIFY2(left == expected,
                     qPrintable(QStringLiteral("trial %1 left %2").arg(trial).arg(left.join(' '))));
        }
        // The file is still written as usual afterwards, and that save removes what killed ones left.
        QVERIFY(save(0));
        QCOMPARE(version(), 0);
        QCOMPARE(filesLeft(folder, fileName, false), expected);
    }

    // The files in the folder, leaving out the settings' lock files (they name a process that is gone;
    // the next writer takes them over) and, with `leftoversAllowed`, the new files a kill between naming
    // and renaming leaves behind (<name>.<random>.new, and the settings' <name>.<six random letters>),
    // which the next save removes. Of the settings' ones, those whose letters read as a word (all small,
    // all capitals, or one capital first) may be a copy a person named so, and stay.
    static QStringList filesLeft(const QString &folder, const QString &fileName, bool leftoversAllowed) {
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const QString name = QFileInfo(fileName).fileName();
        const QRegularExpression settingsLeftover(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(name) + QStringLiteral("\\.[A-Za-z]{6}")));
        const QRegularExpression word(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(name) + QStringLiteral("\\.([a-z]{6}|[A-Z]{6}|[A-Z][a-z]{5})")));
        left.removeIf([&](const QString &entry) {
            const bool leftover = (entry.startsWith(name + u'.') && entry.endsWith(QStringLiteral(".new"))) ||
                                  settingsLeftover.match(entry).hasMatch();
            return entry.startsWith(name + QStringLiteral(".lock")) || (leftoversAllowed && leftover) ||
                   word.match(entry).hasMatch();
        });
        return left;
    }

private slots:
    void cleanup() { SettingsStore::useFile(QString()); }

    void killedDuringAStreamOfEdits() {
        test::Sandbox sandbox;
        FileWriter::setInBackground(true);
        const QString store = sandbox.path(QStringLiteral("grid.grd"));
        const QString nonday = sandbox.path(QStringLiteral("gridNon.grd"));
        QRandomGenerator random(29);
        for (int trial = 0; trial < std::min(trialCount(), 12); ++trial) {
            QFile::remove(store);
            QFile::remove(nonday);
            int caughtUp[2] = {-1, -1};
            QVERIFY(::pipe(caughtUp) == 0);
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(caughtUp[0]);
                editForever(caughtUp[1]);
            }
            ::close(caughtUp[1]);
            QThread::msleep(300 + random.bounded(1500));
            kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY2(WIFSIGNALED(status), "the editing child failed before it was killed");
            int reached = 0;
            for (int edit = 0; ::read(caughtUp[0], &edit, sizeof edit) == sizeof edit;)
                reached = edit;
            ::close(caughtUp[0]);
            if (!QFile::exists(store))
                continue; // killed before the first write
            const int stored = editsIn(store, StoreWhat, 1);
            const int listed = QFile::exists(nonday) ? editsIn(nonday, NondayWhat, 2) : 0;
            QVERIFY2(stored >= 0 && listed >= 0,
                     qPrintable(QStringLiteral("trial %1 left a file that is not one version").arg(trial)));
            QVERIFY2(stored >= reached - 1 && listed >= reached,
                     qPrintable(QStringLiteral("trial %1: caught up at edit %2, but the files hold edits %3 "
                                               "and %4")
                                    .arg(trial)
                                    .arg(reached)
                                    .arg(stored)
                                    .arg(listed)));
        }
    }

    void killedWhileSavingTheStore() {
        test::Sandbox sandbox;
        const QString fileName = sandbox.path(QStringLiteral("grid.grd"));
        const TaskTable versions[] = {bigStore(0), bigStore(1)};
        const QByteArray bytes[] = {versions[0].toGridBytes(), versions[1].toGridBytes()};
        // Both versions load; a trial then only needs to find one of them on disk, byte for byte.
        for (const QByteArray &version : bytes) {
            TaskTable loaded(6, 1);
            QVERIFY(loaded.fromGridBytes(version, fileName, nullptr));
            QCOMPARE(loaded.rowCount(), 100'001);
        }
        killWhileSaving(
            sandbox.dir.path(), fileName, [&](int v) { return versions[v].save(fileName); },
            [&] {
                const QByteArray onDisk = test::readFile(fileName);
                return onDisk == bytes[0] ? 0 : onDisk == bytes[1] ? 1 : -1;
            });
    }

    void killedWhileSavingTheSettings() {
        test::Sandbox sandbox;
        const QString fileName = sandbox.path(QStringLiteral("Task.conf"));
        killWhileSaving(
            sandbox.dir.path(), fileName, [&](int v) { return writeSettings(fileName, v); },
            [&] { return settingsVersion(fileName); });
    }

    void killedWhileSavingACategoryFile() {
        test::Sandbox sandbox;
        const QString fileName = sandbox.path(QStringLiteral("category.xxx"));
        const QStringList versions[] = {bigChoices(0), bigChoices(1)};
        killWhileSaving(
            sandbox.dir.path(), fileName, [&](int v) { return saveCategoryFile(fileName, versions[v]); },
            [&] {
                const QStringList choices = readCategoryFile(fileName);
                return choices == versions[0] ? 0 : choices == versions[1] ? 1 : -1;
            });
    }
};

QTEST_GUILESS_MAIN(TestKilledSave)
#include "tst_killedsave.moc"

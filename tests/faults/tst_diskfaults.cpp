// Saves that cannot be done: a full disk, a read-only folder, a file replaced by a directory, a folder
// deleted while the program runs. The change returns before its file is written (the writer thread
// meets the fault); the failure is then reported with its real reason, leaves the old file whole, and
// the program keeps every task so that a later save succeeds. The disk is a small tmpfs of its own,
// which needs root.

#include "app/mainwindow.h"
#include "app/program.h"
#include "store/daynumber.h"
#include "store/filewriter.h"
#include "store/programfolder.h"
#include "store/routines.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

using namespace corvane;

namespace {

// A tmpfs of its own, mounted for the life of the object.
class SmallDisk {
public:
    explicit SmallDisk(const char *options) {
        if (mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, options) == 0)
            mounted = true;
        else
            failure = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk() {
        if (mounted)
            umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
    }
    bool remount(unsigned long flags) {
        return ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", MS_REMOUNT | flags,
                       nullptr) == 0;
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    bool mounted = false;
    QString failure;
};

// Writes until the disk is full.
void fill(const QString &fileName) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(64 * 1024, 'x');
    while (file.write(block) > 0) {
    }
    QByteArray byte(1, 'x');
    while (file.write(byte) > 0) {
    }
}

void addTasks(TaskTable &store, int count, const QString &what) {
    const int first = store.rowCount();
    store.setRowCount(first + count);
    for (int i = 0; i < count; ++i)
        store.setRowCells(first + i,
                          {storeKey(36600 + i / 20, 101 + i % 20), QStringLiteral("9:30 AM"),
                           QStringLiteral("Café"), what.arg(i), QStringLiteral("No"), QStringLiteral("Yes")});
}

} // namespace

class TestDiskFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }

    void failedSaveKeepsFileAndTasks_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << "full"
                                   << "No space left on device";
        QTest::newRow("read-only folder") << "read-only"
                                          << "Existing file <file> is not writable";
        QTest::newRow("file replaced by a directory") << "directory"
                                                      << "Filename refers to a directory";
        QTest::newRow("folder deleted") << "deleted"
                                        << "No such file or directory";
    }
    void failedSaveKeepsFileAndTasks() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        if (geteuid() != 0)
            QSKIP("Mounting a small tmpfs needs root (CI runs the tests as root)");
        SmallDisk disk("size=2m");
        if (!disk.mounted)
            QSKIP(qPrintable(QStringLiteral("A tmpfs could not be mounted: ") + disk.failure));
        test::Sandbox sandbox;
        FileWriter::setInBackground(true);
        const QString folder = disk.path(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        setProgramFolder(folder);
        const QString fileName = joinPath(folder, QStringLiteral("grid.grd"));

        TaskTable earlier(6, 1);
        addTasks(earlier, 3, QStringLiteral("Earlier task %1, \"kept\"\r\nsecond line"));
        QVERIFY(earlier.save(fileName));
        const QByteArray earlierBytes = test::readFile(fileName);

        test::FakePrompter prompts;
        Program program;
        MainWindow &main = program.main();
        QCOMPARE(main.store().gridStore().rowCount(), 4);
        // More than fits beside the filler, well within the disk once it is gone.
        addTasks(main.store().gridStore(), 5000,
                 QStringLiteral("New task %1 with a longer text than the others"));
        const int tasks = main.store().gridStore().rowCount();

        if (fault == "full") {
            fill(disk.path(QStringLiteral("filler")));
        } else if (fault == "read-only") {
            QVERIFY(disk.remount(MS_RDONLY));
        } else if (fault == "directory") {
            QVERIFY(QFile::remove(fileName));
            QVERIFY(QDir().mkdir(fileName));
        } else {
            QVERIFY(QDir(folder).removeRecursively());
        }
        main.store().SortGridStore();
        // Told on the UI thread once the writer is done, never while the change runs.
        QVERIFY(prompts.errors.isEmpty());
        QVERIFY(!main.store().waitForWrites());
        QCOMPARE(
            prompts.errors,
            QStringList{
                QStringLiteral("Could not save %1: %2").arg(fileName, reason.replace("<file>", fileName))});
        if (fault == "full" || fault == "read-only")
            QCOMPARE(test::readFile(fileName), earlierBytes);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QFile::exists(fileName) && !QFileInfo(fileName).isDir() ? QStringList{"grid.grd"}
                                                                         : QStringList());
        QCOMPARE(main.store().gridStore().rowCount(), tasks);

        // Once there is room again, the next save writes every task.
        if (fault == "full") {
            QVERIFY(QFile::remove(disk.path(QStringLiteral("filler"))));
        } else if (fault == "read-only") {
            QVERIFY(disk.remount(0));
        } else if (fault == "directory") {
            QVERIFY(QDir().rmdir(fileName));
        } else {
            QVERIFY(QDir().mkpath(folder));
        }
        main.store().SortGridStore();
        QVERIFY(main.store().waitForWrites());
        QCOMPARE(prompts.errors.size(), 1);
        QCOMPARE(test::readFile(fileName), main.store().gridStore().toGridBytes());
        TaskTable reread(6, 1);
        QVERIFY(reread.load(fileName));
        QCOMPARE(reread.rowCount(), tasks);
    }
};

QTEST_MAIN(TestDiskFaults)
#include "tst_diskfaults.moc"

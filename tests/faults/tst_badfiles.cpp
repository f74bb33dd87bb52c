// Bad files at start: every file the program reads when it starts, as empty, binary, truncated, with an
// absurd header, as 50 MB of one line, a FIFO, a directory and unreadable. The program starts quickly,
// says which file it could not read, keeps a copy of a task file, and keeps what it did read.

#include "app/mainwindow.h"
#include "app/program.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/routines.h"

#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

// A store of two tasks, as the program writes it.
QByteArray twoTasks() {
    TaskTable store(6, 3);
    store.setRowCells(0, QStringList{"Key", "Time", "Category", "What", "Done", "Alarm"});
    store.setRowCells(1, {storeKey(36600, 101), "9:30 AM", "Café", "First, \"kept\"", "No", "No"});
    store.setRowCells(2, {storeKey(36601, 101), "10:00 AM", "Work", "Second task", "No", "No"});
    return store.toGridBytes();
}

QByteArray binary() {
    QRandomGenerator random(13);
    QByteArray bytes(4096, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray absurdHeader(const QString &file) {
    if (file == "Task.conf")
        return "[General]\nClientWidth=2147483647\nClientHeight=-2147483648\nSplit1=99999999999\n"
               "[Options]\nRowHeight=0x7FFFFFFF\nCalFontSize=2147483647\nGridFontSize=-3\n"
               "AlarmMin=-2147483648\nDoneColorBG=0xFFFFFFFFFF\n";
    if (file.startsWith("category"))
        return QByteArray(100'000, ',') + "\r\n";
    return "6,3333333\r\n";
}

// While it lives, this thread opens files as the unprivileged user nobody would. Root reads every file,
// so a file of mode 000 is unreadable only to another user. Only the file identity of this thread
// changes, and it goes back to root however the test ends.
class FilesAsNobody {
public:
    FilesAsNobody() : m_switch(geteuid() == 0) {
        if (m_switch) {
            setfsgid(nobody);
            setfsuid(nobody);
        }
    }
    ~FilesAsNobody() {
        if (m_switch) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    FilesAsNobody(const FilesAsNobody &) = delete;
    FilesAsNobody &operator=(const FilesAsNobody &) = delete;

    // Asking for an invalid identity changes nothing and answers the one in force.
    static bool asRoot() { return setfsuid(uid_t(-1)) == 0; }

private:
    static constexpr uid_t nobody = 65534;
    bool m_switch;
};

// The start must take under 2 s. Sanitizers and a build without optimisation make every loop of ours
// several times slower, so there the bound only catches a hang or a cost that grows out of proportion.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr qint64 startLimit = 20'000;
#else
constexpr qint64 startLimit = 2'000;
#endif

} // namespace

class TestBadFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        test::pinFormats("en_US");
        // The bad files are written just before the start, so a cut-off one is waited for that long.
        TaskStore::setHalfWrittenPatience(200);
    }
    void init() { setNow(QDateTime(QDate(2000, 3, 15), QTime(10, 30))); }
    void cleanup() { setNow(QDateTime()); }

    void startsWithABadFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        const QStringList files{"grid.grd",     "gridNon.grd",  "gridComp.grd", "holiday.grd",
                                "category.xxx", "category.yyy", "Task.conf"};
        const QStringList kinds{"empty", "binary",    "truncated", "absurd header", "50 MB of one line",
                                "FIFO",  "directory", "unreadable"};
        for (const QString &file : files)
            for (const QString &kind : kinds)
                QTest::newRow(qPrintable(file + ", " + kind)) << file << kind;
    }
    void startsWithABadFile() {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        test::Sandbox sandbox;
        // The store holds two tasks, unless it is the bad file itself.
        test::writeFile(sandbox.path("grid.grd"), twoTasks());
        const QString fileName = file == "Task.conf" ? sandbox.settingsFile() : sandbox.path(file);
        QFile::remove(fileName);
        const QByteArray good = file == "Task.conf" ? QByteArray("[Options]\nRowHeight=20\n") : twoTasks();
        if (kind == "empty")
            test::writeFile(fileName, QByteArray());
        else if (kind == "binary")
            test::writeFile(fileName, binary());
        else if (kind == "truncated")
            test::writeFile(fileName, good.left(good.size() * 3 / 4));
        else if (kind == "absurd header")
            test::writeFile(fileName, absurdHeader(file));
        else if (kind == "50 MB of one line")
            test::writeFile(fileName, QByteArray(50 * 1024 * 1024, 'x'));
        else if (kind == "FIFO")
            QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
        else if (kind == "directory")
            QVERIFY(QDir().mkdir(fileName));
        else {
            test::writeFile(fileName, good);
            QVERIFY(QFile::setPermissions(fileName, QFileDevice::Permissions()));
        }

        std::optional<FilesAsNobody> asNobody;
        if (kind == "unreadable") {
            // The program runs as that user in a folder open to everyone, so that it still writes its files.
            QCOMPARE(chmod(QFile::encodeName(sandbox.dir.path()).constData(), 0777), 0);
            asNobody.emplace();
            if (FilesAsNobody::asRoot())
                QSKIP("This root cannot change its file identity (no CAP_SETUID), so it reads every file");
            if (QFile(fileName).open(QIODevice::ReadOnly))
                QSKIP("The file system lets an unprivileged user read a file of mode 000");
        }

        test::FakePrompter prompts;
        test::ModalScript modals;
        QElapsedTimer timer;
        timer.start();
        Program program;
        program.start();
        QCoreApplication::processEvents();
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed < startLimit, qPrintable(QStringLiteral("started in %1 ms").arg(elapsed)));

        MainWindow &main = program.main();
        const bool taskFile = file.endsWith(".grd");
        // A task file cut off, or with fewer rows than its header claims, is one another program did not
        // finish writing; staying so, it is damaged.
        const bool cutOff = file.startsWith("grid") && (kind == "truncated" || kind == "absurd header");
        const bool unreadable = kind == "binary" || kind == "50 MB of one line" || kind == "FIFO" ||
                                kind == "directory" || kind == "unreadable" || cutOff;
        // A settings or category file that is no plain file, or cannot be opened, is named and left alone.
        const bool namedAndLeft = (file == "Task.conf" || file.startsWith("category")) &&
                                  (kind == "FIFO" || kind == "directory" || kind == "unreadable");
        if ((taskFile && unreadable) || namedAndLeft) {
            QVERIFY2(prompts.errors.join('\n').contains(fileName), qPrintable(prompts.errors.join('\n')));
            QCOMPARE(prompts.errors.size(), 1); // once, at start
            // A task file's text is kept beside it before anything can write over it.
            if (taskFile && (kind == "binary" || kind == "50 MB of one line" || cutOff))
                QVERIFY(QFileInfo::exists(fileName + ".bad"));
        } else {
            QVERIFY2(prompts.errors.isEmpty(), qPrintable(prompts.errors.join('\n')));
        }
        // A header claiming more than the file can hold is cut to what it can hold: nothing to report, but
        // for a task file (above). What could be read is there: the whole store; a cut-off store, kept
        // aside, is no version.
        if (file != "grid.grd") {
            QCOMPARE(main.store().gridStore().rowCount(), 3);
            QCOMPARE(main.store().gridStore().cell(StoreWhat, 2), QString("Second task"));
        } else if (cutOff) {
            QCOMPARE(main.store().gridStore().rowCount(), 1);
        }
        main.close();
        asNobody.reset();
        // Nothing was written over a file the program could not read.
        if (kind == "unreadable")
            QCOMPARE(test::readFile(fileName), good);
        else if (namedAndLeft)
            QVERIFY(QFileInfo::exists(fileName) && !QFileInfo(fileName).isFile());
    }
};

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"

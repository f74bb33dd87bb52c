/*
 * Tests writeFileAtomically, which replaces a file's whole content in one step. The cases check
 * that a save through symbolic links replaces the file at the end of the chain, in that file's own
 * folder, while the links and the file's permissions stay as they were. They also check that a
 * loop of links is refused with the system's error text, that TaskTable::save keeps a link across
 * repeated saves, and that only leftovers with the writer's own temporary names are removed.
 */
#include "store/atomicfile.h"
#include "store/tasktable.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace corvane;

namespace {

// Hidden and system entries are listed too, and QDir::System includes broken links, so a dangling
// link still shows up.
QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

class AtomicFileTest : public QObject {
    Q_OBJECT
private slots:
    void symbolicLinksAreWrittenThrough_data();
    void symbolicLinksAreWrittenThrough();
    void aLoopOfLinksIsRefused();
    void aStoreKeptInASyncedFolderStaysThere();
    void leftoversOfKilledSavesGoAtTheNextSave();
};

// Each row's list is pairs of link name and target. "@synced" and "@program" become the absolute
// folders, and a relative target resolves from the program folder. In the last row the link
// dangles until the save creates the file.
void AtomicFileTest::symbolicLinksAreWrittenThrough_data() {
    QTest::addColumn<QStringList>("links"); // each link and what it points to, the first one saved
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("absolute") << QStringList{"grid.grd", "@synced/grid.grd"} << true;
    QTest::newRow("relative") << QStringList{"grid.grd", "../synced/grid.grd"} << true;
    QTest::newRow("a link to a link")
        << QStringList{"grid.grd", "@program/middle.grd", "middle.grd", "@synced/grid.grd"} << true;
    QTest::newRow("to a file not there yet") << QStringList{"grid.grd", "@synced/grid.grd"} << false;
}

// The program folder holds links into a synced folder; a save replaces the file they lead to, in its
// own folder, and leaves the links and the other folder's files as they are.
void AtomicFileTest::symbolicLinksAreWrittenThrough() {
    QFETCH(QStringList, links);
    QFETCH(bool, targetExists);
    test::Sandbox sandbox;
    const QString program = sandbox.path("program");
    const QString synced = sandbox.path("synced");
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(synced));
    const QString target = synced + "/grid.grd";
    if (targetExists) {
        test::writeFile(target, "old");
        // Owner-only permissions, so the check at the end can show that the replacement kept them.
        // On Unix Qt reports the owner's bits as both Owner and User flags.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    }
    for (int i = 0; i < links.size(); i += 2) {
        QString to = links[i + 1];
        to.replace("@synced", synced).replace("@program", program);
        QVERIFY(QFile::link(to, program + '/' + links[i]));
    }
    const QStringList programBefore = filesIn(program);

    QString error;
    // The path saved is the link in the program folder, never the target itself.
    QVERIFY2(writeFileAtomically(program + "/grid.grd", "new tasks\r\n", &error), qPrintable(error));
    QCOMPARE(test::readFile(target), QByteArray("new tasks\r\n"));
    // The program folder is unchanged and still holds only links: no temporary file was left
    // there, and no link was turned into a regular file.
    QCOMPARE(filesIn(program), programBefore);
    for (const QString &name : filesIn(program))
        QVERIFY2(QFileInfo(program + '/' + name).isSymLink(), qPrintable(name));
    // The target's folder holds only the target, so the temporary file used for the swap is gone.
    QCOMPARE(filesIn(synced), QStringList{"grid.grd"});
    QVERIFY(!QFileInfo(target).isSymLink());
    if (targetExists)
        QCOMPARE(QFile::permissions(target),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// a and b point at each other. The write must fail with the loop error and create nothing beside
// them.
void AtomicFileTest::aLoopOfLinksIsRefused() {
    test::Sandbox sandbox;
    QVERIFY(QFile::link(sandbox.path("b"), sandbox.path("a")));
    QVERIFY(QFile::link(sandbox.path("a"), sandbox.path("b")));
    QString error;
    QVERIFY(!writeFileAtomically(sandbox.path("a"), "x", &error));
    QCOMPARE(error, QString("Too many levels of symbolic links"));
    QCOMPARE(filesIn(sandbox.dir.path()), (QStringList{"a", "b"}));
}

// Saved through the task table as the program saves its store: the link survives a second save too.
void AtomicFileTest::aStoreKeptInASyncedFolderStaysThere() {
    test::Sandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.path("synced")));
    const QString target = sandbox.path("synced/grid.grd");
    QVERIFY(QFile::link(target, sandbox.path("grid.grd")));
    TaskTable store(2, 2);
    store.setRowCells(1, {"36602.101", "Café"});
    QVERIFY(store.save(sandbox.path("grid.grd")));
    store.setCell(1, 1, "Café, second version");
    QVERIFY(store.save(sandbox.path("grid.grd")));
    QVERIFY(QFileInfo(sandbox.path("grid.grd")).isSymLink());
    TaskTable loaded;
    QVERIFY(loaded.load(target));
    QCOMPARE(loaded.cell(1, 1), QString("Café, second version"));
}

// Only the three names in leftovers are removed. Each name in others differs from them in case,
// characters, length, base name or suffix, and must stay.
void AtomicFileTest::leftoversOfKilledSavesGoAtTheNextSave() {
    test::Sandbox sandbox;
    const QString folder = sandbox.dir.path();
    const QStringList leftovers{"grid.grd.1z141z3.new", "grid.grd.0.new", "grid.grd.k3v9.new"};
    // Files the program never names so: they stay.
    const QStringList others{"grid.grd.bad",       "grid.grd.new",          "grid.grd.K3V9.new",
                             "grid.grd.a-b.new",   "grid.grd.12345678.new", "gridNon.grd.k3v9.new",
                             "xgrid.grd.k3v9.new", "grid.grd.k3v9.new.txt"};
    for (const QString &name : leftovers + others)
        test::writeFile(sandbox.path(name), "left over");
    QString error;
    QVERIFY2(writeFileAtomically(sandbox.path("grid.grd"), "tasks", &error), qPrintable(error));
    QStringList expected = others + QStringList{"grid.grd"};
    expected.sort();
    QCOMPARE(filesIn(folder), expected);
}

QTEST_GUILESS_MAIN(AtomicFileTest)
#include "tst_atomicfile.moc"

/*
 * Tests SettingsStore, which keeps values by section and key in an INI file and reads every value
 * back from text. Each case runs inside a test::Sandbox whose settingsFile() is the file the store
 * uses. Values are written and then read either by a fresh store or by a raw QSettings, so what
 * reaches the file is checked as well as the API. The cases cover integer and boolean parsing,
 * defaults for absent or empty values, failure reporting, and the file's permissions and the
 * cleanup of leftovers after a save.
 */
#include "settings/settingsstore.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

using namespace corvane;

class SettingsStoreTest : public QObject {
    Q_OBJECT
private slots:
    void integerReading_data();
    void integerReading();
    void booleans_data();
    void booleans();
    void valuesAreStoredAsTextAndSurviveReopening();
    void absentValuesGiveTheDefault();
    void unwritableStoreIsReported();
    void theFileIsPrivateAndKilledSavesLeaveNothing_data();
    void theFileIsPrivateAndKilledSavesLeaveNothing();
};

// Hex takes either 0x or 0X. "0x80000005" does not fit an int and reads as its 32-bit two's
// complement: 2147483653 - 4294967296 = -2147483643. Text that fails to parse gives the fallback
// -1, and so does "99999999999", which is beyond even the unsigned 32-bit range.
void SettingsStoreTest::integerReading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "16776960" << 16776960;
    QTest::newRow("negative") << "-2147483643" << -2147483643;
    QTest::newRow("hex") << "0x1F" << 31;
    QTest::newRow("hex upper X") << "0X1f" << 31;
    QTest::newRow("hex system colour") << "0x80000005" << int(0x80000005u);
    QTest::newRow("0x alone") << "0x" << -1;
    QTest::newRow("bad hex") << "0xZZ" << -1;
    QTest::newRow("junk") << "twelve" << -1;
    QTest::newRow("trailing junk") << "12px" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("too big") << "99999999999" << -1;
}

// The first store goes out of scope before the second is made, so the value read back is the one
// the first left behind.
void SettingsStoreTest::integerReading() {
    QFETCH(QString, text);
    QFETCH(int, value);
    test::Sandbox sandbox;
    {
        SettingsStore store;
        store.writeText("Options", "Value", text);
    }
    SettingsStore store;
    QCOMPARE(store.readInt("Options", "Value", -1), value);
}

// Any integer that reads as non-zero counts as true, including -1 and 0x10 (16). Text that is not
// a number leaves the fallback as it is, whichever way it points.
void SettingsStoreTest::booleans_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("value");
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("any non-zero") << "-1" << false << true;
    QTest::newRow("hex non-zero") << "0x10" << false << true;
    QTest::newRow("junk keeps default true") << "yes" << true << true;
    QTest::newRow("junk keeps default false") << "yes" << false << false;
}

void SettingsStoreTest::booleans() {
    QFETCH(QString, text);
    QFETCH(bool, fallback);
    test::Sandbox sandbox;
    SettingsStore store;
    store.writeText("Filter", "Flag", text);
    QTEST(store.readBool("Filter", "Flag", fallback), "value");
}

// Booleans are stored as "1" or "0" and ints as signed decimal, so 0x80000005 lands as
// "-2147483643". An empty section puts the key at the top level, read raw as plain "Width".
void SettingsStoreTest::valuesAreStoredAsTextAndSurviveReopening() {
    test::Sandbox sandbox;
    {
        SettingsStore store;
        store.writeBool("Options", "Shadows", true);
        store.writeBool("Options", "Confirm", false);
        store.writeInt("Options", "Color", 16776960);
        store.writeInt("Options", "System", int(0x80000005u));
        store.writeText("WebCal", "Title", "Tasks, plans; and \"quotes\" = ünïcode");
        store.writeInt("", "Width", 640);
        QVERIFY(store.sync());
    }
    // Read by another client, every value is a string.
    QSettings raw(sandbox.settingsFile(), QSettings::IniFormat);
    // QSettings hands the value back as a QString, showing that it was stored as text and not as a
    // typed entry.
    QCOMPARE(raw.value("Options/Shadows").typeId(), QMetaType::QString);
    QCOMPARE(raw.value("Options/Shadows").toString(), QString("1"));
    QCOMPARE(raw.value("Options/Confirm").toString(), QString("0"));
    QCOMPARE(raw.value("Options/Color").toString(), QString("16776960"));
    QCOMPARE(raw.value("Options/System").toString(), QString("-2147483643"));
    QCOMPARE(raw.value("Width").toString(), QString("640"));

    SettingsStore store;
    QCOMPARE(store.readBool("Options", "Shadows", false), true);
    QCOMPARE(store.readBool("Options", "Confirm", true), false);
    QCOMPARE(store.readInt("Options", "Color", 0), 16776960);
    QCOMPARE(store.readInt("Options", "System", 0), int(0x80000005u));
    QCOMPARE(store.readText("WebCal", "Title", ""), QString("Tasks, plans; and \"quotes\" = ünïcode"));
    QCOMPARE(store.readInt("", "Width", 0), 640);
    QVERIFY(store.contains("WebCal", "Title"));
}

// A key present with empty text is not absent. readInt falls back to 9 because "" does not parse,
// but readText returns the empty string and not "x".
void SettingsStoreTest::absentValuesGiveTheDefault() {
    test::Sandbox sandbox;
    SettingsStore store;
    QCOMPARE(store.readInt("Options", "Missing", 7), 7);
    QCOMPARE(store.readBool("NoSection", "Missing", true), true);
    QCOMPARE(store.readText("Options", "Missing", "fallback"), QString("fallback"));
    QVERIFY(!store.contains("Options", "Missing"));
    store.writeText("Options", "Empty", "");
    QCOMPARE(store.readInt("Options", "Empty", 9), 9);
    QCOMPARE(store.readText("Options", "Empty", "x"), QString());
}

// A plain file sits where the folder should be, so the store cannot create its file. sync(&error)
// must return false and fill error.
void SettingsStoreTest::unwritableStoreIsReported() {
    test::Sandbox sandbox;
    SettingsStore::useFile(sandbox.path("missing-folder/settings.ini"));
    test::writeFile(sandbox.path("missing-folder"), "a file where the folder should be");
    SettingsStore store;
    store.writeInt("Options", "Value", 1);
    QString error;
    QVERIFY(!store.sync(&error));
    QVERIFY(!error.isEmpty());
}

void SettingsStoreTest::theFileIsPrivateAndKilledSavesLeaveNothing_data() {
    QTest::addColumn<bool>("existed");
    QTest::newRow("made by this save") << false;
    QTest::newRow("made readable by others before") << true;
}

// The file holds the state of sync accounts: it is the user's alone, whatever the umask. A save killed
// before its temporary file took the file's place left that file beside it: the next save removes it,
// and nothing else beside the file.
void SettingsStoreTest::theFileIsPrivateAndKilledSavesLeaveNothing() {
    QFETCH(bool, existed);
    test::Sandbox sandbox;
    const QString fileName = sandbox.settingsFile();
    // With umask 022 a new file would normally be 0644. The check at the end expects 0600 in both
    // rows.
    const mode_t umaskBefore = ::umask(022);
    if (existed)
        test::writeFile(fileName, "[Options]\nRowHeight=20\n");
    // A leftover of a killed save, which the next save must remove. The look-alike names in kept
    // must survive.
    test::writeFile(fileName + ".cATQSy", "[Options]\nRowHeight=2");
    // Names a person may give a copy stay.
    const QStringList kept{"settings.ini.Backup", "settings.ini.backup", "settings.ini.cATQS",
                           "settings.ini.keep-me"};
    for (const QString &name : kept)
        test::writeFile(sandbox.path(name), "mine");
    {
        SettingsStore store;
        store.writeInt("Options", "RowHeight", 22);
        QVERIFY(store.sync());
    }
    ::umask(umaskBefore);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(fileName).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
    QCOMPARE(SettingsStore().readInt("Options", "RowHeight", 0), 22);
    QStringList left = QDir(sandbox.dir.path()).entryList(QDir::Files);
    // The lock file QSettings keeps beside the file may remain and is not counted as a leftover.
    left.removeAll("settings.ini.lock");
    left.sort();
    QStringList expected = QStringList({"settings.ini"}) + kept;
    expected.sort();
    QCOMPARE(left, expected);
}

QTEST_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"

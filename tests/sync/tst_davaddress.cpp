// Where the sync may go when a server names an address: hrefs of a calendar's listing, hrefs of
// discovery answers, redirects, and addresses with a password in them.

#include "settings/settingsstore.h"
#include "sync/davaddress.h"
#include "sync/syncaccount.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

class DavAddressTest : public QObject {
    Q_OBJECT
private slots:
    void memberOfTheCalendar_data();
    void memberOfTheCalendar();
    void redirects_data();
    void redirects();
    void passwordsNeverKeptInTheAccount();
};

void DavAddressTest::memberOfTheCalendar_data() {
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("address"); // empty: skipped
    const QString inside = QStringLiteral("http://127.0.0.1:5232/anna/corvane/");
    QTest::newRow("absolute path") << "/anna/corvane/a.ics" << inside + "a.ics";
    QTest::newRow("relative") << "b.ics" << inside + "b.ics";
    QTest::newRow("whole address") << inside + "c.ics" << inside + "c.ics";
    QTest::newRow("encoded name") << "/anna/corvane/d%20e.ics" << inside + "d%20e.ics";
    QTest::newRow("dot dot") << "/anna/corvane/../other/victim.ics"
                             << "";
    QTest::newRow("encoded dot dot") << "/anna/corvane/%2e%2E/other/victim.ics"
                                     << "";
    QTest::newRow("dot") << "/anna/corvane/./a.ics"
                         << "";
    QTest::newRow("other collection") << "/anna/other/a.ics"
                                      << "";
    QTest::newRow("prefix of a name") << "/anna/corvane-old/a.ics"
                                      << "";
    QTest::newRow("the calendar itself") << "/anna/corvane/"
                                         << "";
    QTest::newRow("other host") << "http://127.0.0.2:5232/anna/corvane/a.ics"
                                << "";
    QTest::newRow("other host, no scheme") << "//127.0.0.2:5232/anna/corvane/a.ics"
                                           << "";
    QTest::newRow("other port") << "http://127.0.0.1:5233/anna/corvane/a.ics"
                                << "";
    QTest::newRow("other scheme") << "https://127.0.0.1:5232/anna/corvane/a.ics"
                                  << "";
    QTest::newRow("credentials") << "//eve:x@127.0.0.1:5232/anna/corvane/a.ics"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void DavAddressTest::memberOfTheCalendar() {
    QFETCH(QString, href);
    QFETCH(QString, address);
    const std::optional<QUrl> member = memberAddress(QUrl("http://127.0.0.1:5232/anna/corvane/"), href);
    QCOMPARE(member ? member->toString(QUrl::FullyEncoded) : QString(), address);
}

void DavAddressTest::redirects_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("refusal"); // a part of it; empty: followed
    QTest::newRow("same origin") << "https://dav.example.org/.well-known/caldav"
                                 << "https://dav.example.org/remote.php/dav/"
                                 << "";
    QTest::newRow("default port given") << "https://dav.example.org/"
                                        << "https://dav.example.org:443/dav/"
                                        << "";
    QTest::newRow("to plain http") << "https://dav.example.org/"
                                   << "http://dav.example.org/"
                                   << "without https";
    QTest::newRow("to another host") << "https://dav.example.org/"
                                     << "https://evil.example.net/"
                                     << "another server";
    QTest::newRow("to another port") << "http://127.0.0.1:5232/"
                                     << "http://127.0.0.1:5233/"
                                     << "another server";
    QTest::newRow("up to https elsewhere") << "http://localhost:5232/"
                                           << "https://localhost/"
                                           << "another server";
}

void DavAddressTest::redirects() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, refusal);
    const QString why = redirectRefusal(QUrl(from), QUrl(to));
    if (refusal.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(refusal), qPrintable(why));
}

void DavAddressTest::passwordsNeverKeptInTheAccount() {
    test::Sandbox sandbox;
    SettingsStore::useFile(sandbox.settingsFile());
    SyncAccount account;
    account.serverUrl = QStringLiteral("http://bob:pa55word@127.0.0.1:5232/");
    account.calendarUrl = QStringLiteral("http://bob:pa55word@127.0.0.1:5232/bob/corvane/");
    account.user = QStringLiteral("bob");
    {
        SettingsStore settings;
        account.write(settings, sandbox.path("tasks"));
        QVERIFY(settings.sync());
    }
    QVERIFY(!test::readFile(sandbox.settingsFile()).contains("pa55word"));
    const SyncAccount read = SyncAccount::read(SettingsStore(), sandbox.path("tasks"));
    QCOMPARE(read.serverUrl, QStringLiteral("http://127.0.0.1:5232/"));
    QCOMPARE(read.calendarUrl, QStringLiteral("http://127.0.0.1:5232/bob/corvane/"));
    // Nor shown in a refusal.
    QVERIFY(!addressRefusal(QUrl("ftp://bob:pa55word@example.org/")).contains("pa55word"));
}

QTEST_MAIN(DavAddressTest)
#include "tst_davaddress.moc"

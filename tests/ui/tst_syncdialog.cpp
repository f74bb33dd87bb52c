// The sync account dialog on its own: a password typed into the address, the calendars found with "New
// calendar" and its name.

#include "calendarserver.h"
#include "sync/sync.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

class SyncDialogTest : public QObject {
    Q_OBJECT
private slots:
    void aPasswordTypedIntoTheAddressIsTakenOut();
    void theCalendarsFoundAndANewOne();
};

void SyncDialogTest::aPasswordTypedIntoTheAddressIsTakenOut() {
    TfrmSync dialog;
    dialog.showAccount(SyncAccount(), QString());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.edServer->setFocus();
    QTest::keyClicks(dialog.edServer, "https://zoe:pa55@dav.example.org/cal/");
    QTest::keyClick(dialog.edServer, Qt::Key_Tab); // leaving the field
    QCOMPARE(dialog.edServer->text(), QStringLiteral("https://dav.example.org/cal/"));
    QCOMPARE(dialog.edUser->text(), QStringLiteral("zoe"));
    QCOMPARE(dialog.edPassword->text(), QStringLiteral("pa55"));

    // Pressed OK at once, the address is kept without them all the same.
    dialog.edServer->setText("https://bob:pw@dav.example.org/");
    dialog.edUser->clear();
    dialog.edPassword->clear();
    QCOMPARE(dialog.account().serverUrl, QStringLiteral("https://dav.example.org/"));
    QCOMPARE(dialog.account().user, QStringLiteral("bob"));
    QCOMPARE(dialog.password(), QStringLiteral("pw"));
}

void SyncDialogTest::theCalendarsFoundAndANewOne() {
    FakePrompter prompts;
    CalendarServer server(CalendarServer::Kind::Radicale);
    QVERIFY2(server.start(), qPrintable(server.error()));
    // Another client's calendar.
    QNetworkAccessManager network;
    QNetworkRequest make(server.url().resolved(QUrl("/anna/personal/")));
    make.setRawHeader("Authorization", "Basic " + QByteArray("anna:").toBase64());
    QNetworkReply *made = network.sendCustomRequest(
        make, "MKCALENDAR",
        "<?xml version=\"1.0\"?><c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
        "<d:set><d:prop><d:displayname>Personal</d:displayname></d:prop></d:set></c:mkcalendar>");
    QVERIFY(QSignalSpy(made, &QNetworkReply::finished).wait(30'000));
    QCOMPARE(made->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);

    TfrmSync dialog;
    dialog.showAccount(SyncAccount(), QString());
    dialog.show();
    dialog.edServer->setText(server.url().toString());
    dialog.edUser->setText("anna");
    QSignalSpy tested(&dialog, &TfrmSync::tested);
    dialog.btTest->click();
    QVERIFY(tested.wait(30'000));
    QCOMPARE(dialog.lblResult->text(), QStringLiteral("Connected: 1 calendar found."));
    QCOMPARE(dialog.cbCalendar->count(), 2);
    QCOMPARE(dialog.cbCalendar->itemText(0), QStringLiteral("Personal"));
    QCOMPARE(dialog.cbCalendar->itemText(1), QStringLiteral("New calendar"));
    // No calendar named "Corvane": a new one, whose name can be given.
    QCOMPARE(dialog.cbCalendar->currentIndex(), 1);
    QVERIFY(dialog.edCalendarName->isVisible());
    dialog.edCalendarName->setText("Famille");
    QCOMPARE(dialog.account().calendarUrl, QString());
    QCOMPARE(dialog.account().calendarName, QStringLiteral("Famille"));
    if (const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOTS"); !folder.isEmpty())
        dialog.grab().save(folder + QStringLiteral("/sync-dialog-new-calendar.png"));

    dialog.cbCalendar->setCurrentIndex(0);
    QVERIFY(!dialog.edCalendarName->isVisible());
    QCOMPARE(dialog.account().calendarUrl, server.url().toString() + "anna/personal/");

    // The address of a calendar chooses it.
    dialog.edServer->setText(server.url().toString() + "anna/personal/");
    dialog.cbCalendar->setCurrentIndex(1);
    dialog.btTest->click();
    QVERIFY(tested.wait(30'000));
    QCOMPARE(dialog.cbCalendar->currentText(), QStringLiteral("Personal"));
}

QTEST_MAIN(SyncDialogTest)
#include "tst_syncdialog.moc"

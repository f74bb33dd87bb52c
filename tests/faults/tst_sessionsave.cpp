// The real program at a logout: the test plays the desktop's session manager (X11 session management, on
// its own X server), asks the program to save as a logout does, then tells it to die. What was pending
// (the window layout, the task files) is saved when the program says it is done, and it ends cleanly.

#include "testsupport.h"

#include <QProcess>
#include <QSettings>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <memory>

using namespace corvane;

namespace {

// A session manager with one client: it accepts the client, registers it and records what it answers.
struct SessionManager {
    // The one client's connection, set by newClient; the test sends SaveYourself and Die through
    // it.
    SmsConn client = nullptr;
    // Flags set only from the callbacks while the event loop runs; the test polls them with
    // qWaitFor.
    bool registered = false;
    bool saveDone = false;
    bool saveSucceeded = false;
    bool closed = false;
    // Keeps every socket notifier alive as long as the manager.
    QList<std::shared_ptr<QSocketNotifier>> notifiers;

    // Registers the client under a fresh ID made by SMlib; the ID string is freed once the reply
    // is sent.
    static Status registerClient(SmsConn conn, SmPointer data, char *) {
        auto *manager = static_cast<SessionManager *>(data);
        char *id = SmsGenerateClientID(conn);
        SmsRegisterClientReply(conn, id);
        free(id);
        manager->registered = true;
        return 1;
    }
    // The test checks both the answer itself and its success flag.
    static void saveYourselfDone(SmsConn, SmPointer data, Bool success) {
        auto *manager = static_cast<SessionManager *>(data);
        manager->saveDone = true;
        manager->saveSucceeded = success;
    }
    static void closeConnection(SmsConn, SmPointer data, int, char **reasons) {
        static_cast<SessionManager *>(data)->closed = true;
        SmFreeReasons(0, reasons);
    }
    // Interaction is granted at once, so a client that asks is never left waiting.
    static void interactRequest(SmsConn conn, SmPointer, int) { SmsInteract(conn); }
    static void interactDone(SmsConn, SmPointer, Bool) {}
    static void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
    // A request for a second phase is granted at once, so the client can go on to
    // SaveYourselfDone.
    static void saveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }
    // Properties are not kept; each one and the array are freed here.
    static void setProperties(SmsConn, SmPointer, int count, SmProp **props) {
        for (int i = 0; i < count; ++i)
            SmFreeProperty(props[i]);
        free(props);
    }
    static void deleteProperties(SmsConn, SmPointer, int count, char **names) {
        for (int i = 0; i < count; ++i)
            free(names[i]);
        free(names);
    }
    // No properties are stored, so the answer is an empty list.
    static void getProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

    // Called by SMlib for each new connection, which it stores as the client. The mask enables
    // exactly the callbacks filled in below, each given the manager as its data. Returning 1
    // accepts the client.
    static Status newClient(SmsConn conn, SmPointer data, unsigned long *mask, SmsCallbacks *callbacks,
                            char **) {
        auto *manager = static_cast<SessionManager *>(data);
        manager->client = conn;
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
                SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
                SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
                SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
        callbacks->register_client = {registerClient, data};
        callbacks->interact_request = {interactRequest, data};
        callbacks->interact_done = {interactDone, data};
        callbacks->save_yourself_request = {saveYourselfRequest, data};
        callbacks->save_yourself_phase2_request = {saveYourselfPhase2Request, data};
        callbacks->save_yourself_done = {saveYourselfDone, data};
        callbacks->close_connection = {closeConnection, data};
        callbacks->set_properties = {setProperties, data};
        callbacks->delete_properties = {deleteProperties, data};
        callbacks->get_properties = {getProperties, data};
        return 1;
    }
    // Host-based authentication that accepts every host, used both for SMlib and for each
    // listener.
    static Bool anyLocalHost(char *) { return True; }

    // Listens; the address to give clients in SESSION_MANAGER, empty when it could not.
    QString listen() {
        char error[256] = {};
        if (!SmsInitialize("corvane-test", "1.0", newClient, this, anyLocalHost, sizeof error, error))
            return {};
        int count = 0;
        IceListenObj *listeners = nullptr;
        // ICE may open several listeners, one for each transport; each one's socket is watched
        // separately.
        if (!IceListenForConnections(&count, &listeners, sizeof error, error))
            return {};
        for (int i = 0; i < count; ++i) {
            IceSetHostBasedAuthProc(listeners[i], anyLocalHost);
            auto notifier = std::make_shared<QSocketNotifier>(IceGetListenConnectionNumber(listeners[i]),
                                                              QSocketNotifier::Read);
            IceListenObj listener = listeners[i];
            // The listener is captured by value, so each notifier accepts on its own socket.
            QObject::connect(notifier.get(), &QSocketNotifier::activated,
                             [this, listener] { accept(listener); });
            notifiers.append(notifier);
        }
        // The listeners' network IDs joined into one list, the form a client reads from
        // SESSION_MANAGER.
        char *ids = IceComposeNetworkIdList(count, listeners);
        const QString address = QString::fromLatin1(ids);
        free(ids);
        return address;
    }

    // Accepts a connection and spins ICE messages until the connection is set up. It then watches
    // the new socket, where each message is dispatched to the callbacks above.
    void accept(IceListenObj listener) {
        IceAcceptStatus status;
        IceConn connection = IceAcceptConnection(listener, &status);
        if (!connection)
            return;
        while (IceConnectionStatus(connection) == IceConnectPending)
            IceProcessMessages(connection, nullptr, nullptr);
        auto notifier =
            std::make_shared<QSocketNotifier>(IceConnectionNumber(connection), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, connection, notifier] {
            // An I/O error means the client is gone: the notifier is stopped first so it cannot
            // fire on a closed connection, then the connection is closed and recorded.
            if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError) {
                notifier->setEnabled(false);
                IceCloseConnection(connection);
                closed = true;
            }
        });
        notifiers.append(notifier);
    }
};

} // namespace

class TestSessionSave : public QObject {
    Q_OBJECT

    QString program() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/../corvane"); }

private slots:
    void logoutSavesAndEndsCleanly() {
        // Skipped rather than failed when the program was not built in the parent directory of the
        // test binary.
        if (!QFile::exists(program()))
            QSKIP("The program is not built beside the tests");
        QProcess x;
        // "-displayfd 1" makes Xvfb write the number of its display to standard output once it
        // accepts clients; that line is read as ":" plus the number.
        x.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (!x.waitForStarted() || !x.waitForReadyRead(30'000))
            QSKIP("No X server (Xvfb) for the program's session");
        const QString display = ":" + QString::fromLatin1(x.readLine().trimmed());

        SessionManager manager;
        // The manager must listen before the program starts, since its address goes into the
        // program's SESSION_MANAGER.
        const QString address = manager.listen();
        QVERIFY2(!address.isEmpty(), "the session manager could not listen");

        test::Sandbox sandbox;
        const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Halvering Corporation/Task.conf";
        // The settings file is removed, so a ClientWidth key found later was written during this
        // run.
        QFile::remove(settings);
        // The grid starts with header "3,2". The save is recognised when the header reads "4,2"
        // while the "Buy paint" row survives.
        test::writeFile(sandbox.path("gridNon.grd"), "3,2\r\n0,1,Home\r\n1,1,Buy paint\r\n2,1,No\r\n");

        QProcess running;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", display);
        environment.insert("SESSION_MANAGER", address);
        running.setProcessEnvironment(environment);
        running.setProcessChannelMode(QProcess::ForwardedChannels);
        running.start(program(), {QStringLiteral("--data-dir"), sandbox.dir.path()});
        // The client must be registered before a save can be asked of it.
        QVERIFY(QTest::qWaitFor([&] { return manager.registered; }, 30'000));

        // A logout: save everything, no interaction, the program is about to be ended.
        SmsSaveYourself(manager.client, SmSaveBoth, True, SmInteractStyleNone, False);
        QVERIFY(QTest::qWaitFor([&] { return manager.saveDone; }, 30'000));
        QVERIFY(manager.saveSucceeded);
        // Saved by the time the program said so, before it was told to end.
        QVERIFY(QSettings(settings, QSettings::IniFormat).contains("ClientWidth"));
        const QByteArray nonday = test::readFile(sandbox.path("gridNon.grd"));
        QVERIFY(nonday.startsWith("4,2\r\n"));
        QVERIFY(nonday.contains("1,1,Buy paint\r\n"));
        QVERIFY(QFile::exists(sandbox.path("grid.grd")));

        // After Die the program must end by itself, normally and with code 0.
        SmsDie(manager.client);
        QVERIFY(running.waitForFinished(30'000));
        QCOMPARE(running.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.exitCode(), 0);
        x.terminate();
        x.waitForFinished();
    }
};

// The test process needs no GUI; qWaitFor spins its event loop, which is what lets the socket
// notifiers deliver ICE messages to the callbacks.
QTEST_GUILESS_MAIN(TestSessionSave)
#include "tst_sessionsave.moc"

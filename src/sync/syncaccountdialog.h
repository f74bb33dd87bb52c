#pragma once

#include "sync/syncaccount.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class CalDavClient;
struct DiscoveredCalendars;

// The sync account: the server's address, user name and password, "Test connection" (which lists the
// calendars found), the calendar to use (one found, or "New calendar" with its name), and how often to
// sync. "Sync now" keeps the account and syncs. A user name and password typed into the address are
// taken out of it into their fields.
class SyncAccountDialog : public QDialog {
    Q_OBJECT
public:
    explicit SyncAccountDialog(QWidget *parent = nullptr);
    ~SyncAccountDialog() override;

    void showAccount(const SyncAccount &account, const QString &password);
    // The account as the controls give it (the calendar chosen, the certificates accepted).
    SyncAccount account() const;
    QString password() const;
    // The dialog was closed with "Sync now".
    bool syncNowPressed() const { return m_syncNow; }

    QLineEdit *edServer, *edUser, *edPassword;
    QPushButton *btTest;
    QComboBox *cbCalendar, *cbInterval;
    QLineEdit *edCalendarName;
    QLabel *lblResult;
    QPushButton *btSyncNow, *btOK, *btCancel;

public slots:
    void btTestClick();
    void btSyncNowClick();

signals:
    // The connection test ended; lblResult says how.
    void tested();

private:
    void takeCredentialsFromServer();
    void showCalendarName();
    void showFound(const DiscoveredCalendars &found);
    void selectCalendar(const QString &url);

    SyncAccount m_account;
    std::unique_ptr<CalDavClient> m_client;
    QFormLayout *m_form;
    bool m_syncNow = false;
};

// The minutes the interval choices stand for, in their order: off, 5, 15, 60.
int intervalMinutesAt(int index);
int intervalIndexOf(int minutes);

} // namespace corvane

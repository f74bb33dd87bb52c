/*
 * Builds the sync-account form and moves values between it and a SyncAccount: showAccount fills
 * the controls from a stored account and password, while account() and password() read them back.
 * Test connection first checks the address with addressRefusal, then runs calendar discovery
 * through a CalDavClient held in m_client, and showFound fills the calendar box from the answer.
 * If the user accepts an untrusted certificate, it is added to m_account and the test runs again.
 * The calendar box's item data is a calendar address, or empty for the entry that makes a new
 * calendar, and that choice shows or hides the name row. Every end of a test emits tested.
 */
#include "sync/syncaccountdialog.h"

#include "sync/caldavclient.h"
#include "sync/calendardiscovery.h"
#include "widgets/prompter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Each position must match the text at the same position in the addItems list of the constructor,
// since the box's index is mapped straight to these minutes.
constexpr int intervals[] = {0, 5, 15, 60};
QString newCalendarText() {
    return QCoreApplication::translate("corvane::SyncAccountDialog", "New calendar");
}

} // namespace

// An index outside the list, such as -1 from an empty box, gives 0, which means no automatic sync.
int intervalMinutesAt(int index) {
    return index >= 0 && index < int(std::size(intervals)) ? intervals[index] : 0;
}

// Minutes not among the choices, e.g. 30, select index 0, so Off is shown and a later account()
// gives 0.
int intervalIndexOf(int minutes) {
    for (int i = 0; i < int(std::size(intervals)); ++i)
        if (intervals[i] == minutes)
            return i;
    return 0;
}

SyncAccountDialog::SyncAccountDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSync"));
    setWindowTitle(tr("Sync"));
    edServer = new QLineEdit(this);
    edServer->setObjectName(QStringLiteral("edServer"));
    edServer->setPlaceholderText(QStringLiteral("https://calendar.example.org/"));
    edServer->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    edUser = new QLineEdit(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    btTest = new QPushButton(tr("Test connection"), this);
    btTest->setObjectName(QStringLiteral("btTest"));
    cbCalendar = new QComboBox(this);
    cbCalendar->setObjectName(QStringLiteral("cbCalendar"));
    edCalendarName = new QLineEdit(this);
    edCalendarName->setObjectName(QStringLiteral("edCalendarName"));
    edCalendarName->setPlaceholderText(defaultCalendarName);
    cbInterval = new QComboBox(this);
    cbInterval->setObjectName(QStringLiteral("cbInterval"));
    cbInterval->addItems({tr("Off"), tr("Every 5 minutes"), tr("Every 15 minutes"), tr("Every 60 minutes")});
    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setTextFormat(Qt::PlainText);
    lblResult->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(tr("Server:"), edServer);
    form->addRow(tr("User name:"), edUser);
    form->addRow(tr("Password:"), edPassword);
    auto *testRow = new QHBoxLayout;
    testRow->addWidget(btTest);
    testRow->addStretch(1);
    form->addRow(QString(), testRow);
    form->addRow(QString(), lblResult);
    form->addRow(tr("Calendar:"), cbCalendar);
    form->addRow(tr("Name of the new calendar:"), edCalendarName);
    // Kept so showCalendarName can hide the name row; setRowVisible finds that row by its field
    // widget.
    m_form = form;
    form->addRow(tr("Sync automatically:"), cbInterval);

    auto *buttons = new QDialogButtonBox(this);
    btSyncNow = buttons->addButton(tr("Sync now"), QDialogButtonBox::ActionRole);
    btSyncNow->setObjectName(QStringLiteral("btSyncNow"));
    btOK = buttons->addButton(QDialogButtonBox::Ok);
    btOK->setObjectName(QStringLiteral("btOK"));
    btCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    auto *column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);

    connect(btTest, &QPushButton::clicked, this, &SyncAccountDialog::btTestClick);
    connect(edServer, &QLineEdit::editingFinished, this, &SyncAccountDialog::takeCredentialsFromServer);
    connect(cbCalendar, &QComboBox::currentIndexChanged, this, &SyncAccountDialog::showCalendarName);
    connect(btSyncNow, &QPushButton::clicked, this, &SyncAccountDialog::btSyncNowClick);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

SyncAccountDialog::~SyncAccountDialog() {
    // A dialog taken down while shown: its fields tell of losing the focus, and the calendar box of its last
    // change, when this dialog is no more.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

// Kept whole so account() returns fields that have no control here, such as the accepted
// certificates, unchanged.
void SyncAccountDialog::showAccount(const SyncAccount &account, const QString &password) {
    m_account = account;
    edServer->setText(account.serverUrl);
    edUser->setText(account.user);
    edPassword->setText(password);
    cbInterval->setCurrentIndex(intervalIndexOf(account.intervalMinutes));
    edCalendarName->setText(account.calendarName);
    cbCalendar->clear();
    // The single entry carries the stored calendar address as its data, or empty data when the
    // first sync is to find or make the calendar by name.
    if (!account.calendarUrl.isEmpty())
        cbCalendar->addItem(QUrl(account.calendarUrl).path(), account.calendarUrl);
    else
        cbCalendar->addItem(
            tr("\"%1\", found or made at the first sync")
                .arg(account.calendarName.isEmpty() ? defaultCalendarName : account.calendarName),
            QString());
    showCalendarName();
    // Without a keyring the password is what is missing.
    if (account.isSet() && !account.user.isEmpty() && password.isEmpty())
        edPassword->setFocus();
}

SyncAccount SyncAccountDialog::account() const {
    SyncAccount account = m_account;
    const QString server = keptAddress(edServer->text().trimmed());
    if (server != m_account.serverUrl)
        account.calendarUrl.clear();
    account.serverUrl = server;
    account.user = edUser->text().trimmed();
    // With no user name typed, one still inside the address (before takeCredentialsFromServer ran)
    // is used; keptAddress above has already removed it from serverUrl.
    if (account.user.isEmpty())
        account.user = QUrl(edServer->text().trimmed()).userName();
    if (cbCalendar->currentIndex() >= 0)
        account.calendarUrl = cbCalendar->currentData().toString();
    account.calendarName = edCalendarName->text().trimmed();
    account.intervalMinutes = intervalMinutesAt(cbInterval->currentIndex());
    return account;
}

QString SyncAccountDialog::password() const {
    // A password typed into the address never stays there (see takeCredentialsFromServer).
    return edPassword->text().isEmpty() ? QUrl(edServer->text().trimmed()).password() : edPassword->text();
}

void SyncAccountDialog::takeCredentialsFromServer() {
    const QUrl typed(edServer->text().trimmed());
    if (typed.userInfo().isEmpty())
        return;
    if (edUser->text().trimmed().isEmpty())
        edUser->setText(typed.userName());
    if (edPassword->text().isEmpty())
        edPassword->setText(typed.password());
    // The address is written back without its user info, so the password neither stays visible
    // there nor reaches the settings.
    edServer->setText(keptAddress(typed.toString()));
}

void SyncAccountDialog::showCalendarName() {
    // Empty data marks the entry that makes a calendar (or the not-yet-found one from
    // showAccount); only then does the name field matter.
    const bool making = cbCalendar->currentData().toString().isEmpty();
    m_form->setRowVisible(edCalendarName, making);
}

void SyncAccountDialog::btTestClick() {
    const SyncAccount account = this->account();
    if (const QString refusal = addressRefusal(QUrl(account.serverUrl)); !refusal.isEmpty()) {
        lblResult->setText(refusal);
        emit tested();
        return;
    }
    lblResult->setText(tr("Connecting…"));
    btTest->setEnabled(false);
    // Held as a member so the client lives while discovery's callbacks run; a new test replaces
    // it.
    m_client = std::make_unique<CalDavClient>(account, password());
    discoverCalendars(*m_client, QUrl(account.serverUrl),
                      [this](const DiscoveredCalendars &found) { showFound(found); });
}

void SyncAccountDialog::showFound(const DiscoveredCalendars &found) {
    btTest->setEnabled(true);
    if (!found.untrustedCertificate.isEmpty()) {
        // A certificate the system does not vouch for (a server's own) is taken only when the user
        // compared its fingerprint with the server's and said so.
        if (prompter().confirm(
                QStringLiteral("The certificate of %1 is not trusted by this computer.\n\n"
                               "SHA-256 fingerprint:\n%2\n\nAccept it for this server? Do so only "
                               "if the fingerprint is that of your server.")
                    .arg(QUrl(edServer->text().trimmed()).host(), found.untrustedCertificate))) {
            // Added to m_account, which account() copies, so the repeated test builds its client
            // with this certificate trusted and the account keeps it when written.
            m_account.trustedCertificates.append(found.untrustedCertificate);
            return btTestClick();
        }
    }
    if (!found.error.isEmpty()) {
        lblResult->setText(found.error);
        emit tested();
        return;
    }
    // The calendar chosen before stays chosen; else the one the server's address names, or the one the
    // first sync would find by its name.
    QString chosen = cbCalendar->currentData().toString();
    const QString wanted =
        edCalendarName->text().trimmed().isEmpty() ? defaultCalendarName : edCalendarName->text().trimmed();
    const CalendarInfo *preferred = calendarAt(found.calendars, QUrl(account().serverUrl));
    if (!preferred)
        preferred = calendarNamed(found.calendars, wanted);
    if (chosen.isEmpty() && preferred)
        chosen = preferred->url.toString();
    cbCalendar->clear();
    for (const CalendarInfo &info : found.calendars)
        if (info.holdsTasks)
            cbCalendar->addItem(info.name, info.url.toString());
    // Always the last entry, which selectCalendar falls back to.
    cbCalendar->addItem(newCalendarText(), QString());
    selectCalendar(chosen);
    const qsizetype count = found.calendars.size();
    lblResult->setText(count == 1 ? tr("Connected: 1 calendar found.")
                                  : tr("Connected: %n calendars found.", nullptr, int(count)));
    emit tested();
}

void SyncAccountDialog::selectCalendar(const QString &url) {
    const int index = cbCalendar->findData(url);
    // An address not among the calendars listed, including an empty one, selects the last entry,
    // New calendar, and the name row then shows.
    cbCalendar->setCurrentIndex(index >= 0 ? index : cbCalendar->count() - 1);
}

void SyncAccountDialog::btSyncNowClick() {
    // Set before accept so the caller, asking syncNowPressed once the dialog is closed, can tell
    // Sync now from OK.
    m_syncNow = true;
    accept();
}

} // namespace corvane

/*
 * Implements the program's prompter with Qt dialogs and keeps, for the whole run, the set of grid
 * files that must not be overwritten. WidgetPrompter shows each box modally, parented to the
 * active window and titled with the application's display name. prompter() hands that standard
 * prompter out unless setPrompter() installed another. loadTableReporting() fills the set when a
 * file fails to load and no bad copy can be kept. saveTableReporting() and saveRefusedReporting()
 * check the set before any write and report the refusal once per file.
 */
#include "widgets/prompter.h"

#include "store/badcopy.h"
#include "store/linkedtaskfile.h"
#include "store/tasktable.h"
#include "widgets/plaintext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QSet>

namespace corvane {

namespace {

class WidgetPrompter : public Prompter {
public:
    void error(const QString &text) override {
        QApplication::beep();
        show(QMessageBox::Warning, text, QMessageBox::Ok);
    }
    void information(const QString &text) override { show(QMessageBox::Information, text, QMessageBox::Ok); }
    void message(const QString &text) override { show(QMessageBox::NoIcon, text, QMessageBox::Ok); }
    void warning(const QString &text) override { show(QMessageBox::Warning, text, QMessageBox::Ok); }
    bool confirm(const QString &text) override {
        // No is the default button, so Enter declines unless Yes is chosen.
        return show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    }
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &value) override {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent(), caption, shownAsWritten(prompt), QLineEdit::Normal, value, &ok);
        // Cancel gives nothing at all, so an accepted empty text stays distinct from a cancel.
        if (!ok)
            return std::nullopt;
        return text;
    }
    QString openFileName(const QString &caption, const QString &filter, const QString &fileName) override {
        return QFileDialog::getOpenFileName(parent(), caption, fileName, filter);
    }
    QString saveFileName(const QString &caption, const QString &filter, const QString &fileName,
                         const QString &defaultSuffix, bool confirmOverwrite) override {
        QFileDialog dialog(parent(), caption, fileName, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The flag is the inverse of the parameter: overwrite questions are turned off only when
        // confirmOverwrite is false.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
        dialog.setDefaultSuffix(defaultSuffix);
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
        // A rejected dialog, or one with no file selected, yields the empty text that callers
        // treat as cancelled.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
    bool choosePrinter(QPrinter &printer) override {
        QPrintDialog dialog(&printer, parent());
        return dialog.exec() == QDialog::Accepted;
    }
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

private:
    // Every text is shown as written: many quote a task's text or a file's name, which may hold markup.
    static int show(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
        QMessageBox box(icon, title(), text, buttons, parent());
        // Plain text stops the box from guessing rich text from the content.
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(defaultButton);
        // exec() returns the standard button clicked, which confirm() compares with Yes.
        return box.exec();
    }
    // Null when no window of the program is active; the box then has no parent.
    static QWidget *parent() { return QApplication::activeWindow(); }
    static QString title() { return QApplication::applicationDisplayName(); }
};

// Not owned. setPrompter() sets it, and prompter() prefers it to the standard one on every call.
Prompter *installed = nullptr;

// Files that failed to load and of which no copy could be kept: the only copy of their tasks.
QSet<QString> &keptFromOverwriting() {
    // Entries are only ever inserted, so a file stays refused for the rest of the run.
    static QSet<QString> files;
    return files;
}

} // namespace

Prompter &prompter() {
    // Built on first call and kept until exit, so the standard prompter is there again after
    // setPrompter(nullptr).
    static WidgetPrompter standard;
    return installed ? *installed : standard;
}

void setPrompter(Prompter *replacement) {
    installed = replacement;
}

bool isKeptFromOverwriting(const QString &fileName) {
    return keptFromOverwriting().contains(fileName);
}

QString keptFromOverwritingReason() {
    return QStringLiteral("it could not be read and no copy of it could be kept, so it is not overwritten "
                          "until the program starts again.");
}

bool saveRefusedReporting(const QString &fileName) {
    if (!isKeptFromOverwriting(fileName))
        return false;
    // Said once: the store is saved after every change, and the answer stays the same all run.
    static QSet<QString> told;
    if (!told.contains(fileName)) {
        told.insert(fileName);
        prompter().error(saveFailure(fileName, keptFromOverwritingReason()));
    }
    return true;
}

void reportSaveFailure(const QString &fileName, const QString &reason) {
    prompter().error(saveFailure(fileName, reason));
}

bool saveTableReporting(const TaskTable &table, const QString &fileName) {
    // A refused file returns false before any save is tried, so the file on disk stays untouched.
    if (saveRefusedReporting(fileName))
        return false;
    QString reason;
    if (table.save(fileName, &reason, {taskFileKind(table, LinkReach::OwnFolderOnly)}))
        return true;
    reportSaveFailure(fileName, reason);
    return false;
}

void loadTableReporting(TaskTable &table, const QString &fileName, std::optional<TaskFileRead> read) {
    // A missing file is no error: the table stays as it was and nothing is reported.
    if (!QFile::exists(fileName))
        return;
    QString error;
    // Data already read is moved into loadRead(). Otherwise the table reads the file itself.
    // Either one fills error on failure.
    if (read ? loadRead(std::move(*read), table, fileName, &error) : table.load(fileName, &error))
        return;
    QString reason;
    // Gives the copy's name, or an empty text with reason filled in.
    const QString copy = keepBadCopy(fileName, &reason);
    if (!copy.isEmpty()) {
        prompter().error(error + QCoreApplication::translate("Prompter", "\nA copy of it was kept as ") +
                         copy);
        return;
    }
    // Inserted before the report, so a save made while the error box is open is already refused.
    keptFromOverwriting().insert(fileName);
    prompter().error(error + QCoreApplication::translate("Prompter", "\nNo copy of it could be kept (") +
                     reason +
                     QCoreApplication::translate(
                         "Prompter", "), so it will not be overwritten until the program starts again."));
}

} // namespace corvane

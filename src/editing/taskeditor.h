#pragma once

#include "store/completedhistory.h"
#include "store/taskrules.h"
#include "widgets/datebox.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace corvane {

class ShadowLabel;

// The task editor: the task panel and, for completing it, the completion panel in the same place.
class TaskEditor : public QDialog {
    Q_OBJECT
public:
    // The most characters a category can be typed with.
    static constexpr int categoryLimit = 20;

    // What the editor needs from the window that opens it.
    struct Context {
        QDate selectedDay;
        QString defaultCategory;
        const ShadowLabel *titleStyle = nullptr; // the main window's day title
        TaskTable *store = nullptr;              // receives the copies Repeat makes
        std::function<void()> SortGridStore;     // sorts the store and writes its file
    };
    explicit TaskEditor(const Context &context, QWidget *parent = nullptr);

    // Task panel.
    QWidget *pnlMain;
    ShadowLabel *lblTitle;
    QLabel *lblComplete, *lblTime;
    QPlainTextEdit *memMain;
    QComboBox *cbCategory;
    QPushButton *btCategory, *btTime, *notesSpellButton;
    QTimeEdit *dtTime;
    QCheckBox *cbAlarm, *cbDone;
    // Completion panel.
    QWidget *pnlComplete;
    ShadowLabel *completionTitle;
    QPlainTextEdit *memComplete;
    DateBox *dtComplete;
    QLabel *lblDate;
    QPushButton *completionOkButton, *completionCancelButton, *btOrigin, *btToday, *completionSpellButton;
    // Button row, hidden with the task panel.
    QWidget *pnlButtons;
    QPushButton *btOK, *btCancel, *btComplete, *btRepeat, *btReschedule;

    // Set by the command before showing.
    bool completeMode = false;
    bool isDateTask = false;
    bool isExisting = false;
    QString originText;
    // The day the task is to have: the selected day, or the one picked by Reschedule.
    QDate taskDate;

    // The task as the controls hold it: time in the short time format, notes by the line joining rule.
    TaskFields task() const;
    // Whether the editor closed with OK on the completion panel, and the history's record of it. The
    // command that opened the editor puts the record in, once it knows the task is still there.
    bool isCompleted() const { return m_completed; }
    Completion completion() const;
    // Hides the time and alarm controls (non-date and done tasks).
    void hideTimeControls();
    // The notes joined by the line joining rule are empty.
    bool IsMemoblank() const;

    // The category choices in the box and their file.
    static void FillCombo(QComboBox &box, const QString &fileName);
    static void UpdateComboBox(QComboBox &box, const QString &fileName);
    static void SaveCombo(QComboBox &box, const QString &fileName);

public slots:
    void btOKClick();
    void btCompleteClick();
    void completionOkClick();
    void cancelCompletion();
    void btRepeatClick();
    void btRescheduleClick();
    void btTimeClick();
    void btOriginClick();
    void btTodayClick();
    void dtCompleteSetDate();
    void spellCheckNotes();
    void spellCheckCompletionNotes();
    void btCategoryClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTaskPanel();
    void createCompletionPanel();
    void FormShow();
    void memMainKeyPress();
    void showPanel(bool completion);

    Context m_context;
    bool m_completed = false;
};

} // namespace corvane

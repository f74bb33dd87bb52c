#pragma once

#include "editing/quickadd.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;

namespace corvane {

class TaskStore;

// The one-line box above the day list that makes a task of a phrase ("Dentist tomorrow 3pm #Health !").
// While the user types, the line beneath shows what Enter will make, or why it cannot; Enter makes it as
// one undo step, Esc clears the box.
class QuickAddBox : public QWidget {
    Q_OBJECT
public:
    QuickAddBox(TaskStore &store, QWidget *parent);

    // "Quick add…" (Ctrl+L): puts the focus into the box, the window shown first.
    QAction *quickAddAction() const { return m_action; }
    // Given by the window: brings it back from the tray, and selects the first day of a task made.
    void setWindowHooks(std::function<void()> showWindow, std::function<void(const QDate &)> showDay);

    // Makes the task a phrase gives, as Enter does (also for a phrase another copy of the program was
    // given on its command line): what was made, or why not.
    QuickAdd addPhrase(const QString &phrase);

signals:
    // After a task was made: what was made, as the preview said it.
    void added(const QString &summary);

private:
    void focusBox();
    void phraseChanged();
    void makeTask();

    QAction *const m_action;
    QLineEdit *const m_edit;
    QLabel *const m_preview;
    TaskStore &m_store;
    std::function<void()> m_showWindow;
    std::function<void(const QDate &)> m_showDay;
};

} // namespace corvane

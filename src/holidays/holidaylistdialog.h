#pragma once

#include "store/tasktable.h"

#include <QDialog>

class QMimeData;
class QPushButton;
class QUndoStack;

namespace corvane {

class TaskGrid;

// The holiday list: the rules of holiday.grd, edited in a copy that Close (or Esc) and International
// save; the title-bar close box leaves without saving. The upper of two rules for one day names it, so
// the order of the rows, set by dragging or by a title click, is their precedence. While the list is
// open every change of it can be undone and redone (Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y).
class HolidayListDialog : public QDialog {
    Q_OBJECT
public:
    explicit HolidayListDialog(QWidget *parent = nullptr);

    TaskTable &rules() { return m_rules; }
    QUndoStack *undoStack() const { return m_undo; }
    // Whether deleting a rule asks first (the options' "D&eleting tasks/holidays").
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

    TaskGrid *grid;
    QPushButton *btAdd, *btEdit, *btDelete, *btUndo, *btRedo, *btInternational, *btPrint, *btClose;

public slots:
    void btAddClick();
    void btEditClick();
    void btDeleteClick();
    void btPrintClick();
    void btInternationalClick();
    void btCloseClick();
    // A dragged rule over a row: whether it may be dropped there; and the drop, which moves the current
    // rule to that row.
    bool gridDragOver(int row) const;
    void gridDragDrop(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class HolidayStep;
    void loadRules();
    [[nodiscard]] bool saveRules();
    // Makes what changed in the rules since the last step into one step of the undo history.
    void recordStep(const QString &name);
    // Shows the rules of a step (undo and redo); the column widths stay as they are.
    void showRules(const TaskTable &rules);
    void createUndo();
    // A row dragged from this list, not from another one.
    bool isOwnRow(const QMimeData *data) const;

    TaskTable m_rules;
    // The rules as of the last step.
    TaskTable m_recorded;
    QUndoStack *m_undo;
    // Until told, as the settings say.
    bool m_confirmDelete;
};

} // namespace corvane

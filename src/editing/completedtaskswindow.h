#pragma once

#include "editing/namedtask.h"
#include "output/tableexporter.h"
#include "store/tasktable.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace corvane {

class ShadowLabel;
class TaskGrid;
class TaskStore;
struct Completion;

// The history of completed tasks, newest first, with the notes of the selected record beneath.
// Lives from start-up to the end; loads gridComp.grd at creation and saves it on every close.
class CompletedTasksWindow : public QDialog {
    Q_OBJECT
public:
    // The title follows `titleStyle` (the main window's day title) each time the window shows. The history
    // is `store`'s, or that of a store of the window's own.
    explicit CompletedTasksWindow(const ShadowLabel *titleStyle = nullptr, QWidget *parent = nullptr,
                                  TaskStore *store = nullptr);
    ~CompletedTasksWindow() override;

    TaskTable &history();
    // Puts a completion at row 1 and saves the history.
    void AddToCompleteGrid(const Completion &completion);
    // Whether deleting a record asks first (the options' "D&eleting tasks/holidays").
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

    ShadowLabel *lblCompTitle;
    TaskGrid *historyList;
    QPlainTextEdit *memWhat, *memPurpose;
    QAction *printAction, *htmlAction, *commaDelimitedAction, *deleteAction, *clearAction, *closeAction,
        *deleteRowAction;
    QMenu *popupMenu;

public slots:
    void deleteRecord();
    void clearHistory();
    void closeWindow();
    void printHistory();
    void exportHtml();
    void exportCommaDelimited();
    void memWhatExit();
    void ResizeGrid();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gridDrawCell();

    const ShadowLabel *m_titleStyle;
    TaskStore *m_store;
    // Until told, as the settings say.
    bool m_confirmDelete;
    // The record the memos show, as it was then.
    NamedTask m_memoRecord;
    TableExporter m_html{ExportFormat::Html, QStringLiteral("output.htm"), false};
    TableExporter m_commaDelimited{ExportFormat::CommaDelimited, QStringLiteral("output.txt"), false};
    QList<int> m_neededWidths; // what the date and time columns' texts need, measured once
};

} // namespace corvane

#pragma once

#include <QAccessibleWidget>

#include <array>

namespace corvane {

class MonthCalendar;

// A month calendar as assistive technology sees it: a table of six weeks of seven day cells, row by row
// from the first day of the week, named by the month shown.
class MonthCalendarAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    static constexpr int Rows = 6;
    static constexpr int Columns = 7;

    explicit MonthCalendarAccessible(MonthCalendar *calendar);
    ~MonthCalendarAccessible() override;

    MonthCalendar *calendar() const;

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Columns; }
    int rowCount() const override { return Rows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    // The factory Qt asks for the interface of each object; installed once.
    static void install();

private:
    // The cells' interfaces, made when first asked for and owned by Qt's registry until the table goes.
    mutable std::array<QAccessible::Id, Rows * Columns> m_cells{};
};

} // namespace corvane

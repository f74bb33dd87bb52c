/*
 * Lets the user pick one built-in country on the left and any of its holidays on the right, then
 * adds the selected ones as rules to the table read from the holiday file and saves that table.
 * The constructor loads the file into m_grid, and selecting the first country fills lbDays through
 * FillHolidays. btOKClick maps each selected line back to the country's holiday list by its row
 * index. m_grid is replaced, and the dialog accepted, only after the save succeeds.
 */
#include "holidays/holidayimportdialog.h"

#include "holidays/builtinholidays.h"
#include "holidays/holidayrules.h"
#include "widgets/prompter.h"
#include "widgets/tabstopdelegate.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

HolidayImportDialog::HolidayImportDialog(QWidget *parent) : QDialog(parent), m_grid(newHolidayTable()) {
    setWindowTitle(tr("Import International Holidays"));
    setSizeGripEnabled(true);

    lblHint = new QLabel(tr("Hint: Drag mouse or Ctrl-Click to select multiple entries"), this);
    lbCountries = new QListWidget(this);
    lbCountries->setSelectionMode(QAbstractItemView::SingleSelection);
    lbCountries->addItems(holidayCountries());
    // The widest name plus both frames, a scroll bar and 8 pixels of margin, so no country name is
    // cut off even while the list scrolls.
    lbCountries->setFixedWidth(lbCountries->sizeHintForColumn(0) + 2 * lbCountries->frameWidth() +
                               style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    lbDays = new QListWidget(this);
    lbDays->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One stop wide enough for the longest day text, "Last Wed in Sep", so the names line up in a column.
    lbDays->setItemDelegate(new TabStopDelegate(
        [](const QFontMetrics &metrics) {
            return metrics.horizontalAdvance(QStringLiteral("Last Wed in Sep")) +
                   2 * metrics.averageCharWidth();
        },
        lbDays));

    auto *buttons = new QDialogButtonBox(this);
    btOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    btClose = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    btOK->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblHint, 0, 0, 1, 2);
    layout->addWidget(lbCountries, 1, 0);
    layout->addWidget(lbDays, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    resize(660, 430);

    // OK closes only after importing; Close (and Esc) leave without saving.
    connect(btOK, &QPushButton::clicked, this, &HolidayImportDialog::btOKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lbCountries, &QListWidget::currentRowChanged, this, &HolidayImportDialog::FillHolidays);

    // This comes after the connect above, so the change from no row to row 0 fills lbDays with the
    // first country's holidays.
    lbCountries->setCurrentRow(0);
    // Without a file, m_grid keeps the empty table from newHolidayTable. A failed load reports its
    // reason, and loadHolidays leaves only the title row.
    if (QFileInfo::exists(holidayFileName())) {
        QString error;
        if (!loadHolidays(m_grid, holidayFileName(), &error))
            prompter().error(error);
    }
}

void HolidayImportDialog::FillHolidays() {
    lbDays->clear();
    // The lines are added in the order countryHolidays returns, which lets btOKClick use a line's
    // index to find its holiday.
    for (const HolidayStructure &holiday : countryHolidays(lbCountries->currentRow()))
        lbDays->addItem(holidayLine(holiday));
}

void HolidayImportDialog::btOKClick() {
    const QList<HolidayStructure> holidays = countryHolidays(lbCountries->currentRow());
    // Imported into a copy, so a failed save leaves nothing to be imported twice on the next OK.
    TaskTable imported = m_grid;
    bool selected = false;
    for (int line = 0; line < lbDays->count(); ++line) {
        if (lbDays->item(line)->isSelected()) {
            selected = true;
            // line indexes the same list that FillHolidays showed for the current country.
            addToGrid(imported, holidays.value(line));
        }
    }
    if (!selected) {
        prompter().error(tr("Nothing selected!  Click on holiday(s) above to select."));
        return;
    }
    // If the save fails, m_grid keeps its earlier rules and the dialog stays open, so OK can be
    // pressed again.
    if (!saveTableReporting(imported, holidayFileName()))
        return;
    m_grid = imported;
    accept();
}

} // namespace corvane

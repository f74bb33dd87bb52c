/*
 * Builds the dialog that turns one task into a series of dated copies. The constructor lays out
 * the two date boxes, five kind radio buttons beside a stack of matching panels, and a preview
 * list, and rule() reads the chosen panel into a RecurrenceRule. Preview clears the list and runs
 * m_generator on that rule, which hands each date to addLine, and each line keeps its QDate under
 * Qt::UserRole. The user may delete lines; OK turns the remaining dates into day numbers, inserts
 * them into the store, runs the sort callback and accepts. init() and startDate must be set before
 * the first show, because FormShow reads both.
 */
#include "recurrence/repeatdialog.h"

#include "recurrence/daygrid.h"
#include "recurrence/recurtexts.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "widgets/prompter.h"
#include "widgets/tabstopdelegate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Translated under the dialog's context, so the label reads the same whether it is built here or
// refreshed by showCount.
QString countText() {
    return QCoreApplication::translate("corvane::RepeatDialog", "Number of dates: ");
}

// The buddy makes the label's ampersand shortcut move focus to the given control.
QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Every counter runs from 1, so an interval of zero can never reach a rule; the callers pass 12
// for months, 52 for weeks and 364 for days.
QSpinBox *counter(int maximum, QWidget *parent) {
    auto *box = new QSpinBox(parent);
    box->setRange(1, maximum);
    box->setValue(1);
    return box;
}

// "Every <counter> <unit>" at the head of a kind panel.
QHBoxLayout *everyRow(QSpinBox *counter, const QString &unit, QWidget *parent) {
    auto *row = new QHBoxLayout;
    row->addWidget(
        buddyLabel(QCoreApplication::translate("corvane::RepeatDialog", "E&very"), counter, parent));
    row->addWidget(counter);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch();
    return row;
}

QCheckBox *checkBox(const QString &text, QWidget *parent) {
    return new QCheckBox(text, parent);
}

// Monday to Sunday in rows of four, from column 1 of `grid` at `row`. The columns have the same places
// on every panel that shows weekdays.
void addWeekdays(QGridLayout *grid, int row, const std::array<QCheckBox *, 7> &mondayFirst) {
    // Column 0 is at least as wide as the "On the" caption, so labels of different length still
    // leave the check boxes at the same left edge on every panel.
    const QFontMetrics metrics = mondayFirst[0]->fontMetrics();
    grid->setColumnMinimumWidth(
        0, metrics.horizontalAdvance(QCoreApplication::translate("corvane::RepeatDialog", "On the")));
    // i / 4 picks the row and i % 4 the column: Mon to Thu go in columns 1 to 4 of `row`, and Fri
    // to Sun in columns 1 to 3 of the next row. Each column is sized to the "Last" caption plus 30
    // pixels, so on the week-of-month panel the weekdays line up under the ordinals, which sit in
    // columns 1 to 5.
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(mondayFirst[i], row + i / 4, 1 + i % 4);
        grid->setColumnMinimumWidth(
            1 + i % 4,
            metrics.horizontalAdvance(QCoreApplication::translate("corvane::RepeatDialog", "Last")) + 30);
    }
}

// The rule's weekday flags (Sunday first) from check boxes given Sunday first.
std::array<bool, 7> weekdayFlags(const std::array<const QCheckBox *, 7> &sundayFirst) {
    // Index 0 is Sunday, which is why callers build their list Sunday first although the grid
    // shows Monday first.
    std::array<bool, 7> flags{};
    for (int i = 0; i < 7; ++i)
        flags[i] = sundayFirst[i]->isChecked();
    return flags;
}

} // namespace

// m_generator reports each date it makes through addLine, whose bool result says whether the line
// was taken. m_dateFormat is derived once from the short date format, so every preview line and
// the OK status use the same pattern.
RepeatDialog::RepeatDialog(TaskTable &store, std::function<void()> SortGridStore, QWidget *parent)
    : QDialog(parent), m_store(store), m_sortGridStore(std::move(SortGridStore)),
      m_dateFormat(dialogDateFormat(formats().shortDate)),
      m_generator([this](const QDate &date) { return addLine(date); }) {
    setWindowTitle(tr("Repeating event for ..."));

    firstDateBox = new DateBox(this);
    lastDateBox = new DateBox(this);
    // Both boxes refresh the day count, whether the date is typed, stepped or left via focus or a
    // mouse press (see eventFilter).
    for (DateBox *edit : {firstDateBox, lastDateBox}) {
        edit->installEventFilter(this);
        connect(edit, &QDateEdit::dateChanged, this, &RepeatDialog::firstDateChanged);
    }
    lblNdays = new QLabel(QStringLiteral("0"), this);
    lblNdays->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for a sign and five digits: daysTo turns negative when the end date is before
    // the start date.
    lblNdays->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-00000")));

    createKindPanels();

    auto *previewTitle = new QLabel(tr("Preview of dates"), this);
    datesList = new QListWidget(this);
    datesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    datesList->setToolTip(tr("Click and drag to select multiple dates to delete"));
    datesList->setUniformItemSizes(true);
    // Tab stops every 25 dialog units: a dialog unit is a quarter of the average character width.
    // Tab stops every 25 dialog units.
    datesList->setItemDelegate(new TabStopDelegate(
        [](const QFontMetrics &metrics) { return metrics.averageCharWidth() * 25 / 4; }, datesList));
    // The filter lets the Delete key remove selected lines without pressing the Delete button.
    datesList->installEventFilter(this);
    previewTitle->setBuddy(datesList);
    deleteHintLabel = new QLabel(tr("Highlight multiple dates then click Delete to remove dates."), this);
    deleteHintLabel->setWordWrap(true);
    dateCountLabel = new QLabel(countText(), this);

    btPreview = new QPushButton(tr("&Preview Selection"), this);
    btReset = new QPushButton(tr("&Reset"), this);
    btDelete = new QPushButton(tr("&Delete"), this);
    btOK = new QPushButton(tr("OK"), this);
    btOK->setToolTip(tr("Add multiple reminders"));
    btCancel = new QPushButton(tr("Cancel"), this);
    // With auto-default off, only Preview is the default button, so Enter in a date box or counter
    // runs a preview instead of OK or Cancel. Delete and OK stay disabled until a preview produces
    // lines.
    for (QPushButton *button : {btPreview, btReset, btDelete, btOK, btCancel})
        button->setAutoDefault(false);
    btPreview->setDefault(true);
    btDelete->setEnabled(false);
    btOK->setEnabled(false);

    auto *dates = new QHBoxLayout;
    dates->addWidget(buddyLabel(tr("&Start Date"), firstDateBox, this));
    dates->addWidget(firstDateBox);
    dates->addSpacing(12);
    dates->addWidget(buddyLabel(tr("E&nd Date"), lastDateBox, this));
    dates->addWidget(lastDateBox);
    dates->addSpacing(12);
    dates->addWidget(lblNdays);
    dates->addWidget(new QLabel(tr("Days"), this));
    dates->addStretch();

    auto *kinds = new QVBoxLayout;
    for (QRadioButton *button : {rbWofM, rbDofM, rbWeekly, rbDaily, rbAnnual})
        kinds->addWidget(button);
    kinds->addStretch();
    auto *preview = new QVBoxLayout;
    preview->addWidget(previewTitle);
    preview->addWidget(datesList, 1);
    preview->addWidget(deleteHintLabel);
    preview->addWidget(dateCountLabel);
    auto *middle = new QHBoxLayout;
    middle->addLayout(kinds);
    middle->addWidget(pnlKinds, 1);
    middle->addSpacing(6);
    middle->addLayout(preview);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btPreview);
    buttons->addWidget(btReset);
    buttons->addWidget(btDelete);
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    // The dialog takes the size its contents need, so no caption is clipped under any font.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Fixed, so a long preview scrolls inside the list rather than growing the fixed-size dialog.
    datesList->setFixedSize(220, 240);

    connect(btPreview, &QPushButton::clicked, this, &RepeatDialog::btPreviewClick);
    connect(btReset, &QPushButton::clicked, this, &RepeatDialog::btResetClick);
    connect(btDelete, &QPushButton::clicked, this, &RepeatDialog::btDeleteClick);
    connect(btOK, &QPushButton::clicked, this, &RepeatDialog::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Selection changes only switch Delete on or off; OK depends on the line count and is set by
    // enableButtons.
    connect(datesList, &QListWidget::itemSelectionChanged, this, &RepeatDialog::datesListClick);
}

void RepeatDialog::createKindPanels() {
    // Week of Month is checked before the toggled signals are connected, and the closing kindClick
    // call shows its panel from the start.
    rbWofM = new QRadioButton(tr("&Week of Month"), this);
    rbDofM = new QRadioButton(tr("Da&ys of Month"), this);
    rbWeekly = new QRadioButton(tr("W&eekly"), this);
    rbDaily = new QRadioButton(tr("D&aily"), this);
    rbAnnual = new QRadioButton(tr("Annually"), this);
    rbWofM->setChecked(true);

    pnlKinds = new QStackedWidget(this);
    pnlKinds->setFrameShape(QFrame::StyledPanel);
    createWeekOfMonthPanel();
    createDaysOfMonthPanel();
    createWeeklyPanel();
    createDailyPanel();
    createAnnualPanel();
    // Panels are created without a parent and adopted by the stack here, in the same order as the
    // radio buttons.
    for (QWidget *panel : {pnlWofM, pnlDofM, pnlWeekly, pnlDaily, pnlAnnual})
        pnlKinds->addWidget(panel);
    // One switch fires toggled twice, once for the old button and once for the new one; kindClick
    // only looks for the checked button, so both calls agree.
    for (QRadioButton *button : {rbWofM, rbDofM, rbWeekly, rbDaily, rbAnnual})
        connect(button, &QRadioButton::toggled, this, &RepeatDialog::kindClick);
    kindClick();
}

void RepeatDialog::createWeekOfMonthPanel() {
    pnlWofM = new QWidget;
    cntWofM = counter(12, pnlWofM);
    firstWeekCheck = checkBox(tr("1st"), pnlWofM);
    secondWeekCheck = checkBox(tr("2nd"), pnlWofM);
    thirdWeekCheck = checkBox(tr("3rd"), pnlWofM);
    fourthWeekCheck = checkBox(tr("4th"), pnlWofM);
    lastWeekCheck = checkBox(tr("Last"), pnlWofM);
    cbMon = checkBox(tr("Mon"), pnlWofM);
    cbTue = checkBox(tr("Tue"), pnlWofM);
    cbWed = checkBox(tr("Wed"), pnlWofM);
    cbThu = checkBox(tr("Thu"), pnlWofM);
    cbFri = checkBox(tr("Fri"), pnlWofM);
    cbSat = checkBox(tr("Sat"), pnlWofM);
    cbSun = checkBox(tr("Sun"), pnlWofM);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("On the"), pnlWofM), 0, 0);
    const std::array<QCheckBox *, 5> ordinals{firstWeekCheck, secondWeekCheck, thirdWeekCheck,
                                              fourthWeekCheck, lastWeekCheck};
    for (int i = 0; i < 5; ++i)
        grid->addWidget(ordinals[i], 0, 1 + i);
    grid->setRowMinimumHeight(1, 8);
    grid->addWidget(new QLabel(tr("On"), pnlWofM), 2, 0);
    addWeekdays(grid, 2, {cbMon, cbTue, cbWed, cbThu, cbFri, cbSat, cbSun});
    grid->setColumnStretch(6, 1);
    auto *layout = new QVBoxLayout(pnlWofM);
    layout->addLayout(everyRow(cntWofM, tr("Months"), pnlWofM));
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch();

    // clicked, not toggled: it fires only on user clicks, so the programmatic setChecked inside
    // the handlers does not call them again.
    connect(fourthWeekCheck, &QCheckBox::clicked, this, &RepeatDialog::fourthWeekClick);
    connect(lastWeekCheck, &QCheckBox::clicked, this, &RepeatDialog::lastWeekClick);
}

void RepeatDialog::createDaysOfMonthPanel() {
    pnlDofM = new QWidget;
    cntDofM = counter(12, pnlDofM);
    // The month-day selection is read back through sgMonth->days() in rule().
    sgMonth = new DayGrid(pnlDofM);
    cbDofMAvoidSat = checkBox(tr("Avoid Saturdays?"), pnlDofM);
    cbDofMAvoidSun = checkBox(tr("Avoid Sundays?"), pnlDofM);
    auto *layout = new QVBoxLayout(pnlDofM);
    layout->addLayout(everyRow(cntDofM, tr("Months"), pnlDofM));
    layout->addWidget(sgMonth);
    layout->addWidget(cbDofMAvoidSat);
    layout->addWidget(cbDofMAvoidSun);
    layout->addStretch();
}

void RepeatDialog::createWeeklyPanel() {
    pnlWeekly = new QWidget;
    cntWeekly = counter(52, pnlWeekly);
    cbWMon = checkBox(tr("Mon"), pnlWeekly);
    cbWTue = checkBox(tr("Tue"), pnlWeekly);
    cbWWed = checkBox(tr("Wed"), pnlWeekly);
    cbWThu = checkBox(tr("Thu"), pnlWeekly);
    cbWFri = checkBox(tr("Fri"), pnlWeekly);
    cbWSat = checkBox(tr("Sat"), pnlWeekly);
    cbWSun = checkBox(tr("Sun"), pnlWeekly);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("On"), pnlWeekly), 0, 0);
    addWeekdays(grid, 0, {cbWMon, cbWTue, cbWWed, cbWThu, cbWFri, cbWSat, cbWSun});
    grid->setColumnStretch(5, 1);
    auto *layout = new QVBoxLayout(pnlWeekly);
    layout->addLayout(everyRow(cntWeekly, tr("Weeks"), pnlWeekly));
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch();
}

void RepeatDialog::createDailyPanel() {
    pnlDaily = new QWidget;
    cntDaily = counter(364, pnlDaily);
    cbDailyAvoidSat = checkBox(tr("Avoid Saturdays?"), pnlDaily);
    cbDailyAvoidSun = checkBox(tr("Avoid Sundays?"), pnlDaily);
    auto *layout = new QVBoxLayout(pnlDaily);
    layout->addLayout(everyRow(cntDaily, tr("Days"), pnlDaily));
    layout->addSpacing(6);
    layout->addWidget(cbDailyAvoidSat);
    layout->addWidget(cbDailyAvoidSun);
    layout->addStretch();
}

// Has no controls: rule() sets only the kind and the two dates for an annual run.
void RepeatDialog::createAnnualPanel() {
    pnlAnnual = new QWidget;
    auto *text = new QLabel(tr("Events are scheduled annually on the starting date above"), pnlAnnual);
    text->setWordWrap(true);
    auto *layout = new QVBoxLayout(pnlAnnual);
    layout->addWidget(text);
    layout->addStretch();
}

void RepeatDialog::init(const QString &time, const QString &category, const QString &notes,
                        const QString &alarm) {
    // The alarm flag is true only for the exact text "Yes"; "yes", "No" or an empty string all
    // give false. The fourth field is always false here.
    m_task = {time, category, notes, false, alarm == QStringLiteral("Yes")};
}

RecurrenceRule RepeatDialog::rule() const {
    // Only the fields of the chosen kind are set; the others keep the defaults RecurrenceRule
    // gives them.
    RecurrenceRule rule;
    rule.start = firstDateBox->date();
    rule.end = lastDateBox->date();
    if (rbWofM->isChecked()) {
        rule.kind = RecurrenceKind::WeekOfMonth;
        rule.interval = cntWofM->value();
        // Ordinals in order 1st, 2nd, 3rd, 4th, Last; weekdays Sunday first, as weekdayFlags
        // expects.
        rule.ordinals = {firstWeekCheck->isChecked(), secondWeekCheck->isChecked(),
                         thirdWeekCheck->isChecked(), fourthWeekCheck->isChecked(),
                         lastWeekCheck->isChecked()};
        rule.weekdays = weekdayFlags({cbSun, cbMon, cbTue, cbWed, cbThu, cbFri, cbSat});
    } else if (rbDofM->isChecked()) {
        rule.kind = RecurrenceKind::DaysOfMonth;
        rule.interval = cntDofM->value();
        rule.days = sgMonth->days();
        rule.avoidSaturday = cbDofMAvoidSat->isChecked();
        rule.avoidSunday = cbDofMAvoidSun->isChecked();
    } else if (rbWeekly->isChecked()) {
        rule.kind = RecurrenceKind::Weekly;
        rule.interval = cntWeekly->value();
        rule.weekdays = weekdayFlags({cbWSun, cbWMon, cbWTue, cbWWed, cbWThu, cbWFri, cbWSat});
    } else if (rbDaily->isChecked()) {
        rule.kind = RecurrenceKind::Daily;
        rule.interval = cntDaily->value();
        rule.avoidSaturday = cbDailyAvoidSat->isChecked();
        rule.avoidSunday = cbDailyAvoidSun->isChecked();
    } else {
        rule.kind = RecurrenceKind::Annual;
    }
    return rule;
}

// Reads each line's stored date rather than its text, so the result matches the list after
// deletions and is independent of the display format.
QList<QDate> RepeatDialog::previewDates() const {
    QList<QDate> dates;
    dates.reserve(datesList->count());
    for (int i = 0; i < datesList->count(); ++i)
        dates << datesList->item(i)->data(Qt::UserRole).toDate();
    return dates;
}

void RepeatDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised dialog is
    // restored; only a show made by the program resets the dates and weekday.
    if (!event->spontaneous())
        FormShow();
}

void RepeatDialog::FormShow() {
    // Defaults to a 30-day span, so the day count shows 30.
    firstDateBox->setDate(startDate);
    lastDateBox->setDate(startDate.addDays(30));
    // A weekly rule starts out on the task's own weekday: its day is the one before the run starts.
    const std::array<QCheckBox *, 7> weekly{cbWMon, cbWTue, cbWWed, cbWThu, cbWFri, cbWSat, cbWSun};
    // Qt numbers Monday 1 to Sunday 7, matching the Monday-first array after subtracting 1.
    // Example: a Wednesday startDate gives Tuesday, dayOfWeek 2, index 1, so cbWTue is checked.
    // Earlier checks are not cleared.
    weekly[startDate.addDays(-1).dayOfWeek() - 1]->setChecked(true);
    setWindowTitle(recurCaption(m_task.what));
}

bool RepeatDialog::eventFilter(QObject *watched, QEvent *event) {
    // Refreshes the count on focus loss or click as well as on dateChanged; the event is still
    // passed on.
    if ((watched == firstDateBox || watched == lastDateBox) &&
        (event->type() == QEvent::FocusOut || event->type() == QEvent::MouseButtonPress))
        firstDateChanged();
    if (watched == datesList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The key press is consumed so the list does not also handle it.
        btDeleteClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RepeatDialog::firstDateChanged() {
    lblNdays->setText(QString::number(firstDateBox->date().daysTo(lastDateBox->date())));
}

void RepeatDialog::kindClick() {
    const std::array<std::pair<QRadioButton *, QWidget *>, 5> kinds{{{rbWofM, pnlWofM},
                                                                     {rbDofM, pnlDofM},
                                                                     {rbWeekly, pnlWeekly},
                                                                     {rbDaily, pnlDaily},
                                                                     {rbAnnual, pnlAnnual}}};
    for (const auto &[button, panel] : kinds)
        if (button->isChecked())
            pnlKinds->setCurrentWidget(panel);
}

// 4th and Last exclude each other: clicking 4th while Last is checked undoes the click on 4th, so
// Last keeps the place.
void RepeatDialog::fourthWeekClick() {
    if (lastWeekCheck->isChecked())
        fourthWeekCheck->setChecked(false);
}

// The mirror case: clicking Last while 4th is checked leaves Last unchecked.
void RepeatDialog::lastWeekClick() {
    if (fourthWeekCheck->isChecked())
        lastWeekCheck->setChecked(false);
}

void RepeatDialog::btPreviewClick() {
    goforit();
    // Run after goforit, so OK is enabled only when lines exist; a refused span leaves the old
    // list and the old buttons.
    enableButtons();
}

void RepeatDialog::goforit() {
    const RecurrenceRule current = rule();
    // Checked before the list is cleared, so a refused range keeps the previous preview on screen.
    if (spanTooLong(current.start, current.end)) {
        prompter().error(tr("Date range exceeds 20 years!"));
        return;
    }
    datesList->clear();
    // Taken once per run, so every line of one preview is compared against the same day even if
    // midnight passes during the run.
    m_today = now().date();
    m_generator.run(current);
    showCount();
    if (datesList->count() == 0)
        prompter().error(tr("No dates were generated.  Check your starting/ending dates and selections."));
}

bool RepeatDialog::addLine(const QDate &date) {
    // Once the list holds listCapacity lines (10000 unless changed), each further date is refused
    // with a warning and false goes back to the generator.
    if (datesList->count() >= listCapacity) {
        prompter().warning(tr("Maximum capacity of listbox reached ... unable to preview all dates."));
        return false;
    }
    // The displayed text comes from previewLine, but the date itself is stored under UserRole for
    // previewDates.
    auto *line = new QListWidgetItem(previewLine(date, m_dateFormat, m_today));
    line->setData(Qt::UserRole, date);
    datesList->addItem(line);
    return true;
}

void RepeatDialog::showCount() {
    dateCountLabel->setText(countText() + QString::number(datesList->count()));
}

void RepeatDialog::enableButtons() {
    // Delete needs a selection; OK needs at least one line, so deleting every line disables OK
    // again.
    btDelete->setEnabled(!datesList->selectedItems().isEmpty());
    btOK->setEnabled(datesList->count() > 0);
}

void RepeatDialog::datesListClick() {
    btDelete->setEnabled(!datesList->selectedItems().isEmpty());
}

void RepeatDialog::btResetClick() {
    // The count label is emptied entirely rather than set to a count of 0; the generator's
    // listAccepting flag is set back to true.
    datesList->clear();
    dateCountLabel->clear();
    m_generator.listAccepting = true;
    btOK->setEnabled(false);
    btDelete->setEnabled(false);
}

void RepeatDialog::btDeleteClick() {
    {
        // One look at the selection afterwards, not one per deleted line: a run may hold thousands.
        const QSignalBlocker blocker(datesList);
        // Deleting the items removes them from the list, so count() already reflects the deletion
        // in showCount.
        qDeleteAll(datesList->selectedItems());
    }
    showCount();
    enableButtons();
}

void RepeatDialog::btOKClick() {
    // %n picks the translated plural form for the line count. Declining leaves the list and the
    // store untouched.
    if (!prompter().confirm(tr("Really add %n events to the calendar?", nullptr, datesList->count())))
        return;
    const QList<QDate> dates = previewDates();
    QList<int> days;
    days.reserve(dates.size());
    for (const QDate &date : dates)
        days << dayNumber(date);
    // Shows the last date in list order before the insert, using the preview's date pattern at
    // midnight.
    if (!dates.isEmpty())
        dateCountLabel->setText(tr("Inserting : ") +
                                formatWithLocalePattern(m_dateFormat, QDateTime(dates.last(), QTime(0, 0))));
    // The store is sorted by the callback only after every day is inserted, and the dialog accepts
    // last, so a caller sees the result only once the store is updated.
    insertIntoStore(m_store, days, m_task);
    m_sortGridStore();
    accept();
}

} // namespace corvane

/*
 * Builds a fixed-size form for one holiday rule: a name, a month, and either a day of that month
 * (cbDOM) or an ordinal and a weekday (cbNth, cbDay). The radio buttons show one of the two
 * choices and hide the other. editRule only stores the rule and turns on edit mode; the controls
 * are set in FormShow when the dialog is shown, after cbDOM has been filled for the rule's month.
 * Without editRule, the form starts on today's month and day. chosenDay reads the controls back
 * after the dialog closes.
 */
#include "holidays/holidayruleeditor.h"

#include "holidays/holidayrules.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/routines.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {

// The year whose month lengths the day list offers: a leap year, so February has its 29th.
constexpr int kLeapYear = 1996;

// Stays in its place while hidden, so the dialog does not change shape between the two day choices.
void keepPlaceWhenHidden(QWidget *widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// Matches the whole text, ignoring case. A text that is not in the list gives index -1, which
// leaves the box with no item selected.
void selectText(QComboBox &box, const QString &text) {
    box.setCurrentIndex(box.findText(text, Qt::MatchFixedString));
}

} // namespace

HolidayRuleEditor::HolidayRuleEditor(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Edit Holiday"));

    edName = new QLineEdit(this);
    edName->setMaxLength(20);
    cbMonth = new QComboBox(this);
    // At most the first twelve names, so a month's index plus one is its number.
    cbMonth->addItems(formats().longMonthNames.mid(0, 12));
    cbMonth->setCurrentIndex(0);
    rbSpecific = new QRadioButton(tr("&Specific day of month"), this);
    rbSpecific->setChecked(true);
    cbDOM = new QComboBox(this);
    rbFloating = new QRadioButton(tr("&Floating day of month"), this);
    cbNth = new QComboBox(this);
    cbNth->addItems(holidayOrdinals());
    cbDay = new QComboBox(this);
    cbDay->addItems(formats().longDayNames.mid(0, 7));
    cbDay->setCurrentIndex(0);
    for (QWidget *choice :
         {static_cast<QWidget *>(cbDOM), static_cast<QWidget *>(cbNth), static_cast<QWidget *>(cbDay)})
        keepPlaceWhenHidden(choice);

    auto *nameLabel = new QLabel(tr("&Holiday name"), this);
    nameLabel->setBuddy(edName);
    auto *monthLabel = new QLabel(tr("&Month"), this);
    monthLabel->setBuddy(cbMonth);

    auto *fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(edName, 0, 1, 1, 2);
    fields->addWidget(monthLabel, 1, 0);
    fields->addWidget(cbMonth, 1, 1);
    fields->addWidget(rbSpecific, 2, 0);
    fields->addWidget(cbDOM, 2, 1);
    fields->addWidget(rbFloating, 3, 0);
    fields->addWidget(cbNth, 3, 1);
    fields->addWidget(cbDay, 3, 2);
    fields->setColumnStretch(2, 1);
    fields->setVerticalSpacing(10);

    auto *buttons = new QDialogButtonBox(this);
    btOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    btCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    btOK->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cbMonth, &QComboBox::activated, this, &HolidayRuleEditor::cbMonthClick);
    connect(rbSpecific, &QRadioButton::toggled, this, &HolidayRuleEditor::rbSpecificClick);
    // January's 31 days, so cbDOM holds items before FormShow refills it for the month it shows.
    fillDays(1);
}

void HolidayRuleEditor::editRule(const QString &name, const QString &monthText, const HolidayDayChoice &day) {
    m_editMode = true;
    edName->setText(name);
    m_monthText = monthText;
    m_day = day;
    rbSpecific->setChecked(day.specific);
    rbFloating->setChecked(!day.specific);
}

HolidayDayChoice HolidayRuleEditor::chosenDay() const {
    HolidayDayChoice day;
    day.specific = rbSpecific->isChecked();
    if (day.specific) {
        // The list holds plain numbers, so the text "29" reads as 29.
        day.dayOfMonth = readInteger(cbDOM->currentText());
    } else {
        day.ordinal = cbNth->currentText();
        day.weekday = cbDay->currentText();
    }
    return day;
}

void HolidayRuleEditor::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only a show the program asks for resets the controls. A spontaneous show sent by the window
    // system leaves the user's choices as they are.
    if (!event->spontaneous())
        FormShow();
}

void HolidayRuleEditor::FormShow() {
    if (!m_editMode) {
        const QDate today = now().date();
        edName->clear();
        // In add mode, a day in May selects index 4, fills 31 days and selects its day; the 17th
        // is index 16.
        cbMonth->setCurrentIndex(today.month() - 1);
        cbNth->setCurrentIndex(0);
        cbDay->setCurrentIndex(0);
        fillDays(today.month());
        // cbDOM always has every day of today's month, including 29 February, because fillDays
        // uses a leap year.
        cbDOM->setCurrentIndex(today.day() - 1);
    } else {
        // A month text that names no month (another language's, say) leaves the first month selected.
        cbMonth->setCurrentIndex(std::max(0, cbMonth->findText(m_monthText, Qt::MatchFixedString)));
        fillDays(cbMonth->currentIndex() + 1);
        // A stored day the month's list lacks, such as 31 for April, gives -1 and falls back to
        // the first day.
        const int dayIndex = cbDOM->findText(QString::number(m_day.dayOfMonth));
        cbDOM->setCurrentIndex(std::max(0, dayIndex));
        if (m_day.specific) {
            // The floating choice starts as in add mode, so switching to it never gives an empty rule.
            cbNth->setCurrentIndex(0);
            cbDay->setCurrentIndex(0);
        } else {
            selectText(*cbNth, m_day.ordinal);
            selectText(*cbDay, m_day.weekday);
        }
    }
    // setChecked in editRule emits toggled only when the state changes, so the visibility of the
    // day lists is applied here in either case.
    rbSpecificClick();
    edName->setFocus();
}

void HolidayRuleEditor::fillDays(int month) {
    cbDOM->clear();
    // Because kLeapYear is a leap year, month 2 gives 29 days.
    const int days = daysInMonth(month, kLeapYear);
    for (int day = 1; day <= days; ++day)
        cbDOM->addItem(QString::number(day));
}

void HolidayRuleEditor::cbMonthClick() {
    const int remembered = cbDOM->currentIndex();
    fillDays(cbMonth->currentIndex() + 1);
    // Keeps the chosen day where the new month has it. For example, the 31st (index 30) in January
    // becomes the 30th (index 29) on switching to April.
    cbDOM->setCurrentIndex(std::min(remembered, cbDOM->count() - 1));
}

void HolidayRuleEditor::rbSpecificClick() {
    const bool specific = rbSpecific->isChecked();
    // Hidden lists keep their space, so switching between the two choices does not move the form.
    cbDOM->setVisible(specific);
    cbNth->setVisible(!specific);
    cbDay->setVisible(!specific);
}

} // namespace corvane

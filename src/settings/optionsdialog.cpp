/*
 * Builds the program-options window and keeps it in step with the rest of the program while it is
 * open. The three page builders create the controls and store them in the member pointers, which
 * the constructor then wires up, so the pages must exist before any connection that names them.
 * Every edit re-reads the whole form through options() and emits it from announce. Font, colour
 * and shadow changes also send narrower signals for live previews. The loading flag silences all
 * of these while FormCreate fills the form from the store, and OK writes the autostart entry and
 * the options before accepting.
 */
#include "settings/optionsdialog.h"

#include "settings/alarmsound.h"
#include "settings/autostart.h"
#include "settings/colorpanel.h"
#include "settings/colorvalue.h"
#include "settings/daycolordialog.h"
#include "settings/fontsetting.h"
#include "settings/settingsstore.h"
#include "settings/shadowstyle.h"
#include "widgets/colorcombo.h"
#include "widgets/fontbutton.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/scrollingpage.h"
#include "widgets/shadowlabel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Uses the class's own translation context, so the caption matches what tr() inside OptionsDialog
// yields. testAlarmSound compares the button text with it to tell the two states apart.
QString testCaption() {
    return QCoreApplication::translate("corvane::OptionsDialog", "&Test");
}
QString stopCaption() {
    return QCoreApplication::translate("corvane::OptionsDialog", "&Stop");
}

// Sets the range before the value, since QSpinBox clamps to its current range (0 to 99 by default)
// and widening the range later would not restore a clipped value.
QSpinBox *spinBox(int minimum, int maximum, int value, QWidget *parent) {
    auto *spin = new QSpinBox(parent);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

// Starts checked, matching the true default most boolean options have. The start-up boxes that
// default to off are created as plain QCheckBox instead.
QCheckBox *checkBox(const QString &caption, QWidget *parent) {
    auto *box = new QCheckBox(caption, parent);
    box->setChecked(true);
    return box;
}

} // namespace

OptionsDialog::OptionsDialog(QWidget *parent)
    : QDialog(parent), lblTitle(new ShadowLabel(tr("Program Options"), this)),
      lblBottom(new QLabel(QStringLiteral("Corvane"), this)), pages(new QTabWidget(this)),
      btOK(new QPushButton(tr("OK"), this)), btCancel(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(tr("Program Options"));
    setMinimumWidth(480);

    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    // The pages scroll on a screen too small for them, so OK and Cancel always show.
    pages->addTab(new ScrollingPage(screenPage()), tr("Screen Appearance"));
    pages->addTab(new ScrollingPage(alarmPage()), tr("Alarm settings"));
    pages->addTab(new ScrollingPage(miscPage()), tr("Miscellaneous"));

    btOK->setDefault(true);
    auto *footer = new QHBoxLayout;
    // Disabled, so the program name shows greyed as a footer.
    lblBottom->setEnabled(false);
    footer->addWidget(lblBottom);
    footer->addStretch();
    footer->addWidget(btOK);
    footer->addWidget(btCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(pages, 1);
    layout->addLayout(footer);

    // OK saves before accepting; Cancel, wired below, only rejects and leaves the store untouched.
    connect(btOK, &QPushButton::clicked, this, &OptionsDialog::okClicked);
    // The controls that show nothing at once only change the options.
    for (QCheckBox *box : {playAlarmCheck, repeatAlarmCheck, confirmDeleteCheck, confirmDragCheck,
                           startInTrayCheck, hoverSummaryCheck})
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::announce);
    for (QRadioButton *day : {sundayRadio, mondayRadio, saturdayRadio})
        connect(day, &QRadioButton::toggled, this, &OptionsDialog::announce);
    for (QLineEdit *edit : {alarmFileEdit, defaultCategoryEdit})
        connect(edit, &QLineEdit::textChanged, this, &OptionsDialog::announce);
    connect(minutesAheadSpin, &QSpinBox::valueChanged, this, &OptionsDialog::announce);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Brings the title's shadow in line with the shadows box, which checkBox created checked.
    applyTitleStyle();
}

QWidget *OptionsDialog::screenPage() {
    auto *page = new QWidget;
    // Starts at the Options default of 16 until setOptions replaces it.
    rowHeightSpin = spinBox(minimumRowHeight, maximumRowHeight, Options().rowHeight, page);

    auto *appearance = new QGroupBox(tr("Screen Appearance"), page);
    shadowsCheck = checkBox(tr("Use Sh&adows on Title captions"), appearance);
    strikeOutCheck = checkBox(tr("&Strike-out done events?"), appearance);
    strikeOutSample = new QLabel(tr("Like this"), appearance);
    QFont struck = strikeOutSample->font();
    struck.setStrikeOut(true);
    strikeOutSample->setFont(struck);
    auto *appearanceLayout = new QGridLayout(appearance);
    appearanceLayout->addWidget(shadowsCheck, 0, 0, 1, 2);
    appearanceLayout->addWidget(strikeOutCheck, 1, 0);
    appearanceLayout->addWidget(strikeOutSample, 1, 1);
    appearanceLayout->setColumnStretch(2, 1);

    auto *colors = new QGroupBox(tr("Color calendar dates"), page);
    colorDoneCheck = checkBox(tr("&Done Items"), colors);
    colorNotDoneCheck = checkBox(tr("&Not-done items"), colors);
    colorHolidaysCheck = checkBox(tr("&Holidays"), colors);
    doneColorsPanel = new ColorPanel(tr("Done"), colors);
    notDoneColorsPanel = new ColorPanel(tr("Not Done"), colors);
    holidayColorsPanel = new ColorPanel(tr("Holiday"), colors);
    auto *colorsLayout = new QGridLayout(colors);
    colorsLayout->addWidget(colorDoneCheck, 0, 0);
    colorsLayout->addWidget(colorNotDoneCheck, 1, 0);
    colorsLayout->addWidget(colorHolidaysCheck, 2, 0);
    colorsLayout->addWidget(new QLabel(tr("Click on a color to change"), colors), 0, 1, 1, 3,
                            Qt::AlignCenter);
    colorsLayout->addWidget(doneColorsPanel, 1, 1, 2, 1);
    colorsLayout->addWidget(notDoneColorsPanel, 1, 2, 2, 1);
    colorsLayout->addWidget(holidayColorsPanel, 1, 3, 2, 1);
    colorsLayout->setColumnStretch(0, 1);

    auto *week = new QGroupBox(tr("Week starts on which day? "), page);
    sundayRadio = new QRadioButton(tr("S&unday"), week);
    mondayRadio = new QRadioButton(tr("&Monday"), week);
    saturdayRadio = new QRadioButton(tr("Sa&turday"), week);
    // Sunday is preselected to match the Options default. The three radios share the group box as
    // parent, so Qt keeps them mutually exclusive.
    sundayRadio->setChecked(true);
    auto *weekLayout = new QHBoxLayout(week);
    weekLayout->addWidget(sundayRadio);
    weekLayout->addWidget(mondayRadio);
    weekLayout->addWidget(saturdayRadio);
    weekLayout->addStretch();

    // The buttons hold the fonts chosen, and show their captions in the dialog's font.
    calendarFontButton = new FontButton(tr("Calendar Font"), page);
    gridFontButton = new FontButton(tr("Grid Font"), page);

    auto *layout = new QGridLayout(page);
    auto *rowHeight = new QLabel(tr("Height of grid row:"), page);
    rowHeight->setBuddy(rowHeightSpin);
    layout->addWidget(rowHeight, 0, 0);
    layout->addWidget(rowHeightSpin, 0, 1, Qt::AlignLeft);
    layout->addWidget(appearance, 1, 0, 1, 3);
    layout->addWidget(colors, 2, 0, 1, 3);
    layout->addWidget(week, 3, 0, 1, 3);
    auto *fonts = new QHBoxLayout;
    fonts->addWidget(calendarFontButton);
    fonts->addWidget(gridFontButton);
    fonts->addStretch();
    layout->addLayout(fonts, 4, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(5, 1);

    // Skipped while loading, since ReadSettings sends the grid font itself. Otherwise the
    // grid-font signal is sent again because it carries the row height alongside the font.
    connect(rowHeightSpin, &QSpinBox::valueChanged, this, [this] {
        if (loading)
            return;
        announce();
        ChangeGridFonts();
    });
    connect(shadowsCheck, &QCheckBox::toggled, this, &OptionsDialog::shadowsToggled);
    connect(strikeOutCheck, &QCheckBox::toggled, this, &OptionsDialog::strikeOutToggled);
    // All three boxes share one handler, which announces and emits calendarsChanged.
    for (QCheckBox *box : {colorDoneCheck, colorNotDoneCheck, colorHolidaysCheck})
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::calendarColorsToggled);
    // Each panel opens the colour dialog with its own caption; choosePanelColors tells the panels
    // apart by pointer.
    connect(doneColorsPanel, &ColorPanel::clicked, this,
            [this] { choosePanelColors(doneColorsPanel, tr("Set color for DONE tasks")); });
    connect(notDoneColorsPanel, &ColorPanel::clicked, this,
            [this] { choosePanelColors(notDoneColorsPanel, tr("Set color for NOT DONE tasks")); });
    connect(holidayColorsPanel, &ColorPanel::clicked, this,
            [this] { choosePanelColors(holidayColorsPanel, tr("Set color for Holidays")); });
    connect(calendarFontButton, &QPushButton::clicked, this, [this] { chooseFont(calendarFontButton); });
    connect(gridFontButton, &QPushButton::clicked, this, [this] { chooseFont(gridFontButton); });
    return page;
}

QWidget *OptionsDialog::alarmPage() {
    auto *page = new QWidget;
    auto *group = new QGroupBox(tr("Alarm settings"), page);
    alarmFileEdit = new QLineEdit(group);
    browseAlarmButton = new QPushButton(tr("&Browse"), group);
    testAlarmButton = new QPushButton(testCaption(), group);
    playAlarmCheck = checkBox(tr("&Play alarm file?"), group);
    repeatAlarmCheck = checkBox(tr("&Repeat alarm?"), group);
    // Its 0 to maximumMinutesAhead range is the same one readOptions clamps to.
    minutesAheadSpin = spinBox(0, maximumMinutesAhead, 0, group);

    auto *pathLabel = new QLabel(tr("&Wav File:"), group);
    pathLabel->setBuddy(alarmFileEdit);
    auto *soundLabel = new QLabel(tr("S&ound alarm"), group);
    soundLabel->setBuddy(minutesAheadSpin);

    auto *layout = new QGridLayout(group);
    layout->addWidget(pathLabel, 0, 0);
    layout->addWidget(alarmFileEdit, 0, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(browseAlarmButton);
    buttons->addWidget(testAlarmButton);
    buttons->addStretch();
    layout->addLayout(buttons, 1, 1, 1, 3);
    layout->addWidget(playAlarmCheck, 2, 0, 1, 4);
    layout->addWidget(repeatAlarmCheck, 3, 0, 1, 4);
    layout->addWidget(soundLabel, 4, 0);
    layout->addWidget(minutesAheadSpin, 4, 1);
    layout->addWidget(new QLabel(tr("minutes ahead of scheduled event"), group), 4, 2, 1, 2);
    layout->setColumnStretch(3, 1);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    pageLayout->addStretch();

    connect(browseAlarmButton, &QPushButton::clicked, this, &OptionsDialog::browseAlarmFile);
    connect(testAlarmButton, &QPushButton::clicked, this, &OptionsDialog::testAlarmSound);
    return page;
}

QWidget *OptionsDialog::miscPage() {
    auto *page = new QWidget;

    auto *newTasks = new QGroupBox(tr("On New Tasks "), page);
    defaultCategoryEdit = new QLineEdit(newTasks);
    // A longer stored category is cut to 20 characters when setOptions puts it in the edit, since
    // QLineEdit truncates text past its maximum length.
    defaultCategoryEdit->setMaxLength(20);
    auto *categoryLabel = new QLabel(tr("&Default category"), newTasks);
    categoryLabel->setBuddy(defaultCategoryEdit);
    auto *newTasksLayout = new QHBoxLayout(newTasks);
    newTasksLayout->addWidget(categoryLabel);
    newTasksLayout->addWidget(defaultCategoryEdit);
    newTasksLayout->addStretch();

    auto *confirm = new QGroupBox(tr("Ask for confirmation when "), page);
    confirmDeleteCheck = checkBox(tr("D&eleting tasks/holidays"), confirm);
    confirmDragCheck = checkBox(tr("D&rag/dropping from grids to grid or calendar"), confirm);
    auto *confirmLayout = new QVBoxLayout(confirm);
    confirmLayout->addWidget(confirmDeleteCheck);
    confirmLayout->addWidget(confirmDragCheck);

    auto *startup = new QGroupBox(tr("When Corvane starts up "), page);
    startInTrayCheck = new QCheckBox(tr("&Start in system tray, main screen is bypassed"), startup);
    // Not part of Options. ReadSettings sets it from checkAutostart() and SaveSettings writes it
    // through writeAutostart, and nothing announces its toggling.
    startWithSessionCheck = new QCheckBox(tr("&Corvane placed in system tray on reboot"), startup);
    auto *startupLayout = new QVBoxLayout(startup);
    startupLayout->addWidget(startInTrayCheck);
    startupLayout->addWidget(startWithSessionCheck);

    auto *popup = new QGroupBox(tr("When mouse is moved over the calendars "), page);
    hoverSummaryCheck = checkBox(tr("Display a &popup summary of events "), popup);
    auto *popupLayout = new QVBoxLayout(popup);
    popupLayout->addWidget(hoverSummaryCheck);

    auto *layout = new QVBoxLayout(page);
    for (QGroupBox *group : {newTasks, confirm, startup, popup})
        layout->addWidget(group);
    layout->addStretch();
    return page;
}

// Shows the first page and fills the form with loading set, so the many toggles setOptions causes
// are neither announced nor previewed one by one.
void OptionsDialog::FormCreate() {
    pages->setCurrentIndex(0);
    loading = true;
    ReadSettings();
    loading = false;
}

// The guarded handlers stay quiet while loading, so this method sends the title style, both fonts,
// the filter colours and the full options itself. The final changed is emitted directly and goes
// out even though loading is still true. Called without FormCreate's flag, every field set would
// also announce.
void OptionsDialog::ReadSettings() {
    startWithSessionCheck->setChecked(checkAutostart());
    setOptions(readOptions(SettingsStore()));
    applyTitleStyle();
    ChangeCalFonts();
    ChangeGridFonts();
    announceFilterColors();
    emit changed(options());
}

// Reads every control afresh on each call, so the result reflects the form as it stands.
// colorHolidays is included even though writeOptions never stores it.
Options OptionsDialog::options() const {
    Options options;
    options.rowHeight = rowHeightSpin->value();
    options.shadows = shadowsCheck->isChecked();
    options.strikeOutDone = strikeOutCheck->isChecked();
    options.colorDone = colorDoneCheck->isChecked();
    options.colorNotDone = colorNotDoneCheck->isChecked();
    options.colorHolidays = colorHolidaysCheck->isChecked();
    options.doneColors = {doneColorsPanel->textColor(), doneColorsPanel->backColor()};
    options.notDoneColors = {notDoneColorsPanel->textColor(), notDoneColorsPanel->backColor()};
    options.holidayColors = {holidayColorsPanel->textColor(), holidayColorsPanel->backColor()};
    // Saturday wins over Monday, and Sunday is the fallback when neither is checked.
    options.firstDayOfWeek = saturdayRadio->isChecked() ? Qt::Saturday
                             : mondayRadio->isChecked() ? Qt::Monday
                                                        : Qt::Sunday;
    options.calendarFont = calendarFontButton->font();
    options.gridFont = gridFontButton->font();
    options.alarmFile = alarmFileEdit->text();
    options.playAlarm = playAlarmCheck->isChecked();
    options.repeatAlarm = repeatAlarmCheck->isChecked();
    options.minutesAhead = minutesAheadSpin->value();
    options.defaultCategory = defaultCategoryEdit->text();
    options.confirmDelete = confirmDeleteCheck->isChecked();
    options.confirmDrag = confirmDragCheck->isChecked();
    options.startInTray = startInTrayCheck->isChecked();
    options.hoverSummary = hoverSummaryCheck->isChecked();
    return options;
}

// The inverse of options(). Each setter may fire its control's signal, which is why FormCreate
// sets loading around it.
void OptionsDialog::setOptions(const Options &options) {
    rowHeightSpin->setValue(options.rowHeight);
    shadowsCheck->setChecked(options.shadows);
    strikeOutCheck->setChecked(options.strikeOutDone);
    colorDoneCheck->setChecked(options.colorDone);
    colorNotDoneCheck->setChecked(options.colorNotDone);
    colorHolidaysCheck->setChecked(options.colorHolidays);
    doneColorsPanel->setColors(options.doneColors.text, options.doneColors.back);
    notDoneColorsPanel->setColors(options.notDoneColors.text, options.notDoneColors.back);
    holidayColorsPanel->setColors(options.holidayColors.text, options.holidayColors.back);
    (options.firstDayOfWeek == Qt::Saturday ? saturdayRadio
     : options.firstDayOfWeek == Qt::Monday ? mondayRadio
                                            : sundayRadio)
        ->setChecked(true);
    calendarFontButton->setFont(options.calendarFont);
    gridFontButton->setFont(options.gridFont);
    alarmFileEdit->setText(options.alarmFile);
    playAlarmCheck->setChecked(options.playAlarm);
    repeatAlarmCheck->setChecked(options.repeatAlarm);
    minutesAheadSpin->setValue(options.minutesAhead);
    defaultCategoryEdit->setText(options.defaultCategory);
    confirmDeleteCheck->setChecked(options.confirmDelete);
    confirmDragCheck->setChecked(options.confirmDrag);
    startInTrayCheck->setChecked(options.startInTray);
    hoverSummaryCheck->setChecked(options.hoverSummary);
}

void OptionsDialog::SaveSettings() {
    QString error;
    // The autostart entry is written first. If that fails, the error is shown and none of the
    // options are written, though okClicked still accepts the dialog afterwards.
    if (!writeAutostart(startWithSessionCheck->isChecked(), autostartCommand(), &error)) {
        prompter().error(error);
        return;
    }

    SettingsStore store;
    writeOptions(store, options());
    // sync is where a write failure surfaces, and its reason is wrapped into the message shown.
    if (!store.sync(&error))
        prompter().error(tr("The options could not be saved: %1.").arg(error));
}

void OptionsDialog::ChangeCalFonts() {
    emit calendarFontChanged(calendarFontButton->font());
}

void OptionsDialog::ChangeGridFonts() {
    // The grid signal carries the row height too, so both font and row-height changes go through
    // here.
    emit gridFontChanged(gridFontButton->font(), rowHeightSpin->value());
}

void OptionsDialog::okClicked() {
    SaveSettings();
    accept();
}

// Returns early while loading, so ReadSettings applies the title style itself. Otherwise the
// title, the announced options and the shadow preview follow the box at once.
void OptionsDialog::shadowsToggled() {
    if (loading)
        return;
    applyTitleStyle();
    announce();
    emit shadowPreview(shadowsCheck->isChecked());
}

// announce already checks loading; strikeOutChanged also waits until the dialog is visible.
void OptionsDialog::strikeOutToggled() {
    announce();
    if (!loading && isVisible())
        emit strikeOutChanged();
}

void OptionsDialog::calendarColorsToggled() {
    announce();
    if (!loading)
        emit calendarsChanged();
}

// An empty result leaves the current path untouched.
void OptionsDialog::browseAlarmFile() {
    const QString fileName = prompter().openFileName(
        tr("Sound Files"), tr("Wav sound files (*.wav);;All files (*)"), alarmFileEdit->text());
    if (!fileName.isEmpty())
        alarmFileEdit->setText(fileName);
}

// The button caption is the state. With repeat on, starting switches the caption to Stop, so the
// next click takes the else branch and calls playAlarmSound with false. With repeat off, the
// caption stays Test and each click calls it with true again. Either way the form's current
// options are used, not the saved ones.
void OptionsDialog::testAlarmSound() {
    if (testAlarmButton->text() == testCaption()) {
        if (repeatAlarmCheck->isChecked())
            testAlarmButton->setText(stopCaption());
        playAlarmSound(options(), true);
    } else {
        testAlarmButton->setText(testCaption());
        playAlarmSound(options(), false);
    }
}

// The dialog starts from the panel's current pair, and only on acceptance are the new values
// stored and announced. filterColorsChanged follows for the done and not-done panels, the two
// whose colours it carries. calendarsChanged is emitted after every run, accepted or not.
void OptionsDialog::choosePanelColors(ColorPanel *panel, const QString &caption) {
    DayColorDialog dialog(this);
    dialog.setWindowTitle(caption);
    dialog.textColorCombo->setColorValue(panel->textColor());
    dialog.backColorCombo->setColorValue(panel->backColor());
    if (runModal(dialog) == QDialog::Accepted) {
        panel->setColors(dialog.textColorCombo->colorValue(), dialog.backColorCombo->colorValue());
        announce();
        if (panel != holidayColorsPanel)
            announceFilterColors();
    }
    emit calendarsChanged();
}

void OptionsDialog::chooseFont(QPushButton *button) {
    // Starts from the button's font, since the button is where the chosen font is held.
    QFontDialog dialog(button->font(), this);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    button->setFont(dialog.currentFont());
    announce();
    // Any button other than the calendar one counts as the grid button.
    if (button == calendarFontButton)
        ChangeCalFonts();
    else
        ChangeGridFonts();
}

void OptionsDialog::applyTitleStyle() {
    // The shadow colour is a stored colour value, so a system colour resolves against the
    // application palette of the moment.
    const ShadowStyle style = shadowStyle(shadowsCheck->isChecked());
    lblTitle->setShadowDepth(style.depth);
    lblTitle->setReadableTextColor(colorFromValue(style.color));
}

// Sends a fresh snapshot of the whole form, never just the field that changed.
void OptionsDialog::announce() {
    if (!loading)
        emit changed(options());
}

// Sends done text, done back, not-done text and not-done back, in that order; holiday colours are
// not part of it.
void OptionsDialog::announceFilterColors() {
    emit filterColorsChanged(doneColorsPanel->textColor(), doneColorsPanel->backColor(),
                             notDoneColorsPanel->textColor(), notDoneColorsPanel->backColor());
}

} // namespace corvane

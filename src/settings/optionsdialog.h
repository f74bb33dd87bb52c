#pragma once

#include "settings/options.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace corvane {

class ColorPanel;
class ShadowLabel;

// The program options window. Created once and kept for the whole run: it edits a copy of the options and
// announces every change of it with changed(), which the rest of the program keeps. Only OK writes them to
// the store; Cancel leaves the controls, and so the options in effect, as changed.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget *parent = nullptr);

    // Selects the first page and fills every control from the store. Connect the signals first: reading
    // announces the fonts and the filter colours.
    void FormCreate();
    void ReadSettings();
    // Writes the start-up entry and every control to the store; a failure is reported and stops the save.
    void SaveSettings();
    void ChangeCalFonts();
    void ChangeGridFonts();
    // The options as the controls show them.
    Options options() const;

    ShadowLabel *lblTitle;
    QLabel *lblBottom;
    QTabWidget *pages;
    QPushButton *btOK;
    QPushButton *btCancel;

    // Screen Appearance
    QSpinBox *rowHeightSpin;
    QCheckBox *shadowsCheck;
    QCheckBox *strikeOutCheck;
    QLabel *strikeOutSample;
    QCheckBox *colorDoneCheck;
    QCheckBox *colorNotDoneCheck;
    QCheckBox *colorHolidaysCheck;
    ColorPanel *doneColorsPanel;
    ColorPanel *notDoneColorsPanel;
    ColorPanel *holidayColorsPanel;
    QRadioButton *sundayRadio;
    QRadioButton *mondayRadio;
    QRadioButton *saturdayRadio;
    QPushButton *calendarFontButton;
    QPushButton *gridFontButton;

    // Alarm settings
    QLineEdit *alarmFileEdit;
    QPushButton *browseAlarmButton;
    QPushButton *testAlarmButton;
    QCheckBox *playAlarmCheck;
    QCheckBox *repeatAlarmCheck;
    QSpinBox *minutesAheadSpin;

    // Miscellaneous
    QLineEdit *defaultCategoryEdit;
    QCheckBox *confirmDeleteCheck;
    QCheckBox *confirmDragCheck;
    QCheckBox *startInTrayCheck;
    QCheckBox *startWithSessionCheck;
    QCheckBox *hoverSummaryCheck;

signals:
    // Any option changed; sent before the signals below that ask for a change to be shown at once.
    void changed(const Options &options);
    // The shadows box was clicked: preview the title style on the main window.
    void shadowPreview(bool shadows);
    // Strike-out of done tasks was switched while the dialog is shown.
    void strikeOutChanged();
    // The calendars' colours changed: repaint them.
    void calendarsChanged();
    void calendarFontChanged(const QFont &font);
    void gridFontChanged(const QFont &font, int rowHeight);
    // The done and not-done colours, for the filter window's panels.
    void filterColorsChanged(int doneText, int doneBack, int notDoneText, int notDoneBack);

public slots:
    void okClicked();
    void shadowsToggled();
    void strikeOutToggled();
    void calendarColorsToggled();
    void browseAlarmFile();
    void testAlarmSound();

private:
    QWidget *screenPage();
    QWidget *alarmPage();
    QWidget *miscPage();
    void choosePanelColors(ColorPanel *panel, const QString &caption);
    void chooseFont(QPushButton *button);
    void applyTitleStyle();
    void announceFilterColors();
    void setOptions(const Options &options);
    void announce();

    bool loading = false;
};

} // namespace corvane

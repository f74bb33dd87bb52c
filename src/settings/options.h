#pragma once

#include <QFont>
#include <QString>

namespace corvane {

class SettingsStore;

// The ranges the options window offers.
constexpr int minimumRowHeight = 8;
constexpr int maximumRowHeight = 50;
constexpr int maximumMinutesAhead = 120;

// A stored colour pair: text on background, as 0x00BBGGRR values.
struct ColorChoice {
    int text = 0;
    int back = 0xFFFFFF;

    bool operator==(const ColorChoice &) const = default;
};

// The program options, as the settings store keeps them in its "Options" section. The options window
// edits a copy; everyone else reads the value it announces.
struct Options {
    // Screen appearance
    int rowHeight = 16;
    bool shadows = true;
    bool strikeOutDone = true;
    bool colorDone = true;
    bool colorNotDone = true;
    // Not stored: holidays are coloured at every start.
    bool colorHolidays = true;
    ColorChoice doneColors{0x000000, 0xFFFF00};
    // Black on red: white on red is too faint to read.
    ColorChoice notDoneColors{0x000000, 0x0000FF};
    ColorChoice holidayColors{0x000000, 0xFFFF00};
    Qt::DayOfWeek firstDayOfWeek = Qt::Sunday;
    QFont calendarFont;
    QFont gridFont;

    // Alarms
    QString alarmFile;
    bool playAlarm = true;
    bool repeatAlarm = true;
    int minutesAhead = 0;

    // Miscellaneous
    QString defaultCategory;
    bool confirmDelete = true;
    bool confirmDrag = true;
    bool startInTray = false;
    bool hoverSummary = true;

    bool operator==(const Options &) const = default;
};

// Every option from the store; absent or unreadable values give the defaults (the alarm file beside the
// program, the locale's first day of the week).
Options readOptions(const SettingsStore &store);
// Writes every stored option; the caller syncs the store.
void writeOptions(SettingsStore &store, const Options &options);

} // namespace corvane

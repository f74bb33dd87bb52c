/*
 * Moves the Options struct to and from the settings store's "Options" section, key by key.
 * readOptions starts from a default-constructed Options, so every absent key yields its default,
 * and it clamps the two numeric ranges. writeOptions writes the values as given. The colour pairs
 * and fonts go through helpers that derive their keys from a prefix. The first day of the week is
 * stored across two boolean keys that readFirstDayOfWeek decodes.
 */
#include "settings/options.h"

#include "settings/alarmsound.h"
#include "settings/fontsetting.h"
#include "settings/settingsstore.h"

#include <QLocale>

#include <algorithm>

namespace corvane {

namespace {

const QString section = QStringLiteral("Options");

// A saved choice, or else the locale's first day (the bare "C" locale counts as the United States).
Qt::DayOfWeek readFirstDayOfWeek(const SettingsStore &store) {
    // Saturday is checked first because writeOptions records it in its own key. With Saturday
    // false, a present Sunday key picks Sunday when true and Monday when false, so Monday needs no
    // key of its own.
    if (store.readBool(section, QStringLiteral("Saturday"), false))
        return Qt::Saturday;
    if (store.contains(section, QStringLiteral("Sunday")))
        return store.readBool(section, QStringLiteral("Sunday"), true) ? Qt::Sunday : Qt::Monday;
    const QLocale locale;
    return locale.language() == QLocale::C ? Qt::Sunday : locale.firstDayOfWeek();
}

// Keys are the prefix plus FG or BG, for example "DoneColorFG". These are separate from the
// boolean "DoneColor" key that shares the prefix.
ColorChoice readColors(const SettingsStore &store, const QString &prefix, ColorChoice fallback) {
    return {store.readInt(section, prefix + QStringLiteral("FG"), fallback.text),
            store.readInt(section, prefix + QStringLiteral("BG"), fallback.back)};
}

void writeColors(SettingsStore &store, const QString &prefix, ColorChoice colors) {
    store.writeInt(section, prefix + QStringLiteral("FG"), colors.text);
    store.writeInt(section, prefix + QStringLiteral("BG"), colors.back);
}

} // namespace

Options readOptions(const SettingsStore &store) {
    // defaults supplies each fallback, so changing an initializer in Options changes what a
    // missing key reads as.
    const Options defaults;
    Options options;
    options.shadows = store.readBool(section, QStringLiteral("Shadows"), defaults.shadows);
    options.strikeOutDone = store.readBool(section, QStringLiteral("StrikeOut"), defaults.strikeOutDone);
    options.defaultCategory = store.readText(section, QStringLiteral("Category"), QString());
    options.confirmDelete = store.readBool(section, QStringLiteral("Confirm"), defaults.confirmDelete);
    options.confirmDrag = store.readBool(section, QStringLiteral("DragConfirm"), defaults.confirmDrag);
    options.colorDone = store.readBool(section, QStringLiteral("DoneColor"), defaults.colorDone);
    options.colorNotDone = store.readBool(section, QStringLiteral("NotDoneColor"), defaults.colorNotDone);
    options.startInTray = store.readBool(section, QStringLiteral("AutoStart"), defaults.startInTray);
    options.hoverSummary = store.readBool(section, QStringLiteral("qPopup"), defaults.hoverSummary);
    options.doneColors = readColors(store, QStringLiteral("DoneColor"), defaults.doneColors);
    options.notDoneColors = readColors(store, QStringLiteral("NotDoneColor"), defaults.notDoneColors);
    // colorHolidays has no key and keeps the default of true from the Options initializer.
    options.holidayColors = readColors(store, QStringLiteral("HolidayColor"), defaults.holidayColors);
    // Out-of-range stored values are clamped, not discarded: 500 reads as 120 and -5 as 0.
    options.minutesAhead = std::clamp(
        store.readInt(section, QStringLiteral("AlarmMin"), defaults.minutesAhead), 0, maximumMinutesAhead);
    // The alarm file falls back to defaultAlarmFile() rather than to an empty path.
    options.alarmFile = store.readText(section, QStringLiteral("AlarmPath"), defaultAlarmFile());
    options.playAlarm = store.readBool(section, QStringLiteral("PlayAlarm"), defaults.playAlarm);
    options.repeatAlarm = store.readBool(section, QStringLiteral("RepeatAlarm"), defaults.repeatAlarm);
    options.firstDayOfWeek = readFirstDayOfWeek(store);
    // Clamped to the spin box's 8 to 50 range, so a stored 4 reads as 8.
    options.rowHeight = std::clamp(store.readInt(section, QStringLiteral("RowHeight"), defaults.rowHeight),
                                   minimumRowHeight, maximumRowHeight);
    options.calendarFont = readFontSetting(store, QStringLiteral("CalFont"));
    options.gridFont = readFontSetting(store, QStringLiteral("GridFont"));
    return options;
}

// Writes without clamping; readOptions applies the ranges on the way back in.
void writeOptions(SettingsStore &store, const Options &options) {
    store.writeBool(section, QStringLiteral("Shadows"), options.shadows);
    store.writeBool(section, QStringLiteral("StrikeOut"), options.strikeOutDone);
    store.writeText(section, QStringLiteral("Category"), options.defaultCategory);
    store.writeBool(section, QStringLiteral("Confirm"), options.confirmDelete);
    store.writeBool(section, QStringLiteral("DragConfirm"), options.confirmDrag);
    store.writeBool(section, QStringLiteral("DoneColor"), options.colorDone);
    store.writeBool(section, QStringLiteral("NotDoneColor"), options.colorNotDone);
    store.writeBool(section, QStringLiteral("AutoStart"), options.startInTray);
    store.writeBool(section, QStringLiteral("qPopup"), options.hoverSummary);
    writeColors(store, QStringLiteral("DoneColor"), options.doneColors);
    writeColors(store, QStringLiteral("NotDoneColor"), options.notDoneColors);
    writeColors(store, QStringLiteral("HolidayColor"), options.holidayColors);
    store.writeInt(section, QStringLiteral("AlarmMin"), options.minutesAhead);
    store.writeText(section, QStringLiteral("AlarmPath"), options.alarmFile);
    store.writeBool(section, QStringLiteral("PlayAlarm"), options.playAlarm);
    store.writeBool(section, QStringLiteral("RepeatAlarm"), options.repeatAlarm);
    // "Sunday" stays as earlier versions read it; Saturday is told apart by a value of its own.
    store.writeBool(section, QStringLiteral("Sunday"), options.firstDayOfWeek == Qt::Sunday);
    // Monday writes both keys false. Read back, the Sunday key is present and false, which gives
    // Monday.
    store.writeBool(section, QStringLiteral("Saturday"), options.firstDayOfWeek == Qt::Saturday);
    store.writeInt(section, QStringLiteral("RowHeight"), options.rowHeight);
    writeFontSetting(store, QStringLiteral("CalFont"), options.calendarFont);
    writeFontSetting(store, QStringLiteral("GridFont"), options.gridFont);
}

} // namespace corvane

// The settings decoders: a settings file of any content reads as values or defaults, every value read
// writes back and reads again as itself, and colours and fonts come out of any number.

#include "fuzzsupport.h"

#include "app/layoutvalues.h"
#include "filters/filterstate.h"
#include "settings/colorvalue.h"
#include "settings/fontsetting.h"
#include "settings/settingsstore.h"

#include <QPalette>

using namespace corvane;

namespace {

// The shared list read holds these booleans first and then the integers. The write-back and
// re-read blocks walk both arrays in the same order, so the order of the names ties each value to
// its key.
const char *const booleans[] = {"Shadows",   "StrikeOut",    "Confirm",   "DragConfirm",
                                "DoneColor", "NotDoneColor", "AutoStart", "qPopup",
                                "PlayAlarm", "RepeatAlarm",  "Sunday"};
const char *const integers[] = {"DoneColorFG",    "DoneColorBG",    "NotDoneColorFG", "NotDoneColorBG",
                                "HolidayColorFG", "HolidayColorBG", "AlarmMin",       "RowHeight"};

// Text that parses as no number is skipped. A number must survive being written with
// QString::number and parsed again, and it must give a valid colour against a default palette. A
// value that isSystemColor rejects must map back to its low 24 bits, so 0x01123456 would give
// 0x123456.
void checkNumberText(const QString &text) {
    const std::optional<int> value = SettingsStore::parseInt(text);
    if (!value)
        return;
    fuzz::check(SettingsStore::parseInt(QString::number(*value)) == value, "a number read writes back");
    const QColor color = colorFromValue(*value, QPalette());
    fuzz::check(color.isValid(), "every value gives a colour");
    if (!isSystemColor(*value))
        fuzz::check(valueFromColor(color) == (*value & 0xFFFFFF), "a plain colour keeps its value");
    // The name is not checked; the call only has to run on any value.
    colorName(*value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUp();
    // The whole input is also tried as number text, apart from its use as a file.
    checkNumberText(fuzz::text(data, size));

    const QString file = fuzz::writeScratch(QStringLiteral("Task.conf"), fuzz::bytes(data, size));
    // Every store made below reads this scratch file until the empty name at the end sets it back.
    SettingsStore::useFile(file);
    const QString options = QStringLiteral("Options");
    QList<int> read;
    {
        // Missing or unreadable keys fall back to true or 0, so read always gets one entry per
        // name. The text readers, layout and filter readers only have to run, and only the fonts'
        // sizes are checked.
        const SettingsStore store;
        for (const char *name : booleans)
            read << store.readBool(options, QLatin1String(name), true);
        for (const char *name : integers) {
            read << store.readInt(options, QLatin1String(name), 0);
            checkNumberText(store.readText(options, QLatin1String(name), QString()));
        }
        store.readText(options, QStringLiteral("Category"), QString());
        store.readText(options, QStringLiteral("AlarmPath"), QString());
        for (const QString &prefix : {QStringLiteral("CalFont"), QStringLiteral("GridFont")}) {
            const QFont font = readFontSetting(store, prefix);
            fuzz::check(font.pointSize() > 0, "a font read has a size");
        }
        LayoutValues layout;
        layout.read(store);
        FilterState filter;
        filter.readSwitches(store);
    }
    {
        // What was read, written back as the program writes it, reads as the same values.
        SettingsStore store;
        qsizetype i = 0;
        for (const char *name : booleans)
            store.writeBool(options, QLatin1String(name), read[i++]);
        for (const char *name : integers)
            store.writeInt(options, QLatin1String(name), read[i++]);
        // Flushed here so that the store opened in the next block reads the written values from
        // the file.
        store.sync();
    }
    {
        const SettingsStore store;
        qsizetype i = 0;
        for (const char *name : booleans) {
            const bool value = read[i++];
            // The default passed is the opposite of the expected value (!value, ~value), so a key
            // that failed to read back would yield something else and fail the check.
            fuzz::check(store.readBool(options, QLatin1String(name), !value) == value,
                        "a boolean written reads back");
        }
        for (const char *name : integers) {
            const int value = read[i++];
            fuzz::check(store.readInt(options, QLatin1String(name), ~value) == value,
                        "an integer written reads back");
        }
    }
    SettingsStore::useFile(QString());
    return 0;
}

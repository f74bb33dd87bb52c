#include "settings/alarmsound.h"

#include "settings/options.h"

#include "store/programfolder.h"

#include <QFileInfo>

namespace corvane {

namespace {

class Silence : public AlarmSound {
public:
    void play(const QString &, bool) override {}
    void stop() override {}
};

// Not owned: setAlarmSound only stores the pointer.
AlarmSound *installed = nullptr;

} // namespace

AlarmSound &alarmSound() {
    static Silence silence;
    return installed ? *installed : silence;
}

void setAlarmSound(AlarmSound *sound) {
    installed = sound;
}

QString defaultAlarmFile() {
    // A shipped file: the data folder may be elsewhere, this one is not.
    return sharedFile(QStringLiteral("alarm.wav"));
}

void playAlarmFile(const QString &fileName, bool loop) {
    // isFile also rejects a folder name, and a name of spaces only is treated as blank.
    if (fileName.trimmed().isEmpty() || !QFileInfo(fileName).isFile())
        return;
    alarmSound().play(fileName, loop);
}

void playAlarmSound(const Options &options, bool on) {
    // Stopping ignores the file name, so it works even when the options name no file.
    if (on)
        playAlarmFile(options.alarmFile, options.repeatAlarm);
    else
        alarmSound().stop();
}

} // namespace corvane

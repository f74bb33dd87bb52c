#pragma once

#include <QString>

namespace corvane {

// Where the save dialog of one kind of file ("HTML", "CSV", "iCalendar", "Archive", "WebPage") opens: the
// folder the user last saved such a file in, kept in the settings, at first the user's documents folder.
QString saveFolder(const QString &kind);
// A file name inside the kind's folder: an absolute name (a choice made before in this run) stays as it
// is; a bare or relative one, as proposed by a dialog or typed by the user, is taken inside the folder.
QString inSaveFolder(const QString &kind, const QString &name);
// Keeps the folder of a file just saved for the next save of its kind; a failure to write the settings is
// reported.
void keepSaveFolder(const QString &kind, const QString &savedFile);
// The save dialog of that kind of file, through the prompter, opening with `name` inside the kind's folder;
// the folder of the file chosen is kept for the next time. An empty text when cancelled.
QString askSaveFileName(const QString &kind, const QString &caption, const QString &filter,
                        const QString &name, const QString &defaultSuffix, bool confirmOverwrite = true);

} // namespace corvane

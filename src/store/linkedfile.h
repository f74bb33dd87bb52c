#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace corvane {

// Whether the bytes of a file read as a file of one kind (a task file, the category list, a sync state).
using FileKindCheck = std::function<bool(const QByteArray &bytes)>;

// Where the file a link leads to may lie for a save to write it.
enum class LinkReach {
    Anywhere,     // the task files, which users link into synced folders
    OwnFolderOnly // the program's other files: the folder the link stands in, or one below it
};

// A kind of file the program keeps, as saves through links know it.
struct FileKind {
    QString name; // as a refusal names it, such as "task file of its kind"
    FileKindCheck readsAs;
    LinkReach reach = LinkReach::OwnFolderOnly;
};

// Files of lines of text, such as the category lists: no NUL byte.
FileKind textLinesKind(const QString &name);
// Files of one JSON object, such as a sync state.
FileKind jsonObjectKind(const QString &name);

// Why a file reached through a symbolic link may not be written, or an empty text when it may: a save
// never creates a file at a link's end, nor replaces one beyond the kind's reach or one that does not
// read as a file of the kind, so that a link planted in the data folder (by a sync tool carrying links
// between machines, say) never leads a save to another file. The text names where the link leads. A file that
// is no link may always be written.
QString linkRefusal(const QString &fileName, const FileKind &kind);

} // namespace corvane

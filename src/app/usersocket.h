#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// Where the user's local sockets may live, and who is at the other end of one. Another user of the
// machine must neither take a socket's name first nor talk through it.

// True when the folder is the user's alone: a folder owned by the user that no one else may enter, on a
// path whose every folder only the user or root may change (a sticky folder such as /tmp counts as
// safe for what is the user's in it). `problem` says what is wrong otherwise.
bool isPrivateFolder(const QString &folder, QString *problem = nullptr);

// The private folders a socket of the user's is put in and looked for, in order, each once: the
// runtime folder of the environment (XDG_RUNTIME_DIR), then the one every process of the user finds
// whatever its environment: the session's /run/user/<uid>, or without a session a folder of the user's
// own in the home folder, made when missing. Only folders that pass isPrivateFolder are given, so a
// copy started by cron (without XDG_RUNTIME_DIR) finds the copy started in the desktop session.
QStringList privateSocketFolders();

// True when the process at the other end of a connected local socket runs as this user.
bool peerIsThisUser(qintptr socketDescriptor);

} // namespace corvane

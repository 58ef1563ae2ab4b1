#pragma once

#include <QByteArray>
#include <QString>

namespace hvsys {

// Replaces %VAR% references by the environment's values; unknown references stay as written.
// Returns an empty string when the result would exceed maxLength characters (MAX_PATH).
QString expandEnvironmentStrings(const QString &text, int maxLength = 260);

// The log-on name of the process's user (the network user name).
QString networkUserName();

// The folder for temporary files, and a new private (0700) temporary folder inside it.
QString tempPath();
QString makePrivateTempDir(const QString &prefix = QStringLiteral("horavant"));

// Windows-1252: exchange files and handheld records. Unmappable characters become '?'.
QByteArray toCp1252(const QString &text);
QString fromCp1252(const QByteArray &bytes);

// Opens a file, folder or URL with the desktop's default handler; false when none started.
bool shellOpen(const QString &target);

} // namespace hvsys

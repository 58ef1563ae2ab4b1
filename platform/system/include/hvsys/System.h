#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace hvsys {

// Replaces %VAR% references by the environment's values, as ExpandEnvironmentStrings does:
// a name that is not set leaves its '%' as written and the scan goes on after it, so
// "50% of %HOME%" still expands HOME; names are matched exactly, else ignoring case.
// The result goes into a buffer of maxLength characters with its terminator, so a result of
// maxLength characters or more gives an empty string (the caller's "file not found").
// maxLength <= 0: no limit.
QString expandEnvironmentStrings(const QString &text, int maxLength = 260);

// The log-on name of the process's user (the network user name): the password database's
// name for the effective user id, else $USER; empty when neither gives one.
QString networkUserName();

// The folder for temporary files, ending with '/' so that a file name can follow
// ($TMPDIR, else /tmp).
QString tempPath();
// A new folder inside tempPath() that only this user can enter (0700), made with mkdtemp, so
// that fixed file names inside it cannot be pre-created by anyone else. Empty on failure;
// the caller removes it.
QString makePrivateTempDir(const QString &prefix = QStringLiteral("horavant"));

// Windows-1252: exchange files and handheld records. Characters without a CP-1252 byte become
// '?' (one per character, also outside the BMP). The five bytes CP-1252 leaves undefined read
// as the C1 controls of the same value and write back unchanged.
QByteArray toCp1252(const QString &text);
QString fromCp1252(const QByteArray &bytes);

// Opens a file, folder or URL with the desktop's default handler (xdg-open), or starts a
// local executable file in its own folder, as the shell's "open" does. False when nothing
// could be started.
bool shellOpen(const QString &target);

// A shared object loaded in this process (the program itself first), for the modules dialog.
struct ModuleInfo {
    QString path;       // as loaded
    QString fileName;   // name of the real file, links resolved ("libQt6Core.so.6.4.2")
    QString version;    // from that name's ".so." suffix ("6.4.2"); empty when none
    qint64 size = 0;    // bytes of the real file
    QDateTime modified; // its modification time
};
QList<ModuleInfo> moduleList();
// The version in a shared object's name after ".so." ("libX.so.6.4.2" → "6.4.2"); empty when none.
QString soVersion(const QString &fileName);

} // namespace hvsys

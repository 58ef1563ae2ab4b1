#include "hvsys/System.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace hvsys {

namespace {

// A program rather than a document: an ELF binary or a script. The execute bit alone is not
// enough, because whole file systems (FAT sticks) mark every file executable.
bool isProgram(const QFileInfo &info)
{
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    return head
        == "\x7f"
           "ELF"
        || head.startsWith("#!");
}

} // namespace

bool shellOpen(const QString &target)
{
    if (target.trimmed().isEmpty())
        return false;
    const QFileInfo info(target);
    if (isProgram(info))
        return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());

    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty())
        return QProcess::startDetached(opener, {target});
    // Without xdg-open the platform plug-in may still know a handler, when there is one.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QDesktopServices::openUrl(
            QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile));
    return false;
}

} // namespace hvsys

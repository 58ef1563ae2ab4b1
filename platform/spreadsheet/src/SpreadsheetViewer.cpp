/*
 * Hands a file to hvsys::shellOpen, or to a given command with the path as last argument.
 */
#include "hvsheet/SpreadsheetViewer.h"

#include "hvsys/System.h"

#include <QProcess>
#include <QStringList>

namespace hvsheet {

bool openInSpreadsheetProgram(const QString &path, const QString &command)
{
    if (command.trimmed().isEmpty())
        return hvsys::shellOpen(path);
    // Quotes group words: "my calc" -r yields my calc and -r.
    QStringList args = QProcess::splitCommand(command);
    if (args.isEmpty())
        return false;
    const QString program = args.takeFirst();
    args.append(path);
    return QProcess::startDetached(program, args);
}

} // namespace hvsheet

#pragma once

#include <QString>

namespace hvsheet {

// Opens a saved workbook in the user's spreadsheet program: with `command` (a command line,
// to which the file's path is added as the last argument) when one is given, else with the
// desktop's handler for the file (xdg-open). Returns false when nothing could be started.
bool openInSpreadsheetProgram(const QString &path, const QString &command = QString());

} // namespace hvsheet

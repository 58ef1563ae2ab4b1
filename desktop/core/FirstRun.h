#pragma once

#include <QString>

// The installer's part, played by the program at start-up: records the installation's data
// folder and gives a new user a copy of the shipped empty database.
namespace FirstRun {

// The name of the shipped database inside the data folder.
QString shippedDatabaseName();

// Writes "Core"/"InstallDir" when the profile has none. When "Data"/"DatabasePath" is absent
// and no file stands at the default path, copies the data folder's shipped database there.
// Returns false only when a copy was due and failed.
bool prepare(const QString &installDataDir);

} // namespace FirstRun

#pragma once

#include "hvdb/DaoException.h"

#include <QString>

// Compacts the database file at `path` in place. The compacted copy is made in a new folder
// that only this user can enter, then written over the file through the engine, which takes the
// file's locks (the conduit may have it open). The file must not be open in this program.
// Throws hvdb::CDaoException, with the file left as it was: 3044 when no private temporary
// folder can be made, else the engine's error. The temporary folder goes in every case.
void CompactDatabaseFile(const QString &path);

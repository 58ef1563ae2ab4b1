#pragma once

#include "hvdb/DaoException.h"

#include <QString>

// Compacts the database file at `path` in place, through the engine, which holds the file's
// write lock from the copy to the replacement: another program that has the file open (the
// conduit) keeps every write it commits, before or after. The file must not be open in this
// program. Throws hvdb::CDaoException, with the file left as it was: the engine's error (3024
// missing, 3218 another program kept its write lock past the busy timeout).
void CompactDatabaseFile(const QString &path);

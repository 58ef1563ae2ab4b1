#pragma once

#include <QString>

namespace hvmkdb {

enum class SchemaLevel {
    Current,   // "SchemaVersion" 2020
    Pre2020,   // no tblSync.UserId with "UserRelationship", no tblQuickBooks.LongName, no property
};

// Creates a new desktop database file from the embedded schema and stored queries.
// Fails (CDaoException) when the file exists or a stored query does not translate.
// With `seed`, adds the rows that a new user's defaults point to.
void createDesktopDatabase(const QString &path, SchemaLevel level = SchemaLevel::Current,
                           bool seed = false);

} // namespace hvmkdb

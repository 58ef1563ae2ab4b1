#pragma once

#include <QString>

#include <vector>

namespace hvmkdb {

enum class SchemaLevel {
    Current, // "SchemaVersion" 2020
    Pre2020, // no tblSync.UserId with "UserRelationship", no tblQuickBooks.LongName, no property
};

// One stored query of the desktop database, as its source file holds it.
struct StoredQuery {
    QString name;
    QString options; // engine hints, empty when none
    QString text;    // Jet text, possibly led by PARAMETERS
};

// The stored queries that createDesktopDatabase writes, in file order.
// Fails (CDaoException) when the embedded file is missing or holds an empty block.
std::vector<StoredQuery> storedQueries();

// Creates a new desktop database file from the embedded schema and stored queries.
// Fails (CDaoException) when the file exists or a stored query does not translate.
// With `seed`, adds the rows that a new user's defaults point to.
void createDesktopDatabase(const QString &path, SchemaLevel level = SchemaLevel::Current,
                           bool seed = false);

} // namespace hvmkdb

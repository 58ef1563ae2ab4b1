#pragma once

// Translating and running Jet statements on a connection of the engine: the local file's, or
// a master file's own for the statements that write into its linked tables. Internal.

#include "Statement.h"
#include "TranslationCache.h"
#include "jet/JetTranslator.h"

#include "hvdb/Value.h"

#include <QString>

#include <map>
#include <memory>

namespace hvdb {

// Parameter values by normalised name (brackets stripped, lower case).
using ParamMap = std::map<QString, Value>;

// A translation and its prepared statement, ready for binding.
struct PreparedQuery {
    std::shared_ptr<const jet::Translation> translation;
    Statement stmt; // empty for ALTER TABLE, which runs through jet::executeAlter
};

// The translation under `key` in `cache` (made anew when missing or made with other implicit
// parameters), prepared on db; names SQLite does not know become implicit parameters, as Jet
// takes them, and are added to opts.implicitParams. Throws the engine's error for the text.
PreparedQuery translateAndPrepareOn(sqlite3 *db, const jet::SchemaCatalog &catalog,
                                    TranslationCache &cache, const QString &key,
                                    const QString &jetSql, jet::TranslateOptions &opts);

// Binds the translation's parameters: unset declared ones bind NULL, unset implicit ones raise
// 3061.
void bindTranslationParams(sqlite3_stmt *stmt, const jet::Translation &t, const ParamMap &params);

// Binds and steps a translated write on db and leaves the statement reset; returns the rows it
// changed. Without fail-on-error, an INSERT ... SELECT whose rows break a foreign key goes in
// row by row, skipping those (OR IGNORE does not skip them). Throws the engine's error.
// `table` names the written table of db for the error of a refused row (the translation's
// target when empty).
long runTranslatedWrite(sqlite3 *db, sqlite3_stmt *stmt, const jet::Translation &t,
                        bool failOnError, const ParamMap &params, const QString &jetSql,
                        const QString &table = QString());

} // namespace hvdb

#pragma once

// The virtual table "hv_odbc" through which a table of an ODBC master database appears in our
// connection ("CREATE VIRTUAL TABLE temp.FMtblTime USING hv_odbc(<master id>, tblTime)"), so
// that the engine's own statements read and write it. Its arguments name the connection by
// number: no connect string, and so no password, is ever part of its definition. Internal.

#include "jet/JetTranslator.h"

#include <QString>

#include <vector>

struct sqlite3;

namespace hvdb::link {

class OdbcMaster;

// What the virtual tables of a connection ask of their owner.
class OdbcTableSource
{
public:
    virtual ~OdbcTableSource() = default;
    // The open ODBC master of that number; nullptr when there is none.
    virtual OdbcMaster *odbcMaster(int id) = 0;
    // The columns of the same-named table of the local database (empty when it has none): the
    // master's columns of those names take their declared types, so that values cross over in
    // the local form.
    virtual std::vector<jet::SchemaColumn> localColumns(const QString &table) = 0;
};

// Registers the module on the connection; `source` must outlive the connection's tables.
int registerOdbcModule(sqlite3 *db, OdbcTableSource *source);

} // namespace hvdb::link

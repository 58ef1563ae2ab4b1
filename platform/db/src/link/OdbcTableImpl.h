#pragma once

// The parts of the "hv_odbc" virtual table that its reading and its writing share. Internal.

#include "link/OdbcMaster.h"

#include "hvdb/DaoException.h"

#include <QString>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <vector>

namespace hvdb::link {

struct Column {
    QString name;       // as the local table spells it, else as the master does
    QString masterName; // as the master reports it
    int daoType = 0;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
};

struct Table : sqlite3_vtab {
    sqlite3 *db = nullptr;
    OdbcMaster *master = nullptr;
    QString table; // the master's name for it, as the caller wrote it
    std::vector<Column> columns;
    int key = -1; // the column that is the row's key
    // Prepared statements by their text; a cursor takes a SELECT out while it reads.
    std::map<QString, std::unique_ptr<OdbcStatement>> writes;
    std::multimap<QString, std::unique_ptr<OdbcStatement>> idleSelects;
};

Table *tableOf(sqlite3_vtab *v);
// Reports the error through SQLite (linkErrorMessage); returns rc.
int fail(sqlite3_vtab *v, const CDaoException &e, int rc = SQLITE_ERROR);
// A value as a parameter for a column of the column's DAO type.
OdbcParam paramOf(sqlite3_value *v, const Column &c);
// xUpdate (OdbcTableWrites.cpp).
int updateRow(sqlite3_vtab *v, int argc, sqlite3_value **argv, sqlite_int64 *rowid);

} // namespace hvdb::link

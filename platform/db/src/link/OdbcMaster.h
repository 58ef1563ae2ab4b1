#pragma once

// One connection to an ODBC data source (unixODBC), shared by the virtual tables that link its
// tables into a database of ours. It carries the transaction of those tables: SQLite begins it
// when a statement first writes one of them, commits it in xSync, before the local file commits,
// and rolls it back with the local file. Internal.

#include "link/ConnectString.h"

#include "hvdb/DaoException.h"

#include <QString>
#include <QStringList>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <optional>
#include <vector>

namespace hvdb::link {

// A column of a master table as the driver describes it.
struct OdbcColumn {
    QString name;
    SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
    SQLULEN size = 0;
};

// One parameter of a statement, in the C form the driver reads.
struct OdbcParam {
    enum Kind { Null, Integer, Real, Decimal, Bit, Timestamp, Text } kind = Null;
    SQLSMALLINT sqlType = SQL_VARCHAR; // of a Null: the column's type
    qint64 integer = 0;
    double real = 0.0;
    QByteArray decimal; // "12.3400"
    SQL_TIMESTAMP_STRUCT timestamp{};
    QString text;
};

// A prepared statement of the connection.
class OdbcStatement
{
public:
    OdbcStatement(SQLHDBC dbc, class OdbcMaster *master);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement &) = delete;
    OdbcStatement &operator=(const OdbcStatement &) = delete;

    // Each throws CDaoException (the master's mapping of the driver's diagnostics).
    void prepare(const QString &sql);
    // Binds and executes; the rows it changed (0 for a SELECT).
    SQLLEN execute(const std::vector<OdbcParam> &params);
    bool fetch();
    void closeCursor();
    SQLSMALLINT columnCount();
    OdbcColumn describe(SQLUSMALLINT column);

    // The current row's column (1-based) as text (nullopt for NULL), as a number, as a time.
    std::optional<QString> text(SQLUSMALLINT column);
    std::optional<double> real(SQLUSMALLINT column);
    std::optional<qint64> integer(SQLUSMALLINT column);
    std::optional<SQL_TIMESTAMP_STRUCT> timestamp(SQLUSMALLINT column);

    SQLHSTMT handle() const { return m_stmt; }

private:
    void check(SQLRETURN rc, const char *what);

    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    OdbcMaster *m_master;
    std::vector<OdbcParam> m_bound; // kept alive until the next execute
    std::vector<SQLLEN> m_lengths;
    std::vector<std::u16string> m_texts;
};

class OdbcMaster
{
public:
    // Connects: 3151 "ODBC--connection to '<DSN>' failed." with the driver's message.
    explicit OdbcMaster(const ConnectString &connect);
    ~OdbcMaster();
    OdbcMaster(const OdbcMaster &) = delete;
    OdbcMaster &operator=(const OdbcMaster &) = delete;

    QString displayName() const { return m_name; }
    // True once the server stopped answering: every further call fails with 3151 at once.
    bool broken() const { return m_broken; }

    // The columns of a table ("SELECT * ... WHERE 1=0"); nullopt when the driver knows no such
    // table. The name must be a plain identifier (the driver folds it as its dialect does).
    std::optional<std::vector<OdbcColumn>> describeTable(const QString &table);
    // The data source's tables, as it names them.
    QStringList tables();
    // Identifier quoting of the data source ("\"" as a rule).
    QString quote(const QString &identifier) const;
    bool readOnly() const { return m_readOnly; }

    std::unique_ptr<OdbcStatement> statement();
    // Runs a statement without parameters or result.
    void exec(const QString &sql);

    // The transaction of the linked tables (see above). begin/commit/rollback are idempotent
    // across the tables sharing the connection; savepoints are sent only where a write needs
    // one (beforeWrite), so a level nobody wrote at costs nothing.
    void begin();
    void commit();
    void rollback();
    void savepoint(int level);
    void release(int level);
    void rollbackTo(int level);
    void beforeWrite();
    bool inTransaction() const { return m_inTransaction; }

    // The driver's diagnostics of a failed call as the engine's error: 3022 duplicate key,
    // 3201 missing related row, 3314 missing required value, 3073 no write permission or a
    // read-only data source, 3151 the connection lost (the master is then broken), else 3146.
    CDaoException error(SQLSMALLINT handleType, SQLHANDLE handle, const QString &table = {});
    [[noreturn]] void raise(SQLSMALLINT handleType, SQLHANDLE handle, const QString &table = {});
    // A call on a broken master.
    [[noreturn]] void raiseBroken() const;

private:
    void setAutocommit(bool on);

    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    QString m_name;
    QString m_quote = QStringLiteral("\"");
    bool m_broken = false;
    bool m_readOnly = false;
    bool m_inTransaction = false;
    struct Level {
        int level;
        bool sent;
    };
    std::vector<Level> m_levels; // open savepoint levels, ascending
};

// SQL type codes of the engine's field types, and back.
SQLSMALLINT sqlTypeOfDao(int daoType);
QString declTypeOfSql(const OdbcColumn &column);

// OLE dates and ODBC timestamps.
SQL_TIMESTAMP_STRUCT timestampOfOle(double days);
double oleOfTimestamp(const SQL_TIMESTAMP_STRUCT &ts);

} // namespace hvdb::link

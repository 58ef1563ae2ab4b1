#include "link/OdbcMaster.h"

#include "Errors.h"

#include "hvdb/Value.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace hvdb::link {

namespace {

const SQLWCHAR *wide(const QString &s)
{
    return reinterpret_cast<const SQLWCHAR *>(s.utf16());
}

QString fromWide(const SQLWCHAR *s, SQLLEN chars)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(s), qsizetype(chars));
}

bool ok(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

bool plainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

struct Diagnostic {
    QString state;
    QString message;
};

Diagnostic firstDiagnostic(SQLSMALLINT type, SQLHANDLE handle)
{
    Diagnostic d;
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR text[1024] = {};
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1; handle; ++i) {
        const SQLRETURN rc =
            SQLGetDiagRecW(type, handle, i, state, &native, text, SQLSMALLINT(1024), &length);
        if (!ok(rc))
            break;
        if (d.state.isEmpty())
            d.state = fromWide(state, 5);
        const QString line = fromWide(text, qMin<SQLLEN>(length, 1023)).trimmed();
        if (!line.isEmpty())
            d.message += (d.message.isEmpty() ? QString() : QStringLiteral(" ")) + line;
    }
    // The driver's messages end with their own line breaks and a ";".
    d.message.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return d;
}

} // namespace

SQLSMALLINT sqlTypeOfDao(int daoType)
{
    switch (daoType) {
    case dbBoolean:
        return SQL_BIT;
    case dbByte:
    case dbInteger:
    case dbLong:
        return SQL_INTEGER;
    case dbCurrency:
        return SQL_DECIMAL;
    case dbSingle:
    case dbDouble:
        return SQL_DOUBLE;
    case dbDate:
        return SQL_TYPE_TIMESTAMP;
    case dbMemo:
        return SQL_WLONGVARCHAR;
    default:
        return SQL_WVARCHAR;
    }
}

QString declTypeOfSql(const OdbcColumn &c)
{
    switch (c.sqlType) {
    case SQL_BIT:
        return QStringLiteral("BOOLEAN");
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return QStringLiteral("INTEGER");
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return QStringLiteral("CURRENCY");
    case SQL_REAL:
        return QStringLiteral("FLOAT");
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QStringLiteral("DOUBLE");
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
        return QStringLiteral("DATETIME");
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        return c.size > 0 && c.size < 8000 ? QStringLiteral("VARCHAR(%1)").arg(c.size)
                                           : QStringLiteral("TEXT");
    default:
        return QStringLiteral("TEXT");
    }
}

SQL_TIMESTAMP_STRUCT timestampOfOle(double days)
{
    double whole = std::trunc(days);
    qint64 micros = std::llround(std::fabs(days - whole) * 86400e6);
    if (micros >= qint64(86400) * 1000000) {
        micros -= qint64(86400) * 1000000;
        whole += days < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(date.year());
    ts.month = SQLUSMALLINT(date.month());
    ts.day = SQLUSMALLINT(date.day());
    const qint64 seconds = micros / 1000000;
    ts.hour = SQLUSMALLINT(seconds / 3600);
    ts.minute = SQLUSMALLINT(seconds / 60 % 60);
    ts.second = SQLUSMALLINT(seconds % 60);
    ts.fraction = SQLUINTEGER(micros % 1000000 * 1000);
    return ts;
}

double oleOfTimestamp(const SQL_TIMESTAMP_STRUCT &ts)
{
    const qint64 day = QDate(1899, 12, 30).daysTo(QDate(ts.year, ts.month, ts.day));
    const double fraction =
        (ts.hour * 3600.0 + ts.minute * 60.0 + ts.second + ts.fraction / 1e9) / 86400.0;
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

// ---- the connection ----

OdbcMaster::OdbcMaster(const ConnectString &connect) : m_name(connect.displayName())
{
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
    SQLSetConnectAttr(m_dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
    // The password reaches the driver in this string only: it is never kept, shown or logged.
    const QString in = connect.driverString();
    SQLWCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnectW(m_dbc, nullptr, const_cast<SQLWCHAR *>(wide(in)),
                                           SQL_NTS, out, 1024, &outLength, SQL_DRIVER_NOPROMPT);
    if (!ok(rc)) {
        const Diagnostic d = firstDiagnostic(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
        m_dbc = SQL_NULL_HDBC;
        m_env = SQL_NULL_HENV;
        QString description = daoErrorDescription(errOdbcConnectFailed, m_name);
        if (!d.message.isEmpty())
            description += QStringLiteral(" (") + scrubSecrets(d.message) + QLatin1Char(')');
        throw CDaoException(errOdbcConnectFailed, description);
    }
    SQLWCHAR quote[8] = {};
    SQLSMALLINT quoteLength = 0;
    if (ok(SQLGetInfoW(m_dbc, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof(quote), &quoteLength)))
        m_quote = fromWide(quote, quoteLength / SQLSMALLINT(sizeof(SQLWCHAR))).trimmed();
    SQLWCHAR readOnly[4] = {};
    SQLSMALLINT roLength = 0;
    if (ok(SQLGetInfoW(m_dbc, SQL_DATA_SOURCE_READ_ONLY, readOnly, sizeof(readOnly), &roLength)))
        m_readOnly = readOnly[0] == u'Y';
}

OdbcMaster::~OdbcMaster()
{
    if (m_dbc) {
        if (m_inTransaction && !m_broken)
            SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    }
    if (m_env)
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
}

CDaoException OdbcMaster::error(SQLSMALLINT handleType, SQLHANDLE handle, const QString &table)
{
    const Diagnostic d = firstDiagnostic(handleType, handle);
    SQLUINTEGER dead = SQL_CD_FALSE;
    const bool dropped = ok(SQLGetConnectAttr(m_dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr))
        && dead == SQL_CD_TRUE;
    if (dropped || d.state.startsWith(QLatin1String("08")))
        m_broken = true;
    int code = errOdbcCallFailed;
    QString arg;
    const QString s = d.state;
    const QString lower = d.message.toLower();
    if (m_broken) {
        code = errOdbcConnectFailed;
        arg = m_name;
    } else if (s == QLatin1String("23505")
               || (s.startsWith(QLatin1String("23")) && lower.contains(QLatin1String("unique")))) {
        code = errDuplicate;
    } else if (s == QLatin1String("23503")
               || (s.startsWith(QLatin1String("23")) && lower.contains(QLatin1String("foreign")))) {
        code = errRelatedRequired;
        arg = table;
    } else if (s == QLatin1String("23502")) {
        code = errRequired;
    } else if (s == QLatin1String("25006") || s == QLatin1String("42501")) {
        code = errNotUpdatableQuery;
    }
    QString description = daoErrorDescription(code, arg);
    if (!d.message.isEmpty())
        description += QStringLiteral(" (") + scrubSecrets(d.message) + QLatin1Char(')');
    return CDaoException(code, description);
}

void OdbcMaster::raise(SQLSMALLINT handleType, SQLHANDLE handle, const QString &table)
{
    throw error(handleType, handle, table);
}

void OdbcMaster::raiseBroken() const
{
    throw CDaoException(errOdbcConnectFailed,
                        daoErrorDescription(errOdbcConnectFailed, m_name)
                            + QStringLiteral(" (the connection was lost)"));
}

std::unique_ptr<OdbcStatement> OdbcMaster::statement()
{
    if (m_broken)
        raiseBroken();
    return std::make_unique<OdbcStatement>(m_dbc, this);
}

void OdbcMaster::exec(const QString &sql)
{
    auto st = statement();
    const SQLRETURN rc = SQLExecDirectW(st->handle(), const_cast<SQLWCHAR *>(wide(sql)), SQL_NTS);
    if (!ok(rc) && rc != SQL_NO_DATA)
        raise(SQL_HANDLE_STMT, st->handle());
}

QString OdbcMaster::quote(const QString &identifier) const
{
    QString q = identifier;
    if (m_quote.isEmpty())
        return q;
    q.replace(m_quote, m_quote + m_quote);
    return m_quote + q + m_quote;
}

std::optional<std::vector<OdbcColumn>> OdbcMaster::describeTable(const QString &table)
{
    if (!plainIdentifier(table))
        return std::nullopt;
    auto st = statement();
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table);
    SQLRETURN rc = SQLExecDirectW(st->handle(), const_cast<SQLWCHAR *>(wide(sql)), SQL_NTS);
    if (!ok(rc)) {
        const CDaoException e = error(SQL_HANDLE_STMT, st->handle());
        if (m_broken)
            throw e;
        // Inside a transaction the failed statement is undone by the driver alone.
        return std::nullopt;
    }
    std::vector<OdbcColumn> columns;
    const SQLSMALLINT n = st->columnCount();
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(n); ++i)
        columns.push_back(st->describe(i));
    return columns;
}

QStringList OdbcMaster::tables()
{
    auto st = statement();
    static const QString kind = QStringLiteral("TABLE");
    SQLRETURN rc = SQLTablesW(st->handle(), nullptr, 0, nullptr, 0, nullptr, 0,
                              const_cast<SQLWCHAR *>(wide(kind)), SQL_NTS);
    if (!ok(rc))
        raise(SQL_HANDLE_STMT, st->handle());
    QStringList names;
    while (st->fetch()) {
        if (const auto name = st->text(3))
            names << *name;
    }
    return names;
}

void OdbcMaster::setAutocommit(bool on)
{
    const SQLRETURN rc = SQLSetConnectAttr(
        m_dbc, SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
    if (!ok(rc))
        raise(SQL_HANDLE_DBC, m_dbc);
}

void OdbcMaster::begin()
{
    if (m_broken)
        raiseBroken();
    if (m_inTransaction)
        return;
    setAutocommit(false);
    m_inTransaction = true;
    m_levels.clear();
}

void OdbcMaster::commit()
{
    if (!m_inTransaction)
        return;
    m_levels.clear();
    m_inTransaction = false;
    if (m_broken)
        raiseBroken();
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT);
    if (!ok(rc)) {
        const CDaoException e = error(SQL_HANDLE_DBC, m_dbc);
        if (!m_broken) {
            SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
            setAutocommit(true);
        }
        throw e;
    }
    setAutocommit(true);
}

void OdbcMaster::rollback()
{
    if (!m_inTransaction)
        return;
    m_levels.clear();
    m_inTransaction = false;
    if (m_broken)
        return;
    SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
}

void OdbcMaster::savepoint(int level)
{
    if (!m_levels.empty() && m_levels.back().level >= level)
        return; // another table of the connection opened it already
    m_levels.push_back({level, false});
}

void OdbcMaster::beforeWrite()
{
    if (m_broken)
        raiseBroken();
    for (Level &l : m_levels) {
        if (!l.sent) {
            exec(QStringLiteral("SAVEPOINT hv_sp%1").arg(l.level));
            l.sent = true;
        }
    }
}

void OdbcMaster::release(int level)
{
    std::optional<int> lowestSent;
    while (!m_levels.empty() && m_levels.back().level >= level) {
        if (m_levels.back().sent)
            lowestSent = m_levels.back().level;
        m_levels.pop_back();
    }
    if (lowestSent && !m_broken)
        exec(QStringLiteral("RELEASE SAVEPOINT hv_sp%1").arg(*lowestSent));
}

void OdbcMaster::rollbackTo(int level)
{
    while (!m_levels.empty() && m_levels.back().level > level)
        m_levels.pop_back();
    // A level that was never sent saw no write: there is nothing to undo.
    if (!m_levels.empty() && m_levels.back().level == level && m_levels.back().sent && !m_broken)
        exec(QStringLiteral("ROLLBACK TO SAVEPOINT hv_sp%1").arg(level));
}

// ---- statements ----

OdbcStatement::OdbcStatement(SQLHDBC dbc, OdbcMaster *master) : m_master(master)
{
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_stmt);
}

OdbcStatement::~OdbcStatement()
{
    if (m_stmt)
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
}

void OdbcStatement::check(SQLRETURN rc, const char *)
{
    if (!ok(rc) && rc != SQL_NO_DATA)
        m_master->raise(SQL_HANDLE_STMT, m_stmt);
}

void OdbcStatement::prepare(const QString &sql)
{
    check(SQLPrepareW(m_stmt, const_cast<SQLWCHAR *>(wide(sql)), SQL_NTS), "prepare");
}

SQLLEN OdbcStatement::execute(const std::vector<OdbcParam> &params)
{
    if (m_master->broken())
        m_master->raiseBroken();
    SQLFreeStmt(m_stmt, SQL_CLOSE);
    SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
    m_bound = params;
    m_lengths.assign(m_bound.size(), 0);
    m_texts.assign(m_bound.size(), std::u16string());
    for (size_t i = 0; i < m_bound.size(); ++i) {
        OdbcParam &p = m_bound[i];
        const SQLUSMALLINT n = SQLUSMALLINT(i + 1);
        SQLRETURN rc = SQL_SUCCESS;
        switch (p.kind) {
        case OdbcParam::Null:
            m_lengths[i] = SQL_NULL_DATA;
            rc = SQLBindParameter(m_stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, p.sqlType, 1, 0, nullptr,
                                  0, &m_lengths[i]);
            break;
        case OdbcParam::Integer:
            rc = SQLBindParameter(m_stmt, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                  &p.integer, 0, nullptr);
            break;
        case OdbcParam::Real:
            rc = SQLBindParameter(m_stmt, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0,
                                  &p.real, 0, nullptr);
            break;
        case OdbcParam::Decimal:
            m_lengths[i] = SQLLEN(p.decimal.size());
            rc = SQLBindParameter(m_stmt, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 19, 4,
                                  p.decimal.data(), m_lengths[i], &m_lengths[i]);
            break;
        case OdbcParam::Bit:
            rc = SQLBindParameter(m_stmt, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIT, 0, 0,
                                  &p.integer, 0, nullptr);
            break;
        case OdbcParam::Timestamp:
            rc = SQLBindParameter(m_stmt, n, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                                  SQL_TYPE_TIMESTAMP, 26, 6, &p.timestamp, 0, nullptr);
            break;
        case OdbcParam::Text: {
            m_texts[i] = p.text.toStdU16String();
            m_lengths[i] = SQLLEN(m_texts[i].size() * sizeof(char16_t));
            const SQLULEN size = qMax<SQLULEN>(1, SQLULEN(m_texts[i].size()));
            rc = SQLBindParameter(m_stmt, n, SQL_PARAM_INPUT, SQL_C_WCHAR, p.sqlType, size, 0,
                                  m_texts[i].data(), m_lengths[i], &m_lengths[i]);
            break;
        }
        }
        check(rc, "bind");
    }
    check(SQLExecute(m_stmt), "execute");
    SQLLEN rows = 0;
    SQLRowCount(m_stmt, &rows);
    return rows;
}

bool OdbcStatement::fetch()
{
    const SQLRETURN rc = SQLFetch(m_stmt);
    if (rc == SQL_NO_DATA)
        return false;
    check(rc, "fetch");
    return true;
}

void OdbcStatement::closeCursor()
{
    SQLFreeStmt(m_stmt, SQL_CLOSE);
}

SQLSMALLINT OdbcStatement::columnCount()
{
    SQLSMALLINT n = 0;
    check(SQLNumResultCols(m_stmt, &n), "columns");
    return n;
}

OdbcColumn OdbcStatement::describe(SQLUSMALLINT column)
{
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    check(SQLDescribeColW(m_stmt, column, name, 256, &nameLength, &type, &size, &digits, &nullable),
          "describe");
    return {fromWide(name, qMin<SQLLEN>(nameLength, 255)), type, size};
}

std::optional<QString> OdbcStatement::text(SQLUSMALLINT column)
{
    QString out;
    SQLWCHAR buffer[2048];
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN rc =
            SQLGetData(m_stmt, column, SQL_C_WCHAR, buffer, sizeof(buffer), &length);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, "data");
        if (length == SQL_NULL_DATA)
            return std::nullopt;
        const SQLLEN capacity = SQLLEN(sizeof(buffer) / sizeof(SQLWCHAR)) - 1;
        const SQLLEN chars = length == SQL_NO_TOTAL || length / SQLLEN(sizeof(SQLWCHAR)) > capacity
            ? capacity
            : length / SQLLEN(sizeof(SQLWCHAR));
        out += fromWide(buffer, chars);
        if (rc == SQL_SUCCESS)
            break;
    }
    return out;
}

std::optional<double> OdbcStatement::real(SQLUSMALLINT column)
{
    double v = 0;
    SQLLEN length = 0;
    check(SQLGetData(m_stmt, column, SQL_C_DOUBLE, &v, 0, &length), "data");
    if (length == SQL_NULL_DATA)
        return std::nullopt;
    return v;
}

std::optional<qint64> OdbcStatement::integer(SQLUSMALLINT column)
{
    SQLBIGINT v = 0;
    SQLLEN length = 0;
    check(SQLGetData(m_stmt, column, SQL_C_SBIGINT, &v, 0, &length), "data");
    if (length == SQL_NULL_DATA)
        return std::nullopt;
    return qint64(v);
}

std::optional<SQL_TIMESTAMP_STRUCT> OdbcStatement::timestamp(SQLUSMALLINT column)
{
    SQL_TIMESTAMP_STRUCT v{};
    SQLLEN length = 0;
    check(SQLGetData(m_stmt, column, SQL_C_TYPE_TIMESTAMP, &v, 0, &length), "data");
    if (length == SQL_NULL_DATA)
        return std::nullopt;
    return v;
}

} // namespace hvdb::link

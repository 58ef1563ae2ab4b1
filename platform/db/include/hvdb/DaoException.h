#pragma once

#include <QString>

#include <exception>
#include <string>

namespace hvdb {

// Error codes with fixed handling by callers.
enum DaoError : int {
    errInvalidArgument = 3001,
    errObjectNotFound = 3011, // a linked table's source table is not in the master
    errObjectExists = 3012,
    errUpdateWithoutEdit = 3020,
    errNoCurrentRecord = 3021,
    errDuplicate = 3022,
    errFileNotFound = 3024,
    errReadOnly = 3027,
    errNoTransaction = 3034,
    errInvalidPath = 3044,
    errCorrupt = 3049,
    errCannotOpen = 3051,
    errTooFewParameters = 3061,
    errNotUpdatableQuery = 3073,
    errSyntax = 3075,
    errNoSuchTable = 3078,
    errUnknownInsertField = 3127,
    errOdbcCallFailed = 3146,
    errOdbcConnectFailed = 3151, // an ODBC master cannot be reached (or the link to it broke)
    errCharsAfterEnd = 3142,
    errInvalidBookmark = 3159,
    errFieldTooSmall = 3163,
    errFieldNotUpdatable = 3164,
    errRecordDeleted = 3167,
    errWriteConflict = 3197, // Update after Edit of a row another user changed meanwhile
    errRelatedRecords = 3200,
    errRelatedRequired = 3201,
    errDatabaseExists = 3204,
    errLocked = 3218,
    errNoInstallableIsam = 3170, // a connect string of no known form
    errNotSupported = 3251,
    errItemNotFound = 3265,
    errPropertyNotFound = 3270,
    errRequired = 3314,
    errUnrecognizedFormat = 3343,
    errOverflow = 3349,
    errCannotAppend = 3367,
    errIndexExists = 3375,
    errFieldExists = 3380,
    errReserved = 3000,
};

// A failure of the database engine: Jet's error code and a description.
class CDaoException : public std::exception
{
public:
    CDaoException(int code, QString description, int sqliteCode = 0, QString sql = {});

    int code() const { return m_code; }
    const QString &description() const { return m_description; }
    // Diagnostics only: SQLite's extended result code and the statement text.
    int sqliteCode() const { return m_sqliteCode; }
    const QString &sql() const { return m_sql; }

    const char *what() const noexcept override { return m_what.c_str(); }

private:
    int m_code;
    QString m_description;
    int m_sqliteCode;
    QString m_sql;
    std::string m_what;
};

} // namespace hvdb

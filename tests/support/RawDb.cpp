/*
 * Wraps one SQLite connection that opens in the constructor and closes in the destructor. The
 * readers prepare a statement, step through it and finalize it: value() builds on column(),
 * hasColumn() on text(). SQL that does not prepare is reported as a test failure without ending
 * the test, while tryExec() leaves the judgement to its caller.
 */
#include "support/RawDb.h"

#include <gtest/gtest.h>

#include <QFile>

namespace hvtest {

RawDb::RawDb(const QString &path, int flags)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK)
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(m_db);
    // Waits up to five seconds for a lock another connection holds before a statement fails as
    // busy.
    sqlite3_busy_timeout(m_db, 5000);
}

RawDb::~RawDb()
{
    sqlite3_close_v2(m_db);
}

void RawDb::exec(const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << ": " << (err ? err : "");
    // SQLite allocated the message. Freeing null is allowed, so success needs no branch.
    sqlite3_free(err);
}

int RawDb::tryExec(const QString &sql)
{
    return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

std::vector<QVariant> RawDb::column(const QString &sql)
{
    std::vector<QVariant> values;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << ": " << sqlite3_errmsg(m_db);
        return values;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_NULL:
            values.emplace_back();
            break;
        case SQLITE_INTEGER:
            values.emplace_back(qlonglong(sqlite3_column_int64(st, 0)));
            break;
        case SQLITE_FLOAT:
            values.emplace_back(sqlite3_column_double(st, 0));
            break;
        // Blobs come here as well as text and are read as UTF-8.
        default:
            values.emplace_back(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
        }
    }
    sqlite3_finalize(st);
    return values;
}

QVariant RawDb::value(const QString &sql)
{
    auto v = column(sql);
    return v.empty() ? QVariant() : v.front();
}

std::optional<QString> RawDb::text(const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << ": " << sqlite3_errmsg(m_db);
        return std::nullopt;
    }
    // Stays nullopt without a row. A NULL column gives a null QString, which compares equal to "".
    std::optional<QString> result;
    if (sqlite3_step(st) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return result;
}

bool RawDb::hasColumn(const QString &table, const QString &column)
{
    return text(QStringLiteral("SELECT count(*) FROM pragma_table_info('%1') WHERE name = '%2'")
                    .arg(table, column))
        == QStringLiteral("1");
}

} // namespace hvtest

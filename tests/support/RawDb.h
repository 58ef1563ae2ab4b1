#pragma once

#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <optional>
#include <vector>

namespace hvtest {

// Raw SQL on a database file through a connection of the test's own, below the engine: for
// setting up and inspecting files, and for playing another program that has the file open.
class RawDb
{
public:
    explicit RawDb(const QString &path, int flags = SQLITE_OPEN_READWRITE);
    ~RawDb();
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;

    sqlite3 *handle() const { return m_db; }

    // Runs SQL text; a failure fails the test.
    void exec(const QString &sql);
    // Runs SQL text; the SQLite result code, for tests that expect a failure or assert on it.
    int tryExec(const QString &sql);

    // The first column of every row; NULL as an invalid QVariant.
    std::vector<QVariant> column(const QString &sql);
    // The first column of the first row; invalid without a row.
    QVariant value(const QString &sql);
    long long count(const QString &sql) { return value(sql).toLongLong(); }
    // The first column of the first row as text (NULL as ""); nullopt without a row.
    std::optional<QString> text(const QString &sql);
    bool hasColumn(const QString &table, const QString &column);

private:
    sqlite3 *m_db = nullptr;
};

} // namespace hvtest

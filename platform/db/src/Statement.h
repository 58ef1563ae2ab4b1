#pragma once

// A prepared SQLite statement owned by its wrapper. Internal.

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <utility>

namespace hvdb {

class Statement
{
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement(Statement &&o) noexcept : m_stmt(std::exchange(o.m_stmt, nullptr)) {}
    Statement &operator=(Statement &&o) noexcept
    {
        if (this != &o) {
            sqlite3_finalize(m_stmt);
            m_stmt = std::exchange(o.m_stmt, nullptr);
        }
        return *this;
    }

    // Prepares one statement; returns SQLite's result code and leaves the wrapper empty on failure.
    int prepare(sqlite3 *db, const QString &sql, unsigned flags = 0)
    {
        reset(nullptr);
        const QByteArray utf8 = sql.toUtf8();
        return sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), flags, &m_stmt, nullptr);
    }

    sqlite3_stmt *get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    void reset(sqlite3_stmt *stmt)
    {
        sqlite3_finalize(m_stmt);
        m_stmt = stmt;
    }

    // Index of a named parameter (":hvp0"), 0 when the text has none of that name.
    int paramIndex(const char *name) const { return sqlite3_bind_parameter_index(m_stmt, name); }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace hvdb

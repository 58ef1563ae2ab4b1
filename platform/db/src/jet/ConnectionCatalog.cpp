// The translator's view of a live connection's schema.

#include "JetTranslator.h"

#include <QHash>

#include <sqlite3.h>

namespace hvdb::jet {

namespace {

class Statement
{
public:
    // A failed prepare is not reported: the statement stays null, step() returns false, and the
    // lookup ends as if there were no rows.
    Statement(sqlite3 *db, const QString &sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr)
            != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_stmt != nullptr; }
    void bind(int i, const QString &v)
    {
        const QByteArray utf8 = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because utf8 is gone when
        // bind() returns.
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // An error while stepping looks the same as the end of the rows.
    bool step() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_ROW; }
    QString text(int col) const
    {
        // The text is fetched before its byte count, so that the count refers to the UTF-8 form.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
    }
    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Makes an SQL identifier, doubling inner quotes: a"b becomes "a""b".
QString quote(const QString &s)
{
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString unquote(QString s)
{
    s = s.trimmed();
    // The size test keeps a lone quote character from counting as both its opening and closing
    // mark. [My Table] gives My Table, and a bare name is only trimmed.
    if (s.size() >= 2
        && ((s.front() == u'"' && s.back() == u'"') || (s.front() == u'[' && s.back() == u']')))
        s = s.mid(1, s.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return s;
}

// "schema.table" or "table" as the PRAGMA prefix and argument.
QString pragmaOn(const QString &pragma, const QString &name)
{
    const int dot = int(name.indexOf(u'.'));
    if (dot > 0)
        return QStringLiteral("PRAGMA %1.%2(%3)")
            .arg(quote(unquote(name.left(dot))), pragma, quote(unquote(name.mid(dot + 1))));
    return QStringLiteral("PRAGMA %1(%2)").arg(pragma, quote(name));
}

class ConnectionCatalog : public SchemaCatalog
{
public:
    ConnectionCatalog(sqlite3 *db, LinkResolver links) : m_db(db), m_links(std::move(links)) {}
    // Both statements belong to the catalog while the connection does not, so the catalog should
    // go before the connection is closed. Finalizing a null statement does nothing.
    ~ConnectionCatalog() override
    {
        sqlite3_finalize(m_mainVersion);
        sqlite3_finalize(m_tempVersion);
    }
    ConnectionCatalog(const ConnectionCatalog &) = delete;
    ConnectionCatalog &operator=(const ConnectionCatalog &) = delete;

    // Returns the name as stored in the schema, so asking for orders can give Orders. isView may
    // be null and is left untouched when nothing is found.
    std::optional<QString> resolveTable(const QString &name, bool *isView) const override
    {
        refresh();
        const QString key = name.toCaseFolded();
        auto it = m_tables.find(key);
        if (it == m_tables.end()) {
            Entry e;
            Statement st(m_db,
                         QStringLiteral("SELECT name, type FROM main.sqlite_master WHERE type IN "
                                        "('table','view') "
                                        "AND name = ?1 COLLATE NOCASE UNION ALL "
                                        "SELECT name, type FROM temp.sqlite_master WHERE type IN "
                                        "('table','view') "
                                        "AND name = ?1 COLLATE NOCASE"));
            st.bind(1, name);
            if (st.step()) {
                e.found = true;
                e.name = st.text(0);
                e.isView = st.text(1) == QLatin1String("view");
            }
            // Misses are stored too, with found false, so an unknown name costs one query per
            // schema version.
            it = m_tables.insert(key, e);
        }
        if (!it->found)
            return std::nullopt;
        if (isView)
            *isView = it->isView;
        return it->name;
    }

    std::vector<SchemaColumn> columns(const QString &table) const override
    {
        refresh();
        const QString key = table.toCaseFolded();
        auto it = m_columns.find(key);
        if (it != m_columns.end())
            return *it;
        std::vector<SchemaColumn> cols;
        Statement st(m_db, pragmaOn(QStringLiteral("table_info"), table));
        while (st.step()) {
            SchemaColumn c;
            c.name = st.text(1);
            c.declType = st.text(2);
            c.notNull = st.integer(3) != 0;
            c.defaultSql = st.isNull(4) ? QString() : st.text(4);
            // The pk field is 0 or the column's position within the key, counted from 1, so this
            // marks every column of a composite key.
            c.primaryKey = st.integer(5) != 0;
            cols.push_back(c);
        }
        // An attached master's shape is not covered by the schema versions read here.
        if (!table.contains(u'.'))
            m_columns.insert(key, cols);
        return cols;
    }

    // SQLite lists a foreign key over several columns as one row per column, so it yields several
    // entries here.
    std::vector<SchemaForeignKey> foreignKeys(const QString &table) const override
    {
        refresh();
        const QString key = table.toCaseFolded();
        auto it = m_foreignKeys.find(key);
        if (it != m_foreignKeys.end())
            return *it;
        std::vector<SchemaForeignKey> fks;
        {
            Statement st(m_db, pragmaOn(QStringLiteral("foreign_key_list"), table));
            while (st.step()) {
                SchemaForeignKey fk;
                fk.toTable = st.text(2);
                fk.fromColumn = st.text(3);
                fk.toColumn = st.isNull(4) ? QString() : st.text(4);
                fks.push_back(fk);
            }
        }
        for (auto &fk : fks) {
            // The target column is NULL when the constraint names only the table. For REFERENCES
            // Customers with primary key Id, toColumn becomes Id; if the parent's columns cannot
            // be read it stays empty.
            if (!fk.toColumn.isEmpty())
                continue;
            for (const auto &c : columns(fk.toTable)) { // REFERENCES t: its primary key
                if (c.primaryKey)
                    fk.toColumn = c.name;
            }
        }
        m_foreignKeys.insert(key, fks);
        return fks;
    }

    std::optional<QString> linkTarget(const QString &name) const override
    {
        // An empty resolver means no name is a link.
        return m_links ? m_links(name) : std::nullopt;
    }

    qint64 schemaVersion() const override
    {
        refresh();
        return m_version;
    }

private:
    struct Entry {
        bool found = false;
        QString name;
        bool isView = false;
    };

    // Translation asks the catalog many times per statement; the version checks stay prepared.
    qint64 readVersion(sqlite3_stmt *&stmt, const char *sql) const
    {
        // Prepared on first use and kept through the reference. If that fails, the version reads
        // as 0 and the next call tries again.
        if (!stmt
            && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
                != SQLITE_OK)
            return 0;
        const qint64 v = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
        // Without the reset, the finished read could keep its statement, and with it a read
        // transaction, open between lookups.
        sqlite3_reset(stmt);
        return v;
    }

    void refresh() const
    {
        // Packs both counters into one number: main 7 and temp 2 give 2 * 2^32 + 7 = 8589934599. A
        // change in either one empties the caches, including a change to main committed by another
        // connection.
        const qint64 v = readVersion(m_mainVersion, "PRAGMA main.schema_version")
            + (readVersion(m_tempVersion, "PRAGMA temp.schema_version") << 32);
        if (v != m_version) {
            m_version = v;
            m_tables.clear();
            m_columns.clear();
            m_foreignKeys.clear();
        }
    }

    sqlite3 *m_db;
    LinkResolver m_links;
    // Starts at -1 so that the first refresh sees a difference even when both versions are 0.
    mutable qint64 m_version = -1;
    mutable sqlite3_stmt *m_mainVersion = nullptr;
    mutable sqlite3_stmt *m_tempVersion = nullptr;
    mutable QHash<QString, Entry> m_tables;
    mutable QHash<QString, std::vector<SchemaColumn>> m_columns;
    mutable QHash<QString, std::vector<SchemaForeignKey>> m_foreignKeys;
};

} // namespace

std::unique_ptr<SchemaCatalog> makeConnectionCatalog(sqlite3 *db)
{
    // With an empty resolver, linkTarget() finds nothing.
    return std::make_unique<ConnectionCatalog>(db, LinkResolver());
}

std::unique_ptr<SchemaCatalog> makeConnectionCatalog(sqlite3 *db, LinkResolver links)
{
    return std::make_unique<ConnectionCatalog>(db, std::move(links));
}

} // namespace hvdb::jet

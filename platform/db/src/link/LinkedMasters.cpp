#include "link/LinkedMasters.h"

#include "Errors.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <sqlite3.h>

namespace hvdb::link {

namespace {

QString quoteName(QString name)
{
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

bool plainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

} // namespace

LinkedMasters::LinkedMasters(sqlite3 *local, const QString &localPath,
                             const jet::SchemaCatalog &catalog)
    : m_local(local), m_localPath(localPath), m_catalog(catalog)
{}

LinkedMasters::~LinkedMasters()
{
    clear();
}

void LinkedMasters::exec(const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_exec(m_local, utf8.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(m_local, rc, sql);
}

void LinkedMasters::create(const QString &name, const QString &sourceTable, const QString &connect)
{
    bool isView = false;
    if (name.trimmed().isEmpty() || m_links.count(name.toLower())
        || m_catalog.resolveTable(name, &isView))
        throwDaoError(errObjectExists, name);
    const auto parsed = parseConnect(connect);
    if (!parsed)
        throwDaoError(errNoInstallableIsam);
    Link link;
    link.name = name;
    link.source = sourceTable;
    if (parsed->kind == ConnectString::File)
        createFileLink(link, connect, parsed->database);
    else
        createOdbcLink(link, connect, *parsed);
    m_links.emplace(name.toLower(), link);
}

LinkedMasters::FileEntry &LinkedMasters::fileEntry(const QString &connect, const QString &path)
{
    for (FileEntry &e : m_files) {
        if (e.connect == connect)
            return e;
    }
    if (!sqlite3_get_autocommit(m_local))
        throw CDaoException(errReserved,
                            QStringLiteral("A master database cannot be linked inside a "
                                           "transaction."));
    FileEntry e;
    e.connect = connect;
    e.master = std::make_unique<FileMaster>(path, m_localPath, m_catalog);
    // The local connection only reads the master: its transactions never lock it.
    for (int n = 1;; ++n) {
        e.alias = QStringLiteral("hvlink%1").arg(n);
        bool used = false;
        for (const FileEntry &other : m_files)
            used = used || other.alias == e.alias;
        if (!used)
            break;
    }
    const QByteArray uri =
        QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?mode=ro";
    const QByteArray sql = "ATTACH ? AS " + e.alias.toLatin1();
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(m_local, sql.constData(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throwSqliteError(m_local, rc, QStringLiteral("ATTACH"));
    m_files.push_back(std::move(e));
    return m_files.back();
}

void LinkedMasters::createFileLink(Link &link, const QString &connect, const QString &path)
{
    FileEntry &e = fileEntry(connect, path);
    const auto table = e.master->tableName(link.source);
    if (!table) {
        settle();
        throwDaoError(errObjectNotFound, link.source);
    }
    link.file = e.master.get();
    link.target = quoteName(e.alias) + QLatin1Char('.') + quoteName(*table);
    e.master->addLink(link.name, *table);
    ++e.links;
}

LinkedMasters::OdbcEntry &LinkedMasters::odbcEntry(const QString &connect,
                                                   const ConnectString &parsed)
{
    for (OdbcEntry &e : m_odbc) {
        if (e.connect == connect && !e.master->broken())
            return e;
    }
    OdbcEntry e;
    e.connect = connect;
    e.id = m_nextId++;
    e.master = std::make_unique<OdbcMaster>(parsed);
    m_odbc.push_back(std::move(e));
    return m_odbc.back();
}

void LinkedMasters::createOdbcLink(Link &link, const QString &connect, const ConnectString &parsed)
{
    if (!plainIdentifier(link.source))
        throwDaoError(errObjectNotFound, link.source);
    OdbcEntry &e = odbcEntry(connect, parsed);
    link.odbcId = e.id;
    link.target = QStringLiteral("temp.") + quoteName(link.name);
    try {
        // The definition names the connection by number and the table: nothing secret.
        exec(QStringLiteral("CREATE VIRTUAL TABLE %1 USING hv_odbc(%2, %3)")
                 .arg(link.target)
                 .arg(e.id)
                 .arg(link.source));
    } catch (...) {
        settle();
        throw;
    }
    ++e.links;
}

void LinkedMasters::linkAllTables(const QString &connect)
{
    const auto parsed = parseConnect(connect);
    if (!parsed || parsed->kind != ConnectString::Odbc)
        throwDaoError(errNoInstallableIsam);
    OdbcEntry &e = odbcEntry(connect, *parsed);
    const int id = e.id;
    for (const QString &table : e.master->tables()) {
        if (!plainIdentifier(table) || m_links.count(table.toLower()))
            continue;
        Link link;
        link.name = table;
        link.source = table;
        link.odbcId = id;
        link.target = QStringLiteral("temp.") + quoteName(table);
        exec(QStringLiteral("CREATE VIRTUAL TABLE %1 USING hv_odbc(%2, %3)")
                 .arg(link.target)
                 .arg(id)
                 .arg(table));
        ++e.links;
        m_links.emplace(table.toLower(), link);
    }
}

void LinkedMasters::remove(const QString &name)
{
    const auto it = m_links.find(name.toLower());
    if (it == m_links.end())
        throwDaoError(errItemNotFound, name);
    const Link link = it->second;
    if (link.odbcId) {
        exec(QStringLiteral("DROP TABLE ") + link.target);
        for (OdbcEntry &e : m_odbc)
            e.links -= e.id == link.odbcId ? 1 : 0;
    } else {
        for (FileEntry &e : m_files) {
            if (e.master.get() == link.file) {
                e.master->removeLink(link.name);
                --e.links;
            }
        }
    }
    m_links.erase(it);
    settle();
}

void LinkedMasters::settle()
{
    if (!sqlite3_get_autocommit(m_local))
        return;
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (it->links > 0 || it->master->inTransaction()) {
            ++it;
            continue;
        }
        const QByteArray sql = "DETACH " + it->alias.toLatin1();
        // A reader still open on it keeps it attached until a later try.
        if (sqlite3_exec(m_local, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            ++it;
            continue;
        }
        it = m_files.erase(it);
    }
    for (auto it = m_odbc.begin(); it != m_odbc.end();)
        it = it->links > 0 ? it + 1 : m_odbc.erase(it);
}

void LinkedMasters::clear()
{
    for (const auto &[key, link] : m_links) {
        if (link.odbcId) {
            const QByteArray sql = ("DROP TABLE " + link.target).toUtf8();
            sqlite3_exec(m_local, sql.constData(), nullptr, nullptr, nullptr);
        }
    }
    m_links.clear();
    for (FileEntry &e : m_files) {
        const QByteArray sql = "DETACH " + e.alias.toLatin1();
        sqlite3_exec(m_local, sql.constData(), nullptr, nullptr, nullptr);
    }
    m_files.clear();
    m_odbc.clear();
}

std::optional<QString> LinkedMasters::target(const QString &name) const
{
    const auto it = m_links.find(name.toLower());
    if (it == m_links.end())
        return std::nullopt;
    return it->second.target;
}

FileMaster *LinkedMasters::fileMasterOf(const QString &name) const
{
    const auto it = m_links.find(name.toLower());
    return it == m_links.end() ? nullptr : it->second.file;
}

void LinkedMasters::begin(int depth)
{
    std::vector<FileMaster *> begun;
    try {
        for (FileEntry &e : m_files) {
            e.master->begin(depth);
            begun.push_back(e.master.get());
        }
    } catch (...) {
        for (FileMaster *m : begun) {
            try {
                m->rollback(depth);
            } catch (...) {}
        }
        throw;
    }
}

void LinkedMasters::release(int depth)
{
    for (FileEntry &e : m_files)
        e.master->release(depth);
}

void LinkedMasters::rollback(int depth)
{
    std::exception_ptr first;
    for (FileEntry &e : m_files) {
        try {
            e.master->rollback(depth);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void LinkedMasters::raiseIfBroken() const
{
    for (const OdbcEntry &e : m_odbc) {
        if (e.master && e.master->broken())
            e.master->raiseBroken();
    }
}

OdbcMaster *LinkedMasters::odbcMaster(int id)
{
    for (OdbcEntry &e : m_odbc) {
        if (e.id == id)
            return e.master.get();
    }
    return nullptr;
}

std::vector<jet::SchemaColumn> LinkedMasters::localColumns(const QString &table)
{
    // A database opened on the data source itself has no tables of its own.
    if (m_localPath.isEmpty())
        return {};
    bool isView = false;
    const auto name = m_catalog.resolveTable(table, &isView);
    if (!name || isView)
        return {};
    return m_catalog.columns(*name);
}

} // namespace hvdb::link

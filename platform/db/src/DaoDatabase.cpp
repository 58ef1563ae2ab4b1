/*
 * Forwards the public database class to DatabaseImpl, which holds the connection and does the
 * work. What is decided here is workspace membership, which lasts from construction to destruction
 * whether or not a file is open, and which kind of open a connect string asks for. The two connect
 * string builders produce the forms that Open and CreateLinkedTable accept.
 */
#include "hvdb/DaoDatabase.h"

#include "DatabaseImpl.h"
#include "Errors.h"
#include "link/ConnectString.h"

#include "hvdb/DaoWorkspace.h"

namespace hvdb {

CDaoDatabase::CDaoDatabase(CDaoWorkspace *workspace)
    : m_workspace(workspace ? workspace : &CDaoWorkspace::defaultWorkspace()),
      m_impl(std::make_unique<DatabaseImpl>(this))
{
    // The workspace keeps this bare pointer, so it must outlive the database, and the object
    // cannot be copied or moved.
    m_workspace->attach(this);
}

CDaoDatabase::~CDaoDatabase()
{
    // Closes while still a member of the workspace, then detaches so that no dangling pointer
    // stays in its list.
    m_impl->close();
    m_workspace->detach(this);
}

QString MakeDatabaseConnect(const QString &path)
{
    return QStringLiteral(";DATABASE=") + link::quoteAttribute(path);
}

QString MakeOdbcConnect(const QString &dsn, const QString &uid, const QString &pwd)
{
    // Each value is quoted on its own and the separators stay outside, so a ";" inside a password
    // does not start a new attribute.
    return QStringLiteral("ODBC;DSN=") + link::quoteAttribute(dsn) + QStringLiteral(";UID=")
        + link::quoteAttribute(uid) + QStringLiteral(";PWD=") + link::quoteAttribute(pwd);
}

void CDaoDatabase::Open(const QString &path, bool exclusive, bool readOnly, const QString &connect)
{
    // Exclusive and read-only opens are not offered.
    if (exclusive || readOnly)
        throwDaoError(errNotSupported);
    // A lone ";" counts as no connect string. In any other case `path` is ignored and the string
    // alone names the database.
    if (connect.isEmpty() || connect == QLatin1String(";")) {
        m_impl->open(path);
        return;
    }
    // Parsed before the implementation is touched, so a malformed string throws 3170 without
    // starting an open.
    const auto parsed = link::parseConnect(connect);
    if (!parsed)
        throwDaoError(errNoInstallableIsam);
    // A file master needs only the parsed path; the ODBC branch gets the connect string whole,
    // with its original quoting.
    if (parsed->kind == link::ConnectString::File)
        m_impl->open(parsed->database);
    else
        m_impl->openOdbc(connect);
}

void CDaoDatabase::Close()
{
    // Does not detach from the workspace; only the destructor does, so the object can be opened
    // again without a new attach.
    m_impl->close();
}

bool CDaoDatabase::IsOpen() const
{
    return m_impl->isOpen();
}

QString CDaoDatabase::GetName() const
{
    return m_impl->path();
}

void CDaoDatabase::Execute(const QString &jetSql, int options)
{
    m_impl->execute(jetSql, options, {});
}

long CDaoDatabase::GetRecordsAffected() const
{
    return m_impl->recordsAffected();
}

Value CDaoDatabase::GetProperty(const QString &name) const
{
    return m_impl->property(name);
}

void CDaoDatabase::CreateProperty(const QString &name, int daoType, const Value &value)
{
    m_impl->createProperty(name, daoType, value);
}

void CDaoDatabase::SetProperty(const QString &name, const Value &value)
{
    m_impl->setProperty(name, value);
}

QStringList CDaoDatabase::GetQueryDefNames() const
{
    return m_impl->queryNames();
}

void CDaoDatabase::DeleteQueryDef(const QString &name)
{
    m_impl->deleteQuery(name);
}

void CDaoDatabase::CreateLinkedTable(const QString &name, const QString &sourceTable,
                                     const QString &connect)
{
    m_impl->createLink(name, sourceTable, connect);
}

void CDaoDatabase::DeleteTableDef(const QString &name)
{
    // Only links can be deleted: a real table is never dropped.
    m_impl->deleteLink(name);
}

bool CDaoDatabase::HasTable(const QString &name) const
{
    return m_impl->hasTable(name);
}

sqlite3 *CDaoDatabase::handle() const
{
    return m_impl->db();
}

} // namespace hvdb

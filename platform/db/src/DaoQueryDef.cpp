/*
 * Holds one Jet query, its text and its parameter values, and runs it through the database's
 * DatabaseImpl. Create or Open fills the object and registers it with the database, which lets a
 * closing database close it too. Execute and the parameter checks need that open state. Values are
 * stored under a normalized name, so brackets, letter case and outer blanks make no difference.
 */
#include "hvdb/DaoQueryDef.h"

#include "DatabaseImpl.h"
#include "Errors.h"

#include "hvdb/DaoDatabase.h"

namespace hvdb {

CDaoQueryDef::CDaoQueryDef(CDaoDatabase *db) : m_db(db) {}

CDaoQueryDef::~CDaoQueryDef()
{
    Close();
}

QString CDaoQueryDef::normalizeParamName(const QString &name)
{
    // For example " [Start Date] " is trimmed, loses its brackets and ends as "start date".
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2);
    n.remove(QLatin1Char('['));
    n.remove(QLatin1Char(']'));
    return n.trimmed().toLower();
}

void CDaoQueryDef::Create(const QString &name, const QString &jetSql)
{
    if (!m_db)
        throwDaoError(errInvalidArgument);
    DatabaseImpl *db = m_db->impl();
    Close();
    if (name.isEmpty())
        db->prepare(jetSql, false, false); // a text that cannot run fails here, as in DAO
    else
        db->storeQuery(name, jetSql);
    m_name = name;
    m_sql = jetSql;
    m_options.clear();
    m_params.clear();
    m_open = true;
    db->attachQueryDef(this);
}

void CDaoQueryDef::Open(const QString &name)
{
    if (!m_db)
        throwDaoError(errInvalidArgument);
    DatabaseImpl *db = m_db->impl();
    const auto q = db->findQuery(name);
    if (!q)
        throwDaoError(errItemNotFound, name);
    // Closing waits until the lookup has succeeded, so an unknown name leaves the query that was
    // open untouched.
    Close();
    m_name = q->name;
    m_sql = q->sql;
    m_options = q->options;
    m_params.clear();
    m_open = true;
    db->attachQueryDef(this);
}

void CDaoQueryDef::Close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_db)
        m_db->impl()->detachQueryDef(this);
}

QStringList CDaoQueryDef::GetParameterNames() const
{
    if (!m_open)
        throwNotOpen();
    return m_db->impl()->parameterNames(m_sql);
}

void CDaoQueryDef::SetParamValue(const QString &name, const Value &value)
{
    const QString key = normalizeParamName(name);
    bool known = false;
    // The names come from the translated text, so a value for a parameter the query lacks is
    // refused instead of being ignored.
    for (const QString &p : GetParameterNames())
        known = known || normalizeParamName(p) == key;
    if (!known)
        throwDaoError(errItemNotFound, name);
    m_params[key] = value;
}

Value CDaoQueryDef::GetParamValue(const QString &name) const
{
    if (!m_open)
        throwNotOpen();
    const auto it = m_params.find(normalizeParamName(name));
    // A parameter that was never set reads as an empty Value, not as an error.
    return it == m_params.end() ? Value() : it->second;
}

void CDaoQueryDef::Execute(int options)
{
    if (!m_open)
        throwNotOpen();
    DatabaseImpl *db = m_db->impl();
    db->execute(m_sql, options, m_params);
    m_affected = db->recordsAffected();
}

} // namespace hvdb

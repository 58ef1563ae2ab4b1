/*
 * Reads and changes tblUser rows through short-lived recordsets and query definitions on the
 * database pointer given to the constructor. The pointer is not owned, so the database has to
 * outlive the object. Nothing is cached: each call queries afresh. Load and Save mirror each other
 * on missing texts, since Load reads NULL as empty and Save stores an empty full name or device
 * name as NULL.
 */
#include "core/UserList.h"

#include "resources/StringTable.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"

using hvdb::CDaoQueryDef;
using hvdb::CDaoRecordset;
using hvdb::Value;

namespace {

// NULL rather than an empty string matters for the full name: ByFullName falls back to the log-on
// name only on NULL.
Value textOrNull(const QString &text)
{
    return text.isEmpty() ? Value::null() : Value(text);
}

} // namespace

CUserList::CUserList(hvdb::CDaoDatabase *db) : m_db(db) {}

std::vector<CUserList::Entry> CUserList::ByLogonName() const
{
    std::vector<Entry> users;
    CDaoRecordset rs(m_db);
    rs.Open(hvdb::dbOpenSnapshot,
            QStringLiteral("SELECT tblUser.UserName, tblUser.UserId FROM tblUser ORDER BY "
                           "tblUser.UserName;"));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        users.push_back({rs.GetFieldValue(QStringLiteral("UserId")).toLong(),
                         rs.GetFieldValue(QStringLiteral("UserName")).toString()});
    }
    rs.Close();
    return users;
}

std::vector<CUserList::Entry> CUserList::ByFullName() const
{
    std::vector<Entry> users;
    CDaoRecordset rs(m_db);
    rs.Open(hvdb::dbOpenSnapshot, QStringLiteral("SELECT * FROM tblUser ORDER BY FullName;"));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const Value fullName = rs.GetFieldValue(QStringLiteral("FullName"));
        users.push_back({rs.GetFieldValue(QStringLiteral("UserId")).toLong(),
                         fullName.isNull() ? rs.GetFieldValue(QStringLiteral("UserName")).toString()
                                           : fullName.toString()});
    }
    rs.Close();
    return users;
}

std::optional<CUserList::Fields> CUserList::Load(std::int32_t userId) const
{
    CDaoRecordset rs(m_db);
    rs.Open(hvdb::dbOpenSnapshot,
            CrtFormat("SELECT tblUser.* FROM tblUser WHERE (tblUser.UserId=%d);", int(userId)));
    std::optional<Fields> fields;
    if (!rs.IsEOF()) {
        fields = Fields{rs.GetFieldValue(QStringLiteral("FullName")).toString(),
                        rs.GetFieldValue(QStringLiteral("UserHHDevice")).toString(),
                        rs.GetFieldValue(QStringLiteral("UserName")).toString()};
    }
    rs.Close();
    return fields;
}

std::optional<QString> CUserList::LogonName(std::int32_t userId) const
{
    CDaoRecordset rs(m_db);
    rs.Open(
        hvdb::dbOpenSnapshot,
        CrtFormat("SELECT tblUser.UserName FROM tblUser WHERE (tblUser.UserId=%d);", int(userId)));
    // A user whose name is empty yields an empty string, not nullopt, so callers can tell it from
    // an unknown id.
    std::optional<QString> name;
    if (!rs.IsEOF())
        name = rs.GetFieldValue(QStringLiteral("UserName")).toString();
    rs.Close();
    return name;
}

void CUserList::Save(std::int32_t userId, const Fields &fields) const
{
    // If this first statement fails, the other two are not run; if a later one fails, the log-on
    // name stays changed.
    UpdateColumn(userId, "UserName", Value(fields.logonName));
    UpdateColumn(userId, "UserHHDevice", textOrNull(fields.deviceName));
    UpdateColumn(userId, "FullName", textOrNull(fields.fullName));
}

void CUserList::UpdateColumn(std::int32_t userId, const char *column, const Value &value) const
{
    CDaoQueryDef qd(m_db);
    // The column name is spliced into the text, as a parameter can stand only for a value, and
    // comes from the literals in Save. For FullName and user 7 the statement ends in SET
    // tblUser.FullName = [pValue] WHERE (((tblUser.UserId)=7)). An id without a row updates
    // nothing and raises no error.
    qd.Create(QString(),
              CrtFormat("PARAMETERS [pValue] Text ( 255 ); UPDATE tblUser SET "
                        "tblUser.%s = [pValue] WHERE (((tblUser.UserId)=%d));",
                        column, int(userId)));
    qd.SetParamValue(QStringLiteral("pValue"), value);
    qd.Execute(hvdb::dbFailOnError);
}

void CUserList::AddNew() const
{
    // A set used only to add: the join creates the preference row with the user row.
    CDaoRecordset rs(m_db);
    rs.Open(hvdb::dbOpenDynaset,
            QStringLiteral("SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN tblUserPref "
                           "ON tblUser.UserPrefId = tblUserPref.UserPrefId WHERE "
                           "(((tblUser.UserName)='XXX'));"));
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("UserName"), Value(LoadString(IDS_EMPTY)));
    rs.SetFieldValue(QStringLiteral("LockAfterSync"), Value(true));
    rs.Update();
    rs.Close();
}

void CUserList::Delete(std::int32_t userId) const
{
    // dbFailOnError turns a refused delete into an exception; an id without a row deletes nothing
    // and passes quietly.
    m_db->Execute(CrtFormat("DELETE tblUser.* FROM tblUser WHERE (UserId=%d);", int(userId)),
                  hvdb::dbFailOnError);
}

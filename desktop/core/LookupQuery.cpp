/*
 * Runs a stored or textual query with its parameters and reads or changes the rows it returns.
 * Open comes first; the other members work on its recordset and raise error 3420 without one. The
 * calls share that recordset's current record, so each one positions it anew. FindFirst and
 * AddItem do a whole look-up on a query of their own.
 */
#include "core/LookupQuery.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoWorkspace.h"

using hvdb::CDaoException;
using hvdb::CDaoQueryDef;
using hvdb::CDaoRecordset;
using hvdb::Value;

namespace {

const QString kEntryId = QStringLiteral("EntryId");

// The engine's "Object invalid or no longer set." for a look-up without a database.
[[noreturn]] void throwNoDatabase()
{
    throw CDaoException(3420, QStringLiteral("Object invalid or no longer set."));
}

} // namespace

// Puts each Like wildcard in brackets so that it matches itself: "A#1*" becomes "A[#]1[*]". A lone
// "]" has no special meaning and needs none.
QString LikeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
            out += u'[';
            out += c;
            out += u']';
        } else {
            out += c;
        }
    }
    return out;
}

CLookupQuery::CLookupQuery(hvdb::CDaoDatabase *db) : m_db(db) {}

CLookupQuery::~CLookupQuery() = default;

void CLookupQuery::Open(const Request &request, int openType)
{
    // The old rows go first. If anything below throws, no recordset is left and later calls raise
    // 3420 instead of answering from the previous request.
    Close();
    if (!m_db)
        throwNoDatabase();
    CDaoQueryDef qd(m_db);
    qd.Open(request.query);
    // Parameters must have their values before the recordset is opened on the query. Without a
    // paramName the pattern is ignored, and FilterId is set only when the request carries one.
    if (!request.paramName.isEmpty())
        qd.SetParamValue(request.paramName, Value(request.pattern));
    if (request.filterId)
        qd.SetParamValue(QStringLiteral("FilterId"), Value(*request.filterId));
    auto rs = std::make_unique<CDaoRecordset>(m_db);
    rs->Open(&qd, openType);
    // Kept only after it opened successfully.
    m_rs = std::move(rs);
}

void CLookupQuery::Close()
{
    if (m_rs && m_rs->IsOpen())
        m_rs->Close();
    m_rs.reset();
}

CDaoRecordset &CLookupQuery::set() const
{
    if (!m_rs)
        throwNoDatabase();
    return *m_rs;
}

std::vector<CLookupQuery::Row> CLookupQuery::ReadAll(const QString &displayField)
{
    CDaoRecordset &rs = set();
    std::vector<Row> rows;
    // Both at once means no rows, where MoveFirst would raise an error.
    if (rs.IsBOF() && rs.IsEOF())
        return rows;
    rs.MoveFirst();
    for (; !rs.IsEOF(); rs.MoveNext())
        rows.push_back({rs.GetFieldValue(kEntryId).toLong(),
                        rs.GetFieldValue(displayField).toString(), QString()});
    return rows;
}

std::optional<CLookupQuery::Row> CLookupQuery::First(const QString &displayField, bool withCode)
{
    CDaoRecordset &rs = set();
    if (rs.IsBOF() && rs.IsEOF())
        return std::nullopt;
    rs.MoveFirst();
    Row row{rs.GetFieldValue(kEntryId).toLong(), rs.GetFieldValue(displayField).toString(),
            QString()};
    // Read only on request, because a query without a Code column would throw here.
    if (withCode)
        row.code = rs.GetFieldValue(QStringLiteral("Code")).toString();
    return row;
}

Value CLookupQuery::FieldAt(long position, const QString &field)
{
    CDaoRecordset &rs = set();
    // Positions count from 0, and the move changes the current record for later calls.
    rs.SetAbsolutePosition(position);
    return rs.GetFieldValue(field);
}

std::int32_t CLookupQuery::AddRow(const Fields &fields)
{
    CDaoRecordset &rs = set();
    rs.AddNew();
    try {
        for (const auto &[name, value] : fields)
            rs.SetFieldValue(name, value);
        rs.Update();
    } catch (const CDaoException &) {
        // Drops the half-filled new row, so the recordset can be used again after the caller has
        // handled the error.
        rs.CancelUpdate();
        throw;
    }
    // Update does not leave the recordset on the added row; without this step the EntryId returned
    // would be another row's.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    return rs.GetFieldValue(kEntryId).toLong();
}

void CLookupQuery::EditRow(long position, const Fields &fields)
{
    CDaoRecordset &rs = set();
    rs.SetAbsolutePosition(position);
    rs.Edit();
    try {
        for (const auto &[name, value] : fields)
            rs.SetFieldValue(name, value);
        rs.Update();
    } catch (const CDaoException &) {
        rs.CancelUpdate();
        throw;
    }
}

// Deletes the row and marks its tblSync row deleted in one transaction, so neither happens without
// the other: an exception before the commit rolls both back. Marked rows without an HpcId are
// removed later by CHoravantDoc::SaveUserPrefs.
void CLookupQuery::DeleteRow(long position, std::int32_t tableId)
{
    CDaoRecordset &rs = set();
    hvdb::TransactionGuard transaction(*m_db->workspace());
    rs.SetAbsolutePosition(position);
    // Read before the delete, after which the row's columns are no longer available.
    const Value syncId = rs.GetFieldValue(QStringLiteral("SyncId"));
    if (!syncId.isNull() && syncId.toLong() != hvdb::kNoId) {
        m_db->Execute(
            QString::asprintf("UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.ModTime = Now(), "
                              "tblSync.DirtyBits = 1, tblSync.TableId = %d WHERE "
                              "(((tblSync.SyncId)=%d));",
                              int(tableId), int(syncId.toLong())),
            hvdb::dbFailOnError);
    }
    rs.Delete();
    transaction.commit();
}

std::optional<CLookupQuery::Row> CLookupQuery::FindFirst(hvdb::CDaoDatabase *db,
                                                         const Request &request,
                                                         const QString &displayField, bool withCode)
{
    CLookupQuery query(db);
    // A snapshot is enough, since the row is only read.
    query.Open(request, hvdb::dbOpenSnapshot);
    return query.First(displayField, withCode);
}

std::int32_t CLookupQuery::AddItem(hvdb::CDaoDatabase *db, const Request &request,
                                   const Fields &fields)
{
    CLookupQuery query(db);
    // A dynaset, because a snapshot cannot take new rows.
    query.Open(request, hvdb::dbOpenDynaset);
    return query.AddRow(fields);
}

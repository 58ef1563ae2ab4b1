/*
 * Opens a caller's SELECT as an updatable dynaset, reads its memo with LF line breaks and writes
 * it back with CR LF. Open() must succeed before Text() or Save(), since both reach the recordset
 * through set(), which throws while nothing is open.
 */
#include "core/MemoRecord.h"

using hvdb::CDaoException;

namespace {

const QString kMemo = QStringLiteral("Memo");

[[noreturn]] void throwNotOpen()
{
    throw CDaoException(3420, QStringLiteral("Object invalid or no longer set."));
}

} // namespace

CMemoRecord::CMemoRecord(hvdb::CDaoDatabase *db) : m_db(db) {}

CMemoRecord::~CMemoRecord()
{
    Close();
}

void CMemoRecord::Open(const QString &sql)
{
    Close();
    if (!m_db)
        throwNotOpen();
    // Both objects stay in locals until the recordset has opened, so a throw on the way leaves the
    // members null and IsOpen() false.
    auto qd = std::make_unique<hvdb::CDaoQueryDef>(m_db);
    qd->Create(QString(), sql);
    auto rs = std::make_unique<hvdb::CDaoRecordset>(m_db);
    rs->Open(qd.get(), hvdb::dbOpenDynaset);
    m_qd = std::move(qd);
    m_rs = std::move(rs);
}

void CMemoRecord::Close()
{
    if (m_rs && m_rs->IsOpen())
        m_rs->Close();
    // The recordset was opened on the query definition, so it is released first.
    m_rs.reset();
    m_qd.reset();
}

hvdb::CDaoRecordset &CMemoRecord::set() const
{
    if (!m_rs)
        throwNotOpen();
    return *m_rs;
}

QString CMemoRecord::Text() const
{
    hvdb::CDaoRecordset &rs = set();
    if (rs.IsBOF() && rs.IsEOF())
        return QString();
    return FromStored(rs.GetFieldValue(kMemo).toString());
}

void CMemoRecord::Save(const QString &text)
{
    hvdb::CDaoRecordset &rs = set();
    rs.Edit();
    try {
        rs.SetFieldValue(kMemo, hvdb::Value(ToStored(text)));
        rs.Update();
    } catch (const CDaoException &) {
        // Ends the pending edit before the exception goes on to the caller.
        rs.CancelUpdate();
        throw;
    }
}

QString CMemoRecord::TimeNotesSql(std::int32_t timeId)
{
    return QString::asprintf(
        "SELECT tblTime.Notes AS [Memo] FROM tblTime WHERE (((tblTime.TimeId)=%d));", timeId);
}

QString CMemoRecord::ExpenseNotesSql(std::int32_t expenseId)
{
    return QString::asprintf("SELECT tblExpense.Notes AS [Memo] FROM tblExpense WHERE "
                             "(((tblExpense.ExpenseId)=%d));",
                             expenseId);
}

QString CMemoRecord::FromStored(const QString &stored)
{
    QString text = stored;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Pairs are already replaced here; the other order would turn one CR LF into two LFs.
    text.replace(u'\r', u'\n');
    return text;
}

QString CMemoRecord::ToStored(const QString &text)
{
    // Normalising first keeps an existing CR LF from becoming CR CR LF.
    QString stored = FromStored(text);
    stored.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return stored;
}

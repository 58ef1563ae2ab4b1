// The entries of the upload: selected by range and user, moved in batches of transactions, and
// the entries an interrupted run left in both databases finished.
#include "core/DaoErrorText.h"
#include "core/MasterUpload.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"

#include <QElapsedTimer>

#include <cmath>

using hvdb::CDaoException;
using hvdb::Value;

// A kind of entry: its table and key, its auxiliary table and key, the date it is chosen by.
struct CMasterUpload::EntryKind {
    const char *part;
    const char *table;
    const char *key;
    const char *auxTable;
    const char *auxKey;
    const char *dateColumn;
    int *moved;
    int *failed;
};

namespace {

// A batch ends after this many entries or this long, whichever comes first: its transaction
// holds the local file's write lock, for which the conduit waits only a few seconds.
constexpr size_t kBatchEntries = 250;
constexpr qint64 kBatchMilliseconds = 400;

// Values of one field in the local file and in the master, read through the engine in the
// field's type: equal, or equal in what the master can keep (dates to the millisecond).
bool sameValue(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.holds<hvdb::OleDate>() || b.holds<hvdb::OleDate>())
        return std::llround(a.toDate().days * 86400000.0)
            == std::llround(b.toDate().days * 86400000.0);
    if (a.holds<float>() || b.holds<float>())
        return a.toSingle() == b.toSingle();
    if (a.holds<hvdb::Currency>() || b.holds<hvdb::Currency>())
        return a.toCurrency() == b.toCurrency();
    if (a.holds<double>() || b.holds<double>())
        return std::fabs(a.toDouble() - b.toDouble())
            <= 1e-12 * std::max(1.0, std::fabs(a.toDouble()));
    if (a.holds<QString>() || b.holds<QString>())
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

} // namespace

// The statements that move one entry, each prepared once for the run.
class CMasterUpload::EntryStatements
{
public:
    EntryStatements(hvdb::CDaoDatabase *db, const EntryKind &k)
        : m_table(QLatin1String(k.table)), m_copySync(db), m_copyAux(db), m_copyMain(db),
          m_deleteMain(db)
    {
        const QString table = QLatin1String(k.table);
        const QString key = QLatin1String(k.key);
        const QString aux = QLatin1String(k.auxTable);
        const QString auxKey = QLatin1String(k.auxKey);
        m_copySync.Create(QString(),
                          QStringLiteral("PARAMETERS pId Long; INSERT INTO FMtblSync SELECT "
                                         "tblSync.* FROM tblSync WHERE (tblSync.SyncId = pId);"));
        m_copyAux.Create(QString(),
                         QStringLiteral("PARAMETERS pId Long; INSERT INTO FM%1 SELECT "
                                        "%1.* FROM %1 WHERE (%1.%2 = pId);")
                             .arg(aux, auxKey));
        m_copyMain.Create(QString(),
                          QStringLiteral("PARAMETERS pId Long; INSERT INTO FM%1 SELECT "
                                         "%1.* FROM %1 WHERE (%1.%2 = pId);")
                              .arg(table, key));
        m_deleteMain.Create(QString(),
                            QStringLiteral("PARAMETERS pId Long; DELETE %1.* FROM %1 "
                                           "WHERE (%1.%2 = pId);")
                                .arg(table, key));
    }
    const QString &table() const { return m_table; }
    void copySync(const Value &id) { run(m_copySync, id); }
    void copyAux(std::int32_t id) { run(m_copyAux, Value(id)); }
    void copyMain(std::int32_t id) { run(m_copyMain, Value(id)); }
    void deleteMain(std::int32_t id) { run(m_deleteMain, Value(id)); }

private:
    static void run(hvdb::CDaoQueryDef &q, const Value &id)
    {
        q.SetParamValue(QStringLiteral("pId"), id);
        q.Execute(hvdb::dbFailOnError);
    }

    QString m_table;
    hvdb::CDaoQueryDef m_copySync;
    hvdb::CDaoQueryDef m_copyAux;
    hvdb::CDaoQueryDef m_copyMain;
    hvdb::CDaoQueryDef m_deleteMain;
};

void CMasterUpload::UploadTimeEntries(const QString &from, const QString &to)
{
    const EntryKind time{"time",      "tblTime",   "TimeId",      "tblTimeAux",
                         "TimeAuxId", "StartTime", &m_nTimeMoved, &m_nTimeFailed};
    UploadEntries(time, from, to);
}

void CMasterUpload::UploadExpenseEntries(const QString &from, const QString &to)
{
    const EntryKind expense{"expense",      "tblExpense",  "ExpenseId",      "tblExpenseAux",
                            "ExpenseAuxId", "ExpenseTime", &m_nExpenseMoved, &m_nExpenseFailed};
    UploadEntries(expense, from, to);
}

// The links of one kind of entry live for the kind's part of the run.
void CMasterUpload::UploadEntries(const EntryKind &kind, const QString &from, const QString &to)
{
    const QStringList tables = {QStringLiteral("tblSync"), QLatin1String(kind.table),
                                QLatin1String(kind.auxTable)};
    for (const QString &t : tables)
        DeleteLink(QStringLiteral("FM") + t);
    std::vector<Entry> entries;
    bool ready = false;
    try {
        for (const QString &t : tables)
            CreateLink(t);
        entries = SelectEntries(kind, from, to);
        ready = true;
    } catch (const CDaoException &e) {
        AfxMessageBox(DaoErrorText("CUploadAssistDlg::UploadData(). %d: %s\n", e), MB_ICONSTOP);
    }
    if (ready)
        MoveEntries(kind, entries);
    for (const QString &t : tables)
        DeleteLink(QStringLiteral("FM") + t);
}

std::vector<CMasterUpload::Entry>
CMasterUpload::SelectEntries(const EntryKind &kind, const QString &from, const QString &to)
{
    const QString t = QLatin1String(kind.table);
    hvdb::CDaoRecordset rs(m_db);
    rs.Open(hvdb::dbOpenSnapshot,
            QStringLiteral("SELECT %1.%2, %1.%3, %1.SyncId FROM %1 WHERE (((%1.%4) Between #%5# "
                           "And #%6#) AND (%1.UserId=%7));")
                .arg(t, QLatin1String(kind.key), QLatin1String(kind.auxKey),
                     QLatin1String(kind.dateColumn), from, to)
                .arg(m_lUserId));
    std::vector<Entry> entries;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const Value aux = rs.GetFieldValue(1);
        entries.push_back(
            {rs.GetFieldValue(0).toLong(), aux.isNull() ? 0 : aux.toLong(), rs.GetFieldValue(2)});
    }
    return entries;
}

void CMasterUpload::MoveEntries(const EntryKind &kind, const std::vector<Entry> &entries)
{
    int *moved = kind.moved;
    int *failed = kind.failed;
    EntryStatements st(m_db, kind);
    std::vector<Entry> sent;
    size_t next = 0;
    while (next < entries.size()) {
        if (m_progress)
            m_progress(QLatin1String(kind.part), int(next), int(entries.size()));
        if (!MoveBatch(st, entries, next, moved, failed, &sent)) {
            *failed += int(entries.size() - next);
            break;
        }
    }
    for (const Entry &e : sent)
        ++*(FinishSent(kind, st, e) ? moved : failed);
    if (m_progress)
        m_progress(QLatin1String(kind.part), int(entries.size()), int(entries.size()));
}

// One transaction of entries from `next` on; false when the master can no longer be written
// (its message shown), with the entries not done left to the caller to count.
bool CMasterUpload::MoveBatch(EntryStatements &st, const std::vector<Entry> &entries, size_t &next,
                              int *moved, int *failed, std::vector<Entry> *sent)
{
    QElapsedTimer clock;
    clock.start();
    const size_t first = next;
    int done = 0;
    try {
        m_ws->BeginTrans();
        while (next < entries.size() && next - first < kBatchEntries
               && (next == first || clock.elapsed() < kBatchMilliseconds)) {
            const Entry &e = entries[next];
            bool copied = false;
            m_ws->BeginTrans();
            try {
                if (!e.syncId.isNull())
                    st.copySync(e.syncId);
                if (e.auxId != 0)
                    st.copyAux(e.auxId);
                st.copyMain(e.id);
                copied = true;
                TestSeam::UploadStep(QStringLiteral("copied %1 %2").arg(st.table()).arg(e.id));
                st.deleteMain(e.id);
                m_ws->CommitTrans();
                ++done;
            } catch (const CDaoException &ex) {
                // A lost master takes the whole batch back (below).
                if (ex.code() == hvdb::errOdbcConnectFailed)
                    throw;
                m_ws->Rollback();
                if (copied)
                    AfxMessageBox(DaoErrorText("CUploadAssistDlg::UploadData(). %d: %s\n", ex),
                                  MB_ICONSTOP);
                // A copy the master holds already: perhaps a run cut off before the local file
                // committed; looked at once the batch is done.
                if (!copied && ex.code() == hvdb::errDuplicate)
                    sent->push_back(e);
                else
                    ++*failed;
            }
            ++next;
        }
        m_ws->CommitTrans();
        *moved += done;
        TestSeam::UploadStep(QStringLiteral("batch committed"));
        return true;
    } catch (const CDaoException &ex) {
        // The batch's entries stay local; what the master committed of them, if anything, is
        // recognised by the next run.
        RollbackAll();
        *failed += done;
        AfxMessageBox(DaoErrorText("CUploadAssistDlg::UploadData(). %d: %s\n", ex), MB_ICONSTOP);
        return false;
    }
}

// Ends every open level of the workspace's transaction. A master that went away may fail its
// part; the local file's part is undone all the same, and the error that ended the batch is the
// one to report.
void CMasterUpload::RollbackAll()
{
    while (m_ws->InTransaction()) {
        try {
            m_ws->Rollback();
        } catch (const CDaoException &) {}
    }
}

// An entry whose copy the master refused as a duplicate: deleted locally when the master holds
// exactly its rows.
bool CMasterUpload::FinishSent(const EntryKind &kind, EntryStatements &st, const Entry &entry)
{
    try {
        m_ws->BeginTrans();
        const bool same = SameInMaster(QLatin1String(kind.table), QLatin1String(kind.key), entry.id)
            && (entry.auxId == 0
                || SameInMaster(QLatin1String(kind.auxTable), QLatin1String(kind.auxKey),
                                entry.auxId))
            && (entry.syncId.isNull()
                || SameInMaster(QStringLiteral("tblSync"), QStringLiteral("SyncId"),
                                entry.syncId.toLong()));
        if (same)
            st.deleteMain(entry.id);
        m_ws->CommitTrans();
        return same;
    } catch (const CDaoException &) {
        RollbackAll();
        return false;
    }
}

// The local row of `table` with the key `id` and the master's: both absent, or every local
// field the same in the master.
bool CMasterUpload::SameInMaster(const QString &table, const QString &key, std::int32_t id)
{
    hvdb::CDaoRecordset mine(m_db), theirs(m_db);
    mine.Open(hvdb::dbOpenSnapshot,
              QStringLiteral("SELECT * FROM %1 WHERE (%1.%2 = %3);").arg(table, key).arg(id));
    theirs.Open(hvdb::dbOpenSnapshot,
                QStringLiteral("SELECT * FROM FM%1 WHERE (FM%1.%2 = %3);").arg(table, key).arg(id));
    if (mine.IsEOF())
        return true;
    if (theirs.IsEOF())
        return false;
    for (int i = 0; i < mine.GetFieldCount(); ++i) {
        hvdb::CDaoFieldInfo info;
        mine.GetFieldInfo(i, info);
        if (theirs.GetFieldIndex(info.m_strName) < 0
            || !sameValue(mine.GetFieldValue(i), theirs.GetFieldValue(info.m_strName)))
            return false;
    }
    return true;
}

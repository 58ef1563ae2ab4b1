#include "DbApiExpense.h"

#include "ConduitDatabase.h"
#include "ConduitSync.h"
#include "ConduitUser.h"
#include "CurrencyTable.h"
#include "DbApiEntryValues.h"
#include "ExpenseRecord.h"
#include "ExpenseTable.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"
#include "hvhs/SyncManager.h"
#include "hvsys/System.h"
#include "hvtable/BaseIterator.h"
#include "recordsets/SyncableExpenseQry.h"

#include <cmath>

using dbapi_entry::idOrNull;
using dbapi_entry::integer;
using dbapi_entry::name;
using dbapi_entry::text;
using dbapi_entry::textOrNull;
using hvdb::CDaoException;
using hvdb::CDaoRecordset;
using hvdb::Value;

CDbApiExpense g_dbApiExpense;

namespace {

// The expense a record stands for (the stored qryGetExpenseByIds with the conduit user): by its
// ExpenseId, or without one (0) the conduit user's expenses whose handheld row carries the
// record's handheld id.
const char kExpenseSql[] =
    "PARAMETERS EntryId Long, HHId Long, lUserId Long; "
    "SELECT tblExpense.ExpenseId, tblExpense.Private, tblExpense.ClientId, tblExpense.ProjectId, "
    "tblExpense.ExpenseTypeId, tblExpense.CategoryId, tblExpense.PaidById, tblExpense.VendorId, "
    "tblExpense.ExpenseTime, tblExpense.ExpenseAmount, tblExpense.ExchangeRate, "
    "tblExpense.IsReimburseable, tblExpense.IsReceipt, tblExpenseAux.BeginOdometer, "
    "tblExpenseAux.EndOdometer, tblExpense.BusinessPurpose, tblExpense.Notes, tblExpense.UserId, "
    "tblExpense.SyncId, tblExpense.CurrencyId FROM (tblExpense LEFT JOIN tblSync ON "
    "tblExpense.SyncId = tblSync.SyncId) LEFT JOIN tblExpenseAux ON tblExpense.ExpenseAuxId = "
    "tblExpenseAux.ExpenseAuxId WHERE (((tblExpense.ExpenseId)=[EntryId]) AND ([EntryId]<>0)) OR "
    "(([EntryId]=0) AND ([HHId]<>0) AND ((tblSync.HpcId)=[HHId]) AND ((tblSync.TableId)=10) AND "
    "((tblExpense.UserId)=[lUserId])) ORDER BY tblExpense.ExpenseId;";

// Jet's currency holds up to 922337203685477.5807.
constexpr double kMaxCurrency = 922337203685477.0;

double number(const CConduitRecord &r, int field)
{
    double v = -1.0;
    r.GetFloat(v, field);
    return v;
}

std::string cp1252(const QString &s)
{
    return hvsys::toCp1252(s).toStdString();
}

// A local number with -1.0 for none as a Single column's value.
Value singleOrNull(double v)
{
    return v == -1.0 ? Value() : Value(float(v));
}

// The no-value of a Single column (NULL) as the local -1.0.
double fromSingle(float v)
{
    return v == hvdb::kNoSingle ? -1.0 : double(v);
}

} // namespace

std::int32_t CDbApiExpense::GetExpenseTypeId(const QString &name)
{
    return GetItemId(name, QStringLiteral("qryGetExpenseTypeIdByName"), tidExpenseType);
}

std::int32_t CDbApiExpense::GetPaidById(const QString &name)
{
    return GetItemId(name, QStringLiteral("qryGetPaidByIdByName"), tidPaidBy);
}

std::int32_t CDbApiExpense::GetVendorId(const QString &name)
{
    return GetItemId(name, QStringLiteral("qryGetVendorIdByName"), tidVendor);
}

std::int32_t CDbApiExpense::ConvertFromDAO(CExpenseRecord &record, CSyncableExpenseQry &rs)
{
    const bool onHandheld = rs.m_HpcId != 0 && rs.m_HpcId != kNoId;
    const bool dirty = rs.m_DirtyBits != 0 && rs.m_DirtyBits != kNoId;
    std::int32_t status = onHandheld ? hvtable::eStatusNone : hvtable::eStatusAdded;
    if (dirty)
        status = hvtable::eStatusModified;
    // The CurrencyId column is the handheld slot of the expense's currency.
    const bool hasSlot = rs.m_CurrencyId != kNoId;
    std::int32_t flags = (hasSlot ? (rs.m_CurrencyId & 15) : 0) << 2;
    if (rs.m_IsReimburseable)
        flags |= kExpenseReimbursable;
    if (rs.m_IsReceipt)
        flags |= kExpenseReceipt;
    double amount = double(float(rs.m_ExpenseAmount.toDouble()));
    double rate = fromSingle(rs.m_ExchangeRate);
    // A rate of 0 is what the desktop stores for a rate left empty; its own totals and QIF
    // export count the amount alone, and so does the handheld.
    if (!(rate > 0.0))
        rate = -1.0;
    if (!hasSlot && rate > 0.0) {
        // Booked in a currency the handheld does not know: the converted amount, and no rate
        // left to apply a second time.
        amount *= rate;
        rate = -1.0;
    }
    const int results[] = {
        record.SetStatus(status),
        record.SetRecordId(onHandheld ? rs.m_HpcId : 0),
        record.SetCategoryId(rs.m_CategoryId == kNoId ? 0 : rs.m_CategoryId),
        record.SetPrivate(rs.m_Private),
        record.SetFlags(flags),
        record.SetClient(cp1252(rs.m_ClientName)),
        record.SetProject(cp1252(rs.m_ProjectName)),
        record.SetExpenseType(cp1252(rs.m_ExpenseTypeName)),
        record.SetPaidBy(cp1252(rs.m_PaidByName)),
        record.SetPayee(cp1252(rs.m_VendorName)),
        record.SetPurpose(cp1252(rs.m_BusinessPurpose)),
        record.SetNotes(cp1252(rs.m_Notes)),
        record.SetAmount(amount),
        record.SetBeginOdometer(fromSingle(rs.m_BeginOdometer)),
        record.SetEndOdometer(fromSingle(rs.m_EndOdometer)),
        record.SetRate(rate),
        record.SetExpenseDate(SecondsFromDate(rs.m_ExpenseTime, 0)),
        record.SetExpenseId(rs.m_ExpenseId),
    };
    for (const int r : results)
        if (r != 0)
            return CConduitSync::kLocalTables;
    return 0;
}

std::int32_t CDbApiExpense::LoadTable(CConduitSync &sync, hvtable::CBaseTable &table)
{
    return LoadEntries<CExpenseTable, CExpenseRecord, CSyncableExpenseQry>(
        sync, table, tidExpense, CConduitSync::kLocalTables, "CDbApiExpense::LoadTable",
        [this](CExpenseRecord &record, CSyncableExpenseQry &rs) {
            return ConvertFromDAO(record, rs);
        });
}

std::int32_t CDbApiExpense::SaveTable(hvtable::CBaseTable &table, bool archived)
{
    CExpenseRecord record(table);
    hvtable::CBaseIterator it(table, record);
    // The expenses that records of this table stand for: no other record takes one of them by
    // its handheld id (after a conflict both versions are kept, whatever their order).
    std::set<std::int32_t> carried;
    for (bool more = it.First(); more; more = it.Next())
        if (const std::int32_t id = integer(record, efExpenseId))
            carried.insert(id);
    std::int32_t result = 0;
    int written = 0;
    CDaoRecordset rs(g_pDatabase);
    bool opened = false;
    for (bool more = it.First(); more; more = it.Next()) {
        std::int32_t status = 0;
        record.GetStatus(status);
        if (status == hvtable::eStatusDeleted || !record.IsToSave())
            continue;
        if (written++ % 10 == 0)
            SyncYieldCycles(1);
        try {
            rs.SetParamValue(QStringLiteral("EntryId"), integer(record, efExpenseId));
            rs.SetParamValue(QStringLiteral("HHId"), integer(record, fldRecordId));
            rs.SetParamValue(QStringLiteral("lUserId"), g_user.UserId);
            if (opened)
                rs.Requery();
            else
                rs.Open(hvdb::dbOpenDynaset, QLatin1String(kExpenseSql));
            opened = true;
        } catch (const CDaoException &e) {
            ReportDaoError("CDbApiExpense::SaveTable", e);
            std::int64_t date = 0;
            record.GetExpenseDate(date);
            LogRecordFailure(date, text(record, efExpenseType), text(record, efPurpose));
            result = CConduitSync::kLocalTables;
            break; // the remaining records are not written
        }
        if (saveRecord(record, rs, archived, carried) != 0)
            result = CConduitSync::kLocalTables;
    }
    if (opened && rs.IsOpen())
        rs.Close();
    return result;
}

// Finds the record's expense among the rows (skipping, for a record without an ExpenseId, the
// expenses other records carry) and writes the record in a transaction of its own.
std::int32_t CDbApiExpense::saveRecord(CExpenseRecord &record, CDaoRecordset &rs, bool archived,
                                       const std::set<std::int32_t> &carried)
{
    try {
        if (integer(record, efExpenseId) == 0)
            while (!rs.IsEOF()
                   && carried.count(rs.GetFieldValue(QStringLiteral("ExpenseId")).toLong()))
                rs.MoveNext();
        hvdb::TransactionGuard one(*g_pDatabase->workspace());
        if (ConvertToDAO(record, rs, archived) != 0)
            return kConvertFailed; // the guard undoes what the record wrote
        one.commit();
        return 0;
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiExpense::SaveTable", e);
        return CConduitSync::kLocalTables;
    }
}

std::int32_t CDbApiExpense::ConvertToDAO(CExpenseRecord &record, CDaoRecordset &rs, bool archived)
{
    const auto failed = [&] {
        std::int64_t date = 0;
        record.GetExpenseDate(date);
        LogRecordFailure(date, text(record, efExpenseType), text(record, efPurpose));
        if (rs.IsOpen() && rs.GetEditMode() != hvdb::dbEditNone)
            rs.CancelUpdate();
        return kConvertFailed;
    };
    try {
        const bool adding = rs.IsEOF();
        if (!OpenRowForWrite(rs, QStringLiteral("SyncId"), integer(record, fldRecordId), tidExpense,
                             archived))
            return failed();
        writeColumns(record, rs);
        rs.Update();
        rs.SetBookmark(rs.GetLastModifiedBookmark());
        if (adding)
            record.SetExpenseId(rs.GetFieldValue(QStringLiteral("ExpenseId")).toLong());
        return 0;
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiExpense::ConvertToDAO", e);
        return failed();
    }
}

// Steps 2-9: the expense's own columns and its odometers (in its auxiliary row, which the
// recordset adds when an odometer is set and there is none).
void CDbApiExpense::writeColumns(CExpenseRecord &record, CDaoRecordset &rs)
{
    bool secret = false;
    record.GetPrivate(secret);
    rs.SetFieldValue(QStringLiteral("Private"), secret);
    const std::int32_t category = integer(record, fldCategoryId);
    rs.SetFieldValue(QStringLiteral("CategoryId"),
                     category == 0 ? Value()
                                   : idOrNull(GetCategoryId(category, tidExpenseCategory)));
    rs.SetFieldValue(QStringLiteral("ClientId"), idOrNull(GetClientId(name(record, efClient))));
    rs.SetFieldValue(QStringLiteral("ProjectId"), idOrNull(GetProjectId(name(record, efProject))));
    rs.SetFieldValue(QStringLiteral("ExpenseTypeId"),
                     idOrNull(GetExpenseTypeId(name(record, efExpenseType))));
    rs.SetFieldValue(QStringLiteral("PaidById"), idOrNull(GetPaidById(name(record, efPaidBy))));
    rs.SetFieldValue(QStringLiteral("VendorId"), idOrNull(GetVendorId(name(record, efPayee))));
    std::int64_t date = 0;
    record.GetExpenseDate(date);
    rs.SetFieldValue(QStringLiteral("ExpenseTime"),
                     date < 0 ? hvdb::OleDate::now() : DateFromWallClock(WallClock(date)));
    const double amount = number(record, efAmount);
    rs.SetFieldValue(QStringLiteral("ExpenseAmount"),
                     std::isfinite(amount) && std::fabs(amount) <= kMaxCurrency
                         ? Value(hvdb::Currency::fromDouble(amount))
                         : Value());
    rs.SetFieldValue(QStringLiteral("ExchangeRate"),
                     float(record.HasRate() ? number(record, efRate) : 1.0));
    rs.SetFieldValue(QStringLiteral("BeginOdometer"),
                     singleOrNull(number(record, efBeginOdometer)));
    rs.SetFieldValue(QStringLiteral("EndOdometer"), singleOrNull(number(record, efEndOdometer)));
    rs.SetFieldValue(QStringLiteral("BusinessPurpose"), textOrNull(text(record, efPurpose)));
    rs.SetFieldValue(QStringLiteral("Notes"), textOrNull(text(record, efNotes)));
    const std::int32_t flags = integer(record, efFlags);
    rs.SetFieldValue(QStringLiteral("IsReceipt"), (flags & kExpenseReceipt) != 0);
    rs.SetFieldValue(QStringLiteral("IsReimburseable"), (flags & kExpenseReimbursable) != 0);
    // The desktop currency of the record's slot; none (NULL) for a free slot, a slot whose
    // currency could not be brought in, or a slot number above 7.
    rs.SetFieldValue(QStringLiteral("CurrencyId"),
                     idOrNull(g_currencyTable.DesktopId(ExpenseCurrencySlot(flags))));
    rs.SetFieldValue(QStringLiteral("UserId"), idOrNull(g_user.UserId));
}

bool CDbApiExpense::DeleteRecord(std::int32_t expenseId)
{
    try {
        hvdb::CDaoQueryDef qd(g_pDatabase);
        qd.Open(QStringLiteral("qryMarkExpenseAsDeleted"));
        qd.SetParamValue(QStringLiteral("EntryId"), expenseId);
        qd.Execute(hvdb::dbFailOnError);
        return true;
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiExpense::DeleteRecord", e);
        return false;
    }
}

std::int32_t CDbApiExpense::FlushMarkedForDelete()
{
    return CDbApiDataSource::FlushMarkedForDelete(QStringLiteral("tblExpense"));
}

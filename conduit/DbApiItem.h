#pragma once

// The part of the six item access classes that depends on their recordsets: loading through the
// kind's Syncable... snapshot and saving through its ...ByIds dynaset. A class derives from
// CDbApiItem<its syncable set, its ByIds set> and gives the conversions of its own columns.

#include "ConduitDatabase.h"
#include "ConduitLog.h"
#include "ConduitRecord.h"
#include "ConduitSync.h"
#include "ConduitUser.h"
#include "DbApiItemBase.h"
#include "ItemRecord.h"
#include "ItemTable.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"
#include "hvhs/SyncManager.h"
#include "hvsys/System.h"
#include "hvtable/BaseIterator.h"

#include <cmath>

template<class Syncable, class ByIds> class CDbApiItem : public CDbApiItemBase
{
public:
    using CDbApiItemBase::CDbApiItemBase;

    std::int32_t LoadTable(CConduitSync &sync, hvtable::CBaseTable &table) override;
    std::int32_t SaveTable(hvtable::CBaseTable &table, bool archived) override;

    // One desktop row into the record (status, id, kind, private, texts, rate, desktop id): 0
    // or the first failing setter's code.
    virtual std::int32_t ConvertFromDAO(CItemRecord &record, Syncable &rs) = 0;
    // The record into the row the recordset stands on, with its tblSync link (see SaveTable):
    // 0, or 16642 (reported, nothing of the record written).
    std::int32_t ConvertToDAO(CItemRecord &record, ByIds &rs, bool archived);

protected:
    // The columns that differ by kind (rate, client): false when they cannot be written (the
    // failure is reported).
    virtual bool WriteKindColumns(CItemRecord &record, ByIds &rs) = 0;

    // What ConvertFromDAO shares: status from HpcId and DirtyBits, id, kind, private, texts and
    // the desktop id.
    static std::int32_t convertCommon(CItemRecord &record, const Syncable &rs, std::int32_t kind,
                                      std::int32_t itemId);
    static hvdb::Value textOrNull(const std::string &text);
    // The record's rate for a currency column: NULL without a rate, and also for a rate that a
    // currency value cannot hold.
    static hvdb::Currency rateAsCurrency(const CItemRecord &record);

private:
    std::int32_t saveRecord(CItemRecord &record, ByIds &rs, bool archived);
    void savedCadence(long saved) const;
    void scanCadence(long visited) const;
};

namespace dbapi_item {

// Set while the desktop records are loaded: their copies are not marked to be saved.
class LoadingFlag
{
public:
    LoadingFlag() { g_bLoadingDesktopRecords = true; }
    ~LoadingFlag() { g_bLoadingDesktopRecords = false; }
    LoadingFlag(const LoadingFlag &) = delete;
    LoadingFlag &operator=(const LoadingFlag &) = delete;
};

inline std::string cp1252(const QString &text)
{
    return hvsys::toCp1252(text).toStdString();
}

} // namespace dbapi_item

template<class S, class B>
std::int32_t CDbApiItem<S, B>::convertCommon(CItemRecord &record, const S &rs, std::int32_t kind,
                                             std::int32_t itemId)
{
    const bool onHandheld = rs.m_HpcId != 0 && rs.m_HpcId != kNoId;
    std::int32_t status = onHandheld ? hvtable::eStatusNone : hvtable::eStatusAdded;
    if (rs.m_DirtyBits != 0)
        status = hvtable::eStatusModified;
    if (const int r = record.SetStatus(status))
        return r;
    if (const int r = record.SetRecordId(onHandheld ? rs.m_HpcId : 0))
        return r;
    if (const int r = record.SetCategoryId(kind))
        return r;
    if (const int r = record.SetPrivate(rs.m_Private))
        return r;
    if (const int r = record.SetName(dbapi_item::cp1252(rs.m_Name)))
        return r;
    if (const int r = record.SetCode(dbapi_item::cp1252(rs.m_Code)))
        return r;
    return record.SetItemId(itemId);
}

template<class S, class B> hvdb::Value CDbApiItem<S, B>::textOrNull(const std::string &text)
{
    if (text.empty())
        return hvdb::Value();
    return hvdb::Value(hvsys::fromCp1252(QByteArray(text.data(), qsizetype(text.size()))));
}

template<class S, class B>
hvdb::Currency CDbApiItem<S, B>::rateAsCurrency(const CItemRecord &record)
{
    hvdb::Currency c;
    const double rate = record.GetRate();
    if (!record.HasRate() || !std::isfinite(rate) || std::fabs(rate) >= 922337203685477.0) {
        c.null = true;
        return c;
    }
    return hvdb::Currency::fromDouble(rate);
}

template<class S, class B>
std::int32_t CDbApiItem<S, B>::LoadTable(CConduitSync &sync, hvtable::CBaseTable &table)
{
    dbapi_item::LoadingFlag loading;
    CItemTable scratch;
    CItemRecord record(scratch);
    if (scratch.AppendBlankRecord(record) != 0)
        return CConduitSync::kLocalTables;
    std::int32_t r = 0;
    try {
        S rs(g_pDatabase);
        rs.Open(hvdb::dbOpenSnapshot, QString(), hvdb::dbForwardOnly);
        for (long row = 0; !rs.IsEOF() && r == 0; rs.MoveNext(), ++row) {
            if (row % 50 == 0)
                SyncYieldCycles(1);
            r = ConvertFromDAO(record, rs);
            if (r == 0)
                r = sync.AddLocalRecord(record, table);
        }
        rs.Close();
    } catch (const hvdb::CDaoException &e) {
        // A loader's failure is reported and fails the synchronisation, like the time loader's.
        ReportDaoError(label("LoadTable").c_str(), e);
        r = CConduitSync::kLocalTables;
    }
    AddDeletedRecords(table, GetKindInfo().tableId);
    return r;
}

template<class S, class B> void CDbApiItem<S, B>::savedCadence(long saved) const
{
    const Kind &k = GetKindInfo();
    if (k.savedLineAfterTenth ? saved % 10 != 0 : (saved - 1) % 10 != 0)
        return;
    SyncYieldCycles(1);
    if (k.savedLine)
        DebugOutput(QByteArray(k.savedLine));
}

template<class S, class B> void CDbApiItem<S, B>::scanCadence(long visited) const
{
    if (!GetKindInfo().scanLine || visited % 25 != 0)
        return;
    SyncYieldCycles(1);
    DebugOutput(QByteArrayLiteral("Scanned 25 Items\n"));
}

template<class S, class B>
std::int32_t CDbApiItem<S, B>::SaveTable(hvtable::CBaseTable &table, bool archived)
{
    CItemRecord record(table);
    hvtable::CBaseIterator it(table, record);
    long saved = 0;
    long visited = 0;
    try {
        hvdb::CDaoQueryDef qd(g_pDatabase);
        qd.Open(QLatin1String(GetKindInfo().byIdsQuery));
        B rs;
        bool opened = false;
        std::int32_t r = 0;
        for (bool more = it.First(); more && r == 0; more = it.Next(), ++visited) {
            if (SavesKind(record.GetKind()) && record.GetStatusValue() != hvtable::eStatusDeleted
                && record.IsToSave()) {
                savedCadence(++saved);
                std::int32_t hhId = 0;
                record.GetRecordId(hhId);
                rs.m_EntryIdParam = record.GetItemId();
                rs.m_HHIdParam = hhId;
                if (opened) {
                    rs.Requery();
                } else {
                    rs.Open(&qd, hvdb::dbOpenDynaset);
                    opened = true;
                }
                r = saveRecord(record, rs, archived);
            }
            scanCadence(visited);
        }
        if (opened)
            rs.Close();
        qd.Close();
        return r;
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label("SaveTable").c_str(), e);
        return CConduitSync::kLocalTables;
    }
}

// A record's row and its link are written together or not at all: a new item never stays
// behind half written.
template<class S, class B>
std::int32_t CDbApiItem<S, B>::saveRecord(CItemRecord &record, B &rs, bool archived)
{
    hvdb::TransactionGuard tx(*g_pDatabase->workspace());
    if (rs.IsEOF()) {
        rs.AddNew();
        rs.m_Private = true;
        rs.Update();
        rs.SetBookmark(rs.GetLastModifiedBookmark());
    }
    const std::int32_t r = ConvertToDAO(record, rs, archived);
    if (r == 0)
        tx.commit();
    return r;
}

template<class S, class B>
std::int32_t CDbApiItem<S, B>::ConvertToDAO(CItemRecord &record, B &rs, bool archived)
{
    try {
        std::int32_t hhId = 0;
        record.GetRecordId(hhId);
        rs.Edit();
        if (!archived && !g_user.DeleteAfterSync) {
            const std::int32_t syncId = SetSyncStatus(rs.m_SyncId, hhId, GetKindInfo().tableId);
            if (syncId == -1) { // reported; the row keeps its link
                rs.CancelUpdate();
                return kRowNotWritten;
            }
            rs.m_SyncId = syncId;
        } else if (rs.m_SyncId != kNoId) {
            // Kept on the desktop without a handheld link.
            const std::int32_t old = rs.m_SyncId;
            rs.m_SyncId = kNoId;
            rs.Update();
            rs.Edit();
            DeleteSyncRecord(old);
        }
        bool secret = false;
        record.GetPrivate(secret);
        rs.m_Private = secret;
        rs.SetFieldValue(QStringLiteral("Name"), textOrNull(record.GetName()));
        rs.SetFieldValue(QStringLiteral("Code"), textOrNull(record.GetCode()));
        if (!WriteKindColumns(record, rs)) {
            rs.CancelUpdate();
            return kRowNotWritten;
        }
        rs.Update();
        return 0;
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label("ConvertToDAO").c_str(), e);
        if (rs.GetEditMode() != hvdb::dbEditNone)
            rs.CancelUpdate();
        return kRowNotWritten;
    }
}

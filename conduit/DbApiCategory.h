#pragma once

// The desktop access of one kind of category (time "T", expense "E"): between tblCategory with
// its tblSync rows and a category manager of the table library. CDbApiTimeCategory and
// CDbApiExpenseCategory are the twins built on it. The objects keep no state.
//
// The time and expense synchronisers call them from their category step, by sync type:
// - fast and slow: RemoveDeletedItems (the handheld's manager), copy the handheld's categories
//   into the local manager, AddRecords (local), LoadCategories / UpLoadCategories (local), write
//   the local manager to the handheld;
// - handheld to desktop: DeleteAll / PurgeLocalRecords, copy the handheld's categories into the
//   local manager, AddRecords (local; 4101 is the synchroniser's result), FlushMarkedForDelete;
// - desktop to handheld: DiscardSyncDeleteInfo, empty the local manager, LoadCategories /
//   UpLoadCategories (local), write it to the handheld.
// A handheld category's id is the HpcId of its desktop category's tblSync row; the categories
// made here are CConduitCategory objects carrying the desktop CategoryId. A category named
// "Unfiled" never goes either way. Database failures are reported (debugger output and the
// HotSync log) under the class and operation's name.

#include "ConduitCategory.h"
#include "ConduitDatabase.h"
#include "ConduitStrings.h"
#include "DbApiDataSource.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"
#include "hvsys/System.h"
#include "hvtable/CategoryMgr.h"

#include <string>

struct CategoryTwin {
    const char *className;    // "CDbApiExpenseCategory"
    const char *code;         // tblCategory.CategoryCode
    std::int32_t tableId;     // tblSync.TableId
    const char *markAllQuery; // "qryMarkAllExpenseCategoriesAsDeleted"
    const char *markAllName;  // "DeleteAll", "PurgeLocalRecords"
    const char *loadName;     // "LoadCategories", "UpLoadCategories"
    bool zeroWithoutDatabase; // RemoveDeletedItems does nothing (0) without an open database
};

template<class SyncCats, class CatById> class CDbApiCategory : public CDbApiDataSource
{
public:
    explicit CDbApiCategory(const CategoryTwin &twin) : m_twin(twin) {}

    // Deletes the kind's categories whose tblSync row is marked deleted, then those marks (one
    // statement each, strings 3360 and 3361). When a marked category is still used by entries
    // nothing is deleted, the marks stay and the result is 0 (the refusal is reported); -1 on
    // another database failure.
    std::int32_t FlushMarkedForDelete();
    // Removes from the manager every category whose desktop category was deleted (its mark's
    // HpcId), unless it was renamed on the handheld or is the handheld's "Unfiled" (index 0),
    // then deletes the marks: 0, or -1.
    std::int32_t RemoveDeletedItems(hvtable::CCategoryMgr &categories);
    // One handheld category into the desktop: the category of that handheld id, else of that
    // name, else a new one; linked to the handheld id and named as on the handheld, unless the
    // desktop changed its name meanwhile (the desktop's then stays and reaches the handheld
    // later), or the handheld holds the desktop's longer name cut to its 15 characters. The
    // category's desktop id becomes the row's CategoryId. "Unfiled" is passed over (0). 0, or -1
    // (nothing of the category written).
    std::int32_t AddRecord(hvtable::CCategory &category);
    // AddRecord for every category of the manager in its order: 0, or 4101 at the first failure.
    std::int32_t AddRecords(hvtable::CCategoryMgr &categories);
    // Deletes the kind's deletion marks; a failure is reported.
    void DiscardSyncDeleteInfo();

protected:
    // Marks the tblSync row of every category of the kind deleted: 0, or -1.
    std::int32_t markAllDeleted();
    // The kind's desktop categories into the manager: a name it holds takes that category's id
    // as HpcId; else the category of the row's HpcId takes the desktop name (a rename on the
    // desktop; DirtyBits 0), "Unfiled" at index 0 excepted; else, unless named "Unfiled", a new
    // category at a free index with a new id (the walk stops when the manager has no room). 0, or
    // -1.
    std::int32_t loadCategories(hvtable::CCategoryMgr &categories);

private:
    std::string label(const char *operation) const
    {
        return std::string(m_twin.className) + "::" + operation;
    }
    void execute(const QString &jetSql) { g_pDatabase->Execute(jetSql, hvdb::dbFailOnError); }
    QString marksStatement() const
    {
        return QString::fromLatin1(FormatString1(LoadConduitString(IDS_DELETE_CATEGORY_MARKS),
                                                 QByteArray::number(m_twin.tableId)));
    }
    static std::string cp1252(const QString &s) { return hvsys::toCp1252(s).toStdString(); }
    static QString fromCp1252(const std::string &s)
    {
        return hvsys::fromCp1252(QByteArray(s.data(), qsizetype(s.size())));
    }
    // The handheld's own "Unfiled" (index 0), which no desktop category renames or removes.
    static bool isUnfiledPlace(const hvtable::CCategory &c) { return c.GetIndex() == 0; }
    // The handheld holds the desktop's name cut to the handheld's length: nothing was renamed.
    static bool isCutName(const QString &desktopName, const std::string &handheldName);
    std::int32_t addRecord(hvtable::CCategory &category);

    const CategoryTwin &m_twin;
};

template<class S, class B> std::int32_t CDbApiCategory<S, B>::markAllDeleted()
{
    try {
        hvdb::CDaoQueryDef qd(g_pDatabase);
        qd.Open(QLatin1String(m_twin.markAllQuery));
        qd.Execute(hvdb::dbFailOnError);
        qd.Close();
        return 0;
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label(m_twin.markAllName).c_str(), e);
        return -1;
    }
}

template<class S, class B> std::int32_t CDbApiCategory<S, B>::FlushMarkedForDelete()
{
    try {
        execute(QString::fromLatin1(FormatString1(LoadConduitString(IDS_DELETE_MARKED_CATEGORIES),
                                                  QByteArray(m_twin.code))));
    } catch (const hvdb::CDaoException &e) {
        // Still used by entries: none of them is deleted, and the marks stay for later.
        return ReportDaoError(label("FlushMarkedForDelete").c_str(), e) == kRelatedRecords ? 0 : -1;
    }
    try {
        execute(marksStatement());
        return 0;
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label("FlushMarkedForDelete").c_str(), e);
        return -1;
    }
}

template<class S, class B>
std::int32_t CDbApiCategory<S, B>::loadCategories(hvtable::CCategoryMgr &categories)
{
    try {
        S rs(g_pDatabase);
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const std::string name = cp1252(rs.m_Name);
            if (hvtable::CCategory *c = categories.FindByName(name)) {
                if (c->GetId() != rs.m_HpcId) {
                    rs.Edit();
                    rs.m_HpcId = c->GetId();
                    rs.Update();
                }
                continue;
            }
            hvtable::CCategory *renamed =
                rs.m_HpcId >= 0 && rs.m_HpcId <= 255 ? categories.FindById(rs.m_HpcId) : nullptr;
            if (renamed && !isUnfiledPlace(*renamed)) {
                renamed->SetName(name);
                rs.Edit();
                rs.m_DirtyBits = 0;
                rs.Update();
                continue;
            }
            if (name == "Unfiled")
                continue;
            const int index = categories.GetFreeIndex();
            const int id = categories.GetNewId();
            if (index < 0 || id < 0)
                break;
            auto category = std::make_unique<CConduitCategory>(index, id, name, false);
            category->SetDesktopId(rs.m_CategoryId);
            rs.Edit();
            rs.m_HpcId = id;
            rs.Update();
            if (categories.Add(std::move(category)) != 0)
                break;
        }
        rs.Close();
        return 0;
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label(m_twin.loadName).c_str(), e);
        return -1;
    }
}

template<class S, class B>
std::int32_t CDbApiCategory<S, B>::RemoveDeletedItems(hvtable::CCategoryMgr &categories)
{
    if (!g_pDatabase && m_twin.zeroWithoutDatabase)
        return 0;
    try {
        hvdb::CDaoRecordset rs(g_pDatabase);
        rs.SetParamValue(QStringLiteral("lTableId"), m_twin.tableId);
        rs.Open(hvdb::dbOpenSnapshot,
                QStringLiteral("PARAMETERS lTableId Long; SELECT tblSync.HpcId FROM tblSync WHERE "
                               "(((tblSync.TableId)=[lTableId]) AND ((tblSync.Deleted)=Yes));"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const hvdb::Value hpc = rs.GetFieldValue(QStringLiteral("HpcId"));
            if (hpc.isNull())
                continue;
            const hvtable::CCategory *c = categories.FindById(hpc.toLong());
            if (c && !c->IsNameChanged() && !isUnfiledPlace(*c))
                categories.Remove(c->GetIndex());
        }
        rs.Close();
        execute(marksStatement());
        return 0;
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label("RemoveDeletedItems").c_str(), e);
        return -1;
    }
}

template<class S, class B>
bool CDbApiCategory<S, B>::isCutName(const QString &desktopName, const std::string &handheldName)
{
    const std::string desktop = cp1252(desktopName);
    return desktop.size() > hvtable::CCategory::kMaxNameLength
        && desktop.compare(0, hvtable::CCategory::kMaxNameLength, handheldName) == 0;
}

template<class S, class B>
std::int32_t CDbApiCategory<S, B>::AddRecord(hvtable::CCategory &category)
{
    if (category.GetName() == "Unfiled")
        return 0;
    try {
        return addRecord(category);
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label("AddRecord").c_str(), e);
        return -1;
    }
}

// The category's row and its link are written together or not at all.
template<class S, class B>
std::int32_t CDbApiCategory<S, B>::addRecord(hvtable::CCategory &category)
{
    const QString name = fromCp1252(category.GetName());
    hvdb::TransactionGuard tx(*g_pDatabase->workspace());
    B rs(g_pDatabase);
    rs.m_EntryIdParam = category.GetId();
    rs.m_strNameParam = name;
    rs.Open();
    if (rs.IsEOF()) {
        rs.AddNew();
        rs.m_CategoryName = name;
        rs.m_CategoryCode = QLatin1String(m_twin.code);
        rs.Update();
        rs.SetBookmark(rs.GetLastModifiedBookmark());
    }
    const bool changedOnDesktop = rs.m_DirtyBits == 1;
    const std::int32_t syncId = SetSyncStatus(rs.m_SyncId, category.GetId(), m_twin.tableId);
    if (syncId == -1) { // reported; nothing is written
        rs.Close();
        return -1;
    }
    if (auto *conduitCategory = dynamic_cast<CConduitCategory *>(&category))
        conduitCategory->SetDesktopId(rs.m_CategoryId);
    rs.Edit();
    const bool keepDesktopName = (changedOnDesktop && !rs.m_CategoryName.isEmpty())
        || isCutName(rs.m_CategoryName, category.GetName());
    if (!keepDesktopName)
        rs.m_CategoryName = name;
    rs.m_SyncId = syncId;
    rs.Update();
    rs.Close();
    tx.commit();
    return 0;
}

template<class S, class B>
std::int32_t CDbApiCategory<S, B>::AddRecords(hvtable::CCategoryMgr &categories)
{
    for (int i = 0; i < categories.GetCount(); ++i)
        if (AddRecord(*categories.GetAt(i)) != 0)
            return 4101;
    return 0;
}

template<class S, class B> void CDbApiCategory<S, B>::DiscardSyncDeleteInfo()
{
    try {
        execute(marksStatement());
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label("DiscardSyncDeleteInfo").c_str(), e);
    }
}

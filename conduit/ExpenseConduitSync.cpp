#include "ExpenseConduitSync.h"

#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitStrings.h"
#include "DbApiCurrency.h"
#include "DbApiExpense.h"
#include "DbApiExpenseCategory.h"
#include "ExpenseRecord.h"
#include "ExpenseRecordConverter.h"
#include "ExpenseTable.h"
#include "SyncNames.h"
#include "TextExport.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoWorkspace.h"
#include "hvhs/SyncManager.h"
#include "hvsys/QifFolder.h"
#include "hvsys/QifRecord.h"
#include "hvsys/System.h"
#include "hvtable/BaseIterator.h"
#include "hvtable/BaseTable.h"

#include <QDir>

#include <cstdio>
#include <cstring>
#include <new>

CExpenseConduitSync::CExpenseConduitSync(void *progress, const HotSyncProperties &properties,
                                         void *module)
    : CEntryConduitSync(progress, properties, module, kLocalName, kRemoteName)
{
    m_pConverter.reset(new (std::nothrow) CExpenseRecordConverter(module));
    m_wRecordBufferSize = 16384;
}

CExpenseConduitSync::~CExpenseConduitSync() = default;

CExpenseRecordConverter *CExpenseConduitSync::converter() const
{
    return static_cast<CExpenseRecordConverter *>(m_pConverter.get());
}

std::uint32_t CExpenseConduitSync::RemoteCreator() const
{
    return kCreatorXpns;
}

std::uint32_t CExpenseConduitSync::RemoteType() const
{
    return kTypeData;
}

std::int32_t CExpenseConduitSync::CreateTable(std::unique_ptr<hvtable::CBaseTable> &table)
{
    table.reset(new (std::nothrow) CExpenseTable);
    return table ? 0 : -1;
}

std::int32_t CExpenseConduitSync::CreateRecord(std::unique_ptr<CConduitRecord> &record,
                                               hvtable::CBaseTable &table, int)
{
    record.reset(new (std::nothrow) CExpenseRecord(table));
    return record ? 0 : -1;
}

std::int32_t CExpenseConduitSync::OpenLocalTables()
{
    const std::int32_t r = CEntryConduitSync::OpenLocalTables();
    if (m_pLocalTable)
        m_pLocalCategories = &m_pLocalTable->GetCategoryMgr();
    return r;
}

std::int32_t CExpenseConduitSync::LoadDesktopRecords()
{
    if (!Integrated() || m_rSyncProperties.syncType == eHHtoPC || !m_pLocalTable)
        return 0;
    const std::int32_t r = g_dbApiExpense.LoadTable(*this, *m_pLocalTable);
    NoteDesktopFailure(r);
    return r;
}

std::int32_t CExpenseConduitSync::SaveLocalTables(const std::string &fileName)
{
    const std::int32_t saved = CConduitSync::SaveLocalTables(fileName);
    if (g_settings.ExportTextFiles)
        WriteTextExports("NewXpns", "xpns", 10);
    if (g_settings.QIFIntegrate)
        writeQifFiles(g_settings.QIFFilesToInclude == 1 ? m_pNewRecordsTable.get()
                                                        : m_pLocalTable.get());
    if (!Integrated())
        return saved;
    const std::int32_t r = saveDesktop();
    // The handheld's records reached the desktop even when the file could not be saved; the
    // synchronisation still fails, so that the handheld keeps them marked.
    return saved != 0 ? saved : r;
}

// The local and archive tables in one transaction (a failure of either leaves the desktop's
// expenses as they were), then the flushes.
std::int32_t CExpenseConduitSync::saveDesktop()
{
    if (!g_pDatabase)
        return kLocalTables;
    SyncYieldCycles(1);
    std::int32_t r = 0;
    try {
        hvdb::TransactionGuard all(*g_pDatabase->workspace());
        r = g_dbApiExpense.SaveTable(*m_pLocalTable, false);
        if (r == 0) {
            SyncYieldCycles(1);
            r = g_dbApiExpense.SaveTable(*m_pArchiveTable, true);
        }
        if (r == 0)
            all.commit(); // otherwise the guard rolls both back
    } catch (const hvdb::CDaoException &e) {
        g_dbApiExpense.ReportDaoError("CExpenseConduitSync::SaveLocalTables", e);
        r = kLocalTables;
    }
    SyncYieldCycles(1);
    if (r == 0 && g_dbApiExpense.FlushMarkedForDelete() != 0)
        r = kLocalTables;
    SyncYieldCycles(1);
    if (r == 0 && g_dbApiCurrency.FlushMarkedForDelete() != 0)
        r = kLocalTables;
    return r;
}

void CExpenseConduitSync::writeQifFiles(hvtable::CBaseTable *table)
{
    const std::size_t n = strnlen(m_rSyncProperties.pathName, sizeof m_rSyncProperties.pathName);
    const std::string stamp = text_export::Stamp();
    const QString folder = QString::fromLocal8Bit(m_rSyncProperties.pathName, qsizetype(n))
        + QStringLiteral("QIF") + QString::fromLatin1(stamp.c_str());
    QDir().mkpath(folder);
    hvsys::QifFolder files(folder);
    if (stamp.empty())
        files.removeQifFiles();
    std::unique_ptr<CConduitRecord> record;
    auto *qif = converter();
    if (!table || !qif || CreateRecord(record, *table, 0) != 0 || !record)
        return;
    hvtable::CBaseIterator it(*table, *record);
    for (bool more = it.First(); more; more = it.Next()) {
        std::string account;
        record->GetString(account, efPaidBy);
        const QString fileName =
            hvsys::qifFileName(hvsys::fromCp1252(QByteArray::fromStdString(account)),
                               hvsys::QifNameRule::CLocaleLettersAndDigits);
        if (!files.append(fileName, qif->FormatQifRecord(*record)))
            break; // no further QIF record in this synchronisation
    }
    files.close();
}

void CExpenseConduitSync::GetRecordLogText(hvtable::CBaseRecord &record, char *text)
{
    const auto &r = static_cast<const CConduitRecord &>(record);
    std::int64_t date = 0;
    std::string type;
    double amount = 0.0;
    r.GetDate(date, efDate);
    r.GetString(type, efExpenseType);
    r.GetFloat(amount, efAmount);
    const std::string day = text_export::FormatLocalTime(g_settings.DateFormat, date);
    const std::string sum = text_export::FormatNumber("%.2f", amount);
    std::snprintf(text, 128, "       %s, %.20s, %s", day.c_str(), type.c_str(), sum.c_str());
}

void CExpenseConduitSync::GetDatabaseLabel(char *text, int size)
{
    CopyLabel(text, size, LoadConduitString(IDS_EXPENSE_LABEL));
}

bool CExpenseConduitSync::DeleteDesktopEntry(std::int32_t entryId)
{
    return g_dbApiExpense.DeleteRecord(entryId);
}

int CExpenseConduitSync::DesktopIdField() const
{
    return efExpenseId;
}

void CExpenseConduitSync::UseCategories(const hvtable::CCategoryMgr *categories)
{
    if (converter())
        converter()->SetCategories(categories);
}

std::int32_t CExpenseConduitSync::MarkAllDesktopCategoriesDeleted()
{
    return g_dbApiExpenseCategory.DeleteAll();
}

std::int32_t CExpenseConduitSync::AddDesktopCategories(hvtable::CCategoryMgr &categories)
{
    return g_dbApiExpenseCategory.AddRecords(categories);
}

std::int32_t CExpenseConduitSync::FlushDesktopCategories()
{
    return g_dbApiExpenseCategory.FlushMarkedForDelete();
}

void CExpenseConduitSync::DiscardDesktopCategoryDeletions()
{
    g_dbApiExpenseCategory.DiscardSyncDeleteInfo();
}

std::int32_t CExpenseConduitSync::LoadDesktopCategories(hvtable::CCategoryMgr &categories)
{
    return g_dbApiExpenseCategory.LoadCategories(categories);
}

std::int32_t CExpenseConduitSync::RemoveDeletedCategories(hvtable::CCategoryMgr &categories)
{
    return g_dbApiExpenseCategory.RemoveDeletedItems(categories);
}

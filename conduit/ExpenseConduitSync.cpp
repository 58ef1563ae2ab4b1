#include "ExpenseConduitSync.h"

#include "ConduitStrings.h"
#include "SyncNames.h"

CExpenseConduitSync::CExpenseConduitSync(void *progress, const HotSyncProperties &properties,
                                         void *module)
    : CStandInConduitSync(progress, properties, module)
{
    m_wRecordBufferSize = 16384;
    ReplaceSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName, "expense.dat",
                     "ExpenseDB-PEMRIK");
}

CExpenseConduitSync::~CExpenseConduitSync()
{
    // Uses the names saved by the constructor; without this the properties would keep the expense
    // names.
    RestoreSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName);
}

std::uint32_t CExpenseConduitSync::RemoteCreator() const
{
    return kCreatorXpns;
}

std::uint32_t CExpenseConduitSync::RemoteType() const
{
    return kTypeData;
}

void CExpenseConduitSync::GetDatabaseLabel(char *text, int size)
{
    CopyLabel(text, size, LoadConduitString(IDS_EXPENSE_LABEL));
}

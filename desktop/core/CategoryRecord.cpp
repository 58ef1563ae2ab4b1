/*
 * Writes and reads categories through the pick list's open query. The table id selects the
 * category code and is also passed to SetHH, whose result becomes the row's SyncId.
 */
#include "core/CategoryRecord.h"

#include "core/SyncRecordQuery.h"

using hvdb::Value;

namespace {

// SyncId as SetHH answers it: NULL for none.
Value syncIdValue(std::int32_t syncId)
{
    // Both kNoId and 0 mean no sync row, and both are stored as NULL.
    return syncId == hvdb::kNoId || syncId == 0 ? Value::null() : Value(syncId);
}

} // namespace

QString CCategoryRecord::CategoryCode(std::int32_t tableId)
{
    if (tableId == kTimeCategoryTableId)
        return QStringLiteral("T");
    if (tableId == kExpenseCategoryTableId)
        return QStringLiteral("E");
    return QString();
}

std::int32_t CCategoryRecord::Add(CLookupQuery &list, const QString &name, bool handheld,
                                  std::int32_t tableId)
{
    CLookupQuery::Fields fields{{QStringLiteral("Name"), Value(name)}};
    const QString code = CategoryCode(tableId);
    // With an unknown table id the column is left out of the new row instead of being written
    // empty.
    if (!code.isEmpty())
        fields.emplace_back(QStringLiteral("CategoryCode"), Value(code));
    // SetHH runs only for a handheld category; otherwise SyncId is not among the fields given to
    // AddRow.
    if (handheld)
        fields.emplace_back(QStringLiteral("SyncId"),
                            syncIdValue(CSyncRecordQuery::SetHH(hvdb::kNoId, true, tableId)));
    return list.AddRow(fields);
}

CCategoryRecord::Fields CCategoryRecord::Load(CLookupQuery &list, long position)
{
    Fields fields;
    fields.name = list.FieldAt(position, QStringLiteral("Name")).toString();
    fields.handheld = list.FieldAt(position, QStringLiteral("HHSync")).toBool();
    return fields;
}

void CCategoryRecord::Edit(CLookupQuery &list, long position, const QString &name, bool handheld,
                           std::int32_t tableId)
{
    const Value rowSyncId = list.FieldAt(position, QStringLiteral("SyncId"));
    // SetHH takes a plain integer, so a NULL column is turned into kNoId first.
    const std::int32_t syncId = rowSyncId.isNull() ? hvdb::kNoId : rowSyncId.toLong();
    list.EditRow(position,
                 {{QStringLiteral("SyncId"),
                   syncIdValue(CSyncRecordQuery::SetHH(syncId, handheld, tableId))}});
    list.EditRow(position, {{QStringLiteral("Name"), Value(name)}});
}

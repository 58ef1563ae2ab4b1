/*
 * Looks up, adds, reads and edits shortcut phrases through stored queries and the caller's open
 * list. The handheld state is not written as a flag: CSyncRecordQuery::SetHH marks the tblSync row
 * first, and the id it returns is then stored in the phrase's SyncId column.
 */
#include "core/ShortcutPhraseRecord.h"

#include "core/SyncRecordQuery.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"

using hvdb::Value;

namespace {

// SyncId as SetHH answers it: NULL for none.
Value syncIdValue(std::int32_t syncId)
{
    // Both the no-id value and 0 mean that there is no sync row.
    return syncId == hvdb::kNoId || syncId == 0 ? Value::null() : Value(syncId);
}

CLookupQuery::Fields textFields(const CShortcutPhraseRecord::Fields &fields)
{
    return {{QStringLiteral("Text"), Value(fields.text)},
            {QStringLiteral("Shortcut"), Value(fields.shortcut)}};
}

} // namespace

std::optional<QString> CShortcutPhraseRecord::FindPhrase(hvdb::CDaoDatabase *db,
                                                         const QString &shortcut)
{
    // A null database fails with the same exception type as an engine error, so callers need only
    // one handler.
    if (!db)
        throw hvdb::CDaoException(3420, QStringLiteral("Object invalid or no longer set."));
    hvdb::CDaoQueryDef qd(db);
    qd.Open(QStringLiteral("qryGetPhraseFromShortcut"));
    qd.SetParamValue(QStringLiteral("strShort"), Value(shortcut));
    hvdb::CDaoRecordset rs(db);
    rs.Open(&qd, hvdb::dbOpenDynaset);
    std::optional<QString> phrase;
    // If several phrases share the shortcut, the first row of the query is taken.
    if (!rs.IsEOF())
        phrase = rs.GetFieldValue(QStringLiteral("Text")).toString();
    rs.Close();
    return phrase;
}

std::int32_t CShortcutPhraseRecord::Add(CLookupQuery &list, const Fields &fields)
{
    CLookupQuery::Fields row = textFields(fields);
    // A phrase that is not for the handheld gets no SyncId entry in the new row at all, and SetHH
    // is not called.
    if (fields.handheld)
        row.emplace_back(
            QStringLiteral("SyncId"),
            syncIdValue(CSyncRecordQuery::SetHH(hvdb::kNoId, true, kShortcutPhraseTableId)));
    return list.AddRow(row);
}

CShortcutPhraseRecord::Fields CShortcutPhraseRecord::Load(CLookupQuery &list, long position)
{
    Fields fields;
    fields.text = list.FieldAt(position, QStringLiteral("Text")).toString();
    fields.shortcut = list.FieldAt(position, QStringLiteral("Shortcut")).toString();
    fields.handheld = list.FieldAt(position, QStringLiteral("HHSync")).toBool();
    return fields;
}

void CShortcutPhraseRecord::Edit(CLookupQuery &list, long position, const Fields &fields)
{
    const Value rowSyncId = list.FieldAt(position, QStringLiteral("SyncId"));
    // NULL becomes the no-id value, which SetHH takes as "no row yet": switching on then creates
    // one, switching off does nothing. If SetHH fails it returns the id it was given, so the
    // phrase keeps its old link.
    const std::int32_t syncId = rowSyncId.isNull() ? hvdb::kNoId : rowSyncId.toLong();
    list.EditRow(
        position,
        {{QStringLiteral("SyncId"),
          syncIdValue(CSyncRecordQuery::SetHH(syncId, fields.handheld, kShortcutPhraseTableId))}});
    list.EditRow(position, textFields(fields));
}

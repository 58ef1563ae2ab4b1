/*
 * Copies an expense into a new row in groups of fields and stops at the first error, leaving the
 * appended row partly filled.
 */
#include "ExpenseTable.h"

#include "ConduitRecord.h"
#include "ExpenseSchema.h"

CExpenseTable::CExpenseTable() : CConduitTable(std::make_unique<CExpenseSchema>(), "Expense") {}

int CExpenseTable::AppendCopy(hvtable::CBaseRecord &src, hvtable::CBaseRecord &dst, bool allFields)
{
    if (!src.IsBound())
        return 0;
    if (const int r = AppendBlankRecord(dst))
        return r;
    // The casts are unchecked: both arguments have to be CConduitRecord objects.
    auto &s = static_cast<CConduitRecord &>(src);
    auto &d = static_cast<CConduitRecord &>(dst);
    if (allFields) {
        if (const int r = CopyFields(s, d, {fldRecordId, fldStatus, efExpenseId}))
            return r;
        d.SetArchiveBit(s.GetArchiveBit());
    }
    if (const int r = CopyFields(s, d,
                                 {efDate, efClient, efProject, efExpenseType, efPaidBy, efPayee,
                                  efPurpose, efNotes, efAmount}))
        return r;
    // The begin odometer decides for both; without it an end value in src is not copied.
    if (s.IsFloatSet(efBeginOdometer))
        if (const int r = CopyFields(s, d, {efBeginOdometer, efEndOdometer}))
            return r;
    if (const int r = CopyFields(s, d, {efRate, efFlags, fldPrivate, fldCategoryId}))
        return r;
    // Rows copied during loading are not marked for saving.
    return d.SetToSave(!g_bLoadingDesktopRecords);
}

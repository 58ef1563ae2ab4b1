#pragma once

#include "ConduitTable.h"

// The local time table "Time" (the table of time.dat), of the schema CTimeSchema.
class CTimeTable : public CConduitTable
{
public:
    CTimeTable();
    const char *GetRuntimeClassName() const override { return "CTimeTable"; }

    // Appends a blank row bound to dst and copies src into it: with allFields the record id,
    // the status, the TimeId and the archive bit; then the times, the texts that src holds,
    // its flat fee when it has one, the flags, private and the category; to be saved unless
    // the desktop records are being loaded. An unbound src appends nothing (0). The first
    // failing step ends the copy with its code (kTblFieldMissing for a missing field).
    int AppendCopy(hvtable::CBaseRecord &src, hvtable::CBaseRecord &dst, bool allFields) override;
};

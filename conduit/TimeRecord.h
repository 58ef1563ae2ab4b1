#pragma once

#include "ConduitRecord.h"
#include "TimeSchema.h"

// A record of the local time table. Every accessor gives hvtable::kTblFieldMissing (24577)
// when the record is bound to no row; a setter then changes nothing. Setters follow the
// change rule of CConduitRecord.
class CTimeRecord : public CConduitRecord
{
public:
    using CConduitRecord::CConduitRecord;
    const char *GetRuntimeClassName() const override { return "CTimeRecord"; }

    int GetClient(std::string &v) const { return GetString(v, tfClient); }
    int SetClient(const std::string &v) { return SetString(v, tfClient); }
    int GetProject(std::string &v) const { return GetString(v, tfProject); }
    int SetProject(const std::string &v) { return SetString(v, tfProject); }
    int GetActivity(std::string &v) const { return GetString(v, tfActivity); }
    int SetActivity(const std::string &v) { return SetString(v, tfActivity); }
    int GetStart(std::int64_t &v) const { return GetDate(v, tfStart); }
    int SetStart(std::int64_t v) { return SetDate(v, tfStart); }
    int GetEnd(std::int64_t &v) const { return GetDate(v, tfEnd); }
    int SetEnd(std::int64_t v) { return SetDate(v, tfEnd); }
    int GetFlatFee(double &v) const { return GetFloat(v, tfFlatFee); }
    int SetFlatFee(double v) { return SetFloat(v, tfFlatFee); }
    int GetFlags(std::int32_t &v) const { return GetInteger(v, tfFlags); }
    int SetFlags(std::int32_t v) { return SetInteger(v, tfFlags); }
    int GetNotes(std::string &v) const { return GetString(v, tfNotes); }
    int SetNotes(const std::string &v) { return SetString(v, tfNotes); }
    int GetReference(std::string &v) const { return GetString(v, tfReference); }
    int SetReference(const std::string &v) { return SetString(v, tfReference); }
    int GetTimeId(std::int32_t &v) const { return GetInteger(v, tfTimeId); }
    int SetTimeId(std::int32_t v) { return SetInteger(v, tfTimeId); }

    // Field 11 holds a value other than the no-value -1.0.
    bool HasFlatFee() const { return IsFloatSet(tfFlatFee); }

    // Equal in private, category, the texts, the times, the flat fee and the four low bits of
    // the flags (no time span, timer, charge code); the ids, status, placement, to-be-saved
    // and the TimeId do not count. False when either record lacks a field.
    bool operator==(const hvtable::CBaseRecord &other) const override;
    // Takes fields 0-14 (not the TimeId) from the other record where both have them, then
    // marks the record to be saved unless the desktop records are being loaded: 0, or -1 when
    // either record is bound to no row.
    int Assign(const hvtable::CBaseRecord &other) override;
};

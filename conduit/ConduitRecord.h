#pragma once

#include "hvtable/BaseRecord.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace hvtable {
class CBaseTable;
}

// Set while the desktop access fills a local table from the desktop database (the record
// copies then leave the to-be-saved field alone); false otherwise.
extern bool g_bLoadingDesktopRecords;

// A record of a conduit's local table, with typed access to its fields by schema position.
// Every accessor gives hvtable::kTblFieldMissing (24577) when the record is bound to no row or
// the schema has no such field of that kind; a setter then changes nothing.
//
// Change rule: in change-tracking mode 1, a setter that changes a value marks the record
// modified (status 2), unless it is an added record (status 1). In any other mode the status
// never changes here. Every record the conduit makes is in mode 0.
class CConduitRecord : public hvtable::CBaseRecord
{
public:
    explicit CConduitRecord(hvtable::CBaseTable &table, std::uint16_t changeMode = 0);
    const char *GetRuntimeClassName() const override { return "CConduitRecord"; }

    int SetString(const std::string &value, int field); // Windows-1252 bytes
    int SetDate(std::int64_t value, int field);         // seconds since 1970 UTC
    int SetFloat(double value, int field);              // stored in single precision
    int SetInteger(std::int32_t value, int field);
    int SetBool(bool value, int field);

    int GetString(std::string &value, int field) const;
    int GetDate(std::int64_t &value, int field) const;
    int GetInteger(std::int32_t &value, int field) const;
    int GetFloat(double &value, int field) const; // the single value widened

    // True when bound, present and not empty.
    bool HasString(int field) const;
    // True when bound, present and other than the no-value -1.0.
    bool IsFloatSet(int field) const;
    // The value; false when unbound or missing.
    bool GetBool(int field) const;

    // Field 5: the record must be written back to the desktop database.
    int SetToSave(bool value);
    bool IsToSave() const;

protected:
    // True when each of the fields exists in this record and in other and compares equal.
    bool SameFields(const hvtable::CBaseRecord &other, std::initializer_list<int> fields) const;
    // True when the integer field exists in both records and its bits under mask are equal.
    bool SameBits(const hvtable::CBaseRecord &other, int field, std::int32_t mask) const;
    // Assign for fields fldRecordId to lastField: each field both records have takes other's
    // value, then the record is to be saved unless the desktop records are being loaded. 0 or
    // the first failure's code; notBound when either record is bound to no row.
    int AssignFields(const hvtable::CBaseRecord &other, int lastField, int notBound);

private:
    template<class F, class V> int setValue(int field, const V &value);
};

#pragma once

#include "ConduitRecord.h"

#include <cstdint>
#include <string>

// A record of the local item table (CItemTable): typed access to the item's own fields. Texts
// are Windows-1252 bytes. Accessors give hvtable::kTblFieldMissing on a record bound to no row.
class CItemRecord : public CConduitRecord
{
public:
    using CConduitRecord::CConduitRecord;
    const char *GetRuntimeClassName() const override { return "CItemRecord"; }

    int SetName(const std::string &name);
    int SetCode(const std::string &code);
    int SetClientName(const std::string &name);
    int SetRate(double rate); // single precision; -1.0 for none
    int SetItemId(std::int32_t id);

    std::string GetName() const;
    std::string GetCode() const;
    std::string GetClientName() const;
    double GetRate() const;         // -1.0 for none
    std::int32_t GetItemId() const; // 0 for none
    std::int32_t GetKind() const;   // the category id
    std::int32_t GetStatusValue() const;

    bool HasCode() const;
    bool HasClientName() const;
    bool HasRate() const; // a rate other than -1.0

    // Private, category id, name, code, client name and rate equal by the fields' comparison;
    // false when a field is missing on either side or a record is unbound.
    bool operator==(const hvtable::CBaseRecord &other) const override;
    // Takes fields 0-9 where both records have them (the desktop item id stays), then marks the
    // record to be saved unless the desktop records are being loaded: 0, -1 when either record is
    // unbound, or a field's code.
    int Assign(const hvtable::CBaseRecord &other) override;
};

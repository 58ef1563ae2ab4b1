#pragma once

#include "ConduitRecord.h"
#include "ExpenseSchema.h"

// A record of the local expense table. Every accessor gives hvtable::kTblFieldMissing (24577)
// when the record is bound to no row; a setter then changes nothing. Setters follow the change
// rule of CConduitRecord.
class CExpenseRecord : public CConduitRecord
{
public:
    // Assign's result for a record bound to no row.
    static constexpr int kNotBound = 16644;

    using CConduitRecord::CConduitRecord;
    const char *GetRuntimeClassName() const override { return "CExpenseRecord"; }

    int GetClient(std::string &v) const { return GetString(v, efClient); }
    int SetClient(const std::string &v) { return SetString(v, efClient); }
    int GetProject(std::string &v) const { return GetString(v, efProject); }
    int SetProject(const std::string &v) { return SetString(v, efProject); }
    int GetExpenseType(std::string &v) const { return GetString(v, efExpenseType); }
    int SetExpenseType(const std::string &v) { return SetString(v, efExpenseType); }
    int GetNotes(std::string &v) const { return GetString(v, efNotes); }
    int SetNotes(const std::string &v) { return SetString(v, efNotes); }
    int GetAmount(double &v) const { return GetFloat(v, efAmount); }
    int SetAmount(double v) { return SetFloat(v, efAmount); }
    int GetExpenseDate(std::int64_t &v) const { return GetDate(v, efDate); }
    int SetExpenseDate(std::int64_t v) { return SetDate(v, efDate); }
    int GetRate(double &v) const { return GetFloat(v, efRate); }
    int SetRate(double v) { return SetFloat(v, efRate); }
    int GetFlags(std::int32_t &v) const { return GetInteger(v, efFlags); }
    int SetFlags(std::int32_t v) { return SetInteger(v, efFlags); }
    int GetBeginOdometer(double &v) const { return GetFloat(v, efBeginOdometer); }
    int SetBeginOdometer(double v) { return SetFloat(v, efBeginOdometer); }
    int GetEndOdometer(double &v) const { return GetFloat(v, efEndOdometer); }
    int SetEndOdometer(double v) { return SetFloat(v, efEndOdometer); }
    int GetPaidBy(std::string &v) const { return GetString(v, efPaidBy); }
    int SetPaidBy(const std::string &v) { return SetString(v, efPaidBy); }
    int GetPayee(std::string &v) const { return GetString(v, efPayee); }
    int SetPayee(const std::string &v) { return SetString(v, efPayee); }
    int GetPurpose(std::string &v) const { return GetString(v, efPurpose); }
    int SetPurpose(const std::string &v) { return SetString(v, efPurpose); }
    int GetExpenseId(std::int32_t &v) const { return GetInteger(v, efExpenseId); }
    int SetExpenseId(std::int32_t v) { return SetInteger(v, efExpenseId); }

    // Fields 12 and 14 hold values other than the no-value -1.0.
    bool HasRate() const { return IsFloatSet(efRate); }
    bool HasOdometers() const { return IsFloatSet(efBeginOdometer); }
    // The currency slot of the flags word (0 when unbound).
    int CurrencySlot() const;

    // Equal in private, category, the texts, the date, the amount, the rate, the odometers and
    // the six low bits of the flags (reimbursable, receipt, currency slot); the ids, status,
    // placement, to-be-saved, the other flag bits and the ExpenseId do not count. False when
    // either record lacks a field.
    bool operator==(const hvtable::CBaseRecord &other) const override;
    // Takes fields 0-18 (not the ExpenseId) from the other record where both have them, then
    // marks the record to be saved unless the desktop records are being loaded: 0, or
    // kNotBound when either record is bound to no row.
    int Assign(const hvtable::CBaseRecord &other) override;
};

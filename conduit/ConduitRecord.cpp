/*
 * Gives the conduit's records typed access to their fields by schema position. Each accessor casts
 * the field to the class it expects, so an unbound record, a missing position and a field of
 * another kind all end the same way. The setters share setValue, which also keeps the change
 * status. AssignFields copies whole records field by field and reads g_bLoadingDesktopRecords to
 * decide whether the copy must go back to the desktop database.
 */
#include "ConduitRecord.h"

#include "ConduitSchema.h"
#include "FloatField.h"
#include "hvtable/BoolField.h"
#include "hvtable/DateField.h"
#include "hvtable/IntegerField.h"
#include "hvtable/StringField.h"

using hvtable::kTblFieldMissing;

bool g_bLoadingDesktopRecords = false;

CConduitRecord::CConduitRecord(hvtable::CBaseTable &table, std::uint16_t changeMode)
    : CBaseRecord(table, changeMode)
{}

template<class F, class V> int CConduitRecord::setValue(int field, const V &value)
{
    auto *f = dynamic_cast<F *>(Field(field));
    if (!f)
        return kTblFieldMissing;
    std::int32_t status = hvtable::eStatusNone;
    bool differs = false;
    // A status that cannot be read counts as not added, so the comparison still runs.
    if (GetChangeMode() == 1 && !(GetStatus(status) == 0 && status == hvtable::eStatusAdded)) {
        // The value passes through a field of the same class first, so both sides have had the
        // same conversion. A double such as 0.1, compared raw with its single-precision copy,
        // would look changed.
        F candidate;
        candidate.SetValue(value);
        differs = candidate.Compare(*f) != 0;
    }
    // The comparison has to be finished by now, because this overwrites the old value.
    f->SetValue(value);
    if (differs)
        SetStatus(hvtable::eStatusModified);
    return 0;
}

int CConduitRecord::SetString(const std::string &value, int field)
{
    return setValue<hvtable::CStringField>(field, value);
}

int CConduitRecord::SetDate(std::int64_t value, int field)
{
    return setValue<hvtable::CDateField>(field, value);
}

int CConduitRecord::SetFloat(double value, int field)
{
    return setValue<CFloatField>(field, value);
}

int CConduitRecord::SetInteger(std::int32_t value, int field)
{
    return setValue<hvtable::CIntegerField>(field, value);
}

int CConduitRecord::SetBool(bool value, int field)
{
    return setValue<hvtable::CBoolField>(field, value);
}

int CConduitRecord::GetString(std::string &value, int field) const
{
    const auto *f = dynamic_cast<const hvtable::CStringField *>(Field(field));
    if (!f)
        return kTblFieldMissing;
    value = f->GetValue();
    return 0;
}

int CConduitRecord::GetDate(std::int64_t &value, int field) const
{
    const auto *f = dynamic_cast<const hvtable::CDateField *>(Field(field));
    if (!f)
        return kTblFieldMissing;
    value = f->GetValue();
    return 0;
}

int CConduitRecord::GetInteger(std::int32_t &value, int field) const
{
    const auto *f = dynamic_cast<const hvtable::CIntegerField *>(Field(field));
    if (!f)
        return kTblFieldMissing;
    value = f->GetValue();
    return 0;
}

int CConduitRecord::GetFloat(double &value, int field) const
{
    const auto *f = dynamic_cast<const CFloatField *>(Field(field));
    if (!f)
        return kTblFieldMissing;
    value = f->GetValue();
    return 0;
}

bool CConduitRecord::HasString(int field) const
{
    const auto *f = dynamic_cast<const hvtable::CStringField *>(Field(field));
    return f && !f->GetValue().empty();
}

bool CConduitRecord::IsFloatSet(int field) const
{
    // The exact comparison works because -1.0 has an exact single-precision form.
    const auto *f = dynamic_cast<const CFloatField *>(Field(field));
    return f && f->GetValue() != CFloatField::kNoValue;
}

bool CConduitRecord::GetBool(int field) const
{
    const auto *f = dynamic_cast<const hvtable::CBoolField *>(Field(field));
    return f && f->GetValue();
}

int CConduitRecord::SetToSave(bool value)
{
    return SetBool(value, fldToSave);
}

bool CConduitRecord::IsToSave() const
{
    return GetBool(fldToSave);
}

bool CConduitRecord::SameFields(const hvtable::CBaseRecord &other,
                                std::initializer_list<int> fields) const
{
    // An empty list gives true.
    for (const int f : fields) {
        const hvtable::CBaseField *a = Field(f);
        const hvtable::CBaseField *b = other.Field(f);
        if (!a || !b || a->Compare(*b) != 0)
            return false;
    }
    return true;
}

bool CConduitRecord::SameBits(const hvtable::CBaseRecord &other, int field, std::int32_t mask) const
{
    const auto *a = dynamic_cast<const hvtable::CIntegerField *>(Field(field));
    const auto *b = dynamic_cast<const hvtable::CIntegerField *>(other.Field(field));
    // With mask 0x0F, the values 0x13 and 0x23 agree, since both leave 3.
    return a && b && (a->GetValue() & mask) == (b->GetValue() & mask);
}

int CConduitRecord::AssignFields(const hvtable::CBaseRecord &other, int lastField, int notBound)
{
    if (!IsBound() || !other.IsBound())
        return notBound;
    // The loop starts at the record id, so id and status are copied too, directly and without
    // setValue's change rule. A failure stops it with the earlier fields already overwritten.
    for (int f = fldRecordId; f <= lastField; ++f) {
        const hvtable::CBaseField *from = other.Field(f);
        hvtable::CBaseField *to = Field(f);
        if (from && to)
            if (const int r = to->Assign(*from))
                return r;
    }
    // This comes last because the loop may have copied other's own to-save value, which must not
    // decide here.
    return SetToSave(!g_bLoadingDesktopRecords);
}

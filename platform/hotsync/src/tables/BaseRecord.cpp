/*
 * Presents one row of a table as a record. A record holds a table pointer and a row number and
 * fetches fields from the table on demand, so it owns no field data and must not outlive the
 * table. BindToRow has to succeed before fields can be reached. Sorting or purging the table can
 * put another row under the same number, so bind again afterwards.
 */
#include "hvtable/BaseRecord.h"
#include "hvtable/BoolField.h"
#include "hvtable/IntegerField.h"
#include "hvtable/StringField.h"

#include "hvtable/BaseTable.h"

namespace hvtable {

CBaseRecord::CBaseRecord(CBaseTable &table, std::uint16_t changeMode)
    : m_table(&table), m_changeMode(changeMode)
{}

int CBaseRecord::BindToRow(int row)
{
    if (row < 0 || row >= m_table->GetRecordCount()) {
        m_row = -1;
        return kTblFieldMissing;
    }
    m_row = row;
    return kTblOk;
}

CBaseField *CBaseRecord::Field(int field) const
{
    return IsBound() ? m_table->GetField(m_row, field) : nullptr;
}

bool CBaseRecord::operator==(const CBaseRecord &other) const
{
    // An unbound record equals nothing, not even itself; a field that is null on either side also
    // makes the records differ.
    if (!IsBound() || !other.IsBound())
        return false;
    const int count = m_table->GetSchema().GetFieldCount();
    if (other.m_table->GetSchema().GetFieldCount() != count)
        return false;
    for (int f = 0; f < count; ++f) {
        const CBaseField *a = Field(f);
        const CBaseField *b = other.Field(f);
        if (!a || !b || a->Compare(*b) != 0)
            return false;
    }
    return true;
}

int CBaseRecord::Assign(const CBaseRecord &other)
{
    if (!IsBound() || !other.IsBound())
        return kTblFieldMissing;
    const int count = m_table->GetSchema().GetFieldCount();
    // Fields pair up by position in this table's schema, and a position the other record lacks is
    // skipped. A failed Assign ends the loop with the earlier fields already copied.
    for (int f = 0; f < count; ++f) {
        CBaseField *to = Field(f);
        const CBaseField *from = other.Field(f);
        if (to && from) {
            if (const int r = to->Assign(*from))
                return r;
        }
    }
    return kTblOk;
}

std::size_t CBaseRecord::RawSize() const
{
    // Text counts its bytes, a date 8, a bool 1 and other kinds 4: a three-byte text, an integer,
    // a date and a bool make 3 + 4 + 8 + 1 = 16.
    std::size_t size = 0;
    for (int f = 0; IsBound() && f < m_table->GetSchema().GetFieldCount(); ++f) {
        const CBaseField *field = Field(f);
        if (const auto *text = dynamic_cast<const CStringField *>(field))
            size += text->GetValue().size();
        else if (field)
            size += field->GetMyKind() == eDateField ? 8 : field->GetMyKind() == eBoolField ? 1 : 4;
    }
    return size;
}

int CBaseRecord::getInteger(int field, std::int32_t &value) const
{
    // The cast gives null for an unbound record, a bad position and a non-integer field alike;
    // value is then left untouched.
    const auto *f = dynamic_cast<const CIntegerField *>(Field(field));
    if (!f)
        return kTblFieldMissing;
    value = f->GetValue();
    return kTblOk;
}

int CBaseRecord::setInteger(int field, std::int32_t value)
{
    auto *f = dynamic_cast<CIntegerField *>(Field(field));
    if (!f)
        return kTblFieldMissing;
    f->SetValue(value);
    return kTblOk;
}

int CBaseRecord::GetPrivate(bool &value) const
{
    // A schema without a private field gives a negative position, for which GetField returns null.
    const auto *f = dynamic_cast<const CBoolField *>(Field(m_table->GetSchema().GetPrivateField()));
    if (!f)
        return kTblFieldMissing;
    value = f->GetValue();
    return kTblOk;
}

int CBaseRecord::SetPrivate(bool value)
{
    auto *f = dynamic_cast<CBoolField *>(Field(m_table->GetSchema().GetPrivateField()));
    if (!f)
        return kTblFieldMissing;
    f->SetValue(value);
    return kTblOk;
}

bool CBaseRecord::GetArchiveBit() const
{
    return IsBound() && m_table->GetArchiveBit(m_row);
}

int CBaseRecord::SetArchiveBit(bool archived)
{
    return IsBound() && m_table->SetArchiveBit(m_row, archived) ? kTblOk : kTblFieldMissing;
}

int CBaseRecord::roleRecordId() const
{
    return m_table->GetSchema().GetRecordIdField();
}

int CBaseRecord::roleStatus() const
{
    return m_table->GetSchema().GetStatusField();
}

int CBaseRecord::rolePlacement() const
{
    return m_table->GetSchema().GetPlacementField();
}

int CBaseRecord::roleCategory() const
{
    return m_table->GetSchema().GetCategoryField();
}

} // namespace hvtable

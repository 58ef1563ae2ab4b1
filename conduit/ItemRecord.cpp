/*
 * Gives the generic numbered fields of a record their item names and types. The getters drop the
 * field code and return a preset default when nothing could be read, so a caller that must notice
 * a failure uses the base calls instead.
 */
#include "ItemRecord.h"

#include "ItemSchema.h"

int CItemRecord::SetName(const std::string &name)
{
    return SetString(name, ifName);
}

int CItemRecord::SetCode(const std::string &code)
{
    return SetString(code, ifCode);
}

int CItemRecord::SetClientName(const std::string &name)
{
    return SetString(name, ifClientName);
}

int CItemRecord::SetRate(double rate)
{
    return SetFloat(rate, ifRate);
}

int CItemRecord::SetItemId(std::int32_t id)
{
    return SetInteger(id, ifItemId);
}

std::string CItemRecord::GetName() const
{
    std::string s;
    GetString(s, ifName);
    return s;
}

std::string CItemRecord::GetCode() const
{
    std::string s;
    GetString(s, ifCode);
    return s;
}

std::string CItemRecord::GetClientName() const
{
    std::string s;
    GetString(s, ifClientName);
    return s;
}

double CItemRecord::GetRate() const
{
    double v = -1.0;
    GetFloat(v, ifRate);
    return v;
}

std::int32_t CItemRecord::GetItemId() const
{
    std::int32_t v = 0;
    GetInteger(v, ifItemId);
    return v;
}

std::int32_t CItemRecord::GetKind() const
{
    // The default 0 is also ikClient10, so an unreadable kind looks like a client here.
    std::int32_t v = 0;
    GetCategoryId(v);
    return v;
}

std::int32_t CItemRecord::GetStatusValue() const
{
    std::int32_t v = 0;
    GetStatus(v);
    return v;
}

bool CItemRecord::HasCode() const
{
    return HasString(ifCode);
}

bool CItemRecord::HasClientName() const
{
    return HasString(ifClientName);
}

bool CItemRecord::HasRate() const
{
    return IsFloatSet(ifRate);
}

bool CItemRecord::operator==(const hvtable::CBaseRecord &other) const
{
    // Record id, status and desktop id are left out: a record just read from the handheld has
    // desktop id 0 and must still be able to equal its local counterpart.
    return IsBound() && other.IsBound()
        && SameFields(other,
                      {int(fldPrivate), int(fldCategoryId), int(ifName), int(ifCode),
                       int(ifClientName), int(ifRate)});
}

int CItemRecord::Assign(const hvtable::CBaseRecord &other)
{
    // ifRate is the last field taken. Going on to ifItemId would let the 0 of a handheld record
    // overwrite the link to the desktop item.
    return AssignFields(other, ifRate, -1);
}

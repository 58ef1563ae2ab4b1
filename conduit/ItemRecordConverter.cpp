/*
 * Packs item records into the handheld's byte layout, unpacks them again and formats them as
 * export lines. ToHandheld and FromHandheld must agree on the flags and on the order rate, name,
 * code, client name, because nothing else in the data tells the optional parts apart. FormatHeader
 * and FormatTextLine are tied in the same way by their column order. Each record method first
 * checks that it was given a CItemRecord and otherwise returns kTblFieldMissing.
 */
#include "ItemRecordConverter.h"

#include "CategoryAppInfo.h"
#include "ConduitUser.h"
#include "ItemRecord.h"
#include "ItemSchema.h"
#include "hvtable/CategoryMgr.h"

#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>

namespace {

// Copies the text with its closing zero and moves the offset past both. It does not check the room
// left; ToHandheld has done so for the whole record beforehand.
void appendText(std::uint8_t *data, int &offset, const std::string &text)
{
    std::memcpy(data + offset, text.c_str(), text.size() + 1);
    offset += int(text.size()) + 1;
}

// "%.2f" in the C locale, whatever the process's locale.
std::string twoDecimals(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(2);
    out << value;
    return out.str();
}

} // namespace

std::int32_t CItemRecordConverter::ToHandheld(CConduitRecord &record, HsRawRecord &d)
{
    // Cleared first, so that every failure return leaves a record of size 0.
    d.recordSize = 0;
    auto *itemRecord = dynamic_cast<CItemRecord *>(&record);
    if (!itemRecord)
        return hvtable::kTblFieldMissing;
    CItemRecord &item = *itemRecord;
    std::int32_t kind = 0;
    if (const int r = item.GetCategoryId(kind))
        return r;
    d.category = std::int16_t(kind);
    std::int32_t status = 0;
    item.GetStatus(status);
    bool secret = false;
    item.GetPrivate(secret);
    // Deleted and dirty exclude each other here, as both come from the one status value; private
    // and archived are added independently.
    d.attributes = std::uint8_t(
        (secret ? SYNC_REC_PRIVATE : 0) | (item.GetArchiveBit() ? SYNC_REC_ARCHIVED : 0)
        | (status == hvtable::eStatusDeleted ? SYNC_REC_DELETED : 0)
        | (status == hvtable::eStatusAdded || status == hvtable::eStatusModified ? SYNC_REC_DIRTY
                                                                                 : 0));
    const std::string name = item.GetName();
    const std::string code = item.GetCode();
    const std::string client = item.GetClientName();
    // This sum has to match what is written below, part by part, since it is the only bounds
    // check. A rate, the name "Paint" and the code "P1" without a client need 2 + 8 + 6 + 3 = 19
    // bytes.
    const std::size_t size = 2 + (item.HasRate() ? 8 : 0) + name.size() + 1
        + (code.empty() ? 0 : code.size() + 1) + (client.empty() ? 0 : client.size() + 1);
    if (!d.data || size > d.bufferSize)
        return -1;
    std::uint16_t flags = g_user.LockAfterSync ? kLocked : 0;
    // The first two bytes are left for the flags, which are complete only after all the parts have
    // been written.
    int offset = 2;
    if (item.HasRate()) {
        flags |= kRate;
        WriteHHDouble(d.data, offset, item.GetRate());
    }
    // The name is written even when empty, so it needs no flag and the reader can count on its
    // zero byte.
    appendText(d.data, offset, name);
    if (!code.empty()) {
        flags |= kCode;
        appendText(d.data, offset, code);
    }
    if (!client.empty()) {
        flags |= kClientName;
        appendText(d.data, offset, client);
    }
    // High byte first: a record with a rate and a code has flags 0x0003, stored as 00 03, or 00 13
    // when LockAfterSync is on.
    d.data[0] = std::uint8_t(flags >> 8);
    d.data[1] = std::uint8_t(flags);
    d.recordSize = std::uint32_t(offset);
    return 0;
}

std::int32_t CItemRecordConverter::FromHandheld(CConduitRecord &record, const HsRawRecord &d)
{
    auto *itemRecord = dynamic_cast<CItemRecord *>(&record);
    if (!itemRecord)
        return hvtable::kTblFieldMissing;
    CItemRecord &item = *itemRecord;
    if (const int r = item.SetRecordId(std::int32_t(d.recordId)))
        return r;
    if (const int r = item.SetCategoryId(d.category))
        return r;
    // Deleted is tested first, so a record with both bits set is taken as deleted.
    item.SetStatus(d.attributes & SYNC_REC_DELETED     ? hvtable::eStatusDeleted
                       : d.attributes & SYNC_REC_DIRTY ? hvtable::eStatusModified
                                                       : hvtable::eStatusNone);
    item.SetArchiveBit(d.attributes & SYNC_REC_ARCHIVED);
    item.SetPrivate(d.attributes & SYNC_REC_PRIVATE);
    // The handheld may keep only the header of a deleted record. The item's own fields are then
    // not touched, desktop id included.
    if (d.recordSize == 0 && (d.attributes & SYNC_REC_DELETED))
        return 0;
    const std::uint8_t *pos = d.data;
    // The smaller of the two sizes limits all reads below. With a null data pointer both ends are
    // null, the flags stay 0 and every part counts as absent.
    const std::uint8_t *end =
        d.data ? d.data + std::min<std::uint32_t>(d.recordSize, d.bufferSize) : nullptr;
    std::uint16_t flags = 0;
    if (end - pos >= 2) {
        flags = std::uint16_t(pos[0] << 8 | pos[1]);
        pos += 2;
    } else {
        // A single byte cannot hold the flags; skipping it keeps it from being read as the name.
        pos = end;
    }
    double rate = -1.0;
    if ((flags & kRate) && !ReadHHDouble(pos, end, rate))
        rate = -1.0;
    if (const int r = item.SetRate(rate))
        return r;
    // Each read continues where the previous one stopped, so this order is fixed. With flags
    // 0x000A the name follows the flags directly, then the code, then the client name.
    std::string name, code, client;
    ReadHHText(pos, end, name);
    if (const int r = item.SetName(name))
        return r;
    if (flags & kCode)
        ReadHHText(pos, end, code);
    item.SetCode(code);
    if (flags & kClientName)
        ReadHHText(pos, end, client);
    if (const int r = item.SetClientName(client))
        return r;
    // The handheld's data holds no desktop id, so the record starts without a link to a desktop
    // item.
    return item.SetItemId(0);
}

std::int32_t CItemRecordConverter::ReadAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories)
{
    return ReadCategoryAppInfo(info, categories);
}

std::int32_t CItemRecordConverter::WriteAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories)
{
    return WriteCategoryAppInfo(info, categories);
}

std::int32_t CItemRecordConverter::FormatHeader(std::string &line, char separator)
{
    line.clear();
    // The columns must stay in the order in which FormatTextLine fills them.
    for (const char *column : {"Type", "Secret", "Description", "Code", "Rate"}) {
        line += column;
        line += separator;
    }
    line += '\n';
    return 0;
}

std::int32_t CItemRecordConverter::FormatTextLine(CConduitRecord &record,
                                                  const hvtable::CCategoryMgr &categories,
                                                  std::string &line, char separator)
{
    line.clear();
    const auto *itemRecord = dynamic_cast<const CItemRecord *>(&record);
    if (!itemRecord)
        return hvtable::kTblFieldMissing;
    const CItemRecord &item = *itemRecord;
    std::int32_t kind = 0;
    if (const int r = item.GetCategoryId(kind))
        return r;
    const hvtable::CCategory *category = categories.FindById(kind);
    bool secret = false;
    item.GetPrivate(secret);
    // The separator also follows the last column. With a comma, a project "Paint" with code "P1"
    // and rate 12.5 gives "Project,False,Paint,P1,12.50," when its category is named "Project".
    for (const std::string &column :
         {category ? category->GetName() : std::string("Unfiled"),
          std::string(secret ? "True" : "False"), item.GetName(), item.GetCode(),
          item.HasRate() ? twoDecimals(item.GetRate()) : std::string()}) {
        line += column;
        line += separator;
    }
    line += '\n';
    return 0;
}

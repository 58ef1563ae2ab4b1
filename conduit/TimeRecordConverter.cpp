/*
 * Packs a local time record into the handheld's layout, unpacks it again, and formats it as a line
 * of text. A packed record has a 12-byte head of start, end, flags and a presence word, then an
 * optional 8-byte flat fee and the optional texts. The optional parts carry no tags, so ToHandheld
 * and FromHandheld with readTexts must agree on their order, and the presence bits alone tell
 * which are there.
 */
#include "TimeRecordConverter.h"

#include "ConduitRecord.h"
#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "HandheldTime.h"
#include "TextExport.h"
#include "TimeSchema.h"
#include "hvtable/BaseSchema.h"
#include "hvtable/BaseTable.h"
#include "hvtable/CategoryMgr.h"

#include <algorithm>
#include <cstring>

namespace {

void put16(std::uint8_t *p, std::uint16_t v)
{
    p[0] = std::uint8_t(v >> 8);
    p[1] = std::uint8_t(v);
}

void put32(std::uint8_t *p, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i, v >>= 8)
        p[i] = std::uint8_t(v);
}

// Reads a big-endian number and moves the position past it. With fewer than the wanted bytes left
// it gives 0 and the position stays.
std::uint32_t get(const std::uint8_t *&pos, const std::uint8_t *end, int bytes)
{
    std::uint32_t v = 0;
    if (end - pos < bytes)
        return 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | *pos++;
    return v;
}

// The field count must reach beyond the TimeId, the highest field used here, because the methods
// accept a record of any table.
bool isTimeRecord(const CConduitRecord &r)
{
    return r.IsBound() && r.GetTable().GetSchema().GetFieldCount() > tfTimeId;
}

std::string text(const CConduitRecord &r, int field)
{
    std::string s;
    r.GetString(s, field);
    return s;
}

const char *trueFalse(bool v)
{
    return v ? "True" : "False";
}

const char *chargeText(std::int32_t flags)
{
    static const char *const texts[] = {"Charge", "No charge", "Flat fee", ""};
    // The two charge bits, shifted down, give an index from 0 to 3: flags of 8 select "Flat fee".
    // Code 3 has an empty text.
    return texts[(flags & kTimeChargeMask) >> 2];
}

} // namespace

std::int32_t CTimeRecordConverter::ToHandheld(CConduitRecord &record, HsRawRecord &d)
{
    if (!isTimeRecord(record))
        return hvtable::kTblFieldMissing;
    if (!d.data || d.bufferSize < 14)
        return -1;
    d.recordSize = 0;
    std::int32_t category = 0;
    record.GetCategoryId(category);
    d.category = std::int16_t(categoryIndex(category));
    bool secret = false;
    record.GetPrivate(secret);
    d.attributes = secret ? SYNC_REC_PRIVATE : 0;

    std::int64_t start = 0, end = 0;
    record.GetDate(start, tfStart);
    record.GetDate(end, tfEnd);
    std::uint32_t hhStart = 0, hhEnd = 0;
    handheld_time::ToHandheld(start, end, hhStart, hhEnd);
    put32(d.data, hhStart);
    put32(d.data + 4, hhEnd);
    std::int32_t flags = 0;
    record.GetInteger(flags, tfFlags);
    // The lock bit sent comes from the user's setting, not from the record, and the local record's
    // own flags stay unchanged.
    flags = (flags & ~kTimeLocked) | (g_user.LockAfterSync ? kTimeLocked : 0);
    put16(d.data + 8, std::uint16_t(flags));

    // Starts behind the presence word at offset 10, which is written last because its bits are
    // known only once the fee and the texts have been placed.
    int offset = 12;
    std::uint16_t presence = 0;
    // The fee needs a buffer of at least 21 bytes: 12 + 8 must leave one byte free. Otherwise it
    // is left out and its bit stays clear, so a reader does not expect it.
    if (record.IsFloatSet(tfFlatFee) && offset + 8 <= int(d.bufferSize) - 1) {
        double fee = 0;
        record.GetFloat(fee, tfFlatFee);
        WriteHHDouble(d.data, offset, fee);
        presence |= kHasFlatFee;
    }
    const struct {
        int field;
        std::uint16_t bit;
        bool dropCR;
    } texts[] = {{tfClient, kHasClient, false},
                 {tfProject, kHasProject, false},
                 {tfActivity, kHasActivity, false},
                 {tfReference, kHasReference, true},
                 {tfNotes, kHasNotes, true}};
    // A bit is set only when PutText reports success, so the word does not announce a text that
    // was left out.
    for (const auto &t : texts)
        if (record.HasString(t.field) && PutText(d, offset, text(record, t.field), t.dropCR))
            presence |= t.bit;
    put16(d.data + 10, presence);
    d.recordSize = std::uint32_t(offset);
    return 0;
}

std::int32_t CTimeRecordConverter::FromHandheld(CConduitRecord &record, const HsRawRecord &d)
{
    if (!isTimeRecord(record))
        return hvtable::kTblFieldMissing;
    readHead(record, d);
    // A deleted record may arrive without data; what readHead took from the descriptor is then all
    // there is to apply.
    if (d.recordSize == 0 && (d.attributes & SYNC_REC_DELETED))
        return 0;

    const std::uint8_t *pos = d.data;
    // The smaller of the two sizes bounds every read below: a record size of 300 with a buffer of
    // 200 ends at 200.
    const std::uint8_t *end = d.data + std::min<std::uint32_t>(d.recordSize, d.bufferSize);
    const std::uint32_t hhStart = get(pos, end, 4);
    const std::uint32_t hhEnd = get(pos, end, 4);
    const auto flags = std::int32_t(get(pos, end, 2));
    const auto presence = std::uint16_t(get(pos, end, 2));
    std::int64_t start = 0, finish = 0;
    handheld_time::FromHandheld(hhStart, hhEnd, start, finish);
    record.SetDate(start, tfStart);
    record.SetDate(finish, tfEnd);
    record.SetInteger(flags, tfFlags);
    double fee = -1.0;
    // A flat fee cut short ends the record: it counts as absent, and no text follows it.
    if ((presence & kHasFlatFee) && !ReadHHDouble(pos, end, fee))
        pos = end;
    // The fee counts only when the charge code says flat fee too. Its 8 bytes have been read by
    // then in either case, so the texts still start at the right place.
    if (!(presence & kHasFlatFee) || ((flags & kTimeChargeMask) >> 2) != kChargeFlatFee)
        fee = -1.0;
    record.SetFloat(fee, tfFlatFee);
    if (const std::int32_t r = readTexts(record, pos, end, presence))
        return r;
    return record.SetInteger(0, tfTimeId);
}

std::int32_t CTimeRecordConverter::readTexts(CConduitRecord &record, const std::uint8_t *&pos,
                                             const std::uint8_t *end, std::uint16_t presence)
{
    // An absent text is stored as an empty string, which clears what the local record held before.
    for (const auto &[field, bit] :
         {std::pair{tfClient, kHasClient}, std::pair{tfProject, kHasProject},
          std::pair{tfActivity, kHasActivity}}) {
        std::string value;
        if (presence & bit)
            ReadHHText(pos, end, value);
        record.SetString(value, field);
    }
    for (const auto &[field, bit] :
         {std::pair{tfReference, kHasReference}, std::pair{tfNotes, kHasNotes}}) {
        std::string value;
        // A failure returns at once, with the client, project and activity already set.
        if (presence & bit)
            if (const std::int32_t r = readNotes(pos, end, value))
                return r;
        record.SetString(value, field);
    }
    return 0;
}

std::int32_t CTimeRecordConverter::ReadAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories)
{
    return ReadCategoryBlock(info, categories);
}

std::int32_t CTimeRecordConverter::WriteAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories)
{
    return WriteCategoryBlock(info, categories);
}

std::int32_t CTimeRecordConverter::FormatTextLine(CConduitRecord &record,
                                                  const hvtable::CCategoryMgr &categories,
                                                  std::string &line, char separator)
{
    using text_export::FormatLocalTime;
    using text_export::FormatNumber;
    if (!isTimeRecord(record))
        return hvtable::kTblFieldMissing;
    std::int32_t category = 0, flags = 0;
    record.GetCategoryId(category);
    record.GetInteger(flags, tfFlags);
    bool secret = false;
    record.GetPrivate(secret);
    std::int64_t start = 0, end = 0;
    record.GetDate(start, tfStart);
    record.GetDate(end, tfEnd);
    double fee = -1.0;
    record.GetFloat(fee, tfFlatFee);
    const hvtable::CCategory *c = categories.FindById(category);
    // A field without a value gives an empty column, without quotes.
    const auto quoted = [&](int field) {
        return record.HasString(field) ? '"' + text(record, field) + '"' : std::string();
    };
    // The order must match the names in FormatHeader, fifteen in both. Hours are counted in whole
    // minutes: 5459 seconds are 90 minutes and print as "1.50". A category id the manager does not
    // know prints as "Unfiled".
    const std::string columns[] = {
        c ? c->GetName() : std::string("Unfiled"),
        trueFalse(secret),
        FormatLocalTime(g_settings.DateFormat, start),
        FormatLocalTime(g_settings.TimeFormat, start),
        FormatLocalTime(g_settings.TimeFormat, end),
        FormatNumber("%.2f", double((end - start) / 60) / 60.0),
        trueFalse(flags & kTimeTimerOn),
        text(record, tfClient),
        text(record, tfProject),
        text(record, tfActivity),
        chargeText(flags),
        record.IsFloatSet(tfFlatFee) ? FormatNumber("%.2f", fee) : std::string(),
        quoted(tfReference),
        quoted(tfNotes),
        g_strHHUserName.toStdString(),
    };
    line.clear();
    // The separator follows the last column as well, and FormatHeader does the same, so both lines
    // have equally many columns. The line ends in a bare line feed, which WriteTextFile expands.
    for (const std::string &column : columns) {
        line += column;
        line += separator;
    }
    line += '\n';
    return 0;
}

std::int32_t CTimeRecordConverter::FormatHeader(std::string &line, char separator)
{
    static const char *const names[] = {"Category",  "Secret",   "Date",          "Begin time",
                                        "End time",  "Hours",    "Timer running", "Client",
                                        "Project",   "Activity", "Chargeable",    "Flat fee",
                                        "Reference", "Notes",    "User"};
    line.clear();
    for (const char *name : names) {
        line += name;
        line += separator;
    }
    line += '\n';
    return 0;
}

/*
 * Moves expenses between the local table's records and the handheld's big-endian byte layout, and
 * writes them as delimited text and QIF. The sending and receiving methods walk the same layout
 * with a running position: a fixed 14-byte front, then optional parts announced by the presence
 * word, so a change of order or width on one side has to be made on the other. The currency
 * symbols live in the shared g_currencyTable, which ReadCurrencyTable has to fill from the
 * application information before FormatTextLine can look up a record's symbol.
 */
#include "ExpenseRecordConverter.h"

#include "ConduitRecord.h"
#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "CurrencyTable.h"
#include "DbApiCurrency.h"
#include "ExpenseSchema.h"
#include "TextExport.h"
#include "hvsys/QifRecord.h"
#include "hvsys/System.h"
#include "hvtable/BaseSchema.h"
#include "hvtable/BaseTable.h"
#include "hvtable/CategoryMgr.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>

#include <locale.h>

namespace {

void put16(std::uint8_t *p, std::uint16_t v)
{
    p[0] = std::uint8_t(v >> 8);
    p[1] = std::uint8_t(v);
}

// Too few bytes move pos to the end as well as giving 0, so the reads that follow find nothing
// either and a stray last byte is not taken for the start of a later field.
std::uint16_t get16(const std::uint8_t *&pos, const std::uint8_t *end)
{
    if (end - pos < 2) {
        pos = end;
        return 0;
    }
    const auto v = std::uint16_t(pos[0] << 8 | pos[1]);
    pos += 2;
    return v;
}

// Compares the field count with the last expense field: with efExpenseId at 19 the schema needs at
// least 20 fields, which makes the other ef indexes valid too.
bool isExpenseRecord(const CConduitRecord &r)
{
    return r.IsBound() && r.GetTable().GetSchema().GetFieldCount() > efExpenseId;
}

std::string text(const CConduitRecord &r, int field)
{
    std::string s;
    r.GetString(s, field);
    return s;
}

// Starts from the no-value -1.0, the value that callers test for to leave out a rate or an
// odometer.
double number(const CConduitRecord &r, int field)
{
    double v = -1.0;
    r.GetFloat(v, field);
    return v;
}

// The date word of a local date: false when the date has no local time or lies outside the
// word's years.
bool dateWord(std::int64_t date, std::uint16_t &word)
{
    // Checked before the cast, because a time_t narrower than 64 bits would turn a later date into
    // a different one.
    if (date > std::int64_t(std::numeric_limits<std::time_t>::max()))
        return false;
    const std::time_t t = std::time_t(date);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return false;
    const int year = local.tm_year + 1900;
    // The word has seven bits for the year, counted from 1904, so 1904 + 127 = 2031 is the last
    // that fits; beyond it the year would wrap round.
    if (year < 1904 || year > CExpenseRecordConverter::kLastYear)
        return false;
    // Example: 5 March 2024 is packed as 5 << 11 | 3 << 7 | 120 = 10744 and becomes the word 120
    // << 9 | 3 << 5 | 5 = 61541 (0xF065). The hour and minute are dropped.
    std::uint16_t packed = 0;
    std::uint8_t hour = 0, minute = 0;
    CRecordConverter::DateToPacked(packed, hour, minute, date);
    // Packed: day << 11 | month << 7 | year; the handheld's word: year << 9 | month << 5 | day.
    word = std::uint16_t((packed & 0x7F) << 9 | ((packed >> 7) & 0x0F) << 5 | packed >> 11);
    return true;
}

// Reverses the regrouping of dateWord and passes hour and minute 0, since the word holds just a
// day.
std::int64_t fromDateWord(std::uint16_t word)
{
    const auto packed = std::uint16_t((word & 0x1F) << 11 | ((word >> 5) & 0x0F) << 7 | word >> 9);
    std::int64_t date = 0;
    CRecordConverter::PackedToDate(packed, 0, 0, date);
    return date;
}

} // namespace

std::int32_t CExpenseRecordConverter::ToHandheld(CConduitRecord &record, HsRawRecord &d)
{
    if (!isExpenseRecord(record))
        return hvtable::kTblFieldMissing;
    // 22 bytes cover the date (2), amount (8), flags (2), presence (2) and a rate (8), so these
    // are written without further checks; the odometers and texts are tested against the buffer
    // size.
    if (!d.data || d.bufferSize < 22)
        return -1;
    // Cleared first and set as the last step, so a record refused for its date leaves with size 0.
    d.recordSize = 0;
    std::int32_t category = 0, status = 0, flags = 0;
    record.GetCategoryId(category);
    record.GetStatus(status);
    d.category = std::int16_t(categoryIndex(category));
    bool secret = false;
    record.GetPrivate(secret);
    d.attributes = std::uint8_t(
        (secret ? SYNC_REC_PRIVATE : 0) | (record.GetArchiveBit() ? SYNC_REC_ARCHIVED : 0)
        | (status == hvtable::eStatusDeleted ? SYNC_REC_DELETED : 0)
        | (status == hvtable::eStatusAdded || status == hvtable::eStatusModified ? SYNC_REC_DIRTY
                                                                                 : 0));

    std::int64_t date = 0;
    record.GetDate(date, efDate);
    std::uint16_t word = 0;
    if (!dateWord(date, word))
        return -1;
    // Fixed places: the date at 0, the amount at 2 to 9, the flags at 10 and the presence word at
    // 12.
    put16(d.data, word);
    int offset = 2;
    WriteHHDouble(d.data, offset, number(record, efAmount));
    record.GetInteger(flags, efFlags);
    // The locked bit comes from the user's setting and not from the record: flags 0x0045 go out as
    // 0x0005 when LockAfterSync is off. The other bits stay as they are.
    flags = (flags & ~kExpenseLocked) | (g_user.LockAfterSync ? kExpenseLocked : 0);
    put16(d.data + 10, std::uint16_t(flags));

    // Skips the presence word, whose bits are known only after the optional parts have been
    // written.
    offset = 14;
    std::uint16_t presence = 0;
    const double rate = number(record, efRate);
    // A rate of 1.0 is not sent, because FromHandheld assumes 1.0 when the bit is clear. Negative
    // rates, among them the no-value, are left out too.
    if (rate >= 0.0 && rate != 1.0) {
        WriteHHDouble(d.data, offset, rate);
        presence |= kHasRate;
    }
    // The odometers share one bit and go as a pair, decided by the begin value. After a rate the
    // offset is 22, so the pair ends at 38 and needs a buffer of at least 39 bytes, which keeps
    // the last byte free.
    if (number(record, efBeginOdometer) >= 0.0 && offset + 16 <= int(d.bufferSize) - 1) {
        WriteHHDouble(d.data, offset, number(record, efBeginOdometer));
        WriteHHDouble(d.data, offset, number(record, efEndOdometer));
        presence |= kHasOdometers;
    }
    // The rows stand in the order of the bytes, not of the bits, and readTexts has to take them in
    // the same order. Notes alone ask for dropCR.
    const struct {
        int field;
        std::uint16_t bit;
        bool dropCR;
    } texts[] = {{efClient, kHasClient, false},
                 {efProject, kHasProject, false},
                 {efExpenseType, kHasExpenseType, false},
                 {efPaidBy, kHasPaidBy, false},
                 {efPayee, kHasPayee, false},
                 {efPurpose, kHasPurpose, false},
                 {efNotes, kHasNotes, true}};
    // The bit is set only when PutText reports success; a bit without its text would make the
    // reader take the next text for this field.
    for (const auto &t : texts)
        if (record.HasString(t.field) && PutText(d, offset, text(record, t.field), t.dropCR))
            presence |= t.bit;
    put16(d.data + 12, presence);
    d.recordSize = std::uint32_t(offset);
    return 0;
}

std::int32_t CExpenseRecordConverter::FromHandheld(CConduitRecord &record, const HsRawRecord &d)
{
    if (!isExpenseRecord(record))
        return hvtable::kTblFieldMissing;
    readHead(record, d);
    // Tested after readHead, so that the deletion mark and the rest of the head reach the record
    // while its expense fields keep their values.
    if (d.recordSize == 0 && (d.attributes & SYNC_REC_DELETED))
        return 0;

    const std::uint8_t *pos = d.data;
    // The smaller of the two sizes bounds the reading, so a stated record size larger than the
    // buffer does not lead past it.
    const std::uint8_t *end = d.data + std::min<std::uint32_t>(d.recordSize, d.bufferSize);
    const std::uint16_t word = get16(pos, end);
    double amount = 0.0;
    // Without a whole amount the rest is not parsed: flags and presence then read as 0, which in
    // turn means no rate, odometers or texts.
    if (!ReadHHDouble(pos, end, amount))
        pos = end;
    const std::int32_t flags = get16(pos, end);
    const std::uint16_t presence = get16(pos, end);
    double rate = 1.0, begin = -1.0, finish = -1.0;
    // A double cut short ends the record: it counts as absent, and nothing follows it.
    if ((presence & kHasRate) && !ReadHHDouble(pos, end, rate)) {
        rate = 1.0;
        pos = end;
    }
    if (presence & kHasOdometers) {
        // Both doubles have to fit, 2 * 8 = 16 bytes; with 15 left neither is read and both stay
        // -1.0.
        if (end - pos >= 16) {
            ReadHHDouble(pos, end, begin);
            ReadHHDouble(pos, end, finish);
        } else {
            pos = end;
        }
    }
    // Absent parts are stored as well, with their defaults, so values from an earlier state of the
    // record do not survive.
    record.SetDate(fromDateWord(word), efDate);
    record.SetFloat(amount, efAmount);
    record.SetInteger(flags, efFlags);
    record.SetFloat(rate, efRate);
    record.SetFloat(begin, efBeginOdometer);
    record.SetFloat(finish, efEndOdometer);
    if (const std::int32_t r = readTexts(record, pos, end, presence))
        return r;
    // Id 0 marks the expense as not in the desktop database.
    return record.SetInteger(0, efExpenseId);
}

// Goes through the texts in the order ToHandheld wrote them and leaves pos behind the last one
// read. Notes come last and through readNotes, which can fail; its code is returned with the six
// other texts already stored and the notes untouched.
std::int32_t CExpenseRecordConverter::readTexts(CConduitRecord &record, const std::uint8_t *&pos,
                                                const std::uint8_t *end, std::uint16_t presence)
{
    for (const auto &[field, bit] :
         {std::pair{efClient, kHasClient}, std::pair{efProject, kHasProject},
          std::pair{efExpenseType, kHasExpenseType}, std::pair{efPaidBy, kHasPaidBy},
          std::pair{efPayee, kHasPayee}, std::pair{efPurpose, kHasPurpose}}) {
        // Fresh for each field, so a text without its bit is stored empty instead of repeating the
        // one before.
        std::string value;
        if (presence & bit)
            ReadHHText(pos, end, value);
        record.SetString(value, field);
    }
    std::string notes;
    if (presence & kHasNotes)
        if (const std::int32_t r = readNotes(pos, end, notes))
            return r;
    return record.SetString(notes, efNotes);
}

void CExpenseRecordConverter::ReadCurrencyTable(const HsAppInfo &info)
{
    if (info.buffer)
        g_currencyTable.Read(info.buffer, info.bufferSize);
}

void CExpenseRecordConverter::WriteCurrencyTable(HsAppInfo &info)
{
    if (info.buffer)
        g_currencyTable.Write(info.buffer, info.bufferSize);
}

std::int32_t CExpenseRecordConverter::ReadAppInfo(HsAppInfo &info,
                                                  hvtable::CCategoryMgr &categories)
{
    ReadCurrencyTable(info);
    return ReadCategoryBlock(info, categories);
}

// Leaves the currency table out: that reaches the block through ExtraAppInfoStep.
std::int32_t CExpenseRecordConverter::WriteAppInfo(HsAppInfo &info,
                                                   hvtable::CCategoryMgr &categories)
{
    return WriteCategoryBlock(info, categories);
}

std::int32_t CExpenseRecordConverter::ExtraAppInfoStep(HsAppInfo &info, hvtable::CBaseTable *,
                                                       std::int32_t syncType, std::int32_t)
{
    ReadCurrencyTable(info);
    m_currencyResult = g_dbApiCurrency.Synchronize(syncType);
    // After a failed synchronisation the block keeps the currency data it came with.
    if (m_currencyResult == 0)
        WriteCurrencyTable(info);
    return 0;
}

namespace {

const char *trueFalse(bool v)
{
    return v ? "True" : "False";
}

// A text of the record for a QIF line: none when it is empty.
std::optional<QString> qifText(const CConduitRecord &r, int field)
{
    const std::string s = text(r, field);
    if (s.empty())
        return std::nullopt;
    return hvsys::fromCp1252(QByteArray::fromStdString(s));
}

// The local calendar day of a date; invalid when it has no local time.
QDate localDay(std::int64_t date)
{
    // The same guard as in dateWord, but without its limit on the years.
    if (date > std::int64_t(std::numeric_limits<std::time_t>::max()))
        return {};
    const std::time_t t = std::time_t(date);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return {};
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The C locale for the calling thread while it lives (the HotSync manager may have set another).
class CLocaleScope
{
public:
    CLocaleScope()
    {
        // Created once and kept for later scopes. uselocale switches the calling thread alone,
        // where setlocale would change the whole process.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        m_old = uselocale(c);
    }
    ~CLocaleScope() { uselocale(m_old); }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t m_old;
};

} // namespace

std::int32_t CExpenseRecordConverter::FormatHeader(std::string &line, char separator)
{
    // These names have to keep the order and number of the columns in FormatTextLine.
    static const char *const names[] = {
        "Category", "Secret",        "Date",           "Reimburseable", "Receipt",
        "Type",     "Paid By",       "Client",         "Project",       "Amount",
        "Currency", "Exchange rate", "Begin odometer", "End odometer",  "Business Purpose",
        "Notes",    "User"};
    line.clear();
    for (const char *name : names) {
        line += name;
        line += separator;
    }
    line += '\n';
    return 0;
}

std::int32_t CExpenseRecordConverter::FormatTextLine(CConduitRecord &record,
                                                     const hvtable::CCategoryMgr &categories,
                                                     std::string &line, char separator)
{
    using text_export::FormatNumber;
    if (!isExpenseRecord(record))
        return hvtable::kTblFieldMissing;
    std::int32_t category = 0, flags = 0;
    record.GetCategoryId(category);
    record.GetInteger(flags, efFlags);
    bool secret = false;
    record.GetPrivate(secret);
    std::int64_t date = 0;
    record.GetDate(date, efDate);
    const hvtable::CCategory *c = categories.FindById(category);
    // A value of exactly -1.0 gives an empty column, so that a missing rate or odometer is not
    // exported as a number.
    const auto optional = [&](int field, const char *format) {
        const double v = number(record, field);
        return v == -1.0 ? std::string() : FormatNumber(format, v);
    };
    const auto quoted = [&](int field) {
        return record.HasString(field) ? '"' + text(record, field) + '"' : std::string();
    };
    // Example: flags 0x000D give True for reimbursable (bit 0), False for receipt (bit 1) and
    // currency slot (13 >> 2) & 15 = 3.
    const std::string columns[] = {
        c ? c->GetName() : std::string("Unfiled"),
        trueFalse(secret),
        text_export::FormatLocalTime(g_settings.DateFormat, date),
        trueFalse(flags & kExpenseReimbursable),
        trueFalse(flags & kExpenseReceipt),
        text(record, efExpenseType),
        text(record, efPaidBy),
        text(record, efClient),
        text(record, efProject),
        FormatNumber("%.2f", number(record, efAmount)),
        g_currencyTable.Symbol(ExpenseCurrencySlot(flags)),
        optional(efRate, "%.4f"),
        optional(efBeginOdometer, "%.1f"),
        optional(efEndOdometer, "%.1f"),
        quoted(efPurpose),
        quoted(efNotes),
        g_strHHUserName.toStdString(),
    };
    line.clear();
    for (const std::string &column : columns) {
        line += column;
        line += separator;
    }
    line += '\n';
    return 0;
}

QByteArray CExpenseRecordConverter::FormatQifRecord(CConduitRecord &record)
{
    if (!isExpenseRecord(record))
        return {};
    std::int64_t date = 0;
    record.GetDate(date, efDate);
    double amount = number(record, efAmount);
    const double rate = number(record, efRate);
    // An amount of 100 at a rate of 0.5 becomes 50; without a rate the amount stays as entered.
    if (rate != -1.0)
        amount *= rate;
    const hvsys::QifExpense expense{localDay(date), amount, qifText(record, efPayee),
                                    qifText(record, efExpenseType), qifText(record, efPurpose)};
    // Has to live until the record is built, so that the decimal point does not depend on the
    // locale; the old locale returns after the return value is ready.
    const CLocaleScope c;
    return hvsys::qifExpenseRecord(expense);
}

#pragma once

#include "hvhs/SyncManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hvtable {
class CBaseTable;
class CCategoryMgr;
} // namespace hvtable
class CConduitRecord;

// The base of the record converters: what they share to translate between local records and
// the handheld's big-endian packed records. Slots 0-3 belong to each database's converter; the
// helpers below serve them.
//
// Handheld numbers come in two forms, chosen by the 10Doubles setting: the new form is an IEEE
// double, most significant byte first; the old form (version-1.0 handhelds) is a mantissa u32
// and an exponent i16, both big-endian, a sign byte (1 for >= 0, 0xFF below) and a zero byte,
// standing for mantissa * 2^exponent.
class CRecordConverter
{
public:
    static constexpr int kWorkBufferSize = 8192;
    static constexpr std::int32_t kNoWorkBuffer = 4106;
    static constexpr std::int32_t kYearRaised = 4176;

    explicit CRecordConverter(void *module);
    virtual ~CRecordConverter();
    CRecordConverter(const CRecordConverter &) = delete;
    CRecordConverter &operator=(const CRecordConverter &) = delete;

    // Slot 0: the local record into the descriptor's zero-filled buffer (sets the record size,
    // the attributes and the category index); 0 or a code. -1 here.
    virtual std::int32_t ToHandheld(CConduitRecord &record, HsRawRecord &descriptor);
    // Slot 1: the handheld record (descriptor and data) into the local record; 0 or a code. The
    // record's bytes end at descriptor.recordSize: nothing past them may be read. -1 here.
    virtual std::int32_t FromHandheld(CConduitRecord &record, const HsRawRecord &descriptor);
    // Slots 2 and 3: the database's categories from and into the application information
    // block; 0 or a code. -1 here.
    virtual std::int32_t ReadAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories);
    virtual std::int32_t WriteAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories);
    // Slot 4: a step of the database's own on the application information, after the engine
    // read the categories; nothing (0) in every converter.
    virtual std::int32_t ExtraAppInfoStep(HsAppInfo &info, hvtable::CBaseTable *localTable,
                                          std::int32_t syncType, std::int32_t firstSync);
    // Slot 5: reverses the byte order of every record id of a position map.
    virtual void SwapPositionMap(std::vector<std::uint32_t> &map);

    // Towards the handheld: a copy of at most `length` characters without carriage returns,
    // terminated. Without a carriage return in the source it is a counted copy (zeros after the
    // source's end up to `length`) and the result is length + 1; otherwise the result is the
    // copy's length + 1. `dest` holds length + 1 bytes.
    static int TextToHH(char *dest, const char *source, int length);
    // From the handheld: at most `length` characters of the source (up to its terminator) into
    // the work buffer, a carriage return before every line feed, at most 8191 characters and
    // the terminator. 0, or kNoWorkBuffer.
    std::int32_t TextFromHH(const char *source, int length);
    const char *GetWorkBuffer() const { return m_pWorkBuffer.get(); }

    // The category block of an application information block: 16 names of 16 bytes (at block
    // offset 2, `names` points there) and then 16 ids of one byte. From: a category for every
    // non-empty name, its name-changed flag from bit i of `changedBits` (host byte order), added
    // to the manager (a refused one is dropped); 0. To: zeroes the names and ids, then writes
    // every category's name (cut to 15) and id at its index; 0. Bytes after the ids stay.
    static std::int32_t CategoriesFromAppInfo(const std::uint8_t *names, std::uint16_t changedBits,
                                              hvtable::CCategoryMgr &categories);
    static std::int32_t CategoriesToAppInfo(std::uint8_t *names,
                                            const hvtable::CCategoryMgr &categories);

    // The packed date of the handheld (bits 0-6 year - 1904, 7-10 month, 11-15 day) with hour
    // and minute bytes, from and to seconds since 1970 in local time. To: 0, or kYearRaised when
    // a year before 1970 was raised to 1970; a month 0 or above 12 reads as December.
    static std::int32_t DateToPacked(std::uint16_t &packed, std::uint8_t &hour,
                                     std::uint8_t &minute, std::int64_t time);
    static std::int32_t PackedToDate(std::uint16_t packed, std::uint8_t hour, std::uint8_t minute,
                                     std::int64_t &time);

    static std::uint32_t HostToHHLong(std::uint32_t value);
    static std::uint32_t HHToHostLong(std::uint32_t value);
    static std::uint16_t SwapWord(std::uint16_t value);

    // Handheld numbers in the form the 10Doubles setting chooses; both move the position on by
    // 8 bytes.
    static void ReadHHDouble(const std::uint8_t *&pos, double &value);
    static void WriteHHDouble(std::uint8_t *buffer, int &offset, double value);
    // The same with the form given (oldForm: the 10Doubles form).
    static double ReadHHDouble(const std::uint8_t *bytes, bool oldForm);
    static void WriteHHDouble(std::uint8_t *bytes, double value, bool oldForm);

    // Bounded reads for FromHandheld: false (nothing read, position unchanged) when fewer than
    // 8 bytes are left before `end`; a text ends at its zero or at `end`, and the position moves
    // past the zero.
    static bool ReadHHDouble(const std::uint8_t *&pos, const std::uint8_t *end, double &value);
    static void ReadHHText(const std::uint8_t *&pos, const std::uint8_t *end, std::string &text);

protected:
    void *m_hModule;
    std::unique_ptr<char[]> m_pWorkBuffer;
};

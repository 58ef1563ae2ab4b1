#pragma once

#include "EntryRecordConverter.h"

#include <string>

// Converts between the local time records and the handheld's records of "TimeDB-PEMRIK", and
// writes the time text export's lines.
//
// Handheld record, big-endian: start u32 and end u32 (local wall-clock seconds since 1904, see
// HandheldTime.h), flags u16 (kept whole; the locked bit is sent as LockAfterSync), presence
// u16 (0x0001 notes, 0x0002 activity, 0x0004 project, 0x0008 client, 0x0010 flat fee, 0x0080
// reference), the flat fee as a handheld double when present, then the present texts
// zero-terminated in the order client, project, activity, reference, notes. Towards the
// handheld only the private attribute is set; the category travels as its index in the
// category manager the synchroniser gives (SetCategories).
class CTimeRecordConverter : public CEntryRecordConverter
{
public:
    // Presence bits.
    enum : std::uint16_t {
        kHasNotes = 0x0001,
        kHasActivity = 0x0002,
        kHasProject = 0x0004,
        kHasClient = 0x0008,
        kHasFlatFee = 0x0010,
        kHasReference = 0x0080,
    };

    using CEntryRecordConverter::CEntryRecordConverter;

    // Slot 0: 0, or kTblFieldMissing when the record is not a bound time record. Texts that
    // would reach the buffer's last byte are cut to end one byte before it.
    std::int32_t ToHandheld(CConduitRecord &record, HsRawRecord &d) override;
    // Slot 1: nothing past the record's size is read: a text without its zero ends there, a
    // flat fee that does not fit counts as absent. A deleted record without data sets only the
    // head. 0, or kTblFieldMissing.
    std::int32_t FromHandheld(CConduitRecord &record, const HsRawRecord &d) override;
    // Slots 2 and 3: the category block of the application information (ReadCategoryBlock,
    // WriteCategoryBlock).
    std::int32_t ReadAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories) override;
    std::int32_t WriteAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories) override;

    // Slot 7: the export line of 15 columns, each followed by the separator, then a line
    // feed; the category's name in the given manager ("Unfiled" when it has none). 0, or
    // kTblFieldMissing.
    std::int32_t FormatTextLine(CConduitRecord &record, const hvtable::CCategoryMgr &categories,
                                std::string &line, char separator) override;
    // Slot 9: the export's header line: 0.
    std::int32_t FormatHeader(std::string &line, char separator) override;

private:
    std::int32_t readTexts(CConduitRecord &record, const std::uint8_t *&pos,
                           const std::uint8_t *end, std::uint16_t presence);
};

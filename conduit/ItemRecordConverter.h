#pragma once

#include "HHRecordConverter.h"

// Translates between the local item records (CItemRecord) and the handheld's item records, and
// writes the item text export's lines.
//
// Handheld item record (big-endian): a flags word (0x0001 a rate follows, 0x0002 a code follows
// the name, 0x0008 a client name follows, 0x0010 locked: the conduit user's LockAfterSync,
// ignored when read), the rate as a handheld double in the form of the 10Doubles setting, then
// the name, the code and the client name, each zero-terminated Windows-1252 text (an empty name
// is one zero byte). The category index is the item kind.
class CItemRecordConverter : public CHHRecordConverter
{
public:
    enum Flags : std::uint16_t {
        kRate = 0x0001,
        kCode = 0x0002,
        kClientName = 0x0008,
        kLocked = 0x0010,
    };

    using CHHRecordConverter::CHHRecordConverter;

    // The record into the descriptor's zero-filled buffer: size, attributes (0x10 private, 0x08
    // archived, 0x80 deleted, 0x40 added or modified) and category index (the kind). 0; a field's
    // code; -1 when the texts would not fit the buffer (nothing is written past it).
    std::int32_t ToHandheld(CConduitRecord &record, HsRawRecord &d) override;
    // The handheld record into the local record: id, kind, status (4 deleted, else 2 dirty, else
    // 0), archive bit and private; then, unless it is a deleted record without data, the rate
    // (-1.0 when absent or cut short), name, code and client name (empty when absent), each read
    // only up to the record's size, and desktop item id 0. 0 or the first failing setter's code.
    std::int32_t FromHandheld(CConduitRecord &record, const HsRawRecord &d) override;
    // The category block: 0, or 4110 / 4109 without a block.
    std::int32_t ReadAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories) override;
    std::int32_t WriteAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories) override;
    // "Type", "Secret", "Description", "Code", "Rate", each followed by the separator, then a line
    // feed. 0.
    std::int32_t FormatHeader(std::string &line, char separator) override;
    // The kind's category name in the manager ("Unfiled" when it has none), "True"/"False" for
    // private, the name, the code and the rate as "%.2f" (nothing without one), each followed by
    // the separator, then a line feed. 0 or a field's code.
    std::int32_t FormatTextLine(CConduitRecord &record, const hvtable::CCategoryMgr &categories,
                                std::string &line, char separator) override;
};

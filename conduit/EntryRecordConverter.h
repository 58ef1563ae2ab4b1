#pragma once

#include "HHRecordConverter.h"

#include <cstdint>
#include <string>

namespace hvtable {
class CCategoryMgr;
}

// What the converters of the time and expense records share: the category manager the records'
// categories map through, the record header from the handheld, the zero-terminated texts of the
// record buffer and the category block of the application information.
class CEntryRecordConverter : public CHHRecordConverter
{
public:
    static constexpr std::int32_t kNoAppInfoRead = 4110;
    static constexpr std::int32_t kNoAppInfoWrite = 4109;

    using CHHRecordConverter::CHHRecordConverter;

    // The manager whose indexes and ids the records' categories map through; none: index 0
    // and category 0.
    void SetCategories(const hvtable::CCategoryMgr *categories) { m_pCategories = categories; }
    const hvtable::CCategoryMgr *GetCategories() const { return m_pCategories; }

    // The category block of the application information: kNoAppInfoRead / kNoAppInfoWrite
    // without a block; writing sets the changed-name word to 0 and leaves the bytes after the
    // ids as read.
    static std::int32_t ReadCategoryBlock(HsAppInfo &info, hvtable::CCategoryMgr &categories);
    static std::int32_t WriteCategoryBlock(HsAppInfo &info, hvtable::CCategoryMgr &categories);

    // A zero-terminated text into the record buffer at `offset` (moved past the zero), cut so
    // that its zero lies before the buffer's last byte, carriage returns dropped when asked.
    // False (nothing written) when there is no room left even for the zero.
    static bool PutText(HsRawRecord &d, int &offset, const std::string &text, bool dropCR);

protected:
    // The handheld index of a local category id (0 when the manager has none) and back.
    int categoryIndex(std::int32_t categoryId) const;
    std::int32_t categoryId(int index) const;
    // The record head from the descriptor: record id, status (4 deleted, else 2 dirty, else 0),
    // archive bit, private and the category id of its index.
    void readHead(CConduitRecord &record, const HsRawRecord &d) const;
    // A text read up to its zero (bounded by `end`) with every line feed made carriage return
    // and line feed through the work buffer: 0, or kNoWorkBuffer.
    std::int32_t readNotes(const std::uint8_t *&pos, const std::uint8_t *end, std::string &text);

private:
    const hvtable::CCategoryMgr *m_pCategories = nullptr;
};

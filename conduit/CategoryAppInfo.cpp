/*
 * Converts between a handheld's raw application information and a category manager, treating the
 * leading flags word here and leaving everything from offset 2 to CRecordConverter.
 */
#include "CategoryAppInfo.h"

#include "RecordConverter.h"

std::int32_t ReadCategoryAppInfo(const HsAppInfo &info, hvtable::CCategoryMgr &categories)
{
    if (!info.buffer)
        return kNoAppInfoToRead;
    // Built byte by byte, so host byte order doesn't matter: 0x80, 0x01 gives 0x8001.
    const std::uint16_t changed = std::uint16_t(info.buffer[0] << 8 | info.buffer[1]);
    return CRecordConverter::CategoriesFromAppInfo(info.buffer + 2, changed, categories);
}

std::int32_t WriteCategoryAppInfo(HsAppInfo &info, const hvtable::CCategoryMgr &categories)
{
    if (!info.buffer)
        return kNoAppInfoToWrite;
    info.buffer[0] = info.buffer[1] = 0;
    return CRecordConverter::CategoriesToAppInfo(info.buffer + 2, categories);
}

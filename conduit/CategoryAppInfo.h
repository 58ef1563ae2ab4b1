#pragma once

#include "hvhs/SyncManager.h"

#include <cstdint>

namespace hvtable {
class CCategoryMgr;
}

// The application information of a handheld database that holds the category block alone (or
// first): the big-endian word of name-changed flags at offset 0, 16 names of 16 bytes from offset
// 2 and 16 id bytes from offset 258. The item converter uses both as its ReadAppInfo and
// WriteAppInfo; the time and expense converters can do the same.

constexpr std::int32_t kNoAppInfoToRead = 4110;
constexpr std::int32_t kNoAppInfoToWrite = 4109;

// Fills the manager with a category for every non-empty name, its name-changed flag from the
// flags word: 0, or kNoAppInfoToRead without a block.
std::int32_t ReadCategoryAppInfo(const HsAppInfo &info, hvtable::CCategoryMgr &categories);
// Writes the flags word as 0 and the manager's categories (names cut to 15): 0, or
// kNoAppInfoToWrite without a block.
std::int32_t WriteCategoryAppInfo(HsAppInfo &info, const hvtable::CCategoryMgr &categories);

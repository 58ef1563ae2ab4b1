#pragma once

#include "hvdb/DaoDatabase.h"
#include "hvdb/Value.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace hvtest {

// Column name -> value of a row a test adds.
using Fields = std::vector<std::pair<const char *, hvdb::Value>>;

// Adds a row the way the program does (a dynaset on no rows) and returns its new key, read from
// column `key`. A failure throws the engine's CDaoException.
std::int32_t addRowAsProgram(hvdb::CDaoDatabase &db, const char *table, const char *key,
                             const Fields &fields);

} // namespace hvtest

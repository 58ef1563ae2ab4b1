#pragma once

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"

#include <QString>

#include <cstdint>
#include <optional>

// The automobile-log preferences' look-ups of the expense type and currency they name (each a
// snapshot on its own). Engine failures throw hvdb::CDaoException.

// The expense type's name; nullopt when no row has the id.
std::optional<QString> ExpenseTypeNameById(hvdb::CDaoDatabase *db, std::int32_t id);
// The currency's symbol; nullopt when no row has the id.
std::optional<QString> CurrencySymbolById(hvdb::CDaoDatabase *db, std::int32_t id);
// Whether an expense type or a currency with the id exists.
bool ExpenseTypeExists(hvdb::CDaoDatabase *db, std::int32_t id);
bool CurrencyExists(hvdb::CDaoDatabase *db, std::int32_t id);

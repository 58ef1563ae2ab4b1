#pragma once

#include "hvdb/Value.h"

#include <QString>

#include <cstdint>
#include <optional>

// One currency's exchange rate (and symbol), read from its tblCurrency row in a snapshot of its
// own. The rate is the row's value as it stands: NULL or the no-value single when the currency
// has none.
struct CurrencyRate {
    hvdb::Value rate;
    hvdb::Value symbol;
};

class CCurrencyRate
{
public:
    // "SELECT tblCurrency.ExchangeRate FROM tblCurrency WHERE (((tblCurrency.CurrencyId)=%d));":
    // the rate, nullopt when the currency has no row (the no-id value has none). Throws
    // hvdb::CDaoException.
    static std::optional<hvdb::Value> ExchangeRate(std::int32_t currencyId);
    // The rate and the symbol ("SELECT tblCurrency.ExchangeRate, tblCurrency.CurrencySymbol
    // ..."), nullopt without a row. Throws hvdb::CDaoException.
    static std::optional<CurrencyRate> RateAndSymbol(std::int32_t currencyId);
};

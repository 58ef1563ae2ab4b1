/*
 * Looks up a currency's rate and symbol in the open document's database. The two public functions
 * differ in their SELECT and in the lambda that copies the columns out; readCurrency opens the
 * snapshot, runs the lambda on the row and closes it.
 */
#include "core/CurrencyRate.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"

#include "hvdb/DaoRecordset.h"

namespace {

// The one row of the currency, read by a snapshot on sql; false when there is none.
template<typename Read> bool readCurrency(const QString &sql, Read read)
{
    // Uses the global document, so g_pDoc must point to a document before either look-up is
    // called.
    hvdb::CDaoRecordset rs(&g_pDoc->m_db);
    rs.Open(hvdb::dbOpenSnapshot, sql);
    const bool found = !rs.IsEOF();
    if (found)
        read(rs);
    rs.Close();
    return found;
}

} // namespace

std::optional<hvdb::Value> CCurrencyRate::ExchangeRate(std::int32_t currencyId)
{
    hvdb::Value rate;
    if (!readCurrency(QString::asprintf("SELECT tblCurrency.ExchangeRate FROM tblCurrency WHERE "
                                        "(((tblCurrency.CurrencyId)=%d));",
                                        currencyId),
                      [&](hvdb::CDaoRecordset &rs) {
                          rate = rs.GetFieldValue(QStringLiteral("ExchangeRate"));
                      }))
        return std::nullopt;
    // A row with a NULL rate returns a filled optional holding NULL; nullopt means there was no
    // row.
    return rate;
}

std::optional<CurrencyRate> CCurrencyRate::RateAndSymbol(std::int32_t currencyId)
{
    CurrencyRate row;
    if (!readCurrency(QString::asprintf("SELECT tblCurrency.ExchangeRate, "
                                        "tblCurrency.CurrencySymbol FROM tblCurrency WHERE "
                                        "(((tblCurrency.CurrencyId)=%d));",
                                        currencyId),
                      [&](hvdb::CDaoRecordset &rs) {
                          row.rate = rs.GetFieldValue(QStringLiteral("ExchangeRate"));
                          row.symbol = rs.GetFieldValue(QStringLiteral("CurrencySymbol"));
                      }))
        return std::nullopt;
    return row;
}

/*
 * Answers questions about a single expense type or currency row. Each function formats the integer
 * id into a SELECT, and firstValue opens a snapshot of its own for it and reads column 0 of the
 * first row. An absent row travels up as nullopt.
 */
#include "core/AutoLogLookup.h"

#include "hvdb/DaoRecordset.h"

namespace {

// The first column of the statement's first row; nullopt without a row.
std::optional<hvdb::Value> firstValue(hvdb::CDaoDatabase *db, const QString &sql)
{
    hvdb::CDaoRecordset rs(db);
    rs.Open(hvdb::dbOpenSnapshot, sql);
    if (rs.IsEOF())
        return std::nullopt;
    return rs.GetFieldValue(0);
}

} // namespace

std::optional<QString> ExpenseTypeNameById(hvdb::CDaoDatabase *db, std::int32_t id)
{
    const auto v =
        firstValue(db,
                   QString::asprintf(
                       "SELECT ExpenseTypeName FROM tblExpenseType WHERE (ExpenseTypeId=%d);", id));
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

std::optional<QString> CurrencySymbolById(hvdb::CDaoDatabase *db, std::int32_t id)
{
    const auto v = firstValue(
        db, QString::asprintf("SELECT CurrencySymbol FROM tblCurrency WHERE (CurrencyId=%d);", id));
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

// Tests for a row, not for a value: a row whose first column is NULL still fills the optional and
// counts as existing.
bool ExpenseTypeExists(hvdb::CDaoDatabase *db, std::int32_t id)
{
    return firstValue(
               db, QString::asprintf("SELECT * FROM tblExpenseType WHERE (ExpenseTypeId=%d);", id))
        .has_value();
}

bool CurrencyExists(hvdb::CDaoDatabase *db, std::int32_t id)
{
    return firstValue(db, QString::asprintf("SELECT * FROM tblCurrency WHERE (CurrencyId=%d);", id))
        .has_value();
}

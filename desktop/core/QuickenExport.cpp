/*
 * Turns the selected expenses into QIF records and spreads them over one file per paid-by name.
 * QuickenExportExpense() clears the folder, runs the query, then takes each row through
 * QuickenFormatExpense() to the QifFolder, which also keeps the path of a failure for the
 * messages. The old files must go before the first append, or new records would land behind old
 * ones.
 */
#include "core/QuickenExport.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/OverviewFromClauses.h"
#include "core/SelectionCondition.h"
#include "resources/StringTable.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvsys/QifFolder.h"
#include "hvsys/QifRecord.h"

#include <optional>

namespace {

// Read from the expense overview's FROM clause, so that its condition applies.
const char kExpenseSelect[] =
    "SELECT tblExpense.ExpenseTime, tblExpense.BusinessPurpose, tblExpense.ExchangeRate, "
    "tblExpense.ExpenseAmount, tblPaidBy.PaidByName, tblVendor.VendorName, "
    "tblExpenseType.ExpenseTypeName ";
// ExpenseId settles the order of expenses with the same time.
const char kExpenseOrder[] = "ORDER BY tblExpense.ExpenseTime, tblExpense.ExpenseId";

// Only NULL becomes nullopt; an empty text still counts as present.
std::optional<QString> present(const hvdb::Value &text)
{
    if (text.isNull())
        return std::nullopt;
    return text.toString();
}

} // namespace

QByteArray QuickenFormatExpense(const QuickenExpenseRow &row)
{
    // An amount of 20 at rate 1.5 is written as 30; at rate 0 it stays 20.
    double amount = row.amount.toDouble();
    // No rate: NULL, the no-value (which is negative) or 0, which a currency whose rate was
    // left empty stores; the overview's total reads them the same way.
    if (!row.exchangeRate.isNull() && row.exchangeRate.toDouble() > 0.0)
        amount *= row.exchangeRate.toDouble();
    hvsys::QifExpense expense{row.expenseTime.isNull() ? QDate() : row.expenseTime.date(), amount,
                              present(row.vendorName), present(row.expenseTypeName),
                              present(row.businessPurpose)};
    return hvsys::qifExpenseRecord(expense);
}

void QuickenExportExpense(const QString &folder, const SelectionCondition &condition)
{
    hvsys::QifFolder files(folder);
    if (!files.removeQifFiles()) {
        AfxMessageBox(AfxFormatString1(IDS_QIF_CANNOT_DELETE, files.failedPath()), MB_ICONSTOP);
        return;
    }
    hvdb::CDaoRecordset rs(&g_pDoc->m_db);
    OpenSelection(rs, QLatin1String(kExpenseSelect) + QLatin1String(kExpenseSelectionFrom),
                  condition, QLatin1String(kExpenseOrder), hvdb::dbOpenForwardOnly);
    const auto field = [&rs](const char *name) { return rs.GetFieldIndex(QLatin1String(name)); };
    const int time = field("ExpenseTime"), purpose = field("BusinessPurpose"),
              rate = field("ExchangeRate"), amount = field("ExpenseAmount"),
              paidBy = field("PaidByName"), vendor = field("VendorName"),
              type = field("ExpenseTypeName");
    int count = 0;
    QuickenExpenseRow row;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // Filled by position, in the order of the struct's fields. The last four are all
        // hvdb::Value, so swapping two of them would still compile.
        row = {rs.GetFieldValue(time).toDate(), rs.GetFieldValue(amount).toCurrency(),
               rs.GetFieldValue(rate),          rs.GetFieldValue(vendor),
               rs.GetFieldValue(type),          rs.GetFieldValue(purpose)};
        // Different names can share a file: "A-1" and "A 1" both go to "A_1.QIF".
        const QString fileName = hvsys::qifFileName(rs.GetFieldValue(paidBy).toString(),
                                                    hvsys::QifNameRule::Cp1252LettersAndDigits);
        if (!files.append(fileName, QuickenFormatExpense(row))) {
            // Ends the export; the records before this one are still written out.
            const QString failed = files.failedPath();
            // The path was copied first because close() reports its own failure through
            // failedPath() too.
            files.close();
            AfxMessageBox(AfxFormatString1(IDS_CANNOT_OPEN_FILE, failed), MB_ICONSTOP);
            return;
        }
        ++count;
    }
    rs.Close();
    // Closing can still fail, so the count is shown only after it succeeds.
    if (!files.close()) {
        AfxMessageBox(AfxFormatString1(IDS_EXPORT_INCOMPLETE, files.failedPath()), MB_ICONSTOP);
        return;
    }
    AfxMessageBox(AfxFormatString1(IDS_QIF_EXPORTED, QString::number(count)), MB_OK);
}

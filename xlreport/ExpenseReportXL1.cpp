/*
 * Fills the expense worksheet from the query's rows, one sheet row per entry, through a table that
 * writes to the active cell and steps right. A value's column follows only from the order of the
 * writes, so the headings, the list of text columns and the loop body must keep the same order,
 * and the column letters in the layout must agree with it. The amount is written as a formula, so
 * the sheet works it out from the rate and units beside it.
 */
#include "ExpenseReportXL1.h"
#include "ReportRecordset.h"
#include "ReportTable.h"

#include "hvdb/Value.h"

namespace {

// Reads the aliases as they stand when the worksheet is built, so strings put before Generate take
// effect and later ones wait for the next report.
ReportTableLayout expenseLayout(const ExpenseReportXL1 &r)
{
    ReportTableLayout layout;
    layout.title = QStringLiteral("Expense Report");
    const QString code = QStringLiteral("Code");
    layout.headings = {QStringLiteral("Date"),
                       QStringLiteral("User"),
                       QStringLiteral("Trip"),
                       r.ExpenseTypeAlias(),
                       code,
                       r.PaidByAlias(),
                       code,
                       r.VendorAlias(),
                       code,
                       r.ClientAlias(),
                       code,
                       r.ProjectAlias(),
                       code,
                       QStringLiteral("Purpose"),
                       QStringLiteral("Notes"),
                       QStringLiteral("Exchange Rate"),
                       QStringLiteral("Currency"),
                       QStringLiteral("Units"),
                       QStringLiteral("Amount")};
    // The letters follow from the 19 headings, A to S: P is Exchange Rate, R is Units and S is
    // Amount. A heading added or removed shifts them.
    layout.numberFormatColumns = {QStringLiteral("P"), QStringLiteral("R:S")};
    layout.labelColumn = QStringLiteral("R");
    layout.totalColumn = QStringLiteral("S");
    // The pivot table looks its fields up by heading text, so these must be the same strings as
    // the headings of columns D and S.
    layout.pivotRowFields = {r.ExpenseTypeAlias()};
    layout.pivotDataField = QStringLiteral("Amount");
    layout.columnWidths = {
        {QStringLiteral("N:N"), 16}, {QStringLiteral("O:O"), 24}, {QStringLiteral("B:B"), 13}};
    layout.bandColorIndex = 35;
    return layout;
}

} // namespace

ExpenseReportXL1::ExpenseReportXL1() : PemrikXLReport(QStringLiteral("Expense Report")) {}

void ExpenseReportXL1::buildWorksheet(hvsheet::Application &xl, CReportRecordset &rows)
{
    CReportTable table(xl, expenseLayout(*this));
    table.writeTitle();
    table.writeHeadings();
    const auto time = rows.column(QStringLiteral("ExpenseTime"));
    // Columns C to O, in the order of the headings from Trip to Notes.
    const char *const textNames[] = {"TripName",    "ExpenseTypeName", "ExpenseTypeCode",
                                     "PaidByName",  "PaidByCode",      "VendorName",
                                     "VendorCode",  "ClientName",      "ClientCode",
                                     "ProjectName", "ProjectCode",     "BusinessPurpose",
                                     "Notes"};
    std::vector<CReportRecordset::Column> texts;
    for (const char *name : textNames)
        texts.push_back(rows.column(QString::fromLatin1(name)));
    const auto rate = rows.column(QStringLiteral("ExchangeRate"));
    const auto currency = rows.column(QStringLiteral("CurrencySymbol"));
    const auto amount = rows.column(QStringLiteral("ExpenseAmount"));
    table.startRows();
    while (!rows.IsEOF()) {
        const hvdb::OleDate when = rows.value(time).toDate();
        table.cell(when.isNull() ? QDate() : when.date());
        table.cell(UserName());
        for (const auto &column : texts)
            table.cell(rows.text(column));
        // A null rate leaves P blank instead of 0, which the ISBLANK test in the amount formula
        // relies on. Seen from S, RC[-3] is the rate and RC[-1] the units: rate 1.25 with 40 units
        // gives 50, and a blank rate gives 40. A rate typed into the blank cell later is picked
        // up.
        const hvdb::Value rateValue = rows.value(rate);
        if (rateValue.isNull())
            table.skipCell();
        else
            table.cell(rateValue.toDouble());
        table.cell(rows.text(currency));
        const hvdb::Value units = rows.value(amount);
        if (units.isNull())
            table.skipCell();
        else
            table.cell(units.toDouble());
        // Rate × units; an entry without a rate counts at rate 1.
        table.formulaCell(rateValue.isNull()
                              ? QStringLiteral("=IF(ISBLANK(RC[-3]),1,RC[-3])*RC[-1]")
                              : QStringLiteral("=RC[-3]*RC[-1]"));
        rows.MoveNext();
        table.nextRow();
    }
    table.finish();
}

#pragma once

#include "PemrikXLReport.h"

// The expense report: one row per expense entry of the query (Date, User, Trip, the expense
// type, paid-by account, vendor, client and project with their codes, Purpose, Notes,
// Exchange Rate, Currency, Units, and Amount = rate × units), a grand total of the amounts,
// and a pivot table of amounts by expense type against dates. The query must return
// ExpenseTime, TripName, ExpenseTypeName, ExpenseTypeCode, PaidByName, PaidByCode, VendorName,
// VendorCode, ClientName, ClientCode, ProjectName, ProjectCode, BusinessPurpose, Notes,
// ExchangeRate, CurrencySymbol and ExpenseAmount. An entry without an exchange rate counts at
// rate 1, as the desktop program counts it.
class ExpenseReportXL1 : public PemrikXLReport
{
public:
    ExpenseReportXL1();

protected:
    QString captionSuffix() const override { return QStringLiteral("'s Expense Report"); }
    void buildWorksheet(hvsheet::Application &xl, CReportRecordset &rows) override;
};

#pragma once

#include "hvauto/DispatchTable.h"

#include <QString>

namespace hvsheet {
class Application;
}

class CReportRecordset;

// What both report classes share: the seven strings the caller puts, Name, and Generate,
// which runs the report's worksheet steps in a new spreadsheet application over a snapshot of
// the query, then saves the workbook and opens it in the user's spreadsheet program (or, with
// OutputFile set, saves it there and opens nothing). A failing step ends Generate: what was
// written so far is still saved and shown, and the failure leaves Invoke as a
// DispatchException with its number and description (a database error with the engine's
// code, a spreadsheet error with the application's).
class PemrikXLReport : public hvauto::DispatchTable
{
public:
    explicit PemrikXLReport(const QString &name);

    QString UserName() const { return m_userName; }
    QString ClientAlias() const { return m_clientAlias; }
    QString ProjectAlias() const { return m_projectAlias; }
    QString ActivityAlias() const { return m_activityAlias; }
    QString ExpenseTypeAlias() const { return m_expenseTypeAlias; }
    QString PaidByAlias() const { return m_paidByAlias; }
    QString VendorAlias() const { return m_vendorAlias; }

    // Throws hvauto::DispatchException (see above).
    void Generate(const QString &dbFile, const QString &query);

protected:
    // "'s Time Report": follows the user name in the caption.
    virtual QString captionSuffix() const = 0;
    // Steps 5 to 19: the worksheet, from the open snapshot.
    virtual void buildWorksheet(hvsheet::Application &xl, CReportRecordset &rows) = 0;

private:
    void show(hvsheet::Application &xl);

    QString m_name;
    QString m_userName;
    QString m_clientAlias;
    QString m_projectAlias;
    QString m_activityAlias;
    QString m_expenseTypeAlias;
    QString m_paidByAlias;
    QString m_vendorAlias;
    QString m_outputFile;
};

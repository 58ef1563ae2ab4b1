#pragma once

#include "hvauto/DispatchDriver.h"

#include <QString>

// The desktop program's driver of the spreadsheet report server: a dispatch driver with one
// typed operation per member of the report interface that the program uses. It lives on the
// stack of one command and releases its report object when it is destroyed.
//
// Every operation throws hvauto::DispatchException when the server reports a failure (the
// server's number and description) or when no object is attached; nothing is caught here.
class CXLReportDriver : public hvauto::DispatchDriver
{
public:
    // The report classes, by ProgID.
    static constexpr char kTimeReportProgId[] = "HoravantXL1.HoravsumXL1";
    static constexpr char kExpenseReportProgId[] = "HoravantXL1.ExpenseReportXL1";

    // The report interface's dispatch ids: the contract with the report server.
    enum DispId : hvauto::DispId {
        dispidUserName = 0x68030007,
        dispidClientAlias = 0x68030006,
        dispidProjectAlias = 0x68030005,
        dispidActivityAlias = 0x68030004,
        dispidExpenseTypeAlias = 0x68030003,
        dispidPaidByAlias = 0x68030002,
        dispidVendorAlias = 0x68030001,
        dispidGenerate = 0x60030008,
    };

    void SetUserName(const QString &name);
    void SetClientAlias(const QString &alias);
    void SetProjectAlias(const QString &alias);
    void SetActivityAlias(const QString &alias);
    void SetExpenseTypeAlias(const QString &alias);
    void SetPaidByAlias(const QString &alias);
    void SetVendorAlias(const QString &alias);
    // Builds the report from the database file and the SELECT statement; blocks until the
    // worksheet is complete.
    void Generate(const QString &dbFile, const QString &query);

private:
    void put(hvauto::DispId id, const QString &value);
};

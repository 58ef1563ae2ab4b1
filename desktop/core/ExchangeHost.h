#pragma once

#include <QString>

#include <optional>

// What the exchange-file importer and exporters ask of the windows around them. The core knows
// no widgets: the overview that runs a command passes the user interface's host (CExchangeDialogs),
// and tests pass a scripted one.
class ExchangeHost
{
public:
    virtual ~ExchangeHost() = default;

    // CQuickBooksExportDlg: the employee name on OK (the dialog keeps it in
    // "Data"/"QuickBooksEmployee"); nullopt on Cancel.
    virtual std::optional<QString> AskQuickBooksEmployee() = 0;
    // CTimeslipsExportDlg: the nickname on OK (kept in "Data"/"TimeslipsUser"); nullopt on
    // Cancel.
    virtual std::optional<QString> AskTimeslipsNickname() = 0;
    // CErrorDlg with a problem and its solution.
    virtual void ShowErrorDialog(const QString &problem, const QString &solution) = 0;
    // The modeless CWaitDlg with a message, shown until EndWait.
    virtual void BeginWait(const QString &message) = 0;
    virtual void EndWait() = 0;
};

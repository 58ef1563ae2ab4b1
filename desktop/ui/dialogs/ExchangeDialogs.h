#pragma once

#include "core/ExchangeHost.h"

#include <QPointer>

class CWaitDlg;
class QWidget;

// The exchange files' dialogs, for an overview's import and export commands: pass one to
// QuickbooksImportItemList, QuickbooksExportTime, TimeslipsExportTime or TimeslipsExportExpense.
// The dialogs are owned by `parent` (the overview).
class CExchangeDialogs : public ExchangeHost
{
public:
    explicit CExchangeDialogs(QWidget *parent = nullptr);
    ~CExchangeDialogs() override; // closes a wait dialog still shown

    std::optional<QString> AskQuickBooksEmployee() override;
    std::optional<QString> AskTimeslipsNickname() override;
    void ShowErrorDialog(const QString &problem, const QString &solution) override;
    void BeginWait(const QString &message) override;
    void EndWait() override;

private:
    QWidget *m_parent;
    QPointer<CWaitDlg> m_wait;
};

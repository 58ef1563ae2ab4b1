/*
 * Answers the exchange code's questions and notices with real dialogs, all parented to the one
 * widget given at construction. The two name queries and the error box are modal and live on the
 * stack; the wait dialog is created modeless on the heap and stays up between BeginWait and
 * EndWait.
 */
#include "ui/dialogs/ExchangeDialogs.h"

#include "ui/dialogs/ErrorDlg.h"
#include "ui/dialogs/QuickBooksExportDlg.h"
#include "ui/dialogs/TimeslipsExportDlg.h"
#include "ui/dialogs/WaitDlg.h"

#include "core/MessageBox.h"

CExchangeDialogs::CExchangeDialogs(QWidget *parent) : m_parent(parent) {}

CExchangeDialogs::~CExchangeDialogs()
{
    EndWait();
}

std::optional<QString> CExchangeDialogs::AskQuickBooksEmployee()
{
    CQuickBooksExportDlg dlg(m_parent);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return dlg.m_strName;
}

std::optional<QString> CExchangeDialogs::AskTimeslipsNickname()
{
    CTimeslipsExportDlg dlg(m_parent);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return dlg.m_strName;
}

void CExchangeDialogs::ShowErrorDialog(const QString &problem, const QString &solution)
{
    CErrorDlg dlg(m_parent);
    dlg.m_strProblem = problem;
    dlg.m_strSolution = solution;
    dlg.DoModal();
}

void CExchangeDialogs::BeginWait(const QString &message)
{
    // Takes down a wait dialog still up, so a second BeginWait replaces the first instead of
    // leaving it behind.
    EndWait();
    m_wait = new CWaitDlg(m_parent);
    m_wait->m_strMessage = message;
    m_wait->Create(m_parent);
}

void CExchangeDialogs::EndWait()
{
    if (m_wait)
        m_wait->DestroyWindow(); // hides it and deletes it later
    // Cleared at once because the deletion comes later; a repeated EndWait then does nothing.
    m_wait = nullptr;
}

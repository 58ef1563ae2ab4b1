/*
 * Moves values between dialog controls and variables, in the direction given by
 * m_bSaveAndValidate. A dialog's DoDataExchange calls these functions in turn; a missing control
 * is skipped and leaves the variable as it was. A failed check throws through that whole sequence
 * to CDialog::UpdateData, so values read before it stay changed.
 */
#include "ui/framework/DataExchange.h"

#include "ui/framework/Dialog.h"

#include "core/MessageBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

void CDataExchange::Fail(int nID)
{
    if (QWidget *w = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nID) : nullptr)
        w->setFocus();
    throw CDataExchangeFailure{nID};
}

void DDX_Text(CDataExchange *pDX, int nID, QString &value)
{
    QWidget *w = pDX->m_pDlgWnd->GetDlgItem(nID);
    if (!w)
        return;
    if (pDX->m_bSaveAndValidate)
        value = CDialog::WindowText(w);
    else
        CDialog::SetWindowText(w, value);
}

// Loading uses setChecked, which does not emit clicked, so no BN_CLICKED command is sent.
void DDX_Check(CDataExchange *pDX, int nID, int &value)
{
    auto *b = qobject_cast<QAbstractButton *>(pDX->m_pDlgWnd->GetDlgItem(nID));
    if (!b)
        return;
    if (pDX->m_bSaveAndValidate)
        value = b->isChecked() ? 1 : 0;
    else
        b->setChecked(value != 0);
}

void DDX_Radio(CDataExchange *pDX, int nFirstID, int &value)
{
    QButtonGroup *group = pDX->m_pDlgWnd->RadioGroup(nFirstID);
    if (!group)
        return;
    // Buttons come in the order AddRadio added them, and that order defines the index.
    const QList<QAbstractButton *> buttons = group->buttons();
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked())
                value = i;
        }
    } else {
        // An exclusive group refuses to uncheck its checked button, so a value of -1 could not
        // clear it. Exclusivity is lifted for the loop and then restored.
        const bool exclusive = group->exclusive();
        group->setExclusive(false);
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setChecked(i == value);
        group->setExclusive(exclusive);
    }
}

void DDX_LBIndex(CDataExchange *pDX, int nID, int &index)
{
    QWidget *w = pDX->m_pDlgWnd->GetDlgItem(nID);
    // Loading a list box can send LBN_SELCHANGE, as currentRowChanged also fires for changes made
    // by code; a combo box sends nothing here.
    if (auto *list = qobject_cast<QListWidget *>(w)) {
        if (pDX->m_bSaveAndValidate)
            index = list->currentRow();
        else
            list->setCurrentRow(index);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (pDX->m_bSaveAndValidate)
            index = combo->currentIndex();
        else
            combo->setCurrentIndex(index);
    }
}

void DDV_MaxChars(CDataExchange *pDX, int nID, const QString &value, int nChars)
{
    // Call this after DDX_Text has read the value. With nChars 10, a text of 10 passes and one of
    // 11 fails.
    if (!pDX->m_bSaveAndValidate || value.size() <= nChars)
        return;
    AfxMessageBox(QStringLiteral("Please enter no more than %1 characters.").arg(nChars),
                  MB_ICONEXCLAMATION);
    pDX->Fail(nID);
}

/*
 * Gives a page its one-time setup and its two-way exchange; both directions run the same
 * DoDataExchange, and a thrown failure turns into a false return.
 */
#include "ConfigPage.h"

#include "DataExchange.h"

#include <QLineEdit>

CConfigPage::CConfigPage(int nTemplateID, const QString &caption)
    : m_nTemplateID(nTemplateID), m_strCaption(caption)
{
    setObjectName(QString::number(nTemplateID));
    setAccessibleName(caption);
}

void CConfigPage::Initialize()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    OnInitDialog();
}

bool CConfigPage::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool CConfigPage::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(bSaveAndValidate);
    try {
        // Members exchanged before a failing control keep their new values, as nothing is rolled
        // back.
        DoDataExchange(dx);
    } catch (const CDataExchangeFailure &failure) {
        if (failure.control) {
            failure.control->setFocus(Qt::OtherFocusReason);
            if (auto *edit = qobject_cast<QLineEdit *>(failure.control))
                edit->selectAll();
        }
        return false;
    }
    return true;
}

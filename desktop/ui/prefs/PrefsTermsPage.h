#pragma once

#include "ui/framework/PropertyPage.h"

#include <QString>

// Preferences, "Terminology" (template 159): the user's terms for the six list kinds, each in a
// drop-down box of suggested terms that takes any text. OK makes the texts the program's terms
// as typed (an empty text too).
class CPrefsTermsPage : public CPropertyPage
{
    Q_OBJECT
public:
    // Takes the program's current terms.
    CPrefsTermsPage();

    bool OnApply() override;

    QString m_strClient;
    QString m_strProject;
    QString m_strActivity;
    QString m_strExpenseType;
    QString m_strPaidby;
    QString m_strPayee;

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};

#pragma once

#include "ConfigIds.h"
#include "ConfigPage.h"

class QCheckBox;
class QLineEdit;

// The Multi-user page: several handhelds on one database, and the look-up table that sends
// each handheld to a database of its own.
class CMultiUserPage : public CConfigPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_MULTI_USER;
    static constexpr int kMaxLookupChars = 256;

    CMultiUserPage();

    int m_nMultiUserMode = 0;
    QString m_strLookupFile;

    // Browse...: picks the look-up table file. The other controls keep what was typed.
    void OnBrowse();

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    QCheckBox *m_pMultiUserMode;
    QLineEdit *m_pLookupFile;
};

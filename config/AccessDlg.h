#pragma once

#include "ConfigIds.h"
#include "ConfigPage.h"

class QCheckBox;
class QLineEdit;

// The General page: desktop-database synchronisation, the database path (read only) and the
// HotSync manager's icon.
class CAccessDlg : public CConfigPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_GENERAL;

    CAccessDlg();

    int m_nMSAccessIntegrate = 0;
    QString m_strDatabasePath;
    int m_nIntegrate = 0;

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    QCheckBox *m_pMSAccessIntegrate;
    QLineEdit *m_pDatabasePath;
    QCheckBox *m_pIntegrate;
};

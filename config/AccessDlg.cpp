#include "AccessDlg.h"

#include "ConfigIds.h"
#include "DataExchange.h"
#include "DialogControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

CAccessDlg::CAccessDlg()
    : CConfigPage(IDD, QStringLiteral("General")),
      m_pMSAccessIntegrate(NewCheck(
          this, IDC_MSACCESS_INTEGRATE,
          QStringLiteral("Synchronize with Horavant for Windows (Microsoft Access) database"))),
      m_pDatabasePath(NewEdit(this, IDC_DATABASE_PATH, QStringLiteral("Database path"))),
      m_pIntegrate(
          NewCheck(this, IDC_INTEGRATE, QStringLiteral("Show Horavant icon in PalmPilot Desktop")))
{
    m_pDatabasePath->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pMSAccessIntegrate);
    auto *indented = new QHBoxLayout;
    indented->addSpacing(24);
    indented->addWidget(m_pDatabasePath);
    layout->addLayout(indented);
    layout->addSpacing(12);
    layout->addWidget(m_pIntegrate);
    layout->addStretch(1);
}

void CAccessDlg::DoDataExchange(CDataExchange &dx)
{
    DDX_Check(dx, m_pMSAccessIntegrate, m_nMSAccessIntegrate);
    DDX_Text(dx, m_pDatabasePath, m_strDatabasePath);
    DDX_Check(dx, m_pIntegrate, m_nIntegrate);
}

#pragma once

#include "ConfigIds.h"
#include "ConfigPage.h"

#include <QList>

class QRadioButton;

// The Quicken page: whether the conduit writes QIF files, and which transactions go in.
// Each group's value is the index of its chosen button, -1 when none is chosen.
class CQuickenDlg : public CConfigPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_QUICKEN;

    CQuickenDlg();

    int m_nQIFIntegrate = -1;
    int m_nQIFFilesToInclude = -1;

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    QList<QRadioButton *> m_qifIntegrate;
    QList<QRadioButton *> m_qifFilesToInclude;
};

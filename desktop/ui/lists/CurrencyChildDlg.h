#pragma once

#include "ui/lists/EmbeddedChildDlg.h"

class CCalcComboBox;
class CDateComboBox;

// The currency list's pane (template 149): the country as Name, the currency symbol as Code, the
// exchange rate ("%.6f", a calculator box), the date of the rate (a date box) and the per-unit
// figure 1/rate, recomputed at every change. Private cannot be set here.
class CCurrencyChildDlg : public CEmbeddedChildDlg
{
    Q_OBJECT
public:
    explicit CCurrencyChildDlg(CItemList *pView);

    void ClearFields() override;
    void OnFieldChanged() override;

protected:
    void LoadExtraFields() override;
    bool SaveExtraFields(CItemRecord::Fields &fields) override;

private:
    CCalcComboBox *m_pRate;
    CDateComboBox *m_pAsOf;
    QLineEdit *m_pPerUnit;
};

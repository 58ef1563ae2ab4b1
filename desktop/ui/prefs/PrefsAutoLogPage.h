#pragma once

#include "ui/framework/PropertyPage.h"

class CPopupEditCtrl;

// Preferences, "Automobile log" (template 106): the expense type and the currency (by its symbol,
// matched exactly) of automobile-log expenses, and "Clear Odometer Memory", which forgets the
// remembered odometer reading at once (also when the sheet is then cancelled). OK first looks up
// what was typed into a field that still has the focus, then takes each id only when its row
// exists: an emptied field or a vanished item keeps the previous value. Database errors are
// reported with the engine's description.
class CPrefsAutoLogPage : public CPropertyPage
{
    Q_OBJECT
public:
    CPrefsAutoLogPage();

    bool OnApply() override;

    CPopupEditCtrl *ExpenseTypeEdit() const { return m_pExpenseType; }
    CPopupEditCtrl *CurrencyEdit() const { return m_pCurrency; }

protected:
    bool OnInitDialog() override;

private:
    CPopupEditCtrl *m_pExpenseType;
    CPopupEditCtrl *m_pCurrency;
};

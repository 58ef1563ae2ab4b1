#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/PropertyPage.h"

#include "core/TimeEntry.h"

class CCategoryEdit;
class QComboBox;
class QLineEdit;

// "Details" (template 134), the time entry dialog's page of billing, flat fee and category: the
// billing list "Charge" (0), "No charge" (1), "Flat fee" (2) as the entry's charge code, the flat
// fee (editable exactly while "Flat fee" is chosen), and the category field (CCategoryEdit on
// "qryGetCategoriesTimeLike", table 37). The invoice field of the template stays hidden. Keys go
// through accelerator table IDR_ENTRY_ACCEL, whose commands travel on to the dialog.
class CTimeDetailsPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_TIME_DETAILS;
    enum Billing : int { kCharge = 0, kNoCharge = 1, kFlatFee = 2 };

    CTimeDetailsPage();

    // Shows the entry's flat fee (as an amount; empty when it has none, the field counting as
    // unchanged), its charge code and its category.
    void LoadFromEntry(const CTimeEntry &entry);
    // Before a save: a changed flat fee must read as an amount; otherwise the message
    // IDS_BAD_FLAT_FEE is shown, the field gets the focus and the answer is false.
    bool CheckFlatFee();
    // Writes into the entry's open edit: the flat fee when it was changed (a blank field is 0),
    // the charge code of the billing choice, the category's id (the no-id value for none).
    // The engine's exceptions pass on.
    void StoreToEntry(CTimeEntry &entry);

    CCategoryEdit *CategoryEdit() const { return m_pCategory; }
    QComboBox *Billing() const { return m_pBilling; }
    QLineEdit *FlatFee() const { return m_pFlatFee; }

private:
    void OnBillingChange();

    CCategoryEdit *m_pCategory;
    QLineEdit *m_pFlatFee;
    QComboBox *m_pBilling;
};

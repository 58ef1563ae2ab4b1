/*
 * Shows an entry's billing choice, flat fee and category, and writes them back when the entry is
 * saved. LoadFromEntry fills the controls and marks the fee unmodified; that mark later decides
 * whether the fee is checked and stored at all. CheckFlatFee belongs before StoreToEntry, which
 * skips an unreadable fee without a word.
 */
#include "ui/entry/TimeDetailsPage.h"

#include "resources/StringTable.h"
#include "ui/controls/CategoryEdit.h"
#include "ui/framework/AcceleratorTable.h"

#include "core/CategoryRecord.h"
#include "core/EntryTimeText.h"
#include "core/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CTimeDetailsPage::CTimeDetailsPage()
    : CPropertyPage(IDD, QStringLiteral("Details")),
      m_pCategory(new CCategoryEdit(IDC_TIME_CATEGORY, this))
{
    m_pCategory->m_strQuery = QStringLiteral("qryGetCategoriesTimeLike");
    m_pCategory->m_lTableId = kTimeCategoryTableId;
    m_pBilling = AddComboBox(IDC_BILLING, false);
    m_pBilling->addItems(
        {QStringLiteral("Charge"), QStringLiteral("No charge"), QStringLiteral("Flat fee")});
    m_pFlatFee = AddEdit(IDC_FLAT_FEE);
    m_pFlatFee->setMaximumWidth(MapDialogSize(60, 0).width());
    // The field stays hidden, but a control with this id exists on the page.
    QLineEdit *invoice = AddEdit(IDC_INVOICE);
    invoice->hide();

    QLabel *billingLabel = AddStatic(QStringLiteral("&Billing:"));
    QLabel *feeLabel = AddStatic(QStringLiteral("&Flat fee:"));
    QLabel *categoryLabel = AddStatic(QStringLiteral("C&ategory:"));
    SetBuddy(billingLabel, m_pBilling);
    SetBuddy(feeLabel, m_pFlatFee);
    SetBuddy(categoryLabel, m_pCategory);

    auto *grid = new QGridLayout(this);
    grid->addWidget(billingLabel, 0, 0);
    grid->addWidget(m_pBilling, 0, 1);
    grid->addWidget(feeLabel, 0, 2, Qt::AlignRight);
    grid->addWidget(m_pFlatFee, 0, 3);
    grid->addWidget(categoryLabel, 1, 0);
    grid->addWidget(m_pCategory, 1, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    OnNotify(IDC_BILLING, CBN_SELCHANGE, [this] { OnBillingChange(); });
    CAcceleratorTable::Attach(this, IDR_ENTRY_ACCEL, this);
}

void CTimeDetailsPage::LoadFromEntry(const CTimeEntry &entry)
{
    hvdb::Currency fee;
    m_pFlatFee->setText(entry.GetFlatFee(fee) ? FormatAmount(fee) : QString());
    m_pFlatFee->setModified(false);
    const int chargeCode = entry.GetChargeCode();
    m_pFlatFee->setEnabled(chargeCode == kFlatFee);
    QString category;
    entry.GetCategoryName(category);
    m_pCategory->SetItem(category, entry.GetCategoryId());
    // A code outside 0 to 2 selects nothing: a stored 5 gives -1, and StoreToEntry then leaves the
    // entry's code as it was.
    SetCurSel(IDC_BILLING, chargeCode >= kCharge && chargeCode <= kFlatFee ? chargeCode : -1);
}

void CTimeDetailsPage::OnBillingChange()
{
    m_pFlatFee->setEnabled(m_pBilling->currentIndex() == kFlatFee);
}

bool CTimeDetailsPage::CheckFlatFee()
{
    hvdb::Currency fee;
    // An untouched field passes unread, so a fee that was merely loaded can never block a save.
    if (!m_pFlatFee->isModified() || ParseAmount(m_pFlatFee->text(), fee))
        return true;
    AfxMessageBox(LoadString(IDS_BAD_FLAT_FEE), MB_ICONSTOP);
    // The fee may have been changed before another billing choice disabled the field; a disabled
    // field cannot take the focus, so then there is just the message.
    if (m_pFlatFee->isEnabled()) {
        m_pFlatFee->setFocus();
        m_pFlatFee->selectAll();
    }
    return false;
}

void CTimeDetailsPage::StoreToEntry(CTimeEntry &entry)
{
    hvdb::Currency fee;
    if (m_pFlatFee->isModified() && ParseAmount(m_pFlatFee->text(), fee))
        entry.SetFlatFee(fee);
    if (const int billing = m_pBilling->currentIndex(); billing >= 0)
        entry.SetChargeCode(billing);
    // The category is written on each save, changed or not, unlike the fee and the billing code.
    entry.SetCategoryId(m_pCategory->GetEntryId());
}

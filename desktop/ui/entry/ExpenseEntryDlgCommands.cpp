// The expense entry dialog's commands: the currency change, the odometer change and Delete.
#include "ui/entry/ExpenseEntryDlg.h"

#include "ui/controls/PopupEditCtrl.h"
#include "ui/entry/ExpenseDetailsPage.h"

#include "core/CurrencyRate.h"
#include "core/DaoErrorText.h"
#include "core/EntryTimeText.h"
#include "core/ExpenseGeneralByIdQuery.h"
#include "core/Globals.h"
#include "core/MessageBox.h"

namespace {

// A tblCurrency rate as the entry stores it: NULL (and the no-value single) as the no-value
// single.
float storedRate(const hvdb::Value &rate)
{
    return rate.isNull() ? hvdb::kNoSingle : float(rate.toDouble());
}

// A missing odometer reading counts as 0, so an entry with an end reading of 120 and no begin
// reading has a stored distance of 120.
float storedOrZero(float value)
{
    return value == hvdb::kNoSingle ? 0.0f : value;
}

} // namespace

// Runs one edit of the entry's record outside OK's save. Both failure paths go through
// ReopenAfterFailedSave before returning false, so the callers simply stop and leave the controls
// and globals as they are.
bool CExpenseEntryDlg::WriteAtOnce(const std::function<void(CExpenseGeneralByIdQuery &)> &change)
{
    try {
        m_entry.BeginEdit();
        // What stands on the details page is stored first, because the callers reload that page
        // from the record afterwards and would otherwise lose unsaved input. The change comes
        // second, so its values win where both set the same field.
        m_pDetails->StoreToRecord(*Record());
        change(*Record());
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CExpenseEntryDlg::OnOK() %d: %s\n", e));
        ReopenAfterFailedSave();
        return false;
    }
    if (!m_entry.Update()) {
        ReopenAfterFailedSave();
        return false;
    }
    return true;
}

void CExpenseEntryDlg::OnCurrencyChange()
{
    if (m_bLoadFailed)
        return;
    const std::int32_t currencyId = m_pCurrency->GetEntryId();
    // Nothing is written when no currency is picked or when the record already has this one.
    if (currencyId == hvdb::kNoId || currencyId == Record()->m_CurrencyId)
        return;
    std::optional<hvdb::Value> rate;
    try {
        // The rate is read before the edit begins, so a failed look-up leaves the record
        // untouched.
        rate = CCurrencyRate::ExchangeRate(currencyId);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CExpenseEntryDlg::OnOK() %d: %s\n", e));
        return;
    }
    const bool written = WriteAtOnce([&](CExpenseGeneralByIdQuery &rs) {
        rs.m_CurrencyId = currencyId;
        // A currency without a row keeps the entry's rate.
        if (rate)
            rs.m_ExchangeRate = storedRate(*rate);
    });
    if (!written)
        return;
    // The default changes only after the entry was written; a refused write keeps the old one.
    g_lDefaultCurrencyId = currencyId;
    m_pDetails->LoadFromRecord(*Record());
}

void CExpenseEntryDlg::OnOdometerChange()
{
    if (m_bLoadFailed)
        return;
    m_pDetails->ReadControls();
    const float net = m_pDetails->NetDistance();
    const CExpenseGeneralByIdQuery &stored = *Record();
    const float storedNet =
        storedOrZero(stored.m_EndOdometer) - storedOrZero(stored.m_BeginOdometer);
    // The negated test also turns away a NaN. With stored readings 100 and 150, an unchanged
    // distance of 50 returns here, so an amount the user typed over it is kept.
    if (!(net > 0) || net == storedNet)
        return;
    // The amount goes into the control alone; the immediate write below stores currency and rate,
    // not the amount.
    SetDlgItemText(IDC_EXPENSE_AMOUNT, FormatAmount(hvdb::Currency::fromDouble(double(net))));
    const std::int32_t odometerCurrency = g_lOdometerCurrencyId;
    if (odometerCurrency == stored.m_CurrencyId)
        return;
    std::optional<CurrencyRate> row;
    try {
        row = CCurrencyRate::RateAndSymbol(odometerCurrency);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CExpenseEntryDlg::OnOK() %d: %s\n", e));
        return;
    }
    // Without a rate row the entry keeps its currency, though the distance already stands as the
    // amount.
    if (!row)
        return;
    const bool written = WriteAtOnce([&](CExpenseGeneralByIdQuery &rs) {
        rs.m_CurrencyId = odometerCurrency;
        rs.m_ExchangeRate = storedRate(row->rate);
    });
    if (!written)
        return;
    if (!row->symbol.isNull())
        m_pCurrency->SetItem(row->symbol.toString(), odometerCurrency);
    else
        m_pCurrency->SetEntryId(odometerCurrency);
    // The text was set by code, not typed, so the field must not count as modified.
    m_pCurrency->setModified(false);
    m_pDetails->LoadFromRecord(*Record());
}

void CExpenseEntryDlg::OnDelete()
{
    // The caller deletes the row and marks its tblSync row in one transaction.
    EndDialog(IDC_DELETE);
}

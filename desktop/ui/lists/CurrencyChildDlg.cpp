/*
 * Shows and edits a currency's exchange rate and its date on top of the common pane fields.
 * Loading fills the boxes from the record, an edit passes through OnFieldChanged, and Apply
 * collects the values in SaveExtraFields. The per-unit figure is derived from the rate box's text
 * for display and is not among the stored fields.
 */
#include "ui/lists/CurrencyChildDlg.h"

#include "core/DateHelpers.h"
#include "core/ItemListQuery.h"
#include "core/MessageBox.h"
#include "core/ShortDate.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/CalcComboBox.h"
#include "ui/controls/DateComboBox.h"
#include "ui/lists/RateText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A rate of 0 gives an empty text and so avoids the division; a rate of 0.8 gives "1.250000".
QString PerUnit(double rate)
{
    return rate == 0 ? QString() : CrtFormat("%.6f", 1.0 / rate);
}

// The per-unit figure of a rate box's text: empty while the text is no number or 0.
QString PerUnit(const QString &text)
{
    double rate = 0;
    return ParseRateText(text, rate) ? PerUnit(rate) : QString();
}

} // namespace

CCurrencyChildDlg::CCurrencyChildDlg(CItemList *pView)
    : CEmbeddedChildDlg(IDD_CURRENCY_PANE, ItemLists::Currencies.tableId, pView),
      m_pRate(new CCalcComboBox(IDC_CURRENCY_RATE, this)),
      m_pAsOf(new CDateComboBox(IDC_CURRENCY_AS_OF, this))
{
    BuildCommon({"Country", 20, "Currency Symbol", 49, 58, 236, 247});
    // Must follow BuildCommon, which creates the check box.
    m_pPrivate->setEnabled(false);

    m_pRate->setInsertPolicy(QComboBox::NoInsert);
    Place(m_pRate, 94, 49, 58, 12);
    AddLabel(tr("Equivalent"), 94, 39, 58, m_pRate);
    m_pAsOf->setInsertPolicy(QComboBox::NoInsert);
    Place(m_pAsOf, 7, 78, 57, 12);
    AddLabel(tr("As Of"), 7, 68, 57, m_pAsOf);
    m_pPerUnit = AddEdit(IDC_CURRENCY_PER_UNIT, true);
    Place(m_pPerUnit, 94, 78, 58, 12);
    AddLabel(tr("Per unit"), 94, 68, 58, m_pPerUnit);

    // Setting the text in code raises this signal too, so loading also runs OnFieldChanged;
    // LoadFromRecord disables Apply afterwards.
    connect(m_pRate, &QComboBox::editTextChanged, this, [this] { OnFieldChanged(); });
    connect(m_pAsOf, &QComboBox::editTextChanged, this, [this] { OnFieldChanged(); });
}

void CCurrencyChildDlg::LoadExtraFields()
{
    const hvdb::Value rate = m_record.Field(QStringLiteral("ExchangeRate"));
    m_pRate->setEditText(rate.isNull() ? QString() : CrtFormat("%.6f", rate.toDouble()));
    // A null rate counts as 0 here, which leaves the figure empty.
    m_pPerUnit->setText(PerUnit(rate.isNull() ? 0 : rate.toDouble()));
    const hvdb::Value asOf = m_record.Field(QStringLiteral("RateAsOf"));
    m_pAsOf->setEditText(asOf.isNull() ? QString() : FormatShortDate(asOf.toDate().date()));
}

bool CCurrencyChildDlg::SaveExtraFields(CItemRecord::Fields &fields)
{
    // An empty box is a rate of 0; a text that is not a number is refused, not stored as 0.
    const QString text = m_pRate->currentText();
    double rate = 0;
    if (!text.trimmed().isEmpty() && !ParseRateText(text, rate)) {
        AfxMessageBox(LoadString(IDS_RATE_NOT_A_NUMBER), MB_ICONEXCLAMATION);
        m_pRate->setFocus();
        return false;
    }
    // Narrowed to single precision, so about seven significant digits are kept.
    fields.emplace_back(QStringLiteral("ExchangeRate"), hvdb::Value(float(rate)));
    QDate date;
    // A text that is not a date is the date value 0, 30 December 1899.
    const hvdb::OleDate asOf = ParseDateOnly(m_pAsOf->currentText(), date)
        ? hvdb::OleDate::fromDate(date)
        : hvdb::OleDate();
    fields.emplace_back(QStringLiteral("RateAsOf"), hvdb::Value(asOf));
    return true;
}

void CCurrencyChildDlg::OnFieldChanged()
{
    CEmbeddedChildDlg::OnFieldChanged();
    m_pPerUnit->setText(PerUnit(m_pRate->currentText()));
}

void CCurrencyChildDlg::ClearFields()
{
    m_pRate->clear();
    m_pRate->setEditText(QString());
    m_pPerUnit->clear();
    m_pAsOf->clear();
    m_pAsOf->setEditText(QString());
    // The base call comes last: emptying the boxes above can enable Apply while the record is
    // still attached, and the base detaches it and disables Apply.
    CEmbeddedChildDlg::ClearFields();
}

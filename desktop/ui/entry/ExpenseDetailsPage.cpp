/*
 * Moves odometer readings and an exchange rate between a record and edit boxes, with float members
 * as the middle stage for the odometers. Leaving an odometer box passes through the event filter
 * to ReadControls, and StoreToRecord reads the boxes again before it writes. The record's no-value
 * marker becomes 0 on loading, and an odometer of 0 becomes the marker on storing. Loading and
 * storing share the global last reading: it fills in an entry without readings and is recognised
 * on storing, so that an untouched suggestion is not saved.
 */
#include "ui/entry/ExpenseDetailsPage.h"

#include "resources/CommandIds.h"
#include "ui/controls/CalcComboBox.h"
#include "ui/framework/AcceleratorTable.h"

#include "core/ExpenseGeneralByIdQuery.h"
#include "core/Globals.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// A stored single: the no-value one (NULL) counts as 0.
float storedOrZero(float value)
{
    return value == hvdb::kNoSingle ? 0.0f : value;
}

} // namespace

CExpenseDetailsPage::CExpenseDetailsPage()
    : CPropertyPage(IDD, QStringLiteral("Details")),
      m_pBegin(new CCalcComboBox(IDC_BEGIN_ODOMETER, this)),
      m_pEnd(new CCalcComboBox(IDC_END_ODOMETER, this)), m_pRate(nullptr),
      m_pConversion(new QGroupBox(QStringLiteral("Currency Conversion"), this))
{
    m_pNet = AddEdit(IDC_NET_DISTANCE, true);
    QLabel *beginLabel = AddStatic(QStringLiteral("&Begin odometer:"));
    QLabel *endLabel = AddStatic(QStringLiteral("&End odometer:"));
    SetBuddy(beginLabel, m_pBegin);
    SetBuddy(endLabel, m_pEnd);
    QLabel *netLabel = AddStatic(QStringLiteral("Net:"));
    SetBuddy(netLabel, m_pNet);

    m_pConversion->setObjectName(QString::number(IDC_CONVERSION_GROUP));
    m_pRate = new CCalcComboBox(IDC_EXCHANGE_RATE, m_pConversion);
    m_pPerUnit = new QLineEdit(m_pConversion);
    m_pPerUnit->setObjectName(QString::number(IDC_PER_UNIT));
    m_pPerUnit->setReadOnly(true);
    auto *equivalentLabel = new QLabel(QStringLiteral("E&quivalent:"), m_pConversion);
    equivalentLabel->setObjectName(QString::number(IDC_EQUIVALENT_LABEL));
    auto *perUnitLabel = new QLabel(QStringLiteral("Per unit:"), m_pConversion);
    perUnitLabel->setObjectName(QString::number(IDC_PER_UNIT_LABEL));
    SetBuddy(equivalentLabel, m_pRate);
    SetBuddy(perUnitLabel, m_pPerUnit);
    auto *conversion = new QGridLayout(m_pConversion);
    conversion->addWidget(equivalentLabel, 0, 0);
    conversion->addWidget(m_pRate, 0, 1);
    conversion->addWidget(perUnitLabel, 1, 0);
    conversion->addWidget(m_pPerUnit, 1, 1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(beginLabel, 0, 0);
    grid->addWidget(m_pBegin, 0, 1);
    grid->addWidget(endLabel, 1, 0);
    grid->addWidget(m_pEnd, 1, 1);
    grid->addWidget(netLabel, 2, 0);
    grid->addWidget(m_pNet, 2, 1);
    grid->addWidget(m_pConversion, 0, 2, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    m_pConversion->hide();

    // Focus can leave through the combo box or through its inner line edit, so both are watched.
    for (CCalcComboBox *box : {m_pBegin, m_pEnd}) {
        box->installEventFilter(this);
        if (box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }
    CAcceleratorTable::Attach(this, IDR_ENTRY_ACCEL, this);
}

QString CExpenseDetailsPage::FormatSingle(float value)
{
    char buffer[32];
    // Without a precision argument to_chars gives the shortest text that reads back to the same
    // value. It writes no terminating zero, hence the length taken from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

bool CExpenseDetailsPage::ParseSingle(const QString &text, float &value)
{
    const std::string s = text.trimmed().toStdString();
    if (s.empty())
        return false;
    float parsed = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // The whole text must be used up: "12.5" is read, while "12.5 km" stops at the space and
    // "1,234" at the comma, and both are refused. The last test refuses "inf" and "nan". On
    // failure value keeps what it had.
    if (result.ec != std::errc() || result.ptr != s.data() + s.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

void CExpenseDetailsPage::ShowOdometers()
{
    m_pBegin->setEditText(FormatSingle(m_fBegin));
    m_pEnd->setEditText(FormatSingle(m_fEnd));
    m_pNet->setText(FormatSingle(m_fNet));
}

void CExpenseDetailsPage::LoadFromRecord(const CExpenseGeneralByIdQuery &rs)
{
    m_fBegin = storedOrZero(rs.m_BeginOdometer);
    m_fEnd = storedOrZero(rs.m_EndOdometer);
    m_fNet = m_fEnd - m_fBegin;
    // Only a pair of zeros is replaced. Equal readings of 500 and 500 also have no distance but
    // stay as they are. The net distance remains 0 either way.
    if (m_fNet == 0 && m_fBegin == 0)
        m_fBegin = m_fEnd = g_fLastOdometer;
    ShowOdometers();

    const float rate = rs.m_ExchangeRate;
    const bool shown = rate != hvdb::kNoSingle && rate != 1.0f;
    m_pConversion->setVisible(shown);
    m_pRate->setEditText(shown ? QString::asprintf("%.6f", double(rate)) : QString());
    // A rate of 1.25 shows 1.250000 and, per unit, 0.800000. A rate of 0 is shown, but its inverse
    // is left blank to avoid the division.
    m_pPerUnit->setText(shown && rate != 0 ? QString::asprintf("%.6f", 1.0 / double(rate))
                                           : QString());
}

void CExpenseDetailsPage::ReadControls()
{
    float begin = 0, end = 0;
    if (!ParseSingle(m_pBegin->currentText(), begin))
        begin = 0;
    if (!ParseSingle(m_pEnd->currentText(), end))
        end = 0;
    m_fBegin = begin;
    m_fEnd = end;
    m_fNet = end - begin;
    m_pNet->setText(FormatSingle(m_fNet));
}

void CExpenseDetailsPage::StoreToRecord(CExpenseGeneralByIdQuery &rs)
{
    ReadControls();
    // Finds the suggestion made by LoadFromRecord. Exact comparison works because FormatSingle's
    // text reads back to the same float.
    if (m_fBegin == m_fEnd && m_fEnd == g_fLastOdometer) {
        rs.m_BeginOdometer = rs.m_EndOdometer = hvdb::kNoSingle;
    } else {
        rs.m_BeginOdometer = m_fBegin == 0 ? hvdb::kNoSingle : m_fBegin;
        rs.m_EndOdometer = m_fEnd == 0 ? hvdb::kNoSingle : m_fEnd;
    }
    // Must follow the comparison above, which needs the old reading. The marker is tested first so
    // that it is never taken for a reading.
    if (rs.m_EndOdometer != hvdb::kNoSingle && rs.m_EndOdometer > g_fLastOdometer)
        g_fLastOdometer = rs.m_EndOdometer;
    // While the group is hidden the record keeps its rate; an unreadable rate in a shown group is
    // stored as 0.
    if (IsConversionShown()) {
        float rate = 0;
        if (!ParseSingle(m_pRate->currentText(), rate))
            rate = 0;
        rs.m_ExchangeRate = rate;
    }
}

bool CExpenseDetailsPage::IsConversionShown() const
{
    // isHidden gives the group's own state. isVisible would also be false while the page is behind
    // another tab, and the rate would then not be stored.
    return !m_pConversion->isHidden();
}

bool CExpenseDetailsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a popup does not count as leaving the box, so
        // neither triggers a recalculation.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            ReadControls();
            PostCommand(ID_ODOMETER_CHANGE);
        }
    }
    return CPropertyPage::eventFilter(watched, event);
}

/*
 * Lays out a client's contact page from a table of fields and carries its texts between the edits
 * and the database. The constructor builds the edits, OnInitDialog opens the query for m_lClientId
 * and fills them, and OnApply stores them through the same query object, which is kept in between.
 * The string members are the meeting point: UpdateData copies them to or from the edits.
 */
#include "ui/lists/ClientAddressPage.h"

#include "core/ClientAddressQry.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/ControlIds.h"
#include "ui/framework/DataExchange.h"
#include "ui/lists/DialogUnits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The page's edits: id, label, and the template's position of the edit (dialog units); the label
// stands left of its edit.
struct Field {
    int id;
    const char *label;
    int x, y, cx, cy;
};

// The order matters: the constructor compares each y with the one before, so fields on the same
// line must follow each other from left to right.
const Field kFields[] = {
    {IDC_CONTACT_ADDRESS, "Address", 38, 7, 187, 29},
    {IDC_CONTACT_CITY, "City", 38, 37, 109, 12},
    {IDC_CONTACT_STATE, "State", 178, 37, 48, 12},
    {IDC_CONTACT_ZIP, "ZIP", 38, 51, 64, 12},
    {IDC_CONTACT_COUNTRY, "Country", 139, 51, 87, 12},
    {IDC_CONTACT_PHONE, "Phone", 38, 81, 81, 12},
    {IDC_CONTACT_FAX, "Fax", 144, 81, 82, 12},
    {IDC_CONTACT_EMAIL, "Email", 38, 95, 188, 12},
    {IDC_CONTACT_WWW, "WWW", 38, 108, 188, 12},
};

} // namespace

CClientAddressPage::CClientAddressPage() : CPropertyPage(IDD_CLIENT_ADDRESS, tr("Contact Info"))
{
    const QFont f = font();
    int previousRight = 0;
    int previousY = -1;
    for (const Field &field : kFields) {
        QWidget *edit = nullptr;
        if (field.id == IDC_CONTACT_ADDRESS) {
            // Several lines; Enter makes a new one.
            auto *address = new QPlainTextEdit(this);
            address->setObjectName(QString::number(field.id));
            // Without this, Tab would be typed into the address instead of moving to the next
            // field.
            address->setTabChangesFocus(true);
            connect(address, &QPlainTextEdit::textChanged, this, [this] { SetModified(); });
            edit = address;
        } else {
            auto *line = AddEdit(field.id);
            connect(line, &QLineEdit::textEdited, this, [this] { SetModified(); });
            edit = line;
        }
        const QRect r = DialogUnitRect(f, field.x, field.y, field.cx, field.cy);
        const bool line = field.id != IDC_CONTACT_ADDRESS;
        // A one-line edit grows to its size hint where the template's height is too small for the
        // font or style; the address keeps the template's height.
        edit->setGeometry(r.x(), r.y(), r.width(),
                          line ? qMax(r.height(), edit->sizeHint().height()) : r.height());
        QLabel *label = AddStatic(QString::fromLatin1(field.label));
        label->adjustSize();
        // The label may not begin left of this point. State shares y 37 with City, so it starts at
        // least 4 pixels after City's edit; ZIP, on a new line, falls back to the margin of 7
        // units.
        const int left =
            field.y == previousY ? previousRight + 4 : DialogUnitRect(f, 7, 0, 1, 1).x();
        label->move(qMax(left, r.x() - label->width() - 4), r.y() + 2);
        SetBuddy(label, edit);
        previousRight = r.right();
        previousY = field.y;
    }
    setMinimumSize(DialogUnitSize(f, 233, 130));
}

CClientAddressPage::~CClientAddressPage() = default;

bool CClientAddressPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    try {
        m_pSet = std::make_unique<CClientAddressQry>(&g_pDoc->m_db);
        m_pSet->OpenFor(m_lClientId);
        if (m_pSet->HasRow()) {
            const CClientAddressQry::PageTexts t = m_pSet->GetPageTexts();
            m_strAddress = t.address;
            m_strCity = t.city;
            m_strCountry = t.country;
            m_strState = t.state;
            m_strEmail = t.email;
            m_strFax = t.fax;
            m_strPhone = t.phone;
            m_strWWW = t.www;
            m_strZip = t.zip;
            UpdateData(false);
        }
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
    }
    // Must come last: filling the address edit emits textChanged, which marks the page modified
    // although the user has typed nothing.
    SetModified(false);
    return true;
}

void CClientAddressPage::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_CONTACT_ADDRESS, m_strAddress);
    DDX_Text(pDX, IDC_CONTACT_CITY, m_strCity);
    DDX_Text(pDX, IDC_CONTACT_COUNTRY, m_strCountry);
    DDX_Text(pDX, IDC_CONTACT_EMAIL, m_strEmail);
    DDX_Text(pDX, IDC_CONTACT_FAX, m_strFax);
    DDX_Text(pDX, IDC_CONTACT_PHONE, m_strPhone);
    DDX_Text(pDX, IDC_CONTACT_STATE, m_strState);
    DDX_Text(pDX, IDC_CONTACT_WWW, m_strWWW);
    DDX_Text(pDX, IDC_CONTACT_ZIP, m_strZip);
}

bool CClientAddressPage::OnApply()
{
    if (!UpdateData(true))
        return false;
    if (!m_pSet || !m_pSet->IsOpen())
        return CPropertyPage::OnApply();
    try {
        // The texts are matched by position, and the order is not that of the screen: country
        // stands before state, and email before fax and phone. As all are strings, a swap would
        // compile unnoticed.
        m_pSet->Store({m_strAddress, m_strCity, m_strCountry, m_strState, m_strEmail, m_strFax,
                       m_strPhone, m_strWWW, m_strZip});
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
        return false;
    }
    return CPropertyPage::OnApply();
}

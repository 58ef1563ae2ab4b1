#pragma once

#include "ui/framework/PropertyPage.h"

#include <QString>

#include <cstdint>
#include <memory>

class CClientAddressQry;

// The client's contact information (page "Contact Info", template 139): address, city, state,
// postal code, country, phone, fax, e-mail and web address of the client's tblClientInfo row.
// The company name and the second and third phones are not shown and keep their values. Every
// change marks the page modified. OK and Apply store the texts: into the client's row, or into a
// new row when the client has none (a second OK or Apply edits that row). Database errors are
// reported with the engine's description; the sheet then stays open and nothing is stored.
class CClientAddressPage : public CPropertyPage
{
    Q_OBJECT
public:
    CClientAddressPage();
    ~CClientAddressPage() override;

    bool OnApply() override;

    std::int32_t m_lClientId = 0; // set by the creator before the page is shown
    QString m_strAddress;
    QString m_strCity;
    QString m_strCountry;
    QString m_strEmail;
    QString m_strFax;
    QString m_strPhone;
    QString m_strState;
    QString m_strWWW;
    QString m_strZip;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;

private:
    std::unique_ptr<CClientAddressQry> m_pSet;
};

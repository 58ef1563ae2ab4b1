/*
 * Binds one client's contact row to members and saves the page's edits to it. OpenFor sets the
 * parameter and opens the query; HasRow then decides whether Store edits the current row or adds
 * one. Store relies on the parameter from OpenFor for a new row's client.
 */
#include "core/ClientAddressQry.h"

#include "hvdb/DaoException.h"

CClientAddressQry::CClientAddressQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    // Both counts must match DoFieldExchange: thirteen output columns and one parameter. A column
    // added there needs the count raised here.
    m_nFields = 13;
    m_nParams = 1;
}

QString CClientAddressQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetClientContactInfo]");
}

void CClientAddressQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "[Address]", m_Address);
    hvdb::DFX_Text(pFX, "[CityName]", m_CityName);
    hvdb::DFX_Long(pFX, "[ClientId]", m_ClientId);
    hvdb::DFX_Text(pFX, "[CompanyName]", m_CompanyName);
    hvdb::DFX_Text(pFX, "[CountryName]", m_CountryName);
    hvdb::DFX_Text(pFX, "[Email]", m_Email);
    hvdb::DFX_Text(pFX, "[FaxPhone]", m_FaxPhone);
    hvdb::DFX_Text(pFX, "[Phone1]", m_Phone1);
    hvdb::DFX_Text(pFX, "[Phone2]", m_Phone2);
    hvdb::DFX_Text(pFX, "[Phone3]", m_Phone3);
    hvdb::DFX_Text(pFX, "[PostalCode]", m_PostalCode);
    hvdb::DFX_Text(pFX, "[StateOrProvinceName]", m_StateOrProvinceName);
    hvdb::DFX_Text(pFX, "[WWW]", m_WWW);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "EntryId", m_lEntryIdParam);
}

void CClientAddressQry::OpenFor(std::int32_t clientId)
{
    // Set before Open, since the exchange hands this member to the query as its parameter.
    m_lEntryIdParam = clientId;
    Open();
}

bool CClientAddressQry::HasRow() const
{
    return IsOpen() && !IsBOF() && !IsEOF();
}

CClientAddressQry::PageTexts CClientAddressQry::GetPageTexts() const
{
    // Positional, so the order must follow the declaration of PageTexts.
    return {m_Address,  m_CityName, m_CountryName, m_StateOrProvinceName, m_Email,
            m_FaxPhone, m_Phone1,   m_WWW,         m_PostalCode};
}

void CClientAddressQry::Store(const PageTexts &texts)
{
    // Kept in a variable because the row state may differ once the update is done.
    const bool adding = !HasRow();
    try {
        if (adding) {
            AddNew();
            m_ClientId = m_lEntryIdParam;
        } else {
            Edit();
        }
        m_Address = texts.address;
        m_CityName = texts.city;
        m_CountryName = texts.country;
        m_StateOrProvinceName = texts.state;
        m_Email = texts.email;
        m_FaxPhone = texts.fax;
        m_Phone1 = texts.phone;
        m_WWW = texts.www;
        m_PostalCode = texts.zip;
        Update();
    } catch (const hvdb::CDaoException &) {
        // CancelUpdate is called only with an edit pending, since the failure can also come from
        // AddNew or Edit.
        if (IsOpen() && GetEditMode() != hvdb::dbEditNone)
            CancelUpdate();
        throw;
    }
    // In DAO an added row does not become current by itself; moving to its bookmark lets the next
    // Store take the Edit path.
    if (adding)
        SetBookmark(GetLastModifiedBookmark());
}

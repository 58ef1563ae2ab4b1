#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// A client's contact row of tblClientInfo (stored query "[qryGetClientContactInfo]", parameter
// EntryId = the client's id), as the client pane shows it and the contact page edits it.
// Engine failures throw hvdb::CDaoException.
class CClientAddressQry : public hvdb::CDaoRecordset
{
public:
    explicit CClientAddressQry(hvdb::CDaoDatabase *db);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    // Opens the client's row (a dynaset).
    void OpenFor(std::int32_t clientId);
    // Whether the set stands on a row (the client has contact information).
    bool HasRow() const;
    // The nine columns the contact page edits (company and the second and third phones keep
    // their stored values).
    struct PageTexts {
        QString address, city, country, state, email, fax, phone, www, zip;
    };
    PageTexts GetPageTexts() const;
    // Stores the page's texts: into the current row, or, when there is none, into a new row for
    // the client (the parameter), which then becomes the current row, so that a second store
    // edits it. Nothing is stored when the update fails: the pending edit is cancelled before the
    // exception passes on.
    void Store(const PageTexts &texts);

    QString m_Address;
    QString m_CityName;
    std::int32_t m_ClientId = 0;
    QString m_CompanyName;
    QString m_CountryName;
    QString m_Email;
    QString m_FaxPhone;
    QString m_Phone1;
    QString m_Phone2;
    QString m_Phone3;
    QString m_PostalCode;
    QString m_StateOrProvinceName;
    QString m_WWW;

    std::int32_t m_lEntryIdParam = 0;
};

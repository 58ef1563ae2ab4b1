/*
 * Builds the contact text and the project list of one client. Each function opens its own
 * recordset for the client id and returns plain strings, so nothing stays open afterwards.
 */
#include "core/ClientDetails.h"

#include "core/ClientAddressQry.h"

#include "hvdb/DaoRecordset.h"

QString ClientContactText(hvdb::CDaoDatabase *db, std::int32_t clientId)
{
    CClientAddressQry rs(db);
    rs.OpenFor(clientId);
    if (!rs.HasRow())
        return QString();
    QString text = QStringLiteral("\n");
    if (!rs.m_CompanyName.isEmpty())
        text += rs.m_CompanyName + QLatin1Char('\n');
    const QChar nl = QLatin1Char('\n');
    const QChar sp = QLatin1Char(' ');
    // Only the company line is optional. The other separators are added even for empty fields, so
    // a client without a fax has an empty line there and the later lines keep their places.
    text += rs.m_Address + nl + rs.m_CityName + sp + rs.m_StateOrProvinceName + sp + rs.m_PostalCode
        + nl + rs.m_Phone1 + nl + rs.m_FaxPhone + nl + rs.m_Email + nl + rs.m_WWW;
    text.remove(QLatin1Char('\r'));
    return text;
}

QStringList ClientProjectNames(hvdb::CDaoDatabase *db, std::int32_t clientId)
{
    hvdb::CDaoRecordset rs(db);
    rs.Open(hvdb::dbOpenSnapshot,
            QString::asprintf("SELECT tblProject.ProjectName, tblProject.ProjectCode, "
                              "tblProject.ProjectId FROM tblProject WHERE "
                              "((tblProject.ClientId)=%d) ORDER BY tblProject.ProjectName;",
                              clientId));
    QStringList names;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const hvdb::Value name = rs.GetFieldValue(0);
        // Only NULL is skipped; an empty name is still listed.
        if (!name.isNull())
            names.append(name.toString());
    }
    return names;
}

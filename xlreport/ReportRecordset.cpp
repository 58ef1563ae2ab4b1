#include "ReportRecordset.h"

#include "hvdb/DaoWorkspace.h"

// The library's database engine: workspace 0, made on first use and kept while the library
// is loaded (the engine is linked into the server, so the workspace is the server's own).
CReportRecordset::CReportRecordset(const QString &dbFile, const QString &query)
    : m_db(&hvdb::CDaoWorkspace::defaultWorkspace()), m_rs(&m_db)
{
    m_db.Open(dbFile);
    // The rows are read once, in order: a forward-only snapshot gives them without keeping
    // every row read so far (a large report reads a hundred thousand).
    m_rs.Open(hvdb::dbOpenSnapshot, query, hvdb::dbForwardOnly);
}

CReportRecordset::~CReportRecordset()
{
    if (m_rs.IsOpen())
        m_rs.Close();
    if (m_db.IsOpen())
        m_db.Close();
}

CReportRecordset::Column CReportRecordset::column(const QString &name) const
{
    return {m_rs.GetFieldIndex(name), name};
}

hvdb::Value CReportRecordset::value(const Column &c) const
{
    return c.index >= 0 ? m_rs.GetFieldValue(c.index) : m_rs.GetFieldValue(c.name);
}

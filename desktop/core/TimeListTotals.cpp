#include "core/TimeListTotals.h"

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"

namespace {

// One pass over the entries: the stopped ones' spans, and the running ones' number and the sum
// of their starts, from which their time up to now follows.
const char kTotalsSelect[] =
    "SELECT Count(*) AS Entries, "
    "Sum(IIf(tblTime.TimerOn, 0, tblTime.EndTime - tblTime.StartTime)) AS StoppedDays, "
    "Sum(IIf(tblTime.TimerOn And Not IsNull(tblTime.StartTime), 1, 0)) AS Running, "
    "Sum(IIf(tblTime.TimerOn, tblTime.StartTime, 0)) AS RunningStarts ";

// The list's FROM clause with only the joins the condition names: each joins on the item's
// key, so it adds no rows, and a count over a million entries need not visit the items.
QString TotalsFrom(const QString &where)
{
    static const struct {
        const char *table;
        const char *join;
    } joins[] = {
        {"tblClient.", " LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId)"},
        {"tblProject.", " LEFT JOIN tblProject ON tblTime.ProjectId = tblProject.ProjectId)"},
        {"tblActivity.", " LEFT JOIN tblActivity ON tblTime.ActivityId = tblActivity.ActivityId)"},
        {"tblTimeAux.", " LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId)"},
    };
    QString from = QStringLiteral("tblTime");
    int opened = 0;
    for (const auto &j : joins) {
        if (where.contains(QLatin1String(j.table), Qt::CaseInsensitive)) {
            from += QLatin1String(j.join);
            ++opened;
        }
    }
    return QStringLiteral("FROM ") + QString(opened, QLatin1Char('(')) + from;
}

} // namespace

CTimeListTotals CTimeListTotals::Count(const TimeSelection &selection, const hvdb::OleDate &now)
{
    hvdb::CDaoQueryDef qd(&g_pDoc->m_db);
    qd.Create(QString(),
              QLatin1String(kTotalsSelect) + TotalsFrom(selection.where) + QStringLiteral(" WHERE ")
                  + selection.where + QLatin1Char(';'));
    for (const auto &[name, value] : selection.params)
        qd.SetParamValue(name, value);
    hvdb::CDaoRecordset rs(&g_pDoc->m_db);
    rs.Open(&qd, hvdb::dbOpenForwardOnly);
    CTimeListTotals totals;
    if (!rs.IsEOF()) {
        totals.m_nCount = rs.GetFieldValue(QStringLiteral("Entries")).toLong();
        const double stopped = rs.GetFieldValue(QStringLiteral("StoppedDays")).toDouble();
        const double running = rs.GetFieldValue(QStringLiteral("Running")).toDouble();
        const double starts = rs.GetFieldValue(QStringLiteral("RunningStarts")).toDouble();
        totals.m_dHours = (stopped + running * now.days - starts) * 24.0;
    }
    rs.Close();
    return totals;
}

QString CTimeListTotals::CountText(long count)
{
    return CrtFormatId(IDS_ITEMS_FOUND, int(count));
}

QString CTimeListTotals::HoursText(double hours, bool asDecimal)
{
    return FormatDurationTotal(hours, asDecimal);
}

/*
 * Turns the filter settings of the time list into Jet SQL: a WHERE condition, a sort order and the
 * SELECT statements that take them. Build produces the condition twice, once for use with the
 * collected parameters and once with the values written into the text. ListSelect and ExcelSelect
 * insert such a condition unchanged, and WithShownIds can widen it before that.
 */
#include "core/TimeListFilter.h"

#include "core/Globals.h"
#include "core/ListSelection.h"

#include <QStringList>

namespace {

// The first year whose end dates the overview does not move: "All" ends in 9999.
constexpr int kUnmovedEndYear = 3000;

// Jet reads a date between # signs month first, whatever the regional settings: 5 March 2024 has
// to be written 03/05/2024.
QString jetDate(const QDate &date)
{
    // "%m/%d/%Y"; the translator reads years of three digits (year 100 of "All") as they stand.
    return QString::asprintf("%02d/%02d/%d", date.month(), date.day(), date.year());
}

} // namespace

// Copies the global display settings, so Build depends on the filter's own members and later
// changes of the globals reach it only through another call.
void CTimeListFilter::TakeDisplayFilters()
{
    m_lUserId = g_lUserId;
    m_bAllUsers = g_bAllUsers;
    m_bShowPrivate = g_bShowPrivateRecords;
    m_nRecordOrigin = g_nRecordOrigin;
}

QString CTimeListFilter::JetLiteral(const QString &text)
{
    return JetStringLiteral(text);
}

TimeSelection CTimeListFilter::Build() const
{
    TimeSelection selection;
    // The clauses follow each other without a separator; each begins with AND, the private one
    // with a blank before it.
    QString clauses;
    // Runs parallel to clauses and has to receive the same conditions, or the two selections would
    // return different rows.
    QString literalClauses;
    AppendLikeClauses(
        {
            {&m_strClientName, "tblClient.ClientName", "pClientName"},
            {&m_strClientCode, "tblClient.ClientCode", "pClientCode"},
            {&m_strProject, "tblProject.ProjectName", "pProjectName"},
            {&m_strActivity, "tblActivity.ActivityName", "pActivityName"},
        },
        &clauses, &literalClauses, &selection.params);
    // These conditions hold only numbers and constants, need no parameters and therefore go into
    // both texts alike.
    QString fixed;
    if (m_lCategoryId != hvdb::kNoId)
        fixed += QString::asprintf("AND ((tblTime.CategoryId)=%d)", m_lCategoryId);
    if (!m_bAllUsers)
        fixed += QString::asprintf("AND ((tblTime.UserId)=%d)", m_lUserId);
    if (!m_bShowPrivate)
        fixed += QStringLiteral(" AND ((tblTime.Private)=No)");
    // Origins 1 and 2 are exact opposites, so an entry falls under one or the other; another value
    // adds no condition.
    if (m_nRecordOrigin == 1)
        fixed += QStringLiteral(
            "AND (((tblTime.SyncId) Is NOT Null AND NOT (tblTime.SyncId)=1246576928))");
    else if (m_nRecordOrigin == 2)
        fixed += QStringLiteral("AND (((tblTime.SyncId) Is Null OR (tblTime.SyncId)=1246576928))");
    clauses += fixed;
    literalClauses += fixed;

    auto condition = [this](const QString &collected) {
        if (m_begin && m_end && m_begin->isValid() && m_end->isValid()) {
            // Such an end is used as it stands, since adding a day to the last day of 9999 would
            // give a five-digit year.
            if (m_end->year() >= kUnmovedEndYear)
                return QStringLiteral("(((tblTime.StartTime) Between #%1# And #%2#) %3)")
                    .arg(jetDate(*m_begin), jetDate(*m_end), collected);
            // The whole end day, and not the midnight after it: that is the next day's.
            return QStringLiteral(
                       "((((tblTime.StartTime)>=#%1#) And ((tblTime.StartTime)<#%2#)) %3)")
                .arg(jetDate(*m_begin), jetDate(m_end->addDays(1)), collected);
        }
        // Without dates the clauses stand alone: the AND that opens them goes.
        QString rest = collected.trimmed();
        // With no dates and no clauses, a condition that is true for each row keeps the WHERE
        // valid.
        if (rest.isEmpty())
            return QStringLiteral("(1=1)");
        // Trimming came first, so the three characters removed are the AND even if the private
        // clause with its leading blank opens the text.
        rest.remove(0, 3);
        return QLatin1Char('(') + rest.trimmed() + QLatin1Char(')');
    };
    selection.where = condition(clauses);
    selection.literalWhere = condition(literalClauses);
    return selection;
}

// TimeId breaks ties, so rows with equal sort values keep a stable order. An unlisted column
// number sorts by start time.
QString CTimeListFilter::OrderBy(int sortColumn)
{
    switch (sortColumn) {
    case 2:
        return QStringLiteral("ORDER BY tblClient.ClientName, tblTime.TimeId");
    case 3:
        return QStringLiteral("ORDER BY tblProject.ProjectName, tblTime.TimeId");
    case 4:
        return QStringLiteral("ORDER BY tblActivity.ActivityName, tblTime.TimeId");
    case 5:
        return QStringLiteral("ORDER BY tblTime.Reference, tblTime.TimeId");
    default:
        return QStringLiteral("ORDER BY tblTime.StartTime, tblTime.TimeId");
    }
}

QString CTimeListFilter::ListSelect(const QString &where, const QString &orderBy)
{
    return QStringLiteral(
               "SELECT tblTime.StartTime, tblTime.EndTime, tblClient.ClientName, "
               "tblProject.ProjectName, tblActivity.ActivityName, tblTime.Reference, "
               "tblTime.TimeId, tblTime.TimerOn, tblTimeAux.NoTimeSpan, "
               "tblTimeAux.TimerLastStoppedAt, tblTime.ClientId, tblTime.ProjectId, "
               "tblTime.ActivityId, tblClient.ClientCode, tblProject.ProjectCode, "
               "tblActivity.ActivityCode, tblTime.SyncId, tblTime.UserId %1 WHERE %2 %3;")
        .arg(QLatin1String(kTimeListFrom), where, orderBy);
}

QString CTimeListFilter::ExcelSelect(const QString &literalWhere, const QString &orderBy)
{
    // All three values go into one arg call, which replaces them in a single pass; a %2 inside a
    // filter text is therefore not taken for a placeholder, as it would be with chained calls.
    return QStringLiteral("SELECT tblTime.*, tblClient.ClientName, tblProject.ProjectName, "
                          "tblActivity.ActivityName, tblClient.ClientCode, tblProject.ProjectCode, "
                          "tblActivity.ActivityCode, tblTimeAux.NoTimeSpan, "
                          "tblTimeAux.TimerLastStoppedAt %1 WHERE %2 %3;")
        .arg(QLatin1String(kTimeListFrom), literalWhere, orderBy);
}

// The counterpart of the day Build adds: a preset ending before 1 April is shown as ending on 31
// March. Invalid dates and the far end of "All" pass unchanged.
QDate CTimeListFilter::ShownEndOfPreset(const QDate &exclusiveEnd)
{
    if (!exclusiveEnd.isValid() || exclusiveEnd.year() >= kUnmovedEndYear)
        return exclusiveEnd;
    return exclusiveEnd.addDays(-1);
}

// Keeps the listed entries in the result even if they no longer match: ids 4 and 9 add OR
// (tblTime.TimeId IN (4,9)). The parameters are carried over as they are, since the addition needs
// none. The result has no parentheses around the whole, so a further AND would bind to the id part
// alone.
TimeSelection CTimeListFilter::WithShownIds(const TimeSelection &selection,
                                            const std::set<std::int32_t> &shownIds)
{
    // An empty IN list is not valid SQL, so without ids the selection is returned as it is.
    if (shownIds.empty())
        return selection;
    QStringList numbers;
    for (const std::int32_t id : shownIds)
        numbers << QString::number(id);
    const QString ids = numbers.join(QLatin1Char(','));
    TimeSelection widened = selection;
    widened.where = QStringLiteral("(%1) OR (tblTime.TimeId IN (%2))").arg(selection.where, ids);
    widened.literalWhere =
        QStringLiteral("(%1) OR (tblTime.TimeId IN (%2))").arg(selection.literalWhere, ids);
    return widened;
}

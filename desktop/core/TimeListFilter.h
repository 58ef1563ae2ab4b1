#pragma once

#include "hvdb/Value.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>

// The FROM clause of the time overview's list; every statement that takes the overview's
// selection (the list, its totals, the purge, Copy to Excel, the exports) reads from it.
inline constexpr char kTimeListFrom[] =
    "FROM (((tblTime LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN "
    "tblProject ON tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON "
    "tblTime.ActivityId = tblActivity.ActivityId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = "
    "tblTimeAux.TimeAuxId";

// The time overview's selection: the condition of its list's WHERE clause over kTimeListFrom
// (Jet SQL, without the word WHERE) with the typed texts as parameter values, and the same
// condition with the typed texts written as Jet string literals, for the statements that travel
// as text (Copy to Excel). What the user typed never changes what a statement does:
//     where   "((((tblTime.StartTime)>=#03/01/1998#) And ((tblTime.StartTime)<#04/01/1998#)) "
//             "AND ((tblClient.ClientName) Like [pClientName]))"
//     params  {"pClientName": "O\"Brien*"}
//     literal "((((tblTime.StartTime)>=#03/01/1998#) And ((tblTime.StartTime)<#04/01/1998#)) "
//             "AND ((tblClient.ClientName) Like \"O\"\"Brien*\"))"
struct TimeSelection {
    QString where;
    std::map<QString, hvdb::Value> params; // by name, as CDaoCUGDataSource::Params
    QString literalWhere;
};

// The time overview's filter: what the filter band and the program-wide display filters say,
// turned into the list's selection, sort order and statements. No database is touched.
class CTimeListFilter
{
public:
    // Texts as typed (trimmed here); empty texts filter nothing.
    QString m_strClientName;
    QString m_strClientCode;
    QString m_strProject;
    QString m_strActivity;
    std::int32_t m_lCategoryId = hvdb::kNoId;
    // The range, end day included; without both dates there is no date condition.
    std::optional<QDate> m_begin;
    std::optional<QDate> m_end;
    // The program-wide display filters (g_lUserId, g_bAllUsers, g_bShowPrivateRecords,
    // g_nRecordOrigin).
    std::int32_t m_lUserId = hvdb::kNoId;
    bool m_bAllUsers = false;
    bool m_bShowPrivate = false;
    int m_nRecordOrigin = 0;

    // Takes the four display filters from the program-wide values.
    void TakeDisplayFilters();

    // The selection of the filter. The range takes the whole end day (entries that start before
    // the midnight after it) when the end's year is below 3000; the end of "All" (9999) is used
    // as it stands.
    TimeSelection Build() const;

    // The ORDER BY text of a grid column: 2 client, 3 project, 4 activity, 5 reference, any
    // other the start; TimeId always breaks ties.
    static QString OrderBy(int sortColumn);
    // The list SELECT of the grid, and the one Copy to Excel sends (all of tblTime's columns,
    // with the literal condition).
    static QString ListSelect(const QString &where, const QString &orderBy);
    static QString ExcelSelect(const QString &literalWhere, const QString &orderBy);

    // The end date a preset's exclusive end is shown as: the day before, unless the overview
    // would not move it (year 3000 and later), so that Search lists exactly the preset's days.
    static QDate ShownEndOfPreset(const QDate &exclusiveEnd);
    // The selection widened by entries that the list shows whether or not they still match
    // (those the grid wrote since its query was read): "(<where>) OR (tblTime.TimeId IN (...))"
    // in both forms.
    static TimeSelection WithShownIds(const TimeSelection &selection,
                                      const std::set<std::int32_t> &shownIds);
    // A Jet string literal of text: in double quotes, every double quote doubled.
    static QString JetLiteral(const QString &text);
};

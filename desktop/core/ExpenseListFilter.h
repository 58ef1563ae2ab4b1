#pragma once

#include "core/ListSelection.h"

#include "hvdb/Value.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

// The expense overview's filter: what its filter band and the program-wide display filters say,
// turned into the list's selection, sort order and statements. No database is touched.
//
// Every statement reads from kExpenseSelectionFrom (core/OverviewFromClauses.h), the LEFT JOIN
// form of the overview's FROM clause: it selects the same rows with the same names, and SQLite
// plans it through the entries' indexes where the RIGHT JOIN form scans every entry per trip.
class CExpenseListFilter
{
public:
    // Name prefixes as typed (trimmed here); an empty text filters nothing. Each is a Jet Like
    // pattern followed by "*", bound as a parameter.
    QString m_strClientName;
    QString m_strClientCode;
    QString m_strAccount; // paid-by name
    QString m_strPayee;   // vendor name
    QString m_strTrip;    // expense category name
    // The range, both days included as midnights: an expense dated on the end day at midnight
    // is listed, a later time on that day is not. Without both dates there is no date
    // condition.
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
    // The selection of the filter.
    ListSelection Build() const;

    // The ORDER BY text of a grid column: 1 expense type, 2 account, 3 payee, 4 purpose,
    // 5 the stored amount, any other the date; ExpenseId always breaks ties.
    static QString OrderBy(int sortColumn);
    // The grid's list SELECT, and the one Copy to Excel sends (all of tblExpense's columns and
    // the names and codes the expense report reads, with the literal condition).
    static QString ListSelect(const QString &where, const QString &orderBy);
    static QString ExcelSelect(const QString &literalWhere, const QString &orderBy);
    // The FROM clause every statement of the list reads from.
    static QString From();
};

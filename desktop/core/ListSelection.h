#pragma once

#include "core/SelectionCondition.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>

// An overview's selection as its list, totals, purge and exports take it: the condition of the
// list's WHERE clause with the typed texts as parameter values (SelectionCondition, what the
// exporters receive), and the same condition with the typed texts written as Jet string
// literals, for the statements that travel as text (Copy to Excel):
//     where   "(((tblExpense.ExpenseTime) Between #03/01/1998# And #03/31/1998#) "
//             "AND ((tblClient.ClientName) Like [pClientName]))"
//     params  {"pClientName": "O\"Brien*"}
//     literal "(((tblExpense.ExpenseTime) Between #03/01/1998# And #03/31/1998#) "
//             "AND ((tblClient.ClientName) Like \"O\"\"Brien*\"))"
struct ListSelection : SelectionCondition {
    QString literalWhere;
};

// A Jet string literal of text: in double quotes, every double quote doubled.
QString JetStringLiteral(const QString &text);
// A typed text of a filter band: the rows whose column starts with it.
struct LikeClause {
    const QString *text;
    const char *column;
    const char *param;
};
// For each clause whose text is not blank once trimmed: "AND ((<column>) Like [<param>])" added
// to clauses, the same with the pattern "<text>*" as a Jet string literal added to
// literalClauses, and the pattern as the value of param.
void AppendLikeClauses(std::initializer_list<LikeClause> texts, QString *clauses,
                       QString *literalClauses, std::map<QString, hvdb::Value> *params);
// A date as the overviews write it between # signs: "%m/%d/%Y" (a year of three digits, the
// year 100 of "All", as it stands).
QString JetDateText(const QDate &date);
// The condition of collected clauses when there is no date range: each clause begins with AND
// (some with a blank before it); the first AND goes and the rest stands in parentheses, or
// "(1=1)" when nothing was collected.
QString ClausesWithoutDates(const QString &collected);
// The end date a preset's exclusive end is shown as: the day before, so that the range the
// overview then lists holds exactly the preset's days; an end from year 3000 on (the end of
// "All") as it stands.
QDate ShownEndOfPreset(const QDate &exclusiveEnd);
// The selection widened by rows the list shows whether or not they still match it (those its
// grid wrote since its query was read): "(<where>) OR (<idColumn> IN (...))" in both forms.
ListSelection WithShownIds(const ListSelection &selection, const char *idColumn,
                           const std::set<std::int32_t> &shownIds);

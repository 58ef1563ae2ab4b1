#pragma once

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"

#include <QString>

#include <map>

// An overview's current selection as its exports receive it, the same that fills its grid: the
// condition of the list's WHERE clause (Jet SQL over the tables of the overview's FROM clause,
// without the word WHERE) and the values of its parameters. Typed texts travel only as
// parameter values, never inside the text:
//     {"(((tblTime.StartTime) Between #02/01/1998# And #03/01/1998#) "
//      "AND tblClient.ClientName Like [pClientName])", {{"pClientName", Value("Ac*")}}}
// `params` has the type of the grid data source's parameters, so an overview passes one map to
// both. An empty condition selects every entry.
struct SelectionCondition {
    QString where;
    std::map<QString, hvdb::Value> params; // by name, "[pX]" or "pX"
};

// "<select> WHERE <condition> <orderBy>", or without the WHERE for an empty condition.
QString SelectionSql(const QString &select, const SelectionCondition &condition,
                     const QString &orderBy);
// Sets those parameters of the condition that the query definition's text names. Throws the
// engine's exception (3265 when a value does not fit its declared type).
void ApplySelectionParams(hvdb::CDaoQueryDef &queryDef, const SelectionCondition &condition);
// Opens `rs` (type dbOpenSnapshot or dbOpenForwardOnly) on "<selectFrom> WHERE <condition>
// <orderBy>" through a temporary query definition that carries the condition's parameters.
// Throws the engine's exception.
void OpenSelection(hvdb::CDaoRecordset &rs, const QString &selectFrom,
                   const SelectionCondition &condition, const QString &orderBy, int type);

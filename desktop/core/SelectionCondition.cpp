/*
 * Turns a selection into a query and opens a recordset on it. OpenSelection creates the query
 * definition from the finished text first, because the parameter names that ApplySelectionParams
 * looks for come from that definition, and opens the recordset only once the values are set.
 */
#include "core/SelectionCondition.h"

QString SelectionSql(const QString &select, const SelectionCondition &condition,
                     const QString &orderBy)
{
    QString sql = select;
    // A condition of blanks alone counts as empty, as a bare WHERE would be a syntax error.
    if (!condition.where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + condition.where;
    if (!orderBy.isEmpty())
        sql += QLatin1Char(' ') + orderBy;
    return sql + QLatin1Char(';');
}

void ApplySelectionParams(hvdb::CDaoQueryDef &queryDef, const SelectionCondition &condition)
{
    const QStringList names = queryDef.GetParameterNames();
    for (const auto &[name, value] : condition.params) {
        const QString key = hvdb::CDaoQueryDef::normalizeParamName(name);
        // Both names are normalized before comparing, and a value whose name is not declared is
        // skipped.
        for (const QString &declared : names)
            if (hvdb::CDaoQueryDef::normalizeParamName(declared) == key)
                queryDef.SetParamValue(declared, value);
    }
}

void OpenSelection(hvdb::CDaoRecordset &rs, const QString &selectFrom,
                   const SelectionCondition &condition, const QString &orderBy, int type)
{
    hvdb::CDaoQueryDef qd(rs.database());
    qd.Create(QString(), SelectionSql(selectFrom, condition, orderBy));
    ApplySelectionParams(qd, condition);
    rs.Open(&qd, type);
}

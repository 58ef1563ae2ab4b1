/*
 * Turns filter texts, dates and row ids into pieces of a Jet WHERE clause. Typed text is carried
 * in two forms, as a parameter and as a quoted literal, and both must select the same rows.
 */
#include "core/ListSelection.h"

#include <QStringList>

namespace {

// The first year whose end dates are not moved: "All" ends in 9999.
constexpr int kUnmovedEndYear = 3000;

} // namespace

QString JetStringLiteral(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

void AppendLikeClauses(std::initializer_list<LikeClause> texts, QString *clauses,
                       QString *literalClauses, std::map<QString, hvdb::Value> *params)
{
    for (const LikeClause &t : texts) {
        const QString text = t.text->trimmed();
        if (text.isEmpty())
            continue;
        // The text is joined with + and not through arg(), so a typed "%1" stays as typed.
        const QString pattern = text + QLatin1Char('*');
        const QString head = QStringLiteral("AND ((%1) Like ").arg(QLatin1String(t.column));
        *clauses += head + QLatin1Char('[') + QLatin1String(t.param) + QLatin1String("])");
        *literalClauses += head + JetStringLiteral(pattern) + QLatin1Char(')');
        (*params)[QLatin1String(t.param)] = hvdb::Value(pattern);
    }
}

QString JetDateText(const QDate &date)
{
    // Jet reads a date between # signs month first whatever the locale, so the format is fixed: 1
    // March 1998 gives 03/01/1998.
    return QString::asprintf("%02d/%02d/%d", date.month(), date.day(), date.year());
}

QString ClausesWithoutDates(const QString &collected)
{
    QString rest = collected.trimmed();
    if (rest.isEmpty())
        return QStringLiteral("(1=1)");
    // "AND ((a) Like [p])" becomes "(((a) Like [p]))". The text must start with AND, as three
    // characters are cut unseen.
    rest.remove(0, 3); // the AND that opens the first clause
    return QLatin1Char('(') + rest.trimmed() + QLatin1Char(')');
}

QDate ShownEndOfPreset(const QDate &exclusiveEnd)
{
    if (!exclusiveEnd.isValid() || exclusiveEnd.year() >= kUnmovedEndYear)
        return exclusiveEnd;
    // An exclusive end of 1 April 1998 is shown as 31 March.
    return exclusiveEnd.addDays(-1);
}

ListSelection WithShownIds(const ListSelection &selection, const char *idColumn,
                           const std::set<std::int32_t> &shownIds)
{
    // An empty IN () is not valid SQL.
    if (shownIds.empty())
        return selection;
    QStringList numbers;
    for (const std::int32_t id : shownIds)
        numbers << QString::number(id);
    const QString ids = numbers.join(QLatin1Char(','));
    const QString column = QLatin1String(idColumn);
    ListSelection widened = selection;
    // All three values go into one arg() call, so a "%2" inside the condition is not replaced. Ids
    // 3 and 7 give "(...) OR (column IN (3,7))"; the parameters are carried over as they are.
    widened.where = QStringLiteral("(%1) OR (%2 IN (%3))").arg(selection.where, column, ids);
    widened.literalWhere =
        QStringLiteral("(%1) OR (%2 IN (%3))").arg(selection.literalWhere, column, ids);
    return widened;
}

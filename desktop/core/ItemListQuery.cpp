/*
 * Builds the SQL and the Like patterns behind the item lists. A definition names the string-table
 * query, ItemListSql puts extra conditions into it, and the pattern functions produce the value
 * for its strLike parameter. Conditions start with " AND", so several can be joined and passed as
 * one, and an empty one adds nothing.
 */
#include "core/ItemListQuery.h"

#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvdb/Value.h"

namespace ItemLists {
const ItemListDefinition Clients{5, IDS_QRY_CLIENT_LIST, " AND ((tblClient.Private)=No)"};
const ItemListDefinition Projects{20, IDS_QRY_PROJECT_LIST, " AND ((tblProject.Private)=No)"};
const ItemListDefinition Activities{1, IDS_QRY_ACTIVITY_LIST, " AND ((tblActivity.Private)=No)"};
const ItemListDefinition Vendors{32, IDS_QRY_VENDOR_LIST, " AND ((tblVendor.Private)=No)"};
const ItemListDefinition ExpenseTypes{13, IDS_QRY_EXPENSE_TYPE_LIST,
                                      " AND ((tblExpenseType.Private)=No)"};
const ItemListDefinition PaidBys{19, IDS_QRY_PAIDBY_LIST, " AND ((tblPaidBy.Private)=No)"};
const ItemListDefinition Currencies{8, IDS_QRY_CURRENCY_LIST, " AND ((tblCurrency.Private)=No)"};
} // namespace ItemLists

QString ItemListPatternParam()
{
    return QStringLiteral("strLike");
}

QString ItemListSql(const ItemListDefinition &list, const QString &condition)
{
    QString sql = LoadString(list.queryStringId);
    // A plain replace instead of arg(), so only "%1" is touched and an empty condition just
    // removes it.
    sql.replace(QLatin1String("%1"), condition);
    return sql;
}

QString LetterTabPattern(const QString &tabText)
{
    // Tested first and with exact case: as a letter tab, "All" would give "[All]*", the names
    // starting with A or L.
    if (tabText == QLatin1String("All"))
        return QStringLiteral("*");
    return QStringLiteral("[%1]*").arg(tabText.left(3));
}

QString FindPattern(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.size() > 2)
        return QLatin1Char('*') + text + QLatin1Char('*');
    return text + QLatin1Char('*');
}

QString ProjectFilterCondition(bool filterOn, std::int32_t clientId)
{
    if (!filterOn)
        return QString();
    if (clientId == hvdb::kNoId)
        return QStringLiteral(" AND ((tblProject.ClientId) IS NULL)");
    // The inner parentheses hold the OR together. AND binds tighter, so without them every project
    // of the client would be listed whatever its name.
    return QString::asprintf(" AND (((tblProject.ClientId) IS NULL) OR (tblProject.ClientId=%d))",
                             clientId);
}

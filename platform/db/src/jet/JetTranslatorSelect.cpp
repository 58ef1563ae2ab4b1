// SELECT statements: the select list with Jet's field names, the base tables and their keys,
// the join links and the keyed re-reads of a dynaset.

#include "Translator.h"

#include <QSet>

#include <algorithm>

namespace hvdb::jet::detail {

namespace {

// A row that stands for several stored rows, or for none in particular, has no key to write back
// through. An aggregate in ORDER BY alone has the same effect, so that list is searched as well as
// the select items.
bool isReadOnly(const SelectStmt &s, bool (*aggregate)(const ExprPtr &))
{
    if (s.distinct || !s.groupBy.empty() || s.having)
        return true;
    for (const auto &item : s.items) {
        if (!item.star && aggregate(item.expr))
            return true;
    }
    return std::any_of(s.orderBy.begin(), s.orderBy.end(),
                       [&](const OrderItem &o) { return aggregate(o.expr); });
}

// The many side: the first table whose key no join link points at (Jet deletes there).
int manySide(const Translation &t)
{
    // True when some link joins on table b's own key, from either side of the "=". With
    // Orders.CustomerId = Customers.Id this holds for Customers and not for Orders, so Orders is
    // the many side in whichever order FROM lists them.
    const auto keyTargeted = [&](int b) {
        const QString &pk = t.tables[size_t(b)].pkColumn;
        return std::any_of(t.links.begin(), t.links.end(), [&](const JoinLink &l) {
            return (l.leftTable == b && sameName(l.leftColumn, pk))
                || (l.rightTable == b && sameName(l.rightColumn, pk));
        });
    };
    for (size_t b = 0; b < t.tables.size(); ++b) {
        if (!t.tables[b].pkColumn.isEmpty() && !keyTargeted(int(b)))
            return int(b);
    }
    // Reached when each table with a key is joined on that key, as in a.Id = b.Id: the first of
    // them is taken. The result is -1 only when no base table has a key.
    for (size_t b = 0; b < t.tables.size(); ++b) {
        if (!t.tables[b].pkColumn.isEmpty())
            return int(b);
    }
    return -1;
}

} // namespace

// Passing no item list makes select() write the columns straight into the text, so a nested SELECT
// leaves no %ITEMS% marker behind. The new scope keeps its tables and aliases apart from the
// enclosing statement's.
QString Translator::subselect(const SelectStmt &s, const Scope &parent)
{
    Scope scope;
    scope.parent = &parent;
    return select(s, scope, nullptr, nullptr);
}

// Works in two modes. With `items`, the select list is collected there and the text carries the
// marker %ITEMS%, which the caller must replace once names and hidden keys are settled; without
// it, the finished list is written in place. The collected items point at tables held by `scope`,
// so the scope must stay alive and its tables unmoved while they are used.
QString Translator::select(const SelectStmt &s, Scope &scope, std::vector<ItemInfo> *items,
                           QString *fromOut)
{
    // The tables must be in the scope before any item or clause is translated, since names are
    // resolved against them.
    for (const auto &f : s.from)
        collectTables(f, scope);
    const QString from = fromListSql(s.from, scope);

    QStringList list;
    for (const auto &item : s.items) {
        if (item.star) {
            std::vector<const TableRef *> sources;
            if (item.starQualifier.isEmpty()) {
                for (const auto &t : scope.tables)
                    sources.push_back(&t);
                if (sources.empty())
                    throwDaoError(errSyntax, QStringLiteral("*"));
            } else {
                const TableRef *t = scope.find(item.starQualifier);
                if (!t)
                    throwDaoError(errNoSuchTable, item.starQualifier);
                sources.push_back(t);
            }
            for (const TableRef *t : sources) {
                if (t->columns.empty()) // a link whose master table is missing
                    throwDaoError(errNoSuchTable, t->written);
                for (const auto &c : t->columns) {
                    const QString sql = t->qualifier + u'.' + quoteIdent(c.name);
                    if (items) {
                        ItemInfo info;
                        info.sql = sql;
                        info.table = t;
                        info.column = c.name;
                        info.declType = c.declType;
                        info.computed = false;
                        items->push_back(info);
                    } else {
                        list << sql;
                    }
                }
            }
            continue;
        }
        ItemInfo info;
        info.hasAlias = item.hasAlias;
        info.alias = item.alias;
        if (item.expr->kind == Expr::Column) {
            const Resolved r = column(*item.expr, scope);
            info.sql = r.sql;
            if (!r.column.isEmpty()) {
                // Only a name that resolves to a real column gets a source table; one with an
                // empty r.column is handled further on like an expression.
                info.computed = false;
                info.table = r.table;
                info.column = r.column;
            }
        } else {
            info.sql = expr(item.expr, scope);
        }
        info.declType = declTypeOf(*item.expr, scope);
        if (items)
            items->push_back(info);
        else
            list << (info.hasAlias ? info.sql + QStringLiteral(" AS ") + quoteIdent(info.alias)
                                   : info.sql);
        // Added after the item's own expression is translated: later items and the clauses below
        // find the alias in the scope, the expression it names does not.
        if (item.hasAlias)
            scope.aliases.push_back(item.alias);
    }

    QString tail;
    if (s.where)
        tail += QStringLiteral(" WHERE ") + expr(s.where, scope);
    if (!s.groupBy.empty()) {
        QStringList g;
        for (const auto &e : s.groupBy)
            g << expr(e, scope);
        tail += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
    }
    if (s.having)
        tail += QStringLiteral(" HAVING ") + expr(s.having, scope);
    QString order;
    if (!s.orderBy.empty()) {
        QStringList o;
        for (const auto &item : s.orderBy)
            o << expr(item.expr, scope) + (item.desc ? QStringLiteral(" DESC") : QString());
        order = QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
    }
    // TOP stands at the head of the Jet statement, but SQLite takes LIMIT only after ORDER BY, so
    // "TOP 5" ends up as a trailing " LIMIT 5".
    const QString limit = s.top.isEmpty() ? QString() : QStringLiteral(" LIMIT ") + s.top;

    if (fromOut)
        *fromOut = from;
    QString sql =
        QStringLiteral("SELECT ") + (s.distinct ? QStringLiteral("DISTINCT ") : QString());
    sql += items ? QStringLiteral("%ITEMS%") : list.join(QStringLiteral(", "));
    if (!from.isEmpty())
        sql += QStringLiteral(" FROM ") + from;
    return sql + tail + order + limit;
}

int Translator::baseIndex(const std::vector<const TableRef *> &bases, const TableRef *r)
{
    // Compares addresses, not names, so a table joined to itself has two distinct indexes. Views
    // are not in `bases` and give -1, as does a null reference.
    const auto it = std::find(bases.begin(), bases.end(), r);
    return r && it != bases.end() ? int(it - bases.begin()) : -1;
}

// Jet's field names: the alias; else the column; "table.column" when the same column name comes
// from two different tables; Expr1000... for unnamed expressions. Returns the select list.
QStringList Translator::nameColumns(const std::vector<ItemInfo> &items,
                                    const std::vector<const TableRef *> &bases, Translation &t)
{
    // Maps each unaliased column name, letter case ignored, to the tables it comes from. SELECT
    // a.Id, b.Id finds two and yields "a.Id" and "b.Id"; SELECT a.Id, a.Id finds one and keeps
    // "Id", and an aliased b.Id does not count.
    QHash<QString, QSet<QString>> tablesByColumn;
    for (const auto &i : items) {
        if (!i.hasAlias && !i.computed)
            tablesByColumn[i.column.toCaseFolded()].insert(i.table ? i.table->qualifier
                                                                   : QString());
    }
    int exprNo = 1000;
    QStringList list;
    for (const auto &i : items) {
        OutputColumn c;
        if (i.hasAlias) {
            c.name = i.alias;
        } else if (i.computed) {
            // The number advances only for unnamed expressions: SELECT 1, 2 AS n, 3 gives
            // Expr1000, n, Expr1001.
            c.name = QStringLiteral("Expr%1").arg(exprNo++);
        } else {
            c.name = i.column;
            if (i.table && tablesByColumn[i.column.toCaseFolded()].size() > 1) {
                const QString ref = !i.table->alias.isEmpty() ? i.table->alias
                    : i.table->isLink                         ? i.table->written
                                                              : i.table->canonical;
                c.name = ref + u'.' + i.column;
            }
        }
        if (!i.computed) {
            c.baseTable = baseIndex(bases, i.table);
            c.sourceColumn = i.column;
        }
        c.declType = i.declType;
        // Needs t.readOnly and t.tables filled in beforehand, the latter in the same order as
        // `bases`. An alias does not prevent updating, because the source column is kept beside
        // the name.
        c.updatable =
            !t.readOnly && c.baseTable >= 0 && !t.tables[size_t(c.baseTable)].pkColumn.isEmpty();
        list << i.sql + QStringLiteral(" AS ") + quoteIdent(c.name);
        t.columns.push_back(c);
    }
    return list;
}

// Equi-join links of the ON clauses: top-level conjuncts "a.x = b.y" between two base tables.
void Translator::collectLinks(const FromPtr &node, const Scope &scope,
                              const std::vector<const TableRef *> &bases, Translation &t)
{
    if (node->kind != FromNode::Join)
        return;
    collectLinks(node->left, scope, bases, t);
    collectLinks(node->right, scope, bases, t);
    const auto unwrap = [](ExprPtr e) {
        while (e->kind == Expr::Paren)
            e = e->args[0];
        return e;
    };
    // A stack of conditions still to be looked at. The operands of an AND are pushed in reverse,
    // so "p AND q" is handled p first and the links keep their written order.
    std::vector<ExprPtr> conj{node->on};
    while (!conj.empty()) {
        const ExprPtr e = unwrap(conj.back());
        conj.pop_back();
        if (e->kind == Expr::Binary && e->text == QLatin1String("AND")) {
            conj.insert(conj.end(), e->args.rbegin(), e->args.rend());
            continue;
        }
        // Anything but a link between two base tables is a condition of the join.
        const ExprPtr a = e->args.size() == 2 ? unwrap(e->args[0]) : nullptr;
        const ExprPtr b = e->args.size() == 2 ? unwrap(e->args[1]) : nullptr;
        if (e->kind != Expr::Binary || e->text != QLatin1String("=") || !a || !b
            || a->kind != Expr::Column || b->kind != Expr::Column) {
            t.joinConditions = true;
            continue;
        }
        const Resolved ra = column(*a, scope), rb = column(*b, scope);
        const int ia = baseIndex(bases, ra.table), ib = baseIndex(bases, rb.table);
        // A comparison within one table, or with a column of a view, ties no two base tables
        // together and so counts as an extra join condition.
        if (ia >= 0 && ib >= 0 && ia != ib)
            t.links.push_back(JoinLink{ia, ra.column, ib, rb.column});
        else
            t.joinConditions = true;
    }
}

void Translator::translateSelect(const SelectStmt &s, Translation &t)
{
    std::vector<ItemInfo> items;
    Scope scope;
    QString from;
    QString sql = select(s, scope, &items, &from);
    // Settled before nameColumns() runs, which reads the flag to decide what is updatable; the
    // loop below may still set it for an engine table.
    t.readOnly = isReadOnly(s, [](const ExprPtr &e) { return Translator::hasAggregate(e); });

    // Base tables in FROM order; views are none (their rows have no key of ours).
    std::vector<const TableRef *> bases;
    for (const auto &ref : scope.tables) {
        if (ref.isView)
            continue;
        if (!ref.isLink && isEngineTable(ref.canonical))
            t.readOnly = true; // read, never written through a recordset
        BaseTable b;
        b.table = ref.canonical;
        b.ref = ref.alias.isEmpty() ? (ref.isLink ? ref.written : ref.canonical) : ref.alias;
        b.pkColumn = ref.pk;
        // `bases` and t.tables grow together, so one index serves both. It can differ from the
        // position in scope.tables, where views are counted too.
        bases.push_back(&ref);
        t.tables.push_back(b);
    }

    QStringList list = nameColumns(items, bases, t);
    // Taken before the hidden keys are appended, so it counts only the columns the statement asked
    // for.
    t.fieldCount = t.columns.size();
    QStringList keys; // the keyed re-read's predicate
    t.keyExprs.assign(t.tables.size(), QString());
    for (size_t b = 0; b < t.tables.size(); ++b) {
        if (t.readOnly || bases[b]->pk.isEmpty())
            continue;
        const QString key = bases[b]->qualifier + u'.' + quoteIdent(bases[b]->pk);
        t.keyExprs[b] = key;
        // IS rather than "=", because the missing side of an outer join has a NULL key, and only
        // IS matches NULL with NULL. The number is the table's index, so it may skip: with keys on
        // tables 0 and 2 the parameters are :hvk0 and :hvk2.
        keys << key + QStringLiteral(" IS :hvk%1").arg(b);
        if (!m_options.hiddenKeys)
            continue;
        // A key shown as a field is read from there: every result column costs each row.
        const auto shown =
            std::find_if(t.columns.begin(), t.columns.end(), [&](const OutputColumn &c) {
                return c.baseTable == int(b) && sameName(c.sourceColumn, bases[b]->pk);
            });
        if (shown != t.columns.end()) {
            t.tables[b].hiddenKeyColumn = int(shown - t.columns.begin());
            continue;
        }
        OutputColumn c;
        c.name = QStringLiteral("__hv_k%1").arg(b);
        c.baseTable = int(b);
        c.sourceColumn = bases[b]->pk;
        c.declType = QStringLiteral("INTEGER");
        // The key's position is the current column count, so `list` and t.columns must grow in
        // step. For SELECT Name FROM one keyed table, Name is column 0, the key __hv_k0 is column
        // 1 and fieldCount stays 1.
        t.tables[b].hiddenKeyColumn = int(t.columns.size());
        list << key + QStringLiteral(" AS ") + quoteIdent(c.name);
        t.columns.push_back(c);
    }
    const QString itemsSql = list.join(QStringLiteral(", "));
    // The marker precedes FROM, so the first match is the marker itself even if a literal further
    // on contains the same text; 7 is its length.
    t.sql = sql.replace(sql.indexOf(QStringLiteral("%ITEMS%")), 7, itemsSql);

    for (const auto &f : s.from)
        collectLinks(f, scope, bases, t);
    // Must follow collectLinks(), as the choice rests on the links.
    t.manySideTable = manySide(t);
    // No keys means a read-only set or no table with a key: fromSql and both keyed statements then
    // stay empty.
    if (keys.isEmpty())
        return;
    t.fromSql = from;
    // Built from the FROM text alone, without the statement's WHERE or LIMIT, so a row is found
    // again even after an edit makes it fail the original filter. Grouped sets have already
    // returned above.
    const QString head = QStringLiteral("SELECT ") + itemsSql + QStringLiteral(" FROM ") + from
        + QStringLiteral(" WHERE ");
    t.keyedSql = head + keys.join(QStringLiteral(" AND "));
    // Uses the same parameter number as keyedSql, so the key is bound under one name in either
    // statement.
    if (const int many = t.manySideTable; many >= 0 && !bases[size_t(many)]->pk.isEmpty())
        t.manyKeyedSql = head + bases[size_t(many)]->qualifier + u'.'
            + quoteIdent(bases[size_t(many)]->pk) + QStringLiteral(" IS :hvk%1").arg(many);
}

} // namespace hvdb::jet::detail

// INSERT, UPDATE, DELETE and ALTER TABLE statements.

#include "Translator.h"

#include <functional>

namespace hvdb::jet::detail {

namespace {

// Refuses a write into one of the engine's own tables with Jet's permission error `code`.
void refuseEngineTable(const QString &table, int code)
{
    if (isEngineTable(table))
        throwDaoError(code, table);
}

// Matches the Jet type name in any letter case and returns the text that follows the column name
// in ADD COLUMN. The size matters for the text types alone; a name that no branch lists ends in
// the syntax error at the bottom.
QString jetColumnType(const QString &typeName, const QString &size, const QString &column)
{
    const QString type = typeName.toUpper();
    const QString q = quoteIdent(column);
    if (type == QLatin1String("LONG") || type == QLatin1String("INTEGER")
        || type == QLatin1String("INT") || type == QLatin1String("INTEGER4"))
        return QStringLiteral("INTEGER");
    if (type == QLatin1String("SHORT") || type == QLatin1String("SMALLINT")
        || type == QLatin1String("INTEGER2"))
        return QStringLiteral("SMALLINT");
    if (type == QLatin1String("TEXT") || type == QLatin1String("VARCHAR")
        || type == QLatin1String("CHAR") || type == QLatin1String("STRING")
        || type == QLatin1String("ALPHANUMERIC")) {
        // TEXT without a size means 255. toInt() gives 0 for text that is not a number, so the
        // range check refuses that as well: TEXT(50) becomes VARCHAR(50) COLLATE NOCASE, TEXT(300)
        // throws.
        const int n = size.isEmpty() ? 255 : size.toInt();
        if (n < 1 || n > 255)
            throwDaoError(errSyntax, typeName + u'(' + size + u')');
        return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(n);
    }
    if (type == QLatin1String("MEMO") || type == QLatin1String("LONGTEXT")
        || type == QLatin1String("LONGCHAR") || type == QLatin1String("NOTE"))
        return QStringLiteral("TEXT COLLATE NOCASE");
    // SQLite adds a NOT NULL column to an existing table only with a non-null default, hence
    // DEFAULT 0. translateAlter looks for the words NOT NULL in this text, so keep them when
    // changing it.
    if (type == QLatin1String("YESNO") || type == QLatin1String("BIT")
        || type == QLatin1String("LOGICAL") || type == QLatin1String("BOOLEAN"))
        return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0 CHECK (%1 IN (0,1))").arg(q);
    if (type == QLatin1String("DATETIME") || type == QLatin1String("DATE")
        || type == QLatin1String("TIME"))
        return QStringLiteral("DATETIME");
    if (type == QLatin1String("CURRENCY") || type == QLatin1String("MONEY"))
        return QStringLiteral("CURRENCY");
    if (type == QLatin1String("SINGLE") || type == QLatin1String("REAL")
        || type == QLatin1String("FLOAT4") || type == QLatin1String("IEEESINGLE"))
        return QStringLiteral("FLOAT");
    if (type == QLatin1String("DOUBLE") || type == QLatin1String("FLOAT")
        || type == QLatin1String("FLOAT8") || type == QLatin1String("IEEEDOUBLE")
        || type == QLatin1String("NUMBER"))
        return QStringLiteral("DOUBLE");
    // SQLite does not limit an integer column to a byte, whatever its declared type, so the CHECK
    // holds the range.
    if (type == QLatin1String("BYTE") || type == QLatin1String("TINYINT")
        || type == QLatin1String("INTEGER1"))
        return QStringLiteral("TINYINT CHECK (%1 BETWEEN 0 AND 255)").arg(q);
    throwDaoError(errSyntax, typeName);
}

} // namespace

// Builds the statement from the target, an optional column list and a body, which is either a
// rewritten SELECT or a VALUES list. The parts are also stored separately in the Translation, next
// to the complete SQL.
void Translator::translateInsert(const InsertStmt &s, Translation &t)
{
    TableRef target = resolveTable(s.target, s.targetPos);
    if (target.isView)
        throwDaoError(errNotUpdatableQuery);
    // For a link, canonical is the link's name, which says nothing about the engine's own tables,
    // so the check applies to local tables.
    if (!target.isLink)
        refuseEngineTable(target.canonical, errNoInsertPermission);
    t.targetTable = target.canonical;
    t.targetSql = target.targetSql;
    QStringList cols;
    for (const auto &c : s.columns) {
        const SchemaColumn *sc = target.column(c);
        // A table whose columns are not known has an empty list; its names then pass through as
        // written instead of being refused. The same rule holds for the SELECT names below and for
        // SET in translateUpdate.
        if (!sc && !target.columns.empty())
            throwDaoError(errUnknownInsertField, c);
        cols << quoteIdent(sc ? sc->name : c);
    }
    QString body;
    if (s.select) {
        std::vector<ItemInfo> items;
        Scope scope;
        // With items given, select() leaves %ITEMS% where the select list belongs, so the list can
        // be put in once the names have been gathered.
        QString sql = select(*s.select, scope, &items, nullptr);
        QStringList list;
        int exprNo = 1000;
        for (const auto &i : items) {
            list << i.sql;
            // An explicit column list has already filled cols, and the select items then pair with
            // it by position.
            if (!s.columns.empty())
                continue;
            // Jet appends by field name, never by position.
            const QString name = i.hasAlias ? i.alias
                : !i.computed               ? i.column
                                            : QStringLiteral("Expr%1").arg(exprNo++);
            // The field name comes from the alias, else the source column, else a generated
            // Expr1000, Expr1001 and so on; the number advances just for unnamed computed items.
            // INSERT INTO T SELECT b, a FROM S thus gets the column list (b, a), whatever the
            // order of T's columns.
            const SchemaColumn *sc = target.column(name);
            if (!sc && !target.columns.empty())
                throwDaoError(errUnknownInsertField, name);
            cols << quoteIdent(sc ? sc->name : name);
        }
        // 7 is the length of %ITEMS%; change both together.
        sql.replace(sql.indexOf(QStringLiteral("%ITEMS%")), 7, list.join(QStringLiteral(", ")));
        t.insertSelectSql = sql;
        body = sql;
    } else {
        // VALUES has no FROM clause, so its expressions are translated against a scope without
        // tables.
        Scope empty;
        QStringList values;
        for (const auto &v : s.values)
            values << expr(v, empty);
        body = QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + u')';
    }
    // Stays empty for VALUES without a column list, which leaves SQLite to assign the values by
    // column position.
    t.insertColumnsSql = cols.isEmpty() ? QString() : u'(' + cols.join(QStringLiteral(", ")) + u')';
    t.sql = (m_options.orIgnore ? QStringLiteral("INSERT OR IGNORE INTO ")
                                : QStringLiteral("INSERT INTO "))
        + target.targetSql + (t.insertColumnsSql.isEmpty() ? QString() : u' ' + t.insertColumnsSql)
        + u' ' + body;
}

// Finds the one table being written, translates the assignments, then turns a join into SQLite's
// UPDATE ... FROM. The target is a pointer into scope.tables, so that vector must not grow after
// collectTables.
void Translator::translateUpdate(const UpdateStmt &s, Translation &t)
{
    Scope scope;
    collectTables(s.from, scope);

    // The one table the SET clause writes.
    const TableRef *target = nullptr;
    for (const auto &a : s.sets) {
        const TableRef *ref = nullptr;
        if (!a.qualifier.isEmpty()) {
            ref = scope.find(a.qualifier);
            if (!ref)
                throwDaoError(errNoSuchTable, a.qualifier);
        } else if (scope.tables.size() == 1) {
            ref = &scope.tables.front();
        } else {
            // An unqualified column belongs to the first table that has it. If no table lists it,
            // the first table is taken and the column check further down decides.
            for (const auto &tr : scope.tables) {
                if (tr.column(a.column)) {
                    ref = &tr;
                    break;
                }
            }
            if (!ref)
                ref = &scope.tables.front();
        }
        // Compares addresses within scope.tables, so two aliases of one table count as different
        // targets.
        if (target && target != ref)
            throwDaoError(errNotUpdatableQuery);
        target = ref;
    }
    // target is set by the loop over the assignments, so a statement needs at least one of them to
    // get here.
    if (target->isView)
        throwDaoError(errNotUpdatableQuery);
    if (!target->isLink)
        refuseEngineTable(target->canonical, errNoUpdatePermission);
    t.targetTable = target->canonical;

    QStringList sets;
    for (const auto &a : s.sets) {
        const SchemaColumn *c = target->column(a.column);
        if (!c && !target->columns.empty())
            throwDaoError(errItemNotFound, a.column);
        // The left side carries no qualifier because SQLite accepts only bare column names in SET;
        // the value may refer to any table in scope.
        sets << quoteIdent(c ? c->name : a.column) + QStringLiteral(" = ") + expr(a.value, scope);
    }

    QString targetSql = target->targetSql;
    // The translated expressions name the table by its qualifier, so the target must carry that
    // name when it differs from the table's own text.
    if (!target->alias.isEmpty() || target->isLink)
        targetSql += QStringLiteral(" AS ") + target->qualifier;
    QString sql =
        (m_options.orIgnore ? QStringLiteral("UPDATE OR IGNORE ") : QStringLiteral("UPDATE "))
        + targetSql + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));

    QStringList conditions;
    if (s.from->kind == FromNode::Join) {
        // UPDATE a INNER JOIN b ON k SET ... → UPDATE a SET ... FROM b WHERE k
        QStringList others;
        // Visits the join tree left, right, then the node's own ON. Leaves other than the target
        // go to the FROM list and each ON becomes a condition. Moving ON into WHERE keeps the
        // meaning for inner joins alone, so other joins are refused.
        std::function<void(const FromPtr &)> walk = [&](const FromPtr &node) {
            if (node->kind == FromNode::Table) {
                for (const auto &tr : scope.tables) {
                    if (&tr != target && sameName(tr.written, node->name)
                        && tr.alias == node->alias)
                        others << tr.fromSql;
                }
                return;
            }
            if (node->joinType != FromNode::Inner)
                throw CDaoException(
                    errReserved, QStringLiteral("An UPDATE over an outer join is not supported."));
            walk(node->left);
            walk(node->right);
            conditions << u'(' + expr(node->on, scope) + u')';
        };
        walk(s.from);
        sql += QStringLiteral(" FROM ") + others.join(QStringLiteral(", "));
    }
    if (s.where)
        conditions << u'(' + expr(s.where, scope) + u')';
    // The parts are joined with AND, so each was put in parentheses: ON a.k = b.k with WHERE a.y =
    // 2 OR a.y = 3 gives (a.k = b.k) AND (a.y = 2 OR a.y = 3). Without them the OR would escape
    // the join condition.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    t.sql = sql;
}

// Picks the table to delete from, then emits a plain DELETE for one table or a key subquery for a
// join or a list of tables.
void Translator::translateDelete(const DeleteStmt &s, Translation &t)
{
    Scope scope;
    for (const auto &f : s.from)
        collectTables(f, scope);
    const bool single = s.from.size() == 1 && s.from.front()->kind == FromNode::Table;

    const TableRef *target = nullptr;
    if (!s.targetRef.isEmpty()) {
        target = scope.find(s.targetRef);
        if (!target)
            throwDaoError(errNoSuchTable, s.targetRef);
    } else if (single) {
        target = &scope.tables.front();
    } else {
        // Jet deletes from the many side of the join.
        SelectStmt probe;
        SelectItem all;
        all.star = true;
        probe.items.push_back(all);
        probe.from = s.from;
        Translation pt;
        translateSelect(probe, pt);
        if (pt.manySideTable < 0)
            throwDaoError(errNotUpdatableQuery);
        for (const auto &tr : scope.tables) {
            if (sameName(tr.canonical, pt.tables[size_t(pt.manySideTable)].table))
                target = &tr;
        }
    }
    if (target->isView)
        throwDaoError(errNotUpdatableQuery);
    if (!target->isLink)
        refuseEngineTable(target->canonical, errNoDeletePermission);
    t.targetTable = target->canonical;

    if (single) {
        QString targetSql = target->targetSql;
        if (!target->alias.isEmpty() || target->isLink)
            targetSql += QStringLiteral(" AS ") + target->qualifier;
        t.sql = QStringLiteral("DELETE FROM ") + targetSql;
        if (s.where)
            t.sql += QStringLiteral(" WHERE ") + expr(s.where, scope);
        return;
    }
    // SQLite's DELETE takes no join, so the join moves into a subquery that returns the keys of
    // the rows to remove. A row that the join yields several times is still deleted once. Without
    // an INTEGER PRIMARY KEY column, rowid identifies the row.
    const QString key = target->pk.isEmpty() ? QStringLiteral("rowid") : quoteIdent(target->pk);
    t.sql = QStringLiteral("DELETE FROM ") + target->targetSql + QStringLiteral(" WHERE ") + key
        + QStringLiteral(" IN (SELECT ") + target->qualifier + u'.' + key + QStringLiteral(" FROM ")
        + fromListSql(s.from, scope)
        + (s.where ? QStringLiteral(" WHERE ") + expr(s.where, scope) : QString()) + u')';
}

void Translator::translateIndex(const IndexStmt &s, Translation &t)
{
    // The table is resolved and checked for DROP INDEX too, although SQLite's statement names the
    // index alone.
    const TableRef table = resolveTable(s.table, s.tablePos);
    if (table.isView || table.isLink)
        throwDaoError(errNotUpdatableQuery);
    refuseEngineTable(table.canonical, errNoDesignPermission);
    t.alterTable = table.canonical;
    t.targetTable = table.canonical;
    t.indexName = s.name;
    if (s.drop) {
        t.kind = StatementKind::DropIndex;
        t.sql = QStringLiteral("DROP INDEX ") + quoteIdent(s.name);
        return;
    }
    t.kind = StatementKind::CreateIndex;
    QStringList columns;
    for (size_t i = 0; i < s.columns.size(); ++i) {
        // Here an unknown column is refused even when the table's column list is empty, unlike in
        // INSERT and UPDATE.
        const SchemaColumn *sc = table.column(s.columns[i]);
        if (!sc)
            throwDaoError(errItemNotFound, s.columns[i]);
        // descending runs parallel to columns and needs an entry for each. Columns a and b with
        // flags false and true give (a, b DESC), quoting aside.
        columns << quoteIdent(sc->name) + (s.descending[i] ? QStringLiteral(" DESC") : QString());
    }
    t.sql = QStringLiteral("CREATE ") + (s.unique ? QStringLiteral("UNIQUE ") : QString())
        + QStringLiteral("INDEX ") + quoteIdent(s.name) + QStringLiteral(" ON ")
        + quoteIdent(table.canonical) + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + u')';
}

// Adds either a column, with complete SQL in t.sql, or a foreign key, for which just the
// constraint clause is produced.
void Translator::translateAlter(const AlterStmt &s, Translation &t)
{
    const TableRef table = resolveTable(s.table, s.tablePos);
    if (table.isView || table.isLink)
        throwDaoError(errNotUpdatableQuery);
    refuseEngineTable(table.canonical, errNoDesignPermission);
    t.alterTable = table.canonical;
    t.targetTable = table.canonical;
    if (!s.addConstraint) {
        t.kind = StatementKind::AlterAddColumn;
        if (table.column(s.column))
            throwDaoError(errFieldExists, s.column, table.canonical);
        t.alterColumn = s.column;
        t.alterColumnDecl = jetColumnType(s.typeName, s.typeSize, s.column);
        // Passes for the yes/no types, whose declaration already holds NOT NULL and a default; any
        // other type with NOT NULL is refused.
        if (s.notNull && !t.alterColumnDecl.contains(QLatin1String("NOT NULL")))
            throwDaoError(errSyntax, QStringLiteral("NOT NULL")); // SQLite needs a default for it
        t.sql = QStringLiteral("ALTER TABLE ") + quoteIdent(table.canonical)
            + QStringLiteral(" ADD COLUMN ") + quoteIdent(s.column) + u' ' + t.alterColumnDecl;
        return;
    }
    // SQLite's ALTER TABLE cannot add a foreign key to an existing table, so this branch leaves
    // t.sql alone and hands over the clause in constraintSql.
    t.kind = StatementKind::AlterAddConstraint;
    const TableRef parent = resolveTable(s.refTable, s.refTablePos);
    if (parent.isView || parent.isLink)
        throwDaoError(errNotUpdatableQuery);
    QStringList from, to;
    for (const auto &c : s.fkColumns) {
        const SchemaColumn *sc = table.column(c);
        if (!sc)
            throwDaoError(errItemNotFound, c);
        from << quoteIdent(sc->name);
    }
    // REFERENCES without columns means the parent's primary key, which must therefore exist.
    if (s.refColumns.empty()) {
        if (parent.pk.isEmpty())
            throwDaoError(errSyntax, s.refTable);
        to << quoteIdent(parent.pk);
    }
    for (const auto &c : s.refColumns) {
        const SchemaColumn *sc = parent.column(c);
        if (!sc)
            throwDaoError(errItemNotFound, c);
        to << quoteIdent(sc->name);
    }
    // Columns pair by position, so the counts must match: two foreign key columns against a
    // parent's single implied key column are refused.
    if (from.size() != to.size())
        throwDaoError(errSyntax, s.constraintName);
    t.constraintName = s.constraintName;
    t.constraintSql = QStringLiteral("CONSTRAINT ") + quoteIdent(s.constraintName)
        + QStringLiteral(" FOREIGN KEY (") + from.join(QStringLiteral(", "))
        + QStringLiteral(") REFERENCES ") + quoteIdent(parent.canonical) + QStringLiteral(" (")
        + to.join(QStringLiteral(", ")) + u')';
}

} // namespace hvdb::jet::detail

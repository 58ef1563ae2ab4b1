#pragma once

// The translator's working parts, shared by its files (expressions, SELECT, the writes).
// Internal to the engine.

#include "Errors.h"
#include "JetAst.h"
#include "JetTranslator.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace hvdb::jet::detail {

// How deep the emitted expressions may nest, as SQLite counts it (it refuses more than 1000):
// every construct is one level, a chain of n operands n - 1 levels.
constexpr int kMaxExpressionDepth = 800;

QString quoteIdent(const QString &s);
QString quoteString(const QString &s);
// Parameter names: brackets already stripped by the lexer; letter case ignored.
QString normName(const QString &s);
bool sameName(const QString &a, const QString &b);
QString formatDouble(double v);
int daoTypeOfParameter(const QString &typeName); // 3075 for a type Jet does not know
bool isAggregate(const QString &fn);
// The engine's own tables (the stored-query catalog, the properties, SQLite's AutoNumber
// counters and schema): only the engine's own calls change them, never a statement.
bool isEngineTable(const QString &table);

// A table or view named in a FROM clause.
struct TableRef {
    QString written;   // as the statement names it
    QString canonical; // letter case of the schema; the link name for a link
    QString alias;
    QString qualifier; // how emitted SQL refers to it
    QString fromSql;   // its text in a FROM clause
    QString targetSql; // its text as an INSERT/UPDATE/DELETE target (no alias)
    bool isView = false;
    bool isLink = false;
    std::vector<SchemaColumn> columns;
    QString pk;         // INTEGER PRIMARY KEY column
    int baseIndex = -1; // index into Translation::tables (top level), -1 for views

    bool matches(const QString &ref) const
    {
        if (!alias.isEmpty())
            return sameName(alias, ref);
        return sameName(written, ref) || sameName(canonical, ref);
    }
    const SchemaColumn *column(const QString &name) const
    {
        for (const auto &c : columns) {
            if (sameName(c.name, name))
                return &c;
        }
        return nullptr;
    }
};

struct Scope {
    const Scope *parent = nullptr;
    std::vector<TableRef> tables;
    std::vector<QString> aliases; // select-list aliases (ORDER BY may name them)

    const TableRef *find(const QString &ref) const
    {
        for (const auto &t : tables) {
            if (t.matches(ref))
                return &t;
        }
        return nullptr;
    }
};

// What a column reference resolved to.
struct Resolved {
    QString sql;
    const TableRef *table = nullptr; // set for a column of a table of the current scope
    QString column;                  // canonical column name
};

// Naming and origin of one select-list item at the top level.
struct ItemInfo {
    QString sql;
    QString alias; // explicit alias
    bool hasAlias = false;
    const TableRef *table = nullptr;
    QString column;
    QString declType;
    bool computed = true;
};

class Translator
{
public:
    Translator(const SchemaCatalog &catalog, const TranslateOptions &options)
        : m_catalog(catalog), m_options(options)
    {}

    Translation run(const QString &text);

private:
    void declareParameters(const std::vector<ParamDecl> &decls);
    QString param(const QString &written, bool implicit);
    QString literal(int ordinal);

    TableRef resolveTable(const QString &name, int pos);
    void collectTables(const FromPtr &node, Scope &scope);
    QString fromSql(const FromPtr &node, const Scope &scope);
    QString fromListSql(const std::vector<FromPtr> &from, const Scope &scope);

    Resolved column(const Expr &e, const Scope &scope);
    QString expr(const ExprPtr &e, const Scope &scope);
    QString binary(const Expr &e, const Scope &scope);
    QString call(const Expr &e, const Scope &scope);

    // Adds `levels` to the nesting depth for its lifetime; refuses what SQLite would not parse.
    class Nesting
    {
    public:
        Nesting(Translator &t, int levels, int pos) : m_t(t), m_levels(levels)
        {
            m_t.m_depth += levels;
            if (m_t.m_depth > kMaxExpressionDepth)
                throwTooComplex(m_t.m_text.mid(pos, 40).trimmed());
        }
        ~Nesting() { m_t.m_depth -= m_levels; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        Translator &m_t;
        int m_levels;
    };
    QString declTypeOf(const Expr &e, const Scope &scope);
    static bool hasAggregate(const ExprPtr &e);

    // A SELECT over `scope` (empty, its parent set); with `items` the select list is left as
    // "%ITEMS%" and its naming information gathered instead.
    QString select(const SelectStmt &s, Scope &scope, std::vector<ItemInfo> *items,
                   QString *fromOut);
    QString subselect(const SelectStmt &s, const Scope &parent);
    void translateSelect(const SelectStmt &s, Translation &t);
    static int baseIndex(const std::vector<const TableRef *> &bases, const TableRef *r);
    QStringList nameColumns(const std::vector<ItemInfo> &items,
                            const std::vector<const TableRef *> &bases, Translation &t);
    void collectLinks(const FromPtr &node, const Scope &scope,
                      const std::vector<const TableRef *> &bases, Translation &t);
    void translateInsert(const InsertStmt &s, Translation &t);
    void translateUpdate(const UpdateStmt &s, Translation &t);
    void translateDelete(const DeleteStmt &s, Translation &t);
    void translateAlter(const AlterStmt &s, Translation &t);
    void translateIndex(const IndexStmt &s, Translation &t);

    const SchemaCatalog &m_catalog;
    const TranslateOptions &m_options;
    std::vector<ParamRef> m_params;
    QHash<QString, int> m_paramIndex;
    QHash<QString, bool> m_declared;
    QString m_text;
    int m_depth = 0;
    std::set<int> m_literals; // ordinals emitted as ":hvl<i>"
};

} // namespace hvdb::jet::detail

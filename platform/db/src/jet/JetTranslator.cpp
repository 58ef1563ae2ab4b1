#include "JetTranslator.h"

#include "Errors.h"
#include "JetParser.h"

#include <QHash>
#include <QSet>

#include <functional>

#include <algorithm>
#include <map>

namespace hvdb::jet {

namespace {

QString quoteIdent(const QString &s)
{
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString quoteString(const QString &s)
{
    QString q = s;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// Parameter names: brackets already stripped by the lexer; letter case ignored.
QString normName(const QString &s)
{
    return s.trimmed().toLower();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString formatDouble(double v)
{
    QString s = QString::number(v, 'g', 17);
    if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
        s += QStringLiteral(".0");
    return s;
}

int daoTypeOfParameter(const QString &typeName)
{
    static const std::map<QString, int> types = {
        {"bit", 1},      {"yesno", 1},      {"logical", 1},   {"logical1", 1},
        {"boolean", 1},  {"byte", 2},       {"integer1", 2},  {"tinyint", 2},
        {"short", 3},    {"smallint", 3},   {"integer2", 3},  {"long", 4},
        {"int", 4},      {"integer", 4},    {"integer4", 4},  {"counter", 4},
        {"currency", 5}, {"money", 5},      {"single", 6},    {"real", 6},
        {"float4", 6},   {"ieeesingle", 6}, {"double", 7},    {"float", 7},
        {"float8", 7},   {"ieeedouble", 7}, {"number", 7},    {"numeric", 7},
        {"datetime", 8}, {"date", 8},       {"time", 8},      {"text", 10},
        {"char", 10},    {"varchar", 10},   {"string", 10},   {"alphanumeric", 10},
        {"memo", 12},    {"longtext", 12},  {"longchar", 12}, {"note", 12},
        {"value", 0},    {"variant", 0},
    };
    const auto it = types.find(typeName.toLower());
    if (it == types.end())
        throwDaoError(errSyntax, typeName);
    return it->second;
}

// How deep the emitted expressions may nest, as SQLite counts it (it refuses more than 1000):
// every construct is one level, a chain of n operands n - 1 levels.
constexpr int kMaxExpressionDepth = 800;
// Operands per hv_cat() call; SQLite takes up to 127 arguments.
constexpr qsizetype kConcatArgs = 100;

bool isComparison(const QString &op)
{
    for (const char *c : {"=", "<>", "<", ">", "<=", ">=", "LIKE"}) {
        if (op == QLatin1String(c))
            return true;
    }
    return false;
}

// Jet's "&": NULL only when every operand is NULL; hv_cat() calls of kConcatArgs operands.
QString concatSql(const QStringList &operands)
{
    QString sql;
    qsizetype i = 0;
    while (i < operands.size()) {
        QStringList args;
        if (!sql.isEmpty())
            args << sql;
        while (i < operands.size() && args.size() < kConcatArgs)
            args << operands[i++];
        sql = QStringLiteral("hv_cat(") + args.join(QStringLiteral(", ")) + u')';
    }
    return sql;
}

// One chain's operator between two emitted operands.
QString chainSeparator(const QString &op)
{
    if (op == QLatin1String("/"))
        return QStringLiteral(" * 1.0 / "); // Jet divides as floating point
    if (op == QLatin1String("\\"))
        return QStringLiteral(" / ");
    if (op == QLatin1String("MOD"))
        return QStringLiteral(" % ");
    return u' ' + op + u' ';
}

// The engine's own tables (the stored-query catalog, the properties, SQLite's AutoNumber
// counters and schema): only the engine's own calls change them, never a statement.
bool isEngineTable(const QString &table)
{
    return table.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// Refuses a write into one of the engine's own tables with Jet's permission error `code`.
void refuseEngineTable(const QString &table, int code)
{
    if (isEngineTable(table))
        throwDaoError(code, table);
}

bool isAggregate(const QString &fn)
{
    for (const char *a :
         {"count", "sum", "avg", "min", "max", "first", "last", "stdev", "stdevp", "var", "varp"}) {
        if (fn.compare(QLatin1String(a), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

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

    const SchemaCatalog &m_catalog;
    const TranslateOptions &m_options;
    std::vector<ParamRef> m_params;
    QHash<QString, int> m_paramIndex;
    QHash<QString, bool> m_declared;
    QString m_text;
    int m_depth = 0;
    std::set<int> m_literals; // ordinals emitted as ":hvl<i>"
};

void Translator::declareParameters(const std::vector<ParamDecl> &decls)
{
    for (const auto &d : decls) {
        const QString n = normName(d.name);
        if (m_paramIndex.contains(n))
            throwDaoError(errSyntax, d.name);
        ParamRef p;
        p.name = n;
        p.displayName = d.name;
        p.declaredType = daoTypeOfParameter(d.typeName);
        m_paramIndex.insert(n, int(m_params.size()));
        m_params.push_back(p);
        m_declared.insert(n, true);
    }
}

QString Translator::param(const QString &written, bool implicit)
{
    const QString n = normName(written);
    auto it = m_paramIndex.find(n);
    int index;
    if (it == m_paramIndex.end()) {
        ParamRef p;
        p.name = n;
        p.displayName = written;
        p.implicitName = implicit;
        index = int(m_params.size());
        m_paramIndex.insert(n, index);
        m_params.push_back(p);
    } else {
        index = *it;
    }
    return QStringLiteral(":hvp%1").arg(index);
}

QString Translator::literal(int ordinal)
{
    m_literals.insert(ordinal);
    return QStringLiteral(":hvl%1").arg(ordinal);
}

TableRef Translator::resolveTable(const QString &name, int)
{
    TableRef t;
    t.written = name;
    if (const auto link = m_catalog.linkTarget(name)) {
        t.isLink = true;
        t.canonical = name;
        t.targetSql = *link;
        t.columns = m_catalog.columns(*link);
    } else {
        bool isView = false;
        const auto canonical = m_catalog.resolveTable(name, &isView);
        if (!canonical)
            throwDaoError(errNoSuchTable, name);
        t.canonical = *canonical;
        t.isView = isView;
        t.targetSql = quoteIdent(t.canonical);
        t.columns = m_catalog.columns(t.canonical);
    }
    int pkCount = 0;
    for (const auto &c : t.columns) {
        if (c.primaryKey) {
            ++pkCount;
            if (c.declType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                t.pk = c.name;
        }
    }
    if (pkCount != 1 || t.isView)
        t.pk.clear();
    return t;
}

void Translator::collectTables(const FromPtr &node, Scope &scope)
{
    if (node->kind == FromNode::Join) {
        collectTables(node->left, scope);
        collectTables(node->right, scope);
        return;
    }
    TableRef t = resolveTable(node->name, node->pos);
    t.alias = node->alias;
    const QString visible = t.alias.isEmpty() ? (t.isLink ? t.written : t.canonical) : t.alias;
    t.qualifier = quoteIdent(visible);
    if (t.isLink)
        t.fromSql = t.targetSql + QStringLiteral(" AS ") + t.qualifier;
    else
        t.fromSql =
            t.alias.isEmpty() ? t.targetSql : t.targetSql + QStringLiteral(" AS ") + t.qualifier;
    for (const auto &other : scope.tables) {
        if (other.matches(visible))
            throwDaoError(errSyntax, visible); // the same name twice in one FROM
    }
    scope.tables.push_back(std::move(t));
}

QString Translator::fromSql(const FromPtr &node, const Scope &scope)
{
    QString s;
    if (node->kind == FromNode::Table) {
        const TableRef *t = nullptr;
        for (const auto &c : scope.tables) {
            if (sameName(c.written, node->name) && c.alias == node->alias)
                t = &c;
        }
        s = t->fromSql;
    } else {
        static const char *const joins[] = {" INNER JOIN ", " LEFT JOIN ", " RIGHT JOIN "};
        s = fromSql(node->left, scope) + QLatin1String(joins[node->joinType])
            + fromSql(node->right, scope) + QStringLiteral(" ON ") + expr(node->on, scope);
    }
    return node->parenthesised && node->kind == FromNode::Join ? u'(' + s + u')' : s;
}

QString Translator::fromListSql(const std::vector<FromPtr> &from, const Scope &scope)
{
    QStringList parts;
    for (const auto &f : from)
        parts << fromSql(f, scope);
    return parts.join(QStringLiteral(", "));
}

Resolved Translator::column(const Expr &e, const Scope &scope)
{
    Resolved r;
    if (e.qualifier.isEmpty()) {
        const QString n = normName(e.text);
        if (m_declared.contains(n) || m_options.implicitParams.count(n)) {
            r.sql = param(e.text, !m_declared.contains(n));
            return r;
        }
        for (const Scope *sc = &scope; sc; sc = sc->parent) {
            const TableRef *found = nullptr;
            int matches = 0;
            for (const auto &t : sc->tables) {
                if (t.column(e.text)) {
                    found = &t;
                    ++matches;
                }
            }
            if (matches == 1) {
                r.column = found->column(e.text)->name;
                if (sc == &scope) {
                    r.table = found;
                    r.sql = found->qualifier + u'.' + quoteIdent(r.column);
                } else {
                    r.sql = quoteIdent(r.column);
                }
                return r;
            }
            if (matches > 1) {
                r.sql = quoteIdent(e.text); // ambiguous: SQLite reports it, as Jet would
                return r;
            }
        }
        for (const Scope *sc = &scope; sc; sc = sc->parent) {
            for (const auto &a : sc->aliases) {
                if (sameName(a, e.text)) {
                    r.sql = quoteIdent(a);
                    return r;
                }
            }
            for (const auto &t : sc->tables) {
                if (t.columns.empty()) { // nothing known of it: leave the name to SQLite
                    r.sql = quoteIdent(e.text);
                    return r;
                }
            }
        }
        r.sql = param(e.text, true); // Jet's rule: an unknown name is a parameter
        return r;
    }

    const QString full = e.qualifier + u'.' + e.text;
    const QString n = normName(full);
    if (m_declared.contains(n) || m_options.implicitParams.count(n)) {
        r.sql = param(full, !m_declared.contains(n));
        return r;
    }
    for (const Scope *sc = &scope; sc; sc = sc->parent) {
        if (const TableRef *t = sc->find(e.qualifier)) {
            if (const SchemaColumn *c = t->column(e.text)) {
                r.column = c->name;
                if (sc == &scope)
                    r.table = t;
                r.sql = t->qualifier + u'.' + quoteIdent(c->name);
                return r;
            }
            if (t->columns.empty()) {
                r.sql = t->qualifier + u'.' + quoteIdent(e.text);
                return r;
            }
            r.sql = param(full, true);
            return r;
        }
    }
    r.sql = param(full, true);
    return r;
}

QString Translator::call(const Expr &e, const Scope &scope)
{
    QStringList args;
    for (const auto &a : e.args)
        args << expr(a, scope);
    const QString fn = e.text.toLower();
    const auto arity = [&](int lo, int hi) {
        if (int(args.size()) < lo || int(args.size()) > hi)
            throwDaoError(errSyntax, e.text);
    };
    if (fn == QLatin1String("isnull")) {
        arity(1, 1);
        return u'(' + args[0] + QStringLiteral(" IS NULL)");
    }
    if (fn == QLatin1String("now") || fn == QLatin1String("date") || fn == QLatin1String("time")) {
        arity(0, 0);
        // SQLite's 'now' stays the same within one step, so one UPDATE writes one time.
        return QStringLiteral("hv_") + fn + QStringLiteral("(julianday('now'))");
    }
    if (fn == QLatin1String("iif")) {
        arity(3, 3);
        return QStringLiteral("iif(") + args.join(QStringLiteral(", ")) + u')';
    }
    if (fn == QLatin1String("nz")) {
        arity(1, 2);
        return QStringLiteral("hv_nz(") + args.join(QStringLiteral(", ")) + u')';
    }
    if (isAggregate(fn))
        arity(1, 1);
    // As written, so that SQLite's "no such function" names it as the statement does.
    return e.text + u'(' + args.join(QStringLiteral(", ")) + u')';
}

QString Translator::expr(const ExprPtr &ep, const Scope &scope)
{
    const Expr &e = *ep;
    const Nesting nesting(*this, 1, e.pos);
    switch (e.kind) {
    case Expr::Number:
        if (e.literal >= 0 && m_options.literalParams)
            return literal(e.literal);
        return e.text;
    case Expr::String:
        if (e.literal >= 0 && m_options.literalParams)
            return literal(e.literal);
        return quoteString(e.text);
    case Expr::Null:
        return QStringLiteral("NULL");
    case Expr::Boolean:
        return e.number != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case Expr::Date:
        if (e.literal >= 0 && m_options.literalParams)
            return literal(e.literal);
        return formatDouble(e.number);
    case Expr::Column:
        return column(e, scope).sql;
    case Expr::Param:
        return param(e.text, !m_declared.contains(normName(e.text)));
    case Expr::Star:
        return QStringLiteral("*");
    case Expr::Call:
        return call(e, scope);
    case Expr::Unary:
        if (e.text == QLatin1String("NOT"))
            return QStringLiteral("(NOT ") + expr(e.args[0], scope) + u')';
        return u'(' + e.text + u' ' + expr(e.args[0], scope) + u')';
    case Expr::Binary:
        return binary(e, scope);
    case Expr::IsNull:
        return u'(' + expr(e.args[0], scope)
            + (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
    case Expr::Between:
        return u'(' + expr(e.args[0], scope) + (e.negated ? QStringLiteral(" NOT") : QString())
            + QStringLiteral(" BETWEEN ") + expr(e.args[1], scope) + QStringLiteral(" AND ")
            + expr(e.args[2], scope) + u')';
    case Expr::InList: {
        QStringList list;
        for (size_t i = 1; i < e.args.size(); ++i)
            list << expr(e.args[i], scope);
        return u'(' + expr(e.args[0], scope)
            + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("))
            + list.join(QStringLiteral(", ")) + QStringLiteral("))");
    }
    case Expr::InSelect:
        return u'(' + expr(e.args[0], scope)
            + (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("))
            + subselect(*e.select, scope) + QStringLiteral("))");
    case Expr::Exists:
        return QStringLiteral("(EXISTS (") + subselect(*e.select, scope) + QStringLiteral("))");
    case Expr::Subquery:
        return u'(' + subselect(*e.select, scope) + u')';
    case Expr::Paren: // every other emitted construct is atomic or parenthesised already
        return expr(e.args[0], scope);
    case Expr::Collate:
        return u'(' + expr(e.args[0], scope) + QStringLiteral(" COLLATE ") + e.text + u')';
    }
    return QString();
}

// Left-associative chains are emitted flat where SQLite's precedence allows it, so that long
// chains do not nest parentheses (SQLite's parser has a small stack).
QString Translator::binary(const Expr &e, const Scope &scope)
{
    const QString &level = e.ops.front();
    const qsizetype n = qsizetype(e.args.size());
    const int depth =
        level == QLatin1String("&") ? int((n + kConcatArgs - 2) / (kConcatArgs - 1)) : int(n - 1);
    const Nesting nesting(*this, depth, e.pos);
    QStringList operands;
    operands.reserve(n);
    for (const auto &a : e.args)
        operands << expr(a, scope);
    if (level == QLatin1String("&"))
        return concatSql(operands);
    QString sql;
    if (level == QLatin1String("^")) {
        sql = operands[0];
        for (qsizetype i = 1; i < n; ++i)
            sql = QStringLiteral("pow(") + sql + QStringLiteral(", ") + operands[i] + u')';
        return sql;
    }
    if (isComparison(level)) { // SQLite ranks "=" below "<"; Jet ranks them alike
        sql = operands[0];
        for (qsizetype i = 1; i < n; ++i)
            sql = u'(' + sql + u' ' + e.ops[size_t(i - 1)] + u' ' + operands[i] + u')';
        return sql;
    }
    const bool integral = level == QLatin1String("\\") || level == QLatin1String("MOD");
    sql = u'(';
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            sql += chainSeparator(e.ops[size_t(i - 1)]);
        sql += integral
            ? QStringLiteral("CAST(round(") + operands[i] + QStringLiteral(") AS INTEGER)")
            : operands[i];
    }
    return sql + u')';
}

bool Translator::hasAggregate(const ExprPtr &e)
{
    if (!e)
        return false;
    if (e->kind == Expr::Call && isAggregate(e->text))
        return true;
    // Subqueries aggregate for themselves.
    return std::any_of(e->args.begin(), e->args.end(),
                       [&](const ExprPtr &a) { return hasAggregate(a); });
}

QString Translator::declTypeOf(const Expr &e, const Scope &scope)
{
    switch (e.kind) {
    case Expr::Paren:
    case Expr::Collate:
        return declTypeOf(*e.args[0], scope);
    case Expr::IsNull:
    case Expr::Between:
    case Expr::InList:
    case Expr::InSelect:
    case Expr::Exists:
        return QStringLiteral("BOOLEAN");
    case Expr::Unary:
        return e.text == QLatin1String("NOT") ? QStringLiteral("BOOLEAN")
                                              : declTypeOf(*e.args[0], scope);
    case Expr::Binary: {
        const QString &op = e.ops.back(); // the operator applied last
        if (isComparison(op) || op == QLatin1String("AND") || op == QLatin1String("OR"))
            return QStringLiteral("BOOLEAN");
        if (op == QLatin1String("&"))
            return QStringLiteral("TEXT");
        if (op == QLatin1String("/"))
            return QStringLiteral("DOUBLE");
        return QString();
    }
    case Expr::Date:
        return QStringLiteral("DATETIME");
    case Expr::String:
        return QStringLiteral("TEXT");
    case Expr::Call: {
        const QString fn = e.text.toLower();
        if (fn == QLatin1String("count"))
            return QStringLiteral("INTEGER");
        if (fn == QLatin1String("isnull"))
            return QStringLiteral("BOOLEAN");
        if (fn == QLatin1String("now") || fn == QLatin1String("date")
            || fn == QLatin1String("time"))
            return QStringLiteral("DATETIME");
        if ((fn == QLatin1String("min") || fn == QLatin1String("max") || fn == QLatin1String("sum"))
            && !e.args.empty())
            return declTypeOf(*e.args[0], scope);
        return QString();
    }
    case Expr::Column: {
        for (const Scope *sc = &scope; sc; sc = sc->parent) {
            for (const auto &t : sc->tables) {
                if (!e.qualifier.isEmpty() && !t.matches(e.qualifier))
                    continue;
                if (const SchemaColumn *c = t.column(e.text))
                    return c->declType;
            }
        }
        return QString();
    }
    default:
        return QString();
    }
}

QString Translator::subselect(const SelectStmt &s, const Scope &parent)
{
    Scope scope;
    scope.parent = &parent;
    return select(s, scope, nullptr, nullptr);
}

QString Translator::select(const SelectStmt &s, Scope &scope, std::vector<ItemInfo> *items,
                           QString *fromOut)
{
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
    for (size_t b = 0; b < t.tables.size(); ++b) {
        if (!t.tables[b].pkColumn.isEmpty())
            return int(b);
    }
    return -1;
}

int Translator::baseIndex(const std::vector<const TableRef *> &bases, const TableRef *r)
{
    const auto it = std::find(bases.begin(), bases.end(), r);
    return r && it != bases.end() ? int(it - bases.begin()) : -1;
}

// Jet's field names: the alias; else the column; "table.column" when the same column name comes
// from two different tables; Expr1000... for unnamed expressions. Returns the select list.
QStringList Translator::nameColumns(const std::vector<ItemInfo> &items,
                                    const std::vector<const TableRef *> &bases, Translation &t)
{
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
    std::vector<ExprPtr> conj{node->on};
    while (!conj.empty()) {
        const ExprPtr e = unwrap(conj.back());
        conj.pop_back();
        if (e->kind == Expr::Binary && e->text == QLatin1String("AND")) {
            conj.insert(conj.end(), e->args.rbegin(), e->args.rend());
            continue;
        }
        if (e->kind != Expr::Binary || e->text != QLatin1String("=") || e->args.size() != 2)
            continue;
        const ExprPtr a = unwrap(e->args[0]), b = unwrap(e->args[1]);
        if (a->kind != Expr::Column || b->kind != Expr::Column)
            continue;
        const Resolved ra = column(*a, scope), rb = column(*b, scope);
        const int ia = baseIndex(bases, ra.table), ib = baseIndex(bases, rb.table);
        if (ia >= 0 && ib >= 0 && ia != ib)
            t.links.push_back(JoinLink{ia, ra.column, ib, rb.column});
    }
}

void Translator::translateSelect(const SelectStmt &s, Translation &t)
{
    std::vector<ItemInfo> items;
    Scope scope;
    QString from;
    QString sql = select(s, scope, &items, &from);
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
        bases.push_back(&ref);
        t.tables.push_back(b);
    }

    QStringList list = nameColumns(items, bases, t);
    t.fieldCount = t.columns.size();
    QStringList keys; // the keyed re-read's predicate
    for (size_t b = 0; b < t.tables.size(); ++b) {
        if (t.readOnly || bases[b]->pk.isEmpty())
            continue;
        const QString key = bases[b]->qualifier + u'.' + quoteIdent(bases[b]->pk);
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
        t.tables[b].hiddenKeyColumn = int(t.columns.size());
        list << key + QStringLiteral(" AS ") + quoteIdent(c.name);
        t.columns.push_back(c);
    }
    const QString itemsSql = list.join(QStringLiteral(", "));
    t.sql = sql.replace(sql.indexOf(QStringLiteral("%ITEMS%")), 7, itemsSql);

    for (const auto &f : s.from)
        collectLinks(f, scope, bases, t);
    t.manySideTable = manySide(t);
    if (keys.isEmpty())
        return;
    const QString head = QStringLiteral("SELECT ") + itemsSql + QStringLiteral(" FROM ") + from
        + QStringLiteral(" WHERE ");
    t.keyedSql = head + keys.join(QStringLiteral(" AND "));
    if (const int many = t.manySideTable; many >= 0 && !bases[size_t(many)]->pk.isEmpty())
        t.manyKeyedSql = head + bases[size_t(many)]->qualifier + u'.'
            + quoteIdent(bases[size_t(many)]->pk) + QStringLiteral(" IS :hvk%1").arg(many);
}

void Translator::translateInsert(const InsertStmt &s, Translation &t)
{
    TableRef target = resolveTable(s.target, s.targetPos);
    if (target.isView)
        throwDaoError(errNotUpdatableQuery);
    if (!target.isLink)
        refuseEngineTable(target.canonical, errNoInsertPermission);
    t.targetTable = target.canonical;
    QStringList cols;
    for (const auto &c : s.columns) {
        const SchemaColumn *sc = target.column(c);
        if (!sc && !target.columns.empty())
            throwDaoError(errUnknownInsertField, c);
        cols << quoteIdent(sc ? sc->name : c);
    }
    QString body;
    if (s.select) {
        std::vector<ItemInfo> items;
        Scope scope;
        QString sql = select(*s.select, scope, &items, nullptr);
        QStringList list;
        int exprNo = 1000;
        for (const auto &i : items) {
            list << i.sql;
            if (!s.columns.empty())
                continue;
            // Jet appends by field name, never by position.
            const QString name = i.hasAlias ? i.alias
                : !i.computed               ? i.column
                                            : QStringLiteral("Expr%1").arg(exprNo++);
            const SchemaColumn *sc = target.column(name);
            if (!sc && !target.columns.empty())
                throwDaoError(errUnknownInsertField, name);
            cols << quoteIdent(sc ? sc->name : name);
        }
        sql.replace(sql.indexOf(QStringLiteral("%ITEMS%")), 7, list.join(QStringLiteral(", ")));
        t.insertSelectSql = sql;
        body = sql;
    } else {
        Scope empty;
        QStringList values;
        for (const auto &v : s.values)
            values << expr(v, empty);
        body = QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) + u')';
    }
    t.insertColumnsSql = cols.isEmpty() ? QString() : u'(' + cols.join(QStringLiteral(", ")) + u')';
    t.sql = (m_options.orIgnore ? QStringLiteral("INSERT OR IGNORE INTO ")
                                : QStringLiteral("INSERT INTO "))
        + target.targetSql + (t.insertColumnsSql.isEmpty() ? QString() : u' ' + t.insertColumnsSql)
        + u' ' + body;
}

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
            for (const auto &tr : scope.tables) {
                if (tr.column(a.column)) {
                    ref = &tr;
                    break;
                }
            }
            if (!ref)
                ref = &scope.tables.front();
        }
        if (target && target != ref)
            throwDaoError(errNotUpdatableQuery);
        target = ref;
    }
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
        sets << quoteIdent(c ? c->name : a.column) + QStringLiteral(" = ") + expr(a.value, scope);
    }

    QString targetSql = target->targetSql;
    if (!target->alias.isEmpty() || target->isLink)
        targetSql += QStringLiteral(" AS ") + target->qualifier;
    QString sql =
        (m_options.orIgnore ? QStringLiteral("UPDATE OR IGNORE ") : QStringLiteral("UPDATE "))
        + targetSql + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));

    QStringList conditions;
    if (s.from->kind == FromNode::Join) {
        // UPDATE a INNER JOIN b ON k SET ... → UPDATE a SET ... FROM b WHERE k
        QStringList others;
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
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    t.sql = sql;
}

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
    const QString key = target->pk.isEmpty() ? QStringLiteral("rowid") : quoteIdent(target->pk);
    t.sql = QStringLiteral("DELETE FROM ") + target->targetSql + QStringLiteral(" WHERE ") + key
        + QStringLiteral(" IN (SELECT ") + target->qualifier + u'.' + key + QStringLiteral(" FROM ")
        + fromListSql(s.from, scope)
        + (s.where ? QStringLiteral(" WHERE ") + expr(s.where, scope) : QString()) + u')';
}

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
        const int n = size.isEmpty() ? 255 : size.toInt();
        if (n < 1 || n > 255)
            throwDaoError(errSyntax, typeName + u'(' + size + u')');
        return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(n);
    }
    if (type == QLatin1String("MEMO") || type == QLatin1String("LONGTEXT")
        || type == QLatin1String("LONGCHAR") || type == QLatin1String("NOTE"))
        return QStringLiteral("TEXT COLLATE NOCASE");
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
    if (type == QLatin1String("BYTE") || type == QLatin1String("TINYINT")
        || type == QLatin1String("INTEGER1"))
        return QStringLiteral("TINYINT CHECK (%1 BETWEEN 0 AND 255)").arg(q);
    throwDaoError(errSyntax, typeName);
}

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
        if (s.notNull && !t.alterColumnDecl.contains(QLatin1String("NOT NULL")))
            throwDaoError(errSyntax, QStringLiteral("NOT NULL")); // SQLite needs a default for it
        t.sql = QStringLiteral("ALTER TABLE ") + quoteIdent(table.canonical)
            + QStringLiteral(" ADD COLUMN ") + quoteIdent(s.column) + u' ' + t.alterColumnDecl;
        return;
    }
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
    if (from.size() != to.size())
        throwDaoError(errSyntax, s.constraintName);
    t.constraintName = s.constraintName;
    t.constraintSql = QStringLiteral("CONSTRAINT ") + quoteIdent(s.constraintName)
        + QStringLiteral(" FOREIGN KEY (") + from.join(QStringLiteral(", "))
        + QStringLiteral(") REFERENCES ") + quoteIdent(parent.canonical) + QStringLiteral(" (")
        + to.join(QStringLiteral(", ")) + u')';
}

Translation Translator::run(const QString &text)
{
    m_text = text;
    JetParser parser(text);
    Statement st = parser.parseStatement();
    declareParameters(st.params);
    Translation t;
    switch (st.kind) {
    case Statement::Select:
        t.kind = StatementKind::Select;
        translateSelect(*st.select, t);
        break;
    case Statement::Insert:
        t.kind = StatementKind::Insert;
        translateInsert(*st.insert, t);
        break;
    case Statement::Update:
        t.kind = StatementKind::Update;
        translateUpdate(*st.update, t);
        break;
    case Statement::Delete:
        t.kind = StatementKind::Delete;
        translateDelete(*st.del, t);
        break;
    case Statement::Alter:
        translateAlter(*st.alter, t);
        break;
    }
    t.params = m_params;
    // Only a dense run from 0 can be bound from the literal tokens in order.
    if (!m_literals.empty())
        t.literalCount =
            *m_literals.rbegin() + 1 == int(m_literals.size()) ? int(m_literals.size()) : -1;
    return t;
}

} // namespace

Translation translate(const QString &jetSql, const SchemaCatalog &catalog,
                      const TranslateOptions &options)
{
    Translator translator(catalog, options);
    return translator.run(jetSql);
}

std::vector<ParamRef> parametersClause(const QString &jetSql, QString *rest)
{
    JetParser parser(jetSql);
    int pos = 0;
    const auto decls = parser.parseParametersOnly(&pos);
    if (rest)
        *rest = jetSql.mid(pos);
    std::vector<ParamRef> out;
    for (const auto &d : decls) {
        ParamRef p;
        p.name = normName(d.name);
        p.displayName = d.name;
        p.declaredType = daoTypeOfParameter(d.typeName);
        out.push_back(p);
    }
    return out;
}

} // namespace hvdb::jet

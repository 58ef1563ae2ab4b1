/*
 * Rewrites one Jet statement as SQL for SQLite by walking the tree that JetParser builds.
 * translate() makes a Translator whose run() parses the text, registers the declared parameters
 * and then hands the tree to the function for its statement kind. collectTables() fills a Scope
 * with the tables of a FROM clause; fromSql(), column() and expr() look names up there and in the
 * enclosing scopes, so it must run before them. Parameters and literal ordinals gather in members
 * during the walk, and run() copies them to the result at the end, so a Translator serves one
 * statement.
 */
#include "JetTranslator.h"

#include "JetParser.h"
#include "Translator.h"

#include <algorithm>
#include <map>

namespace hvdb::jet {

namespace detail {

// Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b".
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

// Gives the form in which parameter names are compared and stored, so "Price " and "price" are one
// parameter.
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
    // 17 significant digits bring a double back exactly. A whole number such as 45000 gets ".0" so
    // that SQLite reads a REAL and not an INTEGER; text with an exponent, inf and nan are left as
    // they are.
    QString s = QString::number(v, 'g', 17);
    if (!s.contains(u'.') && !s.contains(u'e') && !s.contains(u'n') && !s.contains(u'i'))
        s += QStringLiteral(".0");
    return s;
}

int daoTypeOfParameter(const QString &typeName)
{
    // Keys are lower case, matching the toLower() in the lookup. A type name not listed here is a
    // syntax error.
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

bool isAggregate(const QString &fn)
{
    for (const char *a :
         {"count", "sum", "avg", "min", "max", "first", "last", "stdev", "stdevp", "var", "varp"}) {
        if (fn.compare(QLatin1String(a), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isEngineTable(const QString &table)
{
    return table.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

namespace {

// Operands per hv_cat() call; SQLite takes up to 127 arguments.
constexpr qsizetype kConcatArgs = 100;

bool isComparison(const QString &op)
{
    // The match is case-sensitive, which works because the parser stores LIKE in capitals however
    // it was typed.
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
        // A later call takes the SQL so far as its first argument and 99 new operands. 250
        // operands thus need three nested calls, covering 100, 199 and 250 of them.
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
    // The factor goes before the division so that it is done in floating point: 7 / 2 becomes 7 *
    // 1.0 / 2, which is 3.5, where SQLite would give 3 for two integers.
    if (op == QLatin1String("/"))
        return QStringLiteral(" * 1.0 / "); // Jet divides as floating point
    // A plain "/" divides as integers here, because binary() casts both operands to INTEGER.
    if (op == QLatin1String("\\"))
        return QStringLiteral(" / ");
    if (op == QLatin1String("MOD"))
        return QStringLiteral(" % ");
    return u' ' + op + u' ';
}

} // namespace

// Must run before an expression is translated: column() and param() consult m_declared, and
// declared parameters thereby take the indexes from 0 in the order they are written.
void Translator::declareParameters(const std::vector<ParamDecl> &decls)
{
    for (const auto &d : decls) {
        const QString n = normName(d.name);
        // Names are compared in normalised form, so declaring both p and P is an error.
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
    // A name used again gets its first index, so "x = p OR y = P" refers to :hvp0 twice and p is
    // listed once. displayName keeps the first spelling.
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
    // Links are tried before the local tables. The link target is used as SQL text as it stands,
    // whereas a local name is quoted here.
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
    // pk is left set only for a single key column declared INTEGER, the kind SQLite makes an alias
    // of the rowid. With a composite key the loop may have set it, so it is cleared again, as it
    // is for a view.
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
    // This is the name by which the statement can refer to the table. A link gets an AS clause
    // even without an alias, because its target is not the name that the column references use.
    const QString visible = t.alias.isEmpty() ? (t.isLink ? t.written : t.canonical) : t.alias;
    t.qualifier = quoteIdent(visible);
    if (t.isLink)
        t.fromSql = t.targetSql + QStringLiteral(" AS ") + t.qualifier;
    else
        t.fromSql =
            t.alias.isEmpty() ? t.targetSql : t.targetSql + QStringLiteral(" AS ") + t.qualifier;
    // Checked before the table is added, so it is compared with the earlier ones alone. Joining a
    // table to itself therefore needs an alias.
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
        // The scope must already hold the tables of this tree, as collectTables() leaves them;
        // otherwise t stays null. Comparing the alias too tells apart two uses of one table.
        const TableRef *t = nullptr;
        for (const auto &c : scope.tables) {
            if (sameName(c.written, node->name) && c.alias == node->alias)
                t = &c;
        }
        s = t->fromSql;
    } else {
        // Indexed by joinType, so the order must follow the values of Inner, Left and Right.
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
        // Parameters win over columns of the same name. Names in implicitParams have to be in
        // normName() form to be found.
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
                // A column of the statement's own FROM is qualified and sets r.table. One found in
                // an enclosing query is written bare and leaves r.table unset.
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
        // A second pass, so that a known column in any enclosing scope comes before an alias or a
        // table whose columns are unknown.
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
            // The nearest table of that name decides. If its columns are known and this one is
            // missing, the outer scopes are not searched and the whole "t.x" becomes a parameter.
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
    // Count(*) passes with its star as the one argument. Without the check Min(a, b) would reach
    // SQLite, where two arguments select the scalar function and not the aggregate.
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
        // The text is replaced by a placeholder only for literals numbered by the parser, those of
        // a VALUES list, and only when the caller asked for it. Other literals are written into
        // the SQL.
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
        // Starts at 1, because args[0] is the value being tested.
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
    // Counts the levels the chain adds for SQLite, whose parser builds a left-leaning tree n - 1
    // deep even from flat text. For "&" it is the number of nested hv_cat() calls, rounded up: 250
    // operands give 348 / 99 = 3.
    const int depth =
        level == QLatin1String("&") ? int((n + kConcatArgs - 2) / (kConcatArgs - 1)) : int(n - 1);
    const Nesting nesting(*this, depth, e.pos);
    QStringList operands;
    operands.reserve(n);
    // Translated from left to right, so new parameters get their indexes in the order of the text.
    for (const auto &a : e.args)
        operands << expr(a, scope);
    if (level == QLatin1String("&"))
        return concatSql(operands);
    QString sql;
    // The operators of a chain share one precedence level, so the first one selects the form. "a ^
    // b ^ c" becomes pow(pow(a, b), c).
    if (level == QLatin1String("^")) {
        sql = operands[0];
        for (qsizetype i = 1; i < n; ++i)
            sql = QStringLiteral("pow(") + sql + QStringLiteral(", ") + operands[i] + u')';
        return sql;
    }
    if (isComparison(level)) { // SQLite ranks "=" below "<"; Jet ranks them alike
        sql = operands[0];
        // Explicit parentheses keep the left grouping: "a = b < c" becomes ((a = b) < c), where
        // SQLite alone would compare b < c first.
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
    // A null pointer counts as no aggregate, so an absent clause may be passed in. The search goes
    // through nested arguments, so Count(x) + 1 is found.
    if (!e)
        return false;
    if (e->kind == Expr::Call && isAggregate(e->text))
        return true;
    // Subqueries aggregate for themselves.
    return std::any_of(e->args.begin(), e->args.end(),
                       [&](const ExprPtr &a) { return hasAggregate(a); });
}

// Derives a declared type for an expression from its outermost operation; an empty string means
// that none can be told.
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
        // "a * b / c" ends in a division and is DOUBLE, while "a / b * c" ends in "*" and gets no
        // type.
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
        // The first table with such a column decides, from the inner scope outwards. Ambiguity is
        // not checked here, unlike in column().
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
    case Statement::Index:
        translateIndex(*st.index, t);
        break;
    }
    // Copied after the translation, because names that turned out to be parameters were added
    // during it.
    t.params = m_params;
    // Only a dense run from 0 can be bound from the literal tokens in order.
    if (!m_literals.empty())
        t.literalCount =
            *m_literals.rbegin() + 1 == int(m_literals.size()) ? int(m_literals.size()) : -1;
    return t;
}

} // namespace detail

Translation translate(const QString &jetSql, const SchemaCatalog &catalog,
                      const TranslateOptions &options)
{
    // A new object for each call, so parameter indexes and literal ordinals start afresh.
    detail::Translator translator(catalog, options);
    return translator.run(jetSql);
}

std::vector<ParamRef> parametersClause(const QString &jetSql, QString *rest)
{
    // The constructor tokenizes all of jetSql, so a lexical error after the clause throws here as
    // well.
    JetParser parser(jetSql);
    int pos = 0;
    const auto decls = parser.parseParametersOnly(&pos);
    // The rest begins at the first token after the clause's semicolon, or at the first token of
    // the text if there is no clause.
    if (rest)
        *rest = jetSql.mid(pos);
    std::vector<ParamRef> out;
    for (const auto &d : decls) {
        ParamRef p;
        p.name = detail::normName(d.name);
        p.displayName = d.name;
        p.declaredType = detail::daoTypeOfParameter(d.typeName);
        out.push_back(p);
    }
    return out;
}

} // namespace hvdb::jet

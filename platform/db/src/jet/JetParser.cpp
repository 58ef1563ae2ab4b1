/*
 * Turns Jet SQL text into a syntax tree, with one function per grammar rule walking a token list
 * made once in the constructor. parseStatement() looks at the leading word and hands over to the
 * matching statement function, which calls joinExpr(), fromList() and expr() for its parts.
 * Expressions descend from orExpr() to primary(), where a function reads its operands through the
 * next tighter one, so the call order is the operator precedence. The functions share the cursor
 * m_i, the nesting count m_depth, the operator count and the literal numbering. These are not
 * reset between calls, so one parser object serves one statement. Errors leave as exceptions.
 */
#include "JetParser.h"

#include "Errors.h"
#include "JetDate.h"

#include <utility>

namespace hvdb::jet {

namespace {

// Words that end a clause or an expression and so never stand as a bare alias or name.
const char *const kReserved[] = {
    "SELECT", "FROM",  "WHERE",    "GROUP",       "BY",      "HAVING",  "ORDER", "INNER",
    "LEFT",   "RIGHT", "OUTER",    "JOIN",        "ON",      "AS",      "UNION", "AND",
    "OR",     "NOT",   "IN",       "IS",          "LIKE",    "BETWEEN", "SET",   "VALUES",
    "INTO",   "MOD",   "DISTINCT", "DISTINCTROW", "TOP",     "ASC",     "DESC",  "EXISTS",
    "NULL",   "XOR",   "EQV",      "IMP",         "COLLATE",
};

// Guards the recursion against pathological nesting: the depth counts nested parentheses,
// subqueries, joins and prefix operators; operators of one precedence level form a chain,
// which adds one level however long it is.
constexpr int kMaxDepth = 200;
// Bounds the operators of the whole statement, since a long chain adds no depth and would slip
// past kMaxDepth. Operator number 5001 throws.
constexpr int kMaxOperators = 5000;

[[noreturn]] void tooComplex(const QString &text, int pos)
{
    throwTooComplex(text.mid(pos, 40).trimmed());
}

// Holds a reference to the parser's counter, so nested calls of different grammar functions add up
// in one number. Leaving the function by return or by exception takes its level off again. Depth
// 200 is still accepted, 201 throws.
struct DepthGuard {
    int &depth;
    explicit DepthGuard(int &d, const QString &text, int pos) : depth(d)
    {
        if (++depth > kMaxDepth)
            tooComplex(text, pos);
    }
    ~DepthGuard() { --depth; }
};

} // namespace

// The whole text is tokenized here, so a lexical error anywhere in it throws from the constructor,
// before a parse function runs. Token offsets index into m_text, on which the error messages and
// restPos depend.
JetParser::JetParser(const QString &text) : m_text(text), m_tokens(JetLexer::tokenize(text)) {}

const Token &JetParser::peek(int ahead) const
{
    // Looking past the end yields the last token, so callers may test peek(1) or peek(2) without a
    // bounds check. This needs a list of at least one token, as size() - 1 would wrap around on an
    // empty one.
    const size_t i = std::min(m_i + size_t(ahead), m_tokens.size() - 1);
    return m_tokens[i];
}

const Token &JetParser::next()
{
    // The reference outlives the move of the cursor because m_tokens is not changed after
    // construction. Callers rely on this when they keep a token and read on.
    const Token &t = m_tokens[m_i];
    // The cursor stops on the last token, so m_i remains a valid index however often next() is
    // called at the end.
    if (m_i + 1 < m_tokens.size())
        ++m_i;
    return t;
}

bool JetParser::accept(const char *s)
{
    const Token &t = peek();
    // A bracketed [FROM] is a QuotedIdentifier and matches neither test, so it stays usable as a
    // name. On a mismatch nothing is consumed, which lets callers try one word after another.
    if (t.isKeyword(s) || t.isSymbol(s)) {
        next();
        return true;
    }
    return false;
}

void JetParser::expect(const char *s)
{
    if (!accept(s))
        fail(peek());
}

void JetParser::fail(const Token &t) const
{
    if (t.type == TokenType::End) {
        // Name the tail of the text, as Jet names the incomplete expression.
        const int from = std::max(0, int(m_text.size()) - 40);
        // For a text of 100 characters the message quotes those from offset 60 on; a text shorter
        // than 40 is quoted whole.
        throwDaoError(errSyntax, m_text.mid(from).trimmed());
    }
    throwDaoError(errSyntax, m_text.mid(t.pos, 40));
}

void JetParser::unsupported(const Token &t) const
{
    throw CDaoException(
        errReserved,
        QStringLiteral("The statement is not supported by this database engine: '%1'.")
            .arg(m_text.mid(t.pos, 40)));
}

bool JetParser::isReserved(const Token &t) const
{
    if (t.type != TokenType::Identifier)
        return false;
    for (const char *kw : kReserved) {
        if (t.isKeyword(kw))
            return true;
    }
    return false;
}

QString JetParser::name()
{
    const Token &t = peek();
    // Quoted names pass even when they are spelled like a reserved word; a bare one must not be in
    // kReserved. The token is consumed only on success, so fail() names the offending one.
    if (t.type == TokenType::QuotedIdentifier
        || (t.type == TokenType::Identifier && !isReserved(t)))
        return next().text;
    fail(t);
}

Statement JetParser::parseStatement()
{
    Statement st;
    if (atKeyword("PARAMETERS"))
        st.params = parameters();
    const Token &first = peek();
    if (first.isKeyword("SELECT")) {
        st.kind = Statement::Select;
        st.select = select();
    } else if (first.isKeyword("INSERT")) {
        st.kind = Statement::Insert;
        st.insert = insert();
    } else if (first.isKeyword("UPDATE")) {
        st.kind = Statement::Update;
        st.update = update();
    } else if (first.isKeyword("DELETE")) {
        st.kind = Statement::Delete;
        st.del = deleteStmt();
    } else if (first.isKeyword("ALTER")) {
        st.kind = Statement::Alter;
        st.alter = alter();
    } else if (first.isKeyword("CREATE") || first.isKeyword("DROP")) {
        st.kind = Statement::Index;
        st.index = index();
    } else if (first.type == TokenType::End || first.isSymbol(";")) {
        // Empty text and a lone semicolon count as syntax errors, whereas an unknown leading word
        // is reported as an unsupported statement.
        fail(first);
    } else if (first.type == TokenType::Identifier) {
        unsupported(first); // TRANSFORM, CREATE, DROP, ...
    } else {
        fail(first);
    }
    // Tested before the end-of-text check, which would otherwise report UNION as a plain syntax
    // error.
    if (atKeyword("UNION"))
        unsupported(peek());
    // "SELECT 1; SELECT 2" gives errCharsAfterEnd because the semicolon closed the statement,
    // while "SELECT 1 )" is a syntax error at the parenthesis.
    if (accept(";")) {
        if (peek().type != TokenType::End)
            throwDaoError(errCharsAfterEnd);
    } else if (peek().type != TokenType::End) {
        fail(peek());
    }
    return st;
}

std::vector<ParamDecl> JetParser::parseParametersOnly(int *restPos)
{
    std::vector<ParamDecl> decls;
    if (atKeyword("PARAMETERS"))
        decls = parameters();
    // For "PARAMETERS p Long; SELECT 1" this is 19, the offset of SELECT. Without the clause it is
    // the offset of the first token. A null restPos is allowed.
    if (restPos)
        *restPos = peek().pos;
    return decls;
}

std::vector<ParamDecl> JetParser::parameters()
{
    expect("PARAMETERS");
    std::vector<ParamDecl> decls;
    do {
        ParamDecl d;
        const Token &t = peek();
        // isName() also lets a bare reserved word through as a parameter name, which name() would
        // refuse.
        if (!t.isName())
            fail(t);
        d.name = next().text;
        const Token &type = peek();
        if (type.type != TokenType::Identifier)
            fail(type);
        d.typeName = next().text;
        // The size in a type such as Text(50) is checked for form and then dropped; ParamDecl gets
        // the type name alone.
        if (accept("(")) {
            if (peek().type != TokenType::Number)
                fail(peek());
            next();
            expect(")");
        }
        decls.push_back(d);
    } while (accept(","));
    expect(";");
    return decls;
}

std::shared_ptr<SelectStmt> JetParser::select()
{
    DepthGuard guard(m_depth, m_text, peek().pos);
    expect("SELECT");
    auto s = std::make_shared<SelectStmt>();
    if (accept("DISTINCT") || accept("DISTINCTROW"))
        s->distinct = true;
    else
        accept("ALL");
    if (atKeyword("TOP")) {
        next();
        if (peek().type != TokenType::Number)
            fail(peek());
        s->top = next().text;
        if (atKeyword("PERCENT"))
            unsupported(peek());
    }
    do {
        SelectItem item;
        // A qualified star needs three tokens of lookahead: "t.*" is taken here, while "t.col"
        // must reach expr() with nothing consumed.
        if (atSymbol("*")) {
            next();
            item.star = true;
        } else if (peek().isName() && peek(1).isSymbol(".") && peek(2).isSymbol("*")) {
            item.star = true;
            item.starQualifier = next().text;
            next();
            next();
        } else {
            item.expr = expr();
            if (accept("AS")) {
                // After AS even a reserved word or a string literal may serve as the alias.
                // Without AS no alias is read, so in "SELECT a b" the b is left over and
                // parseStatement() fails on it.
                const Token &a = peek();
                if (!a.isName() && a.type != TokenType::String)
                    fail(a);
                item.alias = next().text;
                item.hasAlias = true;
            }
        }
        s->items.push_back(item);
    } while (accept(","));
    if (accept("INTO"))
        unsupported(peek()); // SELECT ... INTO makes a table
    // FROM is optional: "SELECT 1" leaves the list empty.
    if (accept("FROM"))
        s->from = fromList();
    if (accept("WHERE"))
        s->where = expr();
    if (atKeyword("GROUP")) {
        next();
        expect("BY");
        do
            s->groupBy.push_back(expr());
        while (accept(","));
    }
    if (accept("HAVING"))
        s->having = expr();
    if (atKeyword("ORDER")) {
        next();
        expect("BY");
        do {
            OrderItem o;
            o.expr = expr();
            if (accept("DESC"))
                o.desc = true;
            else
                accept("ASC");
            s->orderBy.push_back(o);
        } while (accept(","));
    }
    return s;
}

std::vector<FromPtr> JetParser::fromList()
{
    std::vector<FromPtr> list;
    do
        list.push_back(joinExpr());
    while (accept(","));
    return list;
}

FromPtr JetParser::joinExpr()
{
    DepthGuard guard(m_depth, m_text, peek().pos);
    FromPtr left = fromPrimary();
    int joins = 0; // each join nests the ones before it
    for (;;) {
        FromNode::JoinType type;
        if (atKeyword("INNER")) {
            type = FromNode::Inner;
        } else if (atKeyword("LEFT")) {
            type = FromNode::Left;
        } else if (atKeyword("RIGHT")) {
            type = FromNode::Right;
        } else if (atKeyword("JOIN") || atKeyword("FULL") || atKeyword("CROSS")) {
            fail(peek()); // Jet requires INNER, LEFT or RIGHT
        } else {
            break;
        }
        // Raised by hand and not by a DepthGuard, because the level has to outlast this pass of
        // the loop: the tree so far becomes the left child of the next join. The total is taken
        // off after the loop.
        if (++m_depth > kMaxDepth)
            tooComplex(m_text, peek().pos);
        ++joins;
        next();
        if (type != FromNode::Inner)
            accept("OUTER");
        expect("JOIN");
        auto j = std::make_shared<FromNode>();
        j->kind = FromNode::Join;
        j->joinType = type;
        j->left = left;
        j->right = fromPrimary();
        expect("ON");
        j->on = expr();
        // Joins group to the left: "a INNER JOIN b ON x LEFT JOIN c ON y" becomes a Left node
        // whose left child is the Inner node of a and b.
        left = j;
    }
    m_depth -= joins;
    return left;
}

FromPtr JetParser::fromPrimary()
{
    if (atSymbol("(")) {
        if (peek(1).isKeyword("SELECT"))
            unsupported(peek(1)); // derived tables: no caller writes them
        next();
        FromPtr inner = joinExpr();
        expect(")");
        // The parentheses leave no node of their own, just this flag, which the translator reads
        // to write them again around a join.
        inner->parenthesised = true;
        return inner;
    }
    auto t = std::make_shared<FromNode>();
    t->pos = peek().pos;
    t->name = name();
    if (atKeyword("IN"))
        unsupported(peek()); // tables of another database file
    // A bare alias must not be reserved. Otherwise "FROM t WHERE" would take WHERE as the alias of
    // t, and "UPDATE t SET" would lose its SET.
    if (accept("AS")) {
        t->alias = name();
    } else if (peek().type == TokenType::QuotedIdentifier
               || (peek().type == TokenType::Identifier && !isReserved(peek()))) {
        t->alias = next().text;
    }
    return t;
}

std::shared_ptr<InsertStmt> JetParser::insert()
{
    expect("INSERT");
    expect("INTO");
    auto ins = std::make_shared<InsertStmt>();
    ins->targetPos = peek().pos;
    ins->target = name();
    if (atKeyword("IN"))
        unsupported(peek());
    // One token of lookahead tells a column list from a parenthesised SELECT, which is handled
    // further down.
    if (atSymbol("(") && !peek(1).isKeyword("SELECT")) {
        next();
        do
            ins->columns.push_back(name());
        while (accept(","));
        expect(")");
    }
    if (accept("VALUES")) {
        expect("(");
        // While this is set, primary() numbers the literals it meets from 0 in text order,
        // including those inside nested expressions. It has to be cleared after the list, so that
        // literals elsewhere keep -1.
        m_inValues = true;
        do
            ins->values.push_back(expr());
        while (accept(","));
        m_inValues = false;
        expect(")");
        // The counts are compared only when columns were listed: "(a, b) VALUES (1)" fails with 2
        // against 1, while "INSERT INTO t VALUES (1)" passes here unchecked.
        if (!ins->columns.empty() && ins->columns.size() != ins->values.size())
            fail(peek());
    } else if (atKeyword("SELECT")) {
        ins->select = select();
    } else if (atSymbol("(") && peek(1).isKeyword("SELECT")) {
        next();
        ins->select = select();
        expect(")");
    } else {
        fail(peek());
    }
    return ins;
}

std::shared_ptr<UpdateStmt> JetParser::update()
{
    expect("UPDATE");
    auto up = std::make_shared<UpdateStmt>();
    up->from = joinExpr();
    expect("SET");
    do {
        Assignment a;
        a.pos = peek().pos;
        a.column = name();
        // The first name is taken as a column until a dot shows that it was the qualifier.
        if (accept(".")) {
            a.qualifier = a.column;
            a.column = name();
        }
        // This takes the assignment sign, so in "a = b = c" the value assigned to a is the
        // comparison b = c.
        expect("=");
        a.value = expr();
        up->sets.push_back(a);
    } while (accept(","));
    if (accept("WHERE"))
        up->where = expr();
    return up;
}

std::shared_ptr<DeleteStmt> JetParser::deleteStmt()
{
    expect("DELETE");
    auto d = std::make_shared<DeleteStmt>();
    if (accept("*")) {
        // DELETE * FROM t
    } else if (!atKeyword("FROM")) {
        // Accepts both "DELETE t FROM ..." and "DELETE t.* FROM ...". The named target is kept
        // apart from the FROM list, which may hold several tables.
        d->targetPos = peek().pos;
        d->targetRef = name();
        if (accept(".")) {
            expect("*");
        }
    }
    expect("FROM");
    d->from = fromList();
    if (accept("WHERE"))
        d->where = expr();
    return d;
}

std::shared_ptr<IndexStmt> JetParser::index()
{
    auto s = std::make_shared<IndexStmt>();
    s->drop = atKeyword("DROP");
    // Consumes CREATE or DROP; parseStatement() calls this function only when one of the two is
    // the current token.
    next();
    if (!s->drop)
        s->unique = accept("UNIQUE");
    if (!atKeyword("INDEX"))
        unsupported(peek()); // CREATE TABLE, DROP TABLE ...: not used
    next();
    s->name = name();
    expect("ON");
    s->tablePos = peek().pos;
    s->table = name();
    if (s->drop)
        return s;
    expect("(");
    do {
        s->columns.push_back(name());
        // One flag is pushed per column, so columns and descending stay parallel: "(a DESC, b)"
        // gives true, false.
        const bool desc = atKeyword("DESC");
        if (desc || atKeyword("ASC"))
            next();
        s->descending.push_back(desc);
    } while (accept(","));
    expect(")");
    if (atKeyword("WITH"))
        unsupported(peek()); // PRIMARY, DISALLOW NULL, IGNORE NULL: not used
    return s;
}

std::shared_ptr<AlterStmt> JetParser::alter()
{
    expect("ALTER");
    expect("TABLE");
    auto a = std::make_shared<AlterStmt>();
    a->tablePos = peek().pos;
    a->table = name();
    if (!atKeyword("ADD"))
        unsupported(peek()); // DROP, ALTER COLUMN: not used
    next();
    if (accept("CONSTRAINT")) {
        a->addConstraint = true;
        a->constraintName = name();
        if (!atKeyword("FOREIGN"))
            unsupported(peek());
        next();
        expect("KEY");
        expect("(");
        do
            a->fkColumns.push_back(name());
        while (accept(","));
        expect(")");
        expect("REFERENCES");
        a->refTablePos = peek().pos;
        a->refTable = name();
        // The referenced columns may be left out; refColumns then stays empty.
        if (accept("(")) {
            do
                a->refColumns.push_back(name());
            while (accept(","));
            expect(")");
        }
        if (atKeyword("ON"))
            unsupported(peek()); // cascades: Jet's schema step never asks for them
        return a;
    }
    // The word COLUMN is optional and is swallowed when present, so a column of that very name has
    // to be written in brackets.
    accept("COLUMN");
    a->column = name();
    const Token &type = peek();
    if (type.type != TokenType::Identifier)
        fail(type);
    a->typeName = next().text;
    if (accept("(")) {
        if (peek().type != TokenType::Number)
            fail(peek());
        a->typeSize = next().text;
        expect(")");
    }
    if (atKeyword("NOT")) {
        next();
        expect("NULL");
        a->notNull = true;
    }
    return a;
}

// ---- expressions, by Jet's precedence (lowest first) ----

void JetParser::chain(ExprPtr &chain, const ExprPtr &first, const QString &op, int pos,
                      ExprPtr operand)
{
    if (++m_operators > kMaxOperators)
        tooComplex(m_text, pos);
    // The first operator creates the node and later ones extend it: "a + b - c" ends as args a, b,
    // c with ops +, -. So ops is one shorter than args, and ops[i] stands between args[i] and
    // args[i + 1].
    if (!chain) {
        chain = std::make_shared<Expr>();
        chain->kind = Expr::Binary;
        chain->text = op;
        chain->pos = first->pos;
        chain->args = {first};
    }
    chain->ops.push_back(op);
    chain->args.push_back(std::move(operand));
}

ExprPtr JetParser::expr()
{
    // This guard and the one in primary() both stay open inside a parenthesis, so each pair costs
    // two levels. A select item starts at depth 3 and may be wrapped in 98 pairs (3 + 196 = 199);
    // the 99th throws.
    DepthGuard guard(m_depth, m_text, peek().pos);
    return orExpr();
}

ExprPtr JetParser::orExpr()
{
    const ExprPtr first = andExpr();
    ExprPtr c;
    while (atKeyword("OR")) {
        // The operator is consumed in a statement of its own, because C++ leaves the evaluation
        // order of call arguments open: inside the call, andExpr() might run while the cursor
        // still stood on OR.
        const int pos = next().pos;
        chain(c, first, QStringLiteral("OR"), pos, andExpr());
    }
    return c ? c : first;
}

ExprPtr JetParser::andExpr()
{
    const ExprPtr first = notExpr();
    ExprPtr c;
    while (atKeyword("AND")) {
        const int pos = next().pos;
        chain(c, first, QStringLiteral("AND"), pos, notExpr());
    }
    return c ? c : first;
}

ExprPtr JetParser::notExpr()
{
    if (atKeyword("NOT")) {
        DepthGuard guard(m_depth, m_text, peek().pos);
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Unary;
        e->text = QStringLiteral("NOT");
        e->pos = next().pos;
        // The operand is another notExpr(), so NOT may repeat, and it covers a whole comparison:
        // "NOT a = 1" negates a = 1.
        e->args = {notExpr()};
        return e;
    }
    return comparison();
}

ExprPtr JetParser::comparison()
{
    ExprPtr left = concat();
    ExprPtr c; // the chain of comparison operators on `left`
    // IS NULL, BETWEEN and IN wrap what precedes them: each wrap is one level deeper.
    int wraps = 0;
    // Closes the running chain before a node is put around it. In "a = 1 IS NULL" the chain a = 1
    // moves into left and c becomes empty, so IS NULL covers the comparison and a later operator
    // starts a new chain.
    const auto wrap = [&](int pos) {
        if (c)
            left = std::exchange(c, nullptr);
        ++wraps;
        if (++m_depth > kMaxDepth)
            tooComplex(m_text, pos);
    };
    for (;;) {
        const Token &t = peek();
        if (t.isSymbol("=") || t.isSymbol("<>") || t.isSymbol("<") || t.isSymbol(">")
            || t.isSymbol("<=") || t.isSymbol(">=")) {
            const Token &op = next();
            chain(c, left, op.text, op.pos, concat());
            continue;
        }
        bool negated = false;
        int save = int(m_i);
        if (t.isKeyword("NOT")
            && (peek(1).isKeyword("LIKE") || peek(1).isKeyword("BETWEEN")
                || peek(1).isKeyword("IN"))) {
            next();
            negated = true;
        }
        const Token &k = peek();
        if (k.isKeyword("LIKE") && !negated) {
            const int pos = next().pos;
            chain(c, left, QStringLiteral("LIKE"), pos, concat());
        } else if (k.isKeyword("LIKE")) {
            const int pos = next().pos;
            wrap(pos);
            ExprPtr like;
            // Built in a chain of its own, so that the NOT added below covers this LIKE alone.
            chain(like, left, QStringLiteral("LIKE"), pos, concat());
            auto n = std::make_shared<Expr>();
            n->kind = Expr::Unary;
            n->text = QStringLiteral("NOT");
            n->pos = pos;
            n->args = {like};
            left = n;
        } else if (k.isKeyword("BETWEEN")) {
            wrap(k.pos);
            auto e = std::make_shared<Expr>();
            e->kind = Expr::Between;
            e->pos = next().pos;
            e->negated = negated;
            // The bounds are read by concat(), which stops at AND. In "a BETWEEN 1 AND 2 AND b"
            // the first AND splits the bounds and the second is left for andExpr().
            ExprPtr lo = concat();
            expect("AND");
            ExprPtr hi = concat();
            e->args = {left, lo, hi};
            left = e;
        } else if (k.isKeyword("IN")) {
            wrap(k.pos);
            auto e = std::make_shared<Expr>();
            e->pos = next().pos;
            e->negated = negated;
            expect("(");
            if (atKeyword("SELECT")) {
                e->kind = Expr::InSelect;
                e->args = {left};
                e->select = select();
            } else {
                e->kind = Expr::InList;
                // The tested value comes first and the list items follow from index 1. An empty
                // list fails, because expr() cannot start at ")".
                e->args = {left};
                do
                    e->args.push_back(expr());
                while (accept(","));
            }
            expect(")");
            left = e;
        } else if (k.isKeyword("IS")) {
            wrap(k.pos);
            auto e = std::make_shared<Expr>();
            e->kind = Expr::IsNull;
            e->pos = next().pos;
            e->negated = accept("NOT");
            expect("NULL");
            e->args = {left};
            left = e;
        } else {
            m_i = size_t(save);
            break;
        }
    }
    m_depth -= wraps;
    return c ? c : left;
}

ExprPtr JetParser::concat()
{
    const ExprPtr first = additive();
    ExprPtr c;
    while (atSymbol("&")) {
        const int pos = next().pos;
        chain(c, first, QStringLiteral("&"), pos, additive());
    }
    return c ? c : first;
}

ExprPtr JetParser::additive()
{
    const ExprPtr first = modExpr();
    ExprPtr c;
    while (atSymbol("+") || atSymbol("-")) {
        const Token &op = next();
        chain(c, first, op.text, op.pos, modExpr());
    }
    return c ? c : first;
}

ExprPtr JetParser::modExpr()
{
    const ExprPtr first = intDiv();
    ExprPtr c;
    while (atKeyword("MOD")) {
        const int pos = next().pos;
        chain(c, first, QStringLiteral("MOD"), pos, intDiv());
    }
    return c ? c : first;
}

ExprPtr JetParser::intDiv()
{
    const ExprPtr first = multiplicative();
    ExprPtr c;
    while (atSymbol("\\")) {
        const int pos = next().pos;
        chain(c, first, QStringLiteral("\\"), pos, multiplicative());
    }
    return c ? c : first;
}

ExprPtr JetParser::multiplicative()
{
    const ExprPtr first = unary();
    ExprPtr c;
    while (atSymbol("*") || atSymbol("/")) {
        const Token &op = next();
        chain(c, first, op.text, op.pos, unary());
    }
    return c ? c : first;
}

ExprPtr JetParser::unary()
{
    if (atSymbol("-") || atSymbol("+")) {
        DepthGuard guard(m_depth, m_text, peek().pos);
        auto e = std::make_shared<Expr>();
        e->kind = Expr::Unary;
        e->pos = peek().pos;
        e->text = next().text;
        // A sign is looser than "^", since its operand goes down through power(): "-2 ^ 2" is -(2
        // ^ 2).
        e->args = {unary()};
        return e;
    }
    return power();
}

ExprPtr JetParser::power()
{
    ExprPtr e = primary();
    // Texts written for SQLite (the conduit's) may name a collation; only SQLite's own.
    if (atKeyword("COLLATE")) {
        next();
        const Token &c = peek();
        // The translator copies this word into the SQL without quotes, so nothing but these three
        // names may pass.
        if (!(c.isKeyword("NOCASE") || c.isKeyword("BINARY") || c.isKeyword("RTRIM")))
            fail(c);
        auto col = std::make_shared<Expr>();
        col->kind = Expr::Collate;
        col->pos = c.pos;
        col->text = next().text.toUpper();
        col->args = {e};
        e = col;
    }
    ExprPtr c;
    while (atSymbol("^")) {
        const int pos = next().pos;
        // Powers group to the left: "2 ^ 3 ^ 2" is 8 ^ 2 = 64.
        chain(c, e, QStringLiteral("^"), pos, primary());
    }
    return c ? c : e;
}

ExprPtr JetParser::primary()
{
    DepthGuard guard(m_depth, m_text, peek().pos);
    const Token &t = peek();
    auto e = std::make_shared<Expr>();
    e->pos = t.pos;
    switch (t.type) {
    case TokenType::Number:
        e->kind = Expr::Number;
        e->text = next().text;
        // In "VALUES (1, p, 'x')" the number gets 0 and the string 1; the name p takes no ordinal.
        // Outside a VALUES list the mark is -1.
        e->literal = m_inValues ? m_literals++ : -1;
        return e;
    case TokenType::String:
        e->kind = Expr::String;
        e->text = next().text;
        e->literal = m_inValues ? m_literals++ : -1;
        return e;
    case TokenType::Date: {
        // Converted before next(), so that a date that cannot be read is reported at its own
        // token.
        const auto d = parseJetDate(t.text);
        if (!d)
            fail(t);
        next();
        e->kind = Expr::Date;
        e->number = *d;
        e->literal = m_inValues ? m_literals++ : -1;
        return e;
    }
    case TokenType::Symbol:
        if (t.isSymbol("(")) {
            next();
            if (atKeyword("SELECT")) {
                e->kind = Expr::Subquery;
                e->select = select();
            } else {
                e->kind = Expr::Paren;
                e->args = {expr()};
            }
            expect(")");
            return e;
        }
        fail(t);
    case TokenType::Parameter:
        e->kind = Expr::Param;
        e->text = next().text;
        return e;
    case TokenType::End:
        fail(t);
    case TokenType::Identifier:
    case TokenType::QuotedIdentifier:
        break;
    }

    const bool bare = t.type == TokenType::Identifier;
    // NULL, EXISTS and ON are in kReserved, so their meanings as expressions must be tried before
    // the isReserved() check below.
    if (bare && t.isKeyword("NULL")) {
        next();
        e->kind = Expr::Null;
        return e;
    }
    if (bare && t.isKeyword("EXISTS") && peek(1).isSymbol("(")) {
        next();
        next();
        e->kind = Expr::Exists;
        e->select = select();
        expect(")");
        return e;
    }
    // Followed by "(" or ".", such a word is a function or a table name instead. In brackets, as
    // in [Yes], it is an ordinary column.
    if (bare && !peek(1).isSymbol("(") && !peek(1).isSymbol(".")) {
        for (const char *kw : {"YES", "TRUE", "ON", "NO", "FALSE", "OFF"}) {
            if (t.isKeyword(kw)) {
                next();
                e->kind = Expr::Boolean;
                e->number =
                    (t.isKeyword("YES") || t.isKeyword("TRUE") || t.isKeyword("ON")) ? 1 : 0;
                return e;
            }
        }
    }
    if (isReserved(t))
        fail(t);
    if (bare && peek(1).isSymbol("(")) {
        e->kind = Expr::Call;
        e->text = next().text;
        next();
        if (!atSymbol(")")) {
            // The star is accepted only as the sole argument, as in Count(*).
            if (atSymbol("*") && peek(1).isSymbol(")")) {
                auto star = std::make_shared<Expr>();
                star->kind = Expr::Star;
                star->pos = next().pos;
                e->args.push_back(star);
            } else {
                do
                    e->args.push_back(expr());
                while (accept(","));
            }
        }
        expect(")");
        return e;
    }
    e->kind = Expr::Column;
    e->text = next().text;
    if (atSymbol(".")) {
        next();
        const Token &c = peek();
        // After a dot reserved words are allowed, so t.Order needs no brackets.
        if (!c.isName())
            fail(c);
        e->qualifier = e->text;
        e->text = next().text;
    }
    return e;
}

} // namespace hvdb::jet

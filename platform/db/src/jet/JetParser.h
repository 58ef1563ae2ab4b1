#pragma once

#include "JetAst.h"
#include "JetLexer.h"

#include <QString>

#include <vector>

namespace hvdb::jet {

// Recursive-descent parser of one Jet statement, with its optional PARAMETERS clause.
// Throws CDaoException: 3075 syntax error (naming the token), 3000 a statement kind the engine
// does not support or nesting deeper than it parses ("Query expression too complex"), 3142
// anything after the end of the first statement.
class JetParser
{
public:
    explicit JetParser(const QString &text);

    Statement parseStatement();
    // The PARAMETERS clause alone; `restPos` receives the offset of what follows it.
    std::vector<ParamDecl> parseParametersOnly(int *restPos);

private:
    const Token &peek(int ahead = 0) const;
    const Token &next();
    bool accept(const char *keywordOrSymbol);
    void expect(const char *keywordOrSymbol);
    bool atKeyword(const char *kw) const { return peek().isKeyword(kw); }
    bool atSymbol(const char *s) const { return peek().isSymbol(s); }
    [[noreturn]] void fail(const Token &t) const;
    [[noreturn]] void unsupported(const Token &t) const;
    QString name();
    bool isReserved(const Token &t) const;

    std::vector<ParamDecl> parameters();
    std::shared_ptr<SelectStmt> select();
    std::vector<FromPtr> fromList();
    FromPtr joinExpr();
    FromPtr fromPrimary();
    std::shared_ptr<InsertStmt> insert();
    std::shared_ptr<UpdateStmt> update();
    std::shared_ptr<DeleteStmt> deleteStmt();
    std::shared_ptr<AlterStmt> alter();
    std::shared_ptr<IndexStmt> index();

    ExprPtr expr();
    ExprPtr orExpr();
    ExprPtr andExpr();
    ExprPtr notExpr();
    ExprPtr comparison();
    ExprPtr concat();
    ExprPtr additive();
    ExprPtr modExpr();
    ExprPtr intDiv();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr power();
    ExprPtr primary();
    // Appends "op operand" to the chain of one precedence level, made on the first operator.
    void chain(ExprPtr &chain, const ExprPtr &first, const QString &op, int pos, ExprPtr operand);

    QString m_text;
    std::vector<Token> m_tokens;
    size_t m_i = 0;
    int m_depth = 0;
    int m_operators = 0;
    bool m_inValues = false; // parsing an INSERT's VALUES list: literals are numbered
    int m_literals = 0;
};

} // namespace hvdb::jet

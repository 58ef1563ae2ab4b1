#pragma once

#include <QString>

#include <vector>

namespace hvdb::jet {

enum class TokenType {
    Identifier,       // bare name or keyword
    QuotedIdentifier, // [name] or `name`
    String,           // '...' or "..." (text holds the value, quotes removed)
    Number,
    Date,      // #...# (text holds the inside)
    Parameter, // :name, as texts written for SQLite name them (text holds the name)
    Symbol,    // operators and punctuation
    End,
};

struct Token {
    TokenType type = TokenType::End;
    QString text;
    int pos = 0; // offset in the statement text
    int end = 0; // offset just after it

    bool isKeyword(const char *kw) const
    {
        return type == TokenType::Identifier
            && text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *s) const
    {
        return type == TokenType::Symbol && text == QLatin1String(s);
    }
    bool isName() const
    {
        return type == TokenType::Identifier || type == TokenType::QuotedIdentifier;
    }
};

// Splits Jet SQL text into tokens. Throws CDaoException 3075 on an unterminated literal or a
// character Jet does not know.
class JetLexer
{
public:
    static std::vector<Token> tokenize(const QString &text);
};

} // namespace hvdb::jet

/*
 * Reduces an INSERT ... VALUES text to a key and a list of its literals, then binds such a list to
 * a prepared statement. of() tokenizes the text, finds VALUES, and copies the source into the key
 * with a marker in place of each literal after it. bind() later supplies the values in the same
 * order, so the literal list and the parameter indexes must stay aligned.
 */
#include "LiteralShape.h"

#include "JetDate.h"
#include "JetLexer.h"

#include "hvdb/DaoException.h"

#include <sqlite3.h>

#include <charconv>

namespace hvdb::jet {

namespace {

// Marks a literal in the key; a marker character in the text itself is doubled.
constexpr char16_t kMarker = u'\x01';

// A number literal as SQLite reads it: an integer when it has only digits and fits 64 bits,
// else a real. Locale-independent.
int bindNumber(sqlite3_stmt *stmt, int index, const QString &number)
{
    char buf[64];
    // Text that does not fit the buffer skips the integer attempt and is bound as a real.
    if (number.size() >= qsizetype(sizeof buf))
        return sqlite3_bind_double(stmt, index, number.toDouble());
    bool integral = true;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const char16_t c = number[i].unicode();
        integral = integral && c >= u'0' && c <= u'9';
        buf[i] = char(c); // the lexer's numbers are ASCII
    }
    const char *end = buf + number.size();
    if (integral) {
        long long v = 0;
        const auto r = std::from_chars(buf, end, v);
        // 12 binds as an integer. 9223372036854775808 has only digits but is one past the 64-bit
        // maximum, so from_chars reports an error and the code falls through to the real.
        if (r.ec == std::errc() && r.ptr == end)
            return sqlite3_bind_int64(stmt, index, v);
    }
    double d = 0;
    const auto r = std::from_chars(buf, end, d);
    return sqlite3_bind_double(stmt, index, r.ec == std::errc() ? d : number.toDouble());
}

} // namespace

std::optional<LiteralShape> LiteralShape::of(const QString &jetSql)
{
    std::vector<Token> tokens;
    try {
        tokens = JetLexer::tokenize(jetSql);
    } catch (const CDaoException &) {
        return std::nullopt;
    }
    size_t first = 0;
    // A PARAMETERS clause ends at its semicolon. If there is none, first runs past the end and the
    // next check returns nullopt.
    if (!tokens.empty() && tokens.front().isKeyword("PARAMETERS")) {
        while (first < tokens.size() && !tokens[first].isSymbol(";"))
            ++first;
        ++first;
    }
    if (first >= tokens.size() || !tokens[first].isKeyword("INSERT"))
        return std::nullopt;
    size_t values = first;
    // Literals before VALUES stay in the key as written. INSERT ... SELECT without this keyword
    // has no shape.
    while (values < tokens.size() && !tokens[values].isKeyword("VALUES"))
        ++values;
    if (values >= tokens.size())
        return std::nullopt;

    LiteralShape shape;
    shape.key.reserve(jetSql.size() + 8);
    int copied = 0; // text up to here is in the key
    // Copies source text up to a position. Doubling the marker character keeps it distinct from a
    // placeholder, where a letter follows the marker.
    const auto copy = [&](int to) {
        for (int i = copied; i < to; ++i) {
            const QChar c = jetSql[i];
            shape.key += c;
            if (c == kMarker)
                shape.key += c;
        }
        copied = to;
    };
    for (size_t i = values + 1; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        Literal literal;
        if (t.type == TokenType::Number) {
            literal.kind = Number;
        } else if (t.type == TokenType::String) {
            literal.kind = String;
        } else if (t.type == TokenType::Date) {
            const auto d = parseJetDate(t.text);
            if (!d)
                return std::nullopt;
            literal.kind = Date;
            literal.date = *d;
        } else {
            continue;
        }
        literal.text = t.text;
        copy(t.pos);
        shape.key += kMarker;
        // The kinds number from 0, giving N, O and P for number, string and date. VALUES (5, 'x')
        // becomes VALUES (?N, ?O), with ? standing for the marker. Setting copied to the token's
        // end drops the literal's own text.
        shape.key += QChar(u'N' + literal.kind);
        copied = t.end;
        shape.literals.push_back(std::move(literal));
    }
    // Adds what follows the last literal, such as the closing parenthesis.
    copy(int(jetSql.size()));
    return shape;
}

int LiteralShape::bind(sqlite3_stmt *stmt, const std::vector<int> &indexes) const
{
    for (size_t i = 0; i < literals.size() && i < indexes.size(); ++i) {
        const Literal &l = literals[i];
        int rc = SQLITE_OK;
        if (l.kind == String) {
            const QByteArray utf8 = l.text.toUtf8();
            // utf8 is destroyed at the end of this block, so SQLITE_TRANSIENT makes SQLite take
            // its own copy.
            rc = sqlite3_bind_text64(stmt, indexes[i], utf8.constData(),
                                     sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (l.kind == Date) {
            rc = sqlite3_bind_double(stmt, indexes[i], l.date);
        } else {
            rc = bindNumber(stmt, indexes[i], l.text);
        }
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace hvdb::jet

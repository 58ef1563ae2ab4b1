/*
 * Splits Jet SQL text into tokens in one pass from left to right. The first character of a token
 * picks the branch, and each branch moves i past what it consumed, so pos and end mark a half-open
 * range of the source. Keywords are not told apart from names here; both come out as Identifier.
 * Text that fits no branch throws errSyntax with up to 40 characters from the token's start, and a
 * finished list closes with an End token.
 */
#include "JetLexer.h"

#include "Errors.h"

namespace hvdb::jet {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

[[noreturn]] void syntaxError(const QString &text, int pos)
{
    throwDaoError(errSyntax, text.mid(pos, 40));
}

} // namespace

std::vector<Token> JetLexer::tokenize(const QString &text)
{
    std::vector<Token> out;
    const int n = int(text.size());
    out.reserve(size_t(n / 4 + 2));
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentPart(text[j]))
                ++j;
            t.type = TokenType::Identifier;
            t.text = text.mid(i, j - i);
            i = j;
        } else if (c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? u']' : u'`';
            const int j = int(text.indexOf(close, i + 1));
            // An unclosed name and an empty one, "[]", are both errors.
            if (j < 0 || j == i + 1)
                syntaxError(text, i);
            t.type = TokenType::QuotedIdentifier;
            t.text = text.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (c == u'\'' || c == u'"') {
            QString value;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    syntaxError(text, i);
                if (text[j] == c) {
                    // A doubled quote stands for one, so 'it''s' yields it's. The text can
                    // therefore be shorter than the source range.
                    if (j + 1 < n && text[j + 1] == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += text[j++];
            }
            t.type = TokenType::String;
            t.text = value;
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text[i + 1].isDigit())) {
            int j = i;
            while (j < n && text[j].isDigit())
                ++j;
            if (j < n && text[j] == u'.') {
                ++j;
                while (j < n && text[j].isDigit())
                    ++j;
            }
            // The exponent is taken only when a digit follows: "1e-5" is one number, while in "1e"
            // the scan stops after the 1 and the check below rejects the leftover letter.
            if (j < n && (text[j] == u'e' || text[j] == u'E')) {
                int k = j + 1;
                if (k < n && (text[k] == u'+' || text[k] == u'-'))
                    ++k;
                if (k < n && text[k].isDigit()) {
                    while (k < n && text[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            if (j < n && isIdentStart(text[j]))
                syntaxError(text, i);
            t.type = TokenType::Number;
            t.text = text.mid(i, j - i);
            // A colon without a letter or underscore after it falls through to the symbol branch
            // and is an error there.
            i = j;
        } else if (c == u':' && i + 1 < n && isIdentStart(text[i + 1])) {
            int j = i + 2;
            while (j < n && isIdentPart(text[j]))
                ++j;
            t.type = TokenType::Parameter;
            t.text = text.mid(i + 1, j - i - 1);
            i = j;
        } else if (c == u'#') {
            const int j = int(text.indexOf(u'#', i + 1));
            if (j < 0)
                syntaxError(text, i);
            // The inside is kept as written and not checked as a date here.
            t.type = TokenType::Date;
            t.text = text.mid(i + 1, j - i - 1);
            i = j + 1;
        } else {
            static const char *const two[] = {"<=", ">=", "<>"};
            t.type = TokenType::Symbol;
            // Pairs are tried before single characters; otherwise "<=" would come out as "<" and
            // "=".
            for (const char *s : two) {
                if (text.mid(i, 2) == QLatin1String(s))
                    t.text = QLatin1String(s);
            }
            if (t.text.isEmpty()) {
                if (!QStringLiteral("=<>&+-*/\\^(),;.").contains(c))
                    syntaxError(text, i);
                t.text = c;
            }
            i += int(t.text.size());
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    // Its position is the text length, so an error reported there has an empty excerpt.
    Token end;
    end.type = TokenType::End;
    end.pos = n;
    end.end = n;
    out.push_back(end);
    return out;
}

} // namespace hvdb::jet

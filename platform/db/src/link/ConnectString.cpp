/*
 * Converts connect strings to keyword and value pairs and back. parseConnect tells an ODBC string
 * from a file string by its prefix, has splitAttributes read the pairs, and refuses a result that
 * names no data source. driverString reverses this, using quoteAttribute to brace values that the
 * splitter could otherwise misread.
 */
#include "link/ConnectString.h"

namespace hvdb::link {

QString quoteAttribute(const QString &value)
{
    static const QString special = QStringLiteral("[]{}(),;?*=!@");
    bool plain = !value.isEmpty() && !value.front().isSpace() && !value.back().isSpace();
    for (const QChar c : value)
        plain = plain && !special.contains(c);
    if (plain)
        return value;
    QString quoted = value;
    // Inner closing braces are doubled before the outer pair is added, or the final brace would be
    // doubled too. p}q becomes {p}}q}, and an empty value becomes {}.
    quoted.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + quoted + QLatin1Char('}');
}

// Appends the pairs to out in text order. False means a braced value was not closed; pairs read
// before it remain in out.
bool splitAttributes(const QString &text, std::vector<std::pair<QString, QString>> *out)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const int eq = int(text.indexOf(QLatin1Char('='), i));
        const int semi = int(text.indexOf(QLatin1Char(';'), i));
        // The next semicolon comes before the next equals sign, so this piece has no value: in
        // a;b=1 the a is skipped.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A keyword without a value ("ODBC;;" or a trailing word) carries nothing.
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        const QString keyword = text.mid(i, eq - i).trimmed();
        int j = eq + 1;
        QString value;
        while (j < n && text.at(j) == QLatin1Char(' '))
            ++j;
        if (j < n && text.at(j) == QLatin1Char('{')) {
            ++j;
            bool closed = false;
            while (j < n) {
                if (text.at(j) == QLatin1Char('}')) {
                    // A doubled closing brace stands for one in the value; a single one ends it.
                    // Semicolons and spaces inside the braces are kept.
                    if (j + 1 < n && text.at(j + 1) == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += text.at(j++);
            }
            if (!closed)
                return false;
            // Anything between the closing brace and the next semicolon is ignored.
            while (j < n && text.at(j) != QLatin1Char(';'))
                ++j;
        } else {
            const int end = int(text.indexOf(QLatin1Char(';'), j));
            // An unbraced value runs to the semicolon or the end of the text, so it may contain
            // further equals signs and keeps trailing spaces.
            value = text.mid(j, end < 0 ? -1 : end - j);
            j = end < 0 ? n : end;
        }
        if (!keyword.isEmpty())
            out->emplace_back(keyword, value);
        i = j + 1;
    }
    return true;
}

QString ConnectString::value(const QString &keyword) const
{
    // The first match wins when a keyword is repeated. A missing keyword and an empty value both
    // give an empty string.
    for (const auto &a : attributes) {
        if (a.first.compare(keyword, Qt::CaseInsensitive) == 0)
            return a.second;
    }
    return {};
}

QString ConnectString::displayName() const
{
    if (kind == File)
        return database;
    const QString dsn = value(QStringLiteral("DSN"));
    return dsn.isEmpty() ? value(QStringLiteral("DRIVER")) : dsn;
}

QString ConnectString::driverString() const
{
    QStringList parts;
    for (const auto &a : attributes)
        parts << a.first + QLatin1Char('=') + quoteAttribute(a.second);
    return parts.join(QLatin1Char(';'));
}

std::optional<ConnectString> parseConnect(const QString &connect)
{
    ConnectString c;
    const QString text = connect.trimmed();
    if (text.startsWith(QLatin1String("ODBC;"), Qt::CaseInsensitive)) {
        c.kind = ConnectString::Odbc;
        if (!splitAttributes(text.mid(5), &c.attributes))
            return std::nullopt;
        // An ODBC string needs a DSN or a DRIVER to say what to connect to.
        if (c.value(QStringLiteral("DSN")).isEmpty() && c.value(QStringLiteral("DRIVER")).isEmpty())
            return std::nullopt;
        return c;
    }
    std::vector<std::pair<QString, QString>> attributes;
    if (!splitAttributes(text, &attributes))
        return std::nullopt;
    // All pairs are kept, with DATABASE also copied to its own field, which must not be empty. A
    // leading semicolon, as in ;DATABASE=x, is harmless because the splitter skips the empty
    // piece.
    c.attributes = attributes;
    c.database = c.value(QStringLiteral("DATABASE"));
    if (c.database.isEmpty())
        return std::nullopt;
    return c;
}

} // namespace hvdb::link

/*
 * Reads the embedded string file into a hash on the first LoadString call and answers later
 * lookups from it. The functions that take an id fetch their text through LoadString, then replace
 * %1 and %2 or run the text through the C run time's printf formatting. An unknown id gives an
 * empty text; only AfxGetAppName substitutes a fixed name.
 */
#include "resources/StringTable.h"

#include "resources/Resources.h"

#include <QHash>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept. Elsewhere it is dropped
        // and the next character decides: n and t become newline and tab, others stand for
        // themselves, so a doubled backslash gives one.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar n = text[++i];
        if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else
            out += n;
    }
    return out;
}

QHash<int, QString> loadTable()
{
    QHash<int, QString> table;
    const QString text =
        QString::fromUtf8(hvres::resource(QStringLiteral(":/strings/strings.txt")));
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // id<TAB>name<TAB>text; the name is the code's (StringIds.h), not the program's.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Only the first two tabs separate fields, so the text may hold more. A line with an empty
        // id, a missing tab or a non-numeric id is skipped silently.
        const qsizetype textTab = tab > 0 ? line.indexOf(QLatin1Char('\t'), tab + 1) : -1;
        bool ok = false;
        const int id = textTab > 0 ? line.left(tab).toInt(&ok) : 0;
        // A repeated id replaces the earlier text.
        if (ok)
            table.insert(id, unescape(line.mid(textTab + 1)));
    }
    return table;
}

QString vformat(const char *format, va_list args)
{
    va_list copy;
    // Formatting uses up a va_list, so the measuring pass runs on a copy and args stays fresh for
    // the second.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    std::vector<char> buf(size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return QString::fromLocal8Bit(buf.data(), n);
}

} // namespace

QString LoadString(int nID)
{
    static const QHash<int, QString> table = loadTable();
    return table.value(nID);
}

bool HasString(int nID)
{
    return !LoadString(nID).isEmpty();
}

QString AfxFormatString1(int nID, const QString &arg1)
{
    return LoadString(nID).replace(QLatin1String("%1"), arg1);
}

QString AfxFormatString2(int nID, const QString &arg1, const QString &arg2)
{
    QString s = LoadString(nID);
    // Replace both in one pass so that a "%2" inside arg1 stays as typed.
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'%' && i + 1 < s.size() && (s[i + 1] == u'1' || s[i + 1] == u'2')) {
            // With "%1 of %2", arg1 "%2" and arg2 "9" the result is "%2 of 9".
            out += s[i + 1] == u'1' ? arg1 : arg2;
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

QString CrtFormat(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    QString s = vformat(format, args);
    va_end(args);
    return s;
}

QString CrtFormatId(int nID, ...)
{
    const QByteArray fmt = LoadString(nID).toLocal8Bit();
    va_list args;
    va_start(args, nID);
    QString s = vformat(fmt.constData(), args);
    va_end(args);
    return s;
}

QString AfxGetAppName()
{
    const QString s = LoadString(IDR_MAINFRAME);
    const QString name = s.section(u'\n', 0, 0);
    return name.isEmpty() ? QStringLiteral("Horavant") : name;
}

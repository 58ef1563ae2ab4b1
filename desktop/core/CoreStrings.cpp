#include "CoreStrings.h"

#include "Resources.h"

#include <QHash>

namespace {

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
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
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        const int id = tab > 0 ? line.left(tab).toInt(&ok) : 0;
        if (ok)
            table.insert(id, unescape(line.mid(tab + 1)));
    }
    return table;
}

} // namespace

QString LoadCoreString(int id)
{
    static const QHash<int, QString> table = loadTable();
    return table.value(id);
}

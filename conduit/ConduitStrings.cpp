/*
 * Supplies the conduit's texts by id and fills in their arguments, all in Windows-1252 bytes.
 */
#include "ConduitStrings.h"

#include "ConduitStringTable.h"
#include "hvsys/System.h"

#include <QHash>

#include <cstdarg>
#include <cstdio>
#include <vector>

QByteArray LoadConduitString(int id)
{
    // Converted once, on the first call; if an id occurs twice, the later entry wins.
    static const QHash<int, QByteArray> table = [] {
        QHash<int, QByteArray> t;
        for (int i = 0; i < kConduitStringCount; ++i)
            t.insert(kConduitStrings[i].id,
                     hvsys::toCp1252(QString::fromUtf8(kConduitStrings[i].text)));
        return t;
    }();
    return table.value(id);
}

QByteArray FormatString1(const QByteArray &text, const QByteArray &argument)
{
    QByteArray out = text;
    return out.replace("%1", argument);
}

QByteArray FormatBuffer(int size, const char *format, ...)
{
    // A size of 0 or less still gets one byte, so the result is empty. Size 5 turns "abcdef" into
    // "abcd".
    std::vector<char> buffer(std::size_t(size > 0 ? size : 1), '\0');
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return QByteArray(buffer.data());
}

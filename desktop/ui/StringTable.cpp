/*
 * Fetches texts by id from LoadCoreString, keeping no table here, and fills in their arguments.
 * The AfxFormatString functions replace numbered markers, while the Crt functions share vformat,
 * which measures the result first and then formats it into a buffer of that size.
 */
#include "StringTable.h"

#include "CoreStrings.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

QString vformat(const char *format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    // The measured length leaves out the terminating zero, hence one byte more: a result of 5
    // bytes needs a buffer of 6.
    std::vector<char> buf(size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return QString::fromLocal8Bit(buf.data(), n);
}

} // namespace

// One table for the whole program: the data core reads it too.
QString LoadString(int nID)
{
    return LoadCoreString(nID);
}

bool HasString(int nID)
{
    return !LoadCoreString(nID).isEmpty();
}

QString AfxFormatString1(int nID, const QString &arg1)
{
    // Inserted text is not scanned again, so a "%1" within arg1 survives.
    return LoadString(nID).replace(QLatin1String("%1"), arg1);
}

QString AfxFormatString2(int nID, const QString &arg1, const QString &arg2)
{
    QString s = LoadString(nID);
    // Replace both in one pass so that a "%2" inside arg1 stays as typed.
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'%' && i + 1 < s.size() && (s[i + 1] == u'1' || s[i + 1] == u'2')) {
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
    // fmt must stay alive until vformat returns, as constData points into it. The arguments have
    // to match the placeholders of the loaded text in type and order.
    const QByteArray fmt = LoadString(nID).toLocal8Bit();
    va_list args;
    va_start(args, nID);
    QString s = vformat(fmt.constData(), args);
    va_end(args);
    return s;
}

QString AfxGetAppName()
{
    const QString s = LoadString(128);
    const QString name = s.section(u'\n', 0, 0);
    return name.isEmpty() ? QStringLiteral("Horavant") : name;
}

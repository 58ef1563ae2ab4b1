/*
 * Hashes cell styles, so that equal ones can be found by lookup, and classifies number format
 * texts. isDateFormat builds on builtInFormatId and scans the text itself when the id is not the
 * date one.
 */
#include "hvsheet/CellStyle.h"

namespace hvsheet {

namespace {

size_t hashEdge(const Edge &e, size_t seed)
{
    return qHashMulti(seed, e.lineStyle, e.weight, e.color);
}

} // namespace

size_t qHash(const CellStyle &s, size_t seed)
{
    seed = qHashMulti(seed, s.fontName, s.fontSize, s.bold, s.fontColor, s.numberFormat,
                      s.fillColor, s.pattern);
    // Each edge's hash seeds the next, so the same line on the left and on the top gives different
    // input to the hash.
    seed = hashEdge(s.left, seed);
    seed = hashEdge(s.top, seed);
    seed = hashEdge(s.right, seed);
    return hashEdge(s.bottom, seed);
}

int builtInFormatId(const QString &f)
{
    if (f.isEmpty() || f.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return 0;
    if (f == QLatin1String("0"))
        return 1;
    if (f == QLatin1String("0.00"))
        return 2;
    if (f == QLatin1String("m/d/yyyy") || f == QLatin1String("m/d/yy"))
        return 14;
    if (f == QLatin1String("h:mm"))
        return 20;
    // -1 means the text has no built-in id here, and callers must handle the format by its text.
    return -1;
}

bool isDateFormat(const QString &f)
{
    if (builtInFormatId(f) == 14)
        return true;
    // A format of its own shows a date when it has day, month or year codes outside quotes.
    bool quoted = false;
    // Quoted text is skipped, so 0 "days" is not taken for a date despite its d and y.
    for (QChar c : f) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'd' || c == u'y' || c == u'D' || c == u'Y'))
            return true;
    }
    return false;
}

} // namespace hvsheet

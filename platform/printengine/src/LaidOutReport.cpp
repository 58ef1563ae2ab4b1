/*
 * Writes the items page by page in the order they were placed, counting pages from 1.
 */
#include "LaidOutReport.h"

namespace hvprint {

QString LaidOutReport::dumpText() const
{
    QString out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const LaidOutItem &it : pages[p].items) {
            if (it.kind == QLatin1String("line") || it.kind == QLatin1String("box"))
                continue;
            QString text =
                it.kind == QLatin1String("bar") ? QString::number(it.fraction, 'f', 3) : it.text;
            text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
            // One arg call takes all four strings, so a "%1" inside a text is not replaced in
            // turn.
            out += QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                       .arg(p + 1)
                       .arg(it.band, it.kind, it.field, text);
        }
    }
    return out;
}

} // namespace hvprint

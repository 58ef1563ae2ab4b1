/*
 * Turns the engine's text dump into one record per line, which texts() and pagesOf() then filter
 * by band and kind. Both filters keep the order of the dump and its duplicates, so a text printed
 * on two pages counts twice.
 */
#include "ReportDump.h"

#include <gtest/gtest.h>

namespace printtest {

std::vector<DumpLine> parseDump(const QString &dump)
{
    std::vector<DumpLine> out;
    for (const QString &line : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        // Empty fields count towards the five, since only whole empty lines are skipped above. A
        // line of another length fails the running test but parsing goes on with the next one. A
        // page that is no number becomes 0.
        if (f.size() == 5)
            out.push_back({f[0].toInt(), f[1], f[2], f[3], f[4]});
        else
            ADD_FAILURE() << "dump line: " << line.toStdString();
    }
    return out;
}

QStringList texts(const std::vector<DumpLine> &lines, const QString &band, const QString &kind,
                  const QString &field)
{
    QStringList out;
    for (const DumpLine &l : lines) {
        if (l.band == band && l.kind == kind && (field.isEmpty() || l.field == field))
            out << l.text;
    }
    return out;
}

std::vector<int> pagesOf(const std::vector<DumpLine> &lines, const QString &band,
                         const QString &kind, const QString &text)
{
    std::vector<int> out;
    for (const DumpLine &l : lines) {
        if (l.band == band && l.kind == kind && (text.isEmpty() || l.text == text))
            out.push_back(l.page);
    }
    return out;
}

} // namespace printtest

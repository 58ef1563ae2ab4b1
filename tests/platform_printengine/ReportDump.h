#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace printtest {

// One line of the engine's text dump.
struct DumpLine {
    int page = 0;
    QString band, kind, field, text;
};
std::vector<DumpLine> parseDump(const QString &dump);
// The texts of the lines of one band and kind (and field, when given), in their order.
QStringList texts(const std::vector<DumpLine> &lines, const QString &band, const QString &kind,
                  const QString &field = QString());
// The pages on which lines of a band and kind (and text, when given) stand.
std::vector<int> pagesOf(const std::vector<DumpLine> &lines, const QString &band,
                         const QString &kind, const QString &text = QString());

} // namespace printtest

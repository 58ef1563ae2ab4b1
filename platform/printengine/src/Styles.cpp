/*
 * Maps a style name to a font and a line height through one fixed table, with body as the fallback
 * for unknown names.
 */
#include "Styles.h"

namespace hvprint {

namespace {

struct Style {
    const char *name;
    double pointSize;
    bool bold;
    double lineHeight;
};

// Names are matched with their case. Columns: name, point size, bold, line height in points.
const Style kStyles[] = {
    {"title", 14, true, 18},      {"subtitle", 9.5, false, 13}, {"heading", 8, true, 11},
    {"body", 8, false, 11},       {"bold", 8, true, 11},        {"group", 9.5, true, 13},
    {"total", 8, true, 11},       {"small", 7, false, 9},       {"label", 9, false, 11.5},
    {"labelbold", 9, true, 11.5},
};

const Style &find(const QString &name)
{
    for (const Style &s : kStyles) {
        if (name == QLatin1String(s.name))
            return s;
    }
    // Index 3 is the "body" row, so rows must not be inserted or moved above it without changing
    // this.
    return kStyles[3];
}

} // namespace

// Needed beside find(), whose fallback hides whether a name was known.
bool isKnownStyle(const QString &style)
{
    for (const Style &s : kStyles) {
        if (style == QLatin1String(s.name))
            return true;
    }
    return false;
}

QFont styleFont(const QString &style)
{
    const Style &s = find(style);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(s.pointSize);
    f.setBold(s.bold);
    return f;
}

double styleLineHeight(const QString &style)
{
    return find(style).lineHeight;
}

} // namespace hvprint

/*
 * Turns the text of a rate box into a finite double, writing the result only after every check has
 * passed.
 */
#include "ui/lists/RateText.h"

#include <QByteArray>

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool ParseRateText(const QString &text, double &value)
{
    const QByteArray bytes = text.trimmed().toLocal8Bit();
    if (bytes.isEmpty())
        return false;
    char *end = nullptr;
    errno = 0;
    const double parsed = std::strtod(bytes.constData(), &end);
    // strtod stops at the first character it cannot use: "12x" leaves end on the x and is refused.
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

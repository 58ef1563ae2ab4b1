/*
 * Builds the field texts, dates and times of the exchange files, independent of the locale, and
 * derives the scratch file's path from the database path.
 */
#include "core/ExchangeText.h"

#include <algorithm>
#include <cstdio>

QString ExchangeFieldText(const QString &text)
{
    const auto isBreak = [](QChar c) {
        return c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    if (std::none_of(text.cbegin(), text.cend(), isBreak))
        return text; // shared, not copied: most texts hold none
    QString out = text;
    std::replace_if(out.begin(), out.end(), isBreak, QLatin1Char(' '));
    return out;
}

QString CleanFreeText(const QString &text, int maxChars)
{
    // Cutting first is enough, since each break is replaced by exactly one space and the length
    // stays the same.
    return ExchangeFieldText(text.left(maxChars));
}

QString FormatExchangeDate(const hvdb::OleDate &date, bool fourDigitYear)
{
    if (date.isNull())
        return QString();
    const QDate d = date.date();
    char buf[32];
    if (fourDigitYear)
        std::snprintf(buf, sizeof buf, "%.2d/%.2d/%d", d.month(), d.day(), d.year());
    else
        std::snprintf(buf, sizeof buf, "%.2d/%.2d/%.2d", d.month(), d.day(),
                      ((d.year() % 100) + 100) % 100);
    return QString::fromLatin1(buf);
}

QString FormatExchangeTime(const hvdb::OleDate &date)
{
    if (date.isNull())
        return QString();
    const QTime t = date.time();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2d:%.2d", t.hour(), t.minute());
    return QString::fromLatin1(buf);
}

QString QuickbooksScratchPath(const QString &databasePath)
{
    // Without a slash this is -1, so the test below also holds for a bare name: "data.mdb" becomes
    // "data.ifx", while ".db" becomes ".db.ifx".
    const qsizetype slash = databasePath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = databasePath.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the file name (a hidden file) begins no extension either.
    const QString stem = dot > slash + 1 ? databasePath.left(dot) : databasePath;
    return stem + QStringLiteral(".ifx");
}

// The texts every exchange file shares: the scratch file's name, the date forms and the fields
// that must stay one column of one line.

#include "desktop_exchange/ExchangeFixture.h"

#include "core/ExchangeText.h"

#include <gtest/gtest.h>

namespace {

using namespace exchangetest;

TEST(QuickbooksScratchPath, ReplacesOnlyTheFileNamesExtension)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/data/Horavant.MDB", "/data/Horavant.ifx"},
        {"/data/hours.2024.mdb", "/data/hours.2024.ifx"},
        {"/home/j.doe/horavant", "/home/j.doe/horavant.ifx"}, // a dot in a folder is no extension
        {"/home/u/.horavant", "/home/u/.horavant.ifx"},       // nor is a hidden file's first dot
        {"hours", "hours.ifx"},
    };
    for (const auto &[db, scratch] : cases)
        EXPECT_EQ(QuickbooksScratchPath(QString::fromUtf8(db)), QString::fromUtf8(scratch)) << db;
}

TEST(FormatExchangeDate, WritesTheDatesPartsWithoutTheLocale)
{
    const struct {
        const char *ole;
        const char *twoDigits;
        const char *fourDigits;
        const char *time;
    } cases[] = {
        {"35829.375", "02/03/98", "02/03/1998", "09:00"},
        {"36526.99930555556", "01/01/00", "01/01/2000", "23:59"},
        {"2.5", "01/01/00", "01/01/1900", "12:00"},
    };
    for (const auto &c : cases) {
        hvdb::OleDate d;
        d.days = QString::fromLatin1(c.ole).toDouble();
        EXPECT_EQ(FormatExchangeDate(d, false), QLatin1String(c.twoDigits)) << c.ole;
        EXPECT_EQ(FormatExchangeDate(d, true), QLatin1String(c.fourDigits)) << c.ole;
        EXPECT_EQ(FormatExchangeTime(d), QLatin1String(c.time)) << c.ole;
    }
    hvdb::OleDate none;
    none.null = true;
    EXPECT_EQ(FormatExchangeDate(none, true), QString());
    EXPECT_EQ(FormatExchangeTime(none), QString());
}

TEST(ExchangeFieldText, KeepsEveryFieldOnOneColumnOfOneLine)
{
    EXPECT_EQ(ExchangeFieldText(QStringLiteral("a\tb\r\nc\nd")), QStringLiteral("a b  c d"));
    EXPECT_EQ(CleanFreeText(QStringLiteral("x\r\n") + QString(1200, u'y')).size(), 1000);
    EXPECT_EQ(CleanFreeText(QString(999, u'y') + QStringLiteral("\r\n")),
              QString(999, u'y') + u' '); // cut first: the "\r" is the 1000th character
}

} // namespace

#include "resources/StringTable.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, LoadsTextsByIdWithTheirEscapes)
{
    struct Case {
        int id;
        const char *text;
    };
    const Case cases[] = {
        {109, "Horavant - Professional Edition [%1]"},
        {140, "YES"},
        {156, "(Empty)"},
        {162, "Pemrik Horavant 97"},
        // Two spaces after the first full stop, kept.
        {100,
         "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        // A trailing space is part of the text.
        {119, "Couldn't open or create file "},
        {1015, "%.2f h"},
        {159, "Horavant Access Databases (*.mdb) | *.mdb||"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(HasString(c.id)) << c.id;
        EXPECT_EQ(LoadString(c.id), QString::fromUtf8(c.text)) << c.id;
    }
    EXPECT_TRUE(
        LoadString(183).contains(QStringLiteral("alternate!\nYour login is an important piece")));
    EXPECT_TRUE(LoadString(1024).contains(QStringLiteral("in Horavant.\n\nSolution: Either")));
    EXPECT_EQ(LoadString(128).count(u'\n'), 7);
}

TEST(StringTable, UnknownIdIsEmpty)
{
    EXPECT_FALSE(HasString(4242));
    EXPECT_TRUE(LoadString(4242).isEmpty());
    EXPECT_TRUE(LoadString(-1).isEmpty());
}

TEST(StringTable, FormatStringReplacesPlaceholdersOnce)
{
    EXPECT_EQ(AfxFormatString1(109, QStringLiteral("/data/Horavant.MDB")),
              QStringLiteral("Horavant - Professional Edition [/data/Horavant.MDB]"));
    EXPECT_EQ(AfxFormatString1(109, QString()),
              QStringLiteral("Horavant - Professional Edition []"));
    // A placeholder inside an argument is not substituted again.
    EXPECT_EQ(AfxFormatString1(122, QStringLiteral("%1 Client")), QStringLiteral("%1 Client List"));
}

TEST(StringTable, CrtFormatFollowsCFormats)
{
    EXPECT_EQ(CrtFormat("%d:%.2d", 1, 5), QStringLiteral("1:05"));
    EXPECT_EQ(CrtFormat("%d: %s\n", 3021, "No current record."),
              QStringLiteral("3021: No current record.\n"));
    EXPECT_EQ(CrtFormatId(1015, 2.5), QStringLiteral("2.50 h"));
    EXPECT_EQ(CrtFormatId(1017, 12), QStringLiteral("12 items found"));
    EXPECT_EQ(CrtFormatId(131, 2, 30.0), QStringLiteral("2 h, 30.0 m"));
}

TEST(StringTable, ApplicationNameIsTheFirstFieldOfTheDocumentString)
{
    EXPECT_EQ(AfxGetAppName(), QStringLiteral("Horavant"));
}

} // namespace

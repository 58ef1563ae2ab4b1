/*
 * Checks the program's texts by id: the stored wording, the %1 substitution of AfxFormatString1
 * and the printf-like formatting of CrtFormat and CrtFormatId. The ids are compared with fixed
 * numbers as well, so renumbering the table fails here.
 */
#include "resources/StringTable.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// An id that the table does not have.
constexpr int kNoSuchString = 4242;

TEST(StringTable, LoadsTextsByIdWithTheirEscapes)
{
    struct Case {
        int id;
        int number; // the program's own number of the id
        const char *text;
    };
    // LoadString returns the raw text: placeholders such as %1 and %.2f are still in it, and only
    // the formatting functions replace them.
    const Case cases[] = {
        {IDS_TITLE_FORMAT, 109, "Horavant - Professional Edition [%1]"},
        {IDS_PURGE_CONFIRMATION, 140, "YES"},
        {IDS_EMPTY, 156, "(Empty)"},
        {IDS_AUTOMATION_NAME, 162, "Pemrik Horavant 97"},
        // Two spaces after the first full stop, kept.
        {IDS_OLE_INIT_FAILED, 100,
         "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        // Double quotes inside are part of the text.
        {IDS_CANNOT_OPEN_FILE, 119,
         "Couldn't open or create file \"%1\". Make sure the file name and path are entered "
         "correctly and that you have sufficient permissions."},
        {IDS_DECIMAL_HOURS, 1015, "%.2f h"},
        {IDS_DATABASE_FILTER, 159, "Horavant Access Databases (*.mdb) | *.mdb||"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.id, c.number) << c.text;
        EXPECT_TRUE(HasString(c.id)) << c.id;
        EXPECT_EQ(LoadString(c.id), QString::fromUtf8(c.text)) << c.id;
    }
    // Long texts are checked by a piece around their line breaks, which shows that \n in the table
    // became a real newline.
    EXPECT_EQ(IDS_NO_LOGIN_NAME, 183);
    EXPECT_TRUE(LoadString(IDS_NO_LOGIN_NAME)
                    .contains(QStringLiteral("alternate!\nYour login is an important piece")));
    EXPECT_EQ(IDS_DELETE_INTEGRITY, 1024);
    EXPECT_TRUE(LoadString(IDS_DELETE_INTEGRITY)
                    .contains(QStringLiteral("in Horavant.\n\nSolution: Either")));
    EXPECT_EQ(IDR_MAINFRAME, 128);
    // Seven newlines separate eight fields, some of which may be empty.
    EXPECT_EQ(LoadString(IDR_MAINFRAME).count(u'\n'), 7);
}

TEST(StringTable, UnknownIdIsEmpty)
{
    EXPECT_FALSE(HasString(kNoSuchString));
    EXPECT_TRUE(LoadString(kNoSuchString).isEmpty());
    // A negative id is treated like an unknown one and gives an empty string.
    EXPECT_TRUE(LoadString(-1).isEmpty());
}

TEST(StringTable, FormatStringReplacesPlaceholdersOnce)
{
    EXPECT_EQ(AfxFormatString1(IDS_TITLE_FORMAT, QStringLiteral("/data/Horavant.MDB")),
              QStringLiteral("Horavant - Professional Edition [/data/Horavant.MDB]"));
    // A null argument removes the placeholder and leaves the rest of the text alone, so the
    // brackets stay.
    EXPECT_EQ(AfxFormatString1(IDS_TITLE_FORMAT, QString()),
              QStringLiteral("Horavant - Professional Edition []"));
    // A placeholder inside an argument is not substituted again.
    EXPECT_EQ(AfxFormatString1(IDS_LIST_FORMAT, QStringLiteral("%1 Client")),
              QStringLiteral("%1 Client List"));
}

TEST(StringTable, CrtFormatFollowsCFormats)
{
    // The precision pads with zeros, as in C: %.2d turns 5 into "05".
    EXPECT_EQ(CrtFormat("%d:%.2d", 1, 5), QStringLiteral("1:05"));
    EXPECT_EQ(CrtFormat("%d: %s\n", 3021, "No current record."),
              QStringLiteral("3021: No current record.\n"));
    EXPECT_EQ(CrtFormatId(IDS_DECIMAL_HOURS, 2.5), QStringLiteral("2.50 h"));
    EXPECT_EQ(CrtFormatId(IDS_ITEMS_FOUND, 12), QStringLiteral("12 items found"));
    // The arguments go by position and must have the types the format names: an int for the hours,
    // a double for the minutes. 30.0 is printed with one decimal.
    EXPECT_EQ(CrtFormatId(IDS_TOTAL_HOURS_MINUTES, 2, 30.0), QStringLiteral("2 h, 30.0 m"));
}

TEST(StringTable, ApplicationNameIsTheFirstFieldOfTheDocumentString)
{
    EXPECT_EQ(AfxGetAppName(), QStringLiteral("Horavant"));
}

} // namespace

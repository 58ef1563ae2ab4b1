// The per-handheld look-up file: which row a HotSync user takes, and what its database path is.

#include "LookupTable.h"
#include "ConduitSettings.h"
#include "ConduitTestSupport.h"
#include "TestSupport.h"

using namespace ctest;

namespace {

// Checks how ReadConduitSettings combines the look-up file with the profile settings, and how the
// table underneath answers. The fixture names a file in the settings without creating it; a test
// writes it, or leaves it out, and then reads the settings for a user. A row has five columns,
// with the user in column 0 and the database path in column 2, and the outcome is read from the
// global g_settings.
const QString kProfilePath = QStringLiteral("/data/shared.mdb");

class Lookup : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp();
        registerConduit();
        setDatabasePath(kProfilePath);
        file = dir.file(QStringLiteral("lookup.csv"));
        setText(kEntry, QStringLiteral("LookupFile"), file);
    }
    hvtest::TempDir dir;
    QString file;
};

struct LookupCase {
    const char *name;
    QByteArray content;
    QByteArray user;
    QString path; // the database path the user gets
};

void PrintTo(const LookupCase &c, std::ostream *os)
{
    *os << c.name;
}

class LookupRows : public Lookup, public ::testing::WithParamInterface<LookupCase>
{};

TEST_P(LookupRows, GiveTheUsersDatabasePathAndTurnMultiUserModeOn)
{
    const LookupCase &c = GetParam();
    ASSERT_TRUE(hvtest::writeFile(file, c.content));
    ASSERT_TRUE(ReadConduitSettings(c.user));
    EXPECT_EQ(g_settings.DatabasePath, c.path);
    EXPECT_EQ(g_settings.MultiUserMode, 1u);
    EXPECT_TRUE(logLines().empty());
}

// A row's line end belongs to its last column. With five columns it lands in column 4, out of the
// way, but a row that stops after "/short.mdb" ends at column 2, so the path itself carries the
// line end. Names are compared whole: "jo " does not match "jo", and the second row is taken.
INSTANTIATE_TEST_SUITE_P(
    Files, LookupRows,
    ::testing::Values(
        LookupCase{"AStarRowIsSkippedAndLetterCaseIgnored",
                   "*,x,/skip.mdb,x,x\nJO DOE,a,/jo.mdb,b,c\n", "Jo Doe", "/jo.mdb"},
        LookupCase{"TheFirstMatchingRowWins", "jo,,/first.mdb,,\njo,,/second.mdb,,\n", "jo",
                   "/first.mdb"},
        LookupCase{"AStarPathKeepsTheProfilesPath", "jo,x,*,x,x\n", "jo", kProfilePath},
        LookupCase{"AShortRowKeepsItsLineEnd", "jo,x,/short.mdb\n", "jo", "/short.mdb\n"},
        LookupCase{"AWindowsLineEndStaysToo", "jo,x,/crlf.mdb\r\n", "jo", "/crlf.mdb\r\n"},
        LookupCase{"BlanksAreKept", "jo , x, /sp.mdb ,x,x\njo,x,/jo.mdb,x,x\n", "jo", "/jo.mdb"},
        LookupCase{"ExtraColumnsAreDropped", "jo,x,/jo.mdb,x,x,y,z\n", "jo", "/jo.mdb"},
        LookupCase{"AccentedLettersFoldToo", "JOS\xC9,x,/jose.mdb,x,x\n", "jos\xE9", "/jose.mdb"}),
    [](const ::testing::TestParamInfo<LookupCase> &info) { return std::string(info.param.name); });

TEST_F(Lookup, AUserNotInTheFileEndsTheRunWithAnInitialisationProblem)
{
    // The star row is no fallback for an unknown user: it is passed over, and the read fails.
    ASSERT_TRUE(hvtest::writeFile(file, "someone,x,/x.mdb,x,x\n*,x,/y.mdb,x,x\n"));
    EXPECT_FALSE(ReadConduitSettings("Jo"));
    EXPECT_EQ(logLines(),
              (std::vector<LogLine>{{22,
                                     "Horavant: Initialization problem.  Message returned: "
                                     "This PalmPilot was not found among the users in the "
                                     "lookup table."}}));
}

TEST_F(Lookup, AFileThatCannotBeOpenedStillTurnsMultiUserModeOn)
{
    // A missing file is treated more mildly than a missing user: the read succeeds and the
    // profile's path stays.
    ASSERT_TRUE(ReadConduitSettings("Jo")); // no file was written
    EXPECT_EQ(g_settings.DatabasePath, kProfilePath);
    EXPECT_EQ(g_settings.MultiUserMode, 1u);
}

TEST_F(Lookup, TheTableAnswersWithItsCodes)
{
    CLookupTable table;
    bool found = true;
    QByteArray text = "untouched";
    bool present = true;
    // Before a successful Open even column 0 is out of range, so the column code comes back rather
    // than eNotOpen.
    EXPECT_EQ(table.FindRow(0, CompareNoCase, "jo", found), CLookupTable::eBadColumn); // not opened
    EXPECT_EQ(table.Open(5, QString()), CLookupTable::eNotOpen);
    EXPECT_EQ(table.Open(5, dir.file(QStringLiteral("missing.csv"))), CLookupTable::eNotOpen);
    EXPECT_EQ(table.Close(), CLookupTable::eNotOpen);

    ASSERT_TRUE(hvtest::writeFile(file, "jo,a,*\n"));
    ASSERT_EQ(table.Open(5, file), CLookupTable::eOk);
    // GetColumn reads the row that FindRow has found; there is none yet.
    EXPECT_EQ(table.GetColumn(0, text, present), CLookupTable::eNoRow);
    EXPECT_EQ(table.FindRow(5, CompareNoCase, "jo", found), CLookupTable::eBadColumn);
    ASSERT_EQ(table.FindRow(0, CompareNoCase, "JO", found), CLookupTable::eOk);
    EXPECT_TRUE(found);
    // The row has three columns, so column 3 was filled with "*". A "*" means no value: the call
    // succeeds, present turns false and text is left alone.
    EXPECT_EQ(table.GetColumn(3, text, present), CLookupTable::eOk);
    EXPECT_FALSE(present);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(table.GetColumn(2, text, present), CLookupTable::eOk);
    EXPECT_TRUE(present); // "*" and the line end are not "*"
    EXPECT_EQ(text, "*\n");
    EXPECT_EQ(table.GetColumn(-1, text, present), CLookupTable::eBadColumn);

    std::vector<QByteArray> columns;
    // The code reports the sixth column, yet the first five are delivered; this is how a row with
    // extra columns stays usable.
    EXPECT_EQ(table.SplitLine("a,b,c,d,e,f", columns), CLookupTable::eTooManyColumns);
    EXPECT_EQ(columns, (std::vector<QByteArray>{"a", "b", "c", "d", "e"}));
    // Columns that are empty in the line stay empty; the two that are missing become "*".
    EXPECT_EQ(table.SplitLine("a,,", columns), CLookupTable::eOk);
    EXPECT_EQ(columns, (std::vector<QByteArray>{"a", "", "", "*", "*"}));
    EXPECT_EQ(table.Close(), CLookupTable::eOk);
}

} // namespace

// Jet's Like patterns, as the like() function every connection gets evaluates them.

#include "JetTestFixture.h"

#include <gtest/gtest.h>

namespace {

struct LikeCase {
    const char *text;
    const char *pattern;
    bool matches;
};

void PrintTo(const LikeCase &c, std::ostream *os)
{
    *os << "'" << c.text << "' Like '" << c.pattern << "'";
}

class JetLike : public ::testing::TestWithParam<LikeCase>
{};

TEST_P(JetLike, MatchesAsJetDoes)
{
    const LikeCase &c = GetParam();
    EXPECT_EQ(hvdb::jet::jetLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)),
              c.matches);

    // The same through SQL: LIKE calls the registered like() with the pattern first.
    jettest::Fixture f(false);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(f.db(), "SELECT ?1 LIKE ?2", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, c.text, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, c.pattern, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), c.matches ? 1 : 0);
    sqlite3_finalize(st);
}

const LikeCase kPatterns[] = {
    // * and ?
    {"Acme", "Ac*", true},
    {"Acme", "*me", true},
    {"Acme", "*", true},
    {"", "*", true},
    {"", "?", false},
    {"Acme", "A?me", true},
    {"Acme", "A?e", false},
    {"Acme", "A*c*m*e*", true},
    {"Acme", "*x*", false},
    {"aaab", "*a*b", true},
    {"aaac", "*a*b", false},
    // # is one digit
    {"R2D2", "R#D#", true},
    {"RxD2", "R#D#", false},
    {"Unit 12", "Unit ##", true},
    {"Unit 1", "Unit ##", false},
    // sets, ranges, negation: the letter tabs "[ab]*" and "[0-9]*"
    {"beta", "[ab]*", true},
    {"Acme", "[ab]*", true},
    {"Cafe", "[ab]*", false},
    {"7 Eleven", "[0-9]*", true},
    {"Seven", "[0-9]*", false},
    {"Seven", "[!0-9]*", true},
    {"7 Eleven", "[!0-9]*", false},
    {"xyz", "[w-z]yz", true},
    {"*star", "[*]*", true},
    {"?", "[?]", true},
    {"a", "[?]", false},
    {"#1", "[#]#", true},
    {"-", "[a-]", true},
    {"[x", "[x", true}, // an unbalanced "[" stands for itself
    {"x", "[]x", true}, // "[]" matches nothing at all
    // letter case ignored, also beyond ASCII; SQL's own wildcards are plain characters
    {"ACME", "acme", true},
    {"Ärger", "ä*", true},
    {"ärger", "[Ä]RGER", true},
    {"Straße", "STRASSE", true},
    {"Élan", "é?an", true},
    {"100%", "100%", true},
    {"1000", "10%", false},
    {"a_c", "a_c", true},
    {"abc", "a_c", false},
};

INSTANTIATE_TEST_SUITE_P(Patterns, JetLike, ::testing::ValuesIn(kPatterns));

TEST(JetLikeNull, NullGivesNull)
{
    jettest::Fixture f(false);
    EXPECT_EQ(jettest::render(f.query("SELECT NULL LIKE 'a*', 'a' LIKE NULL, NULL LIKE NULL"))
                  .toStdString(),
              "NULL|NULL|NULL");
    // A column of numbers compares by its text.
    EXPECT_EQ(jettest::render(f.query("SELECT 1246576928 LIKE '1246*'")).toStdString(), "1");
}

} // namespace

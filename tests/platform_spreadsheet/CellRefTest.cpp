/*
 * Checks how reference text maps to zero-based row and column numbers. Column numbers go to
 * letters and back through parseA1, while parseReference is run over a table of texts in A1 and
 * R1C1 notation, each expecting a range or no result at all.
 */
#include "hvsheet/CellRef.h"

#include <gtest/gtest.h>

using namespace hvsheet;

TEST(CellRefTest, ColumnNamesRoundTrip)
{
    const std::pair<int, const char *> cases[] = {
        {0, "A"},    {12, "M"},    {25, "Z"},
        {26, "AA"},  {51, "AZ"},   {52, "BA"},
        {701, "ZZ"}, {702, "AAA"}, {kMaxColumns - 1, "XFD"}};
    for (const auto &[col, name] : cases) {
        EXPECT_EQ(columnName(col), QString::fromLatin1(name));
        // parseA1 wants a whole cell, so a row number is added to the letters; only the column is
        // compared.
        const auto back = parseA1(QString::fromLatin1(name) + QStringLiteral("1"));
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->firstCol, col) << name;
    }
}

TEST(CellRefTest, ReferencesInBothNotations)
{
    // The order is first row, first column, last row, last column, counted from 0: K is column 10,
    // and M15 becomes {14, 12, 14, 12}.
    const RangeRef wholeColumnK{0, 10, kMaxRows - 1, 10};
    struct Case {
        const char *text;
        std::optional<SheetRange> expected;
    };
    const Case cases[] = {
        {"A1", SheetRange{{}, {0, 0, 0, 0}}},
        {"$M$15", SheetRange{{}, {14, 12, 14, 12}}},
        {"m2:a1", SheetRange{{}, {0, 0, 1, 12}}}, // either corner first
        {"K:K", SheetRange{{}, wholeColumnK}},
        {"Sheet1!R2C1:R7C13", SheetRange{QStringLiteral("Sheet1"), {1, 0, 6, 12}}},
        {"R10C1", SheetRange{{}, {9, 0, 9, 0}}},
        {"'My sheet'!B2", SheetRange{QStringLiteral("My sheet"), {1, 1, 1, 1}}},
        // Reads in both notations: A1 wins, as in a workbook in A1 style.
        {"C13", SheetRange{{}, {12, 2, 12, 2}}},
        {"R4", SheetRange{{}, {3, 17, 3, 17}}},
        {"", std::nullopt},
        {"A0", std::nullopt},
        {"XFE1", std::nullopt},
        {"A1048577", std::nullopt},
        {"R0C1", std::nullopt},
        {"A1:K:K", std::nullopt},
        {"!A1", std::nullopt},
        {"A1B2", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto got = parseReference(QString::fromLatin1(c.text));
        // Both sides must agree on acceptance before either optional is dereferenced below.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (!got)
            continue;
        EXPECT_EQ(got->sheet, c.expected->sheet) << c.text;
        EXPECT_EQ(got->range, c.expected->range)
            << c.text << " got " << rangeName(got->range).toStdString();
    }
}

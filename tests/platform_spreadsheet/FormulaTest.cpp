#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Workbook.h"
#include "hvsheet/Worksheet.h"

#include <gtest/gtest.h>

using namespace hvsheet;

namespace {

// A sheet like a report's: a text title in M1, a heading in M2, numbers below, an empty M5.
void fillColumnM(Worksheet &s)
{
    s.GetRange(QStringLiteral("M1")).SetValue(QStringLiteral("Time Report"));
    s.GetRange(QStringLiteral("M2")).SetValue(QStringLiteral("Total"));
    s.GetRange(QStringLiteral("M3")).SetValue(1.5);
    s.GetRange(QStringLiteral("M4")).SetValue(0.25);
    s.GetRange(QStringLiteral("P3")).SetValue(1.5);
    s.GetRange(QStringLiteral("R3")).SetValue(100.0);
    s.GetRange(QStringLiteral("R4")).SetValue(20.0);
    s.GetRange(QStringLiteral("Q3")).SetValue(QStringLiteral("USD"));
}

} // namespace

TEST(FormulaTest, R1C1FormulasBecomeA1WithTheirValues)
{
    struct Case {
        const char *cell;
        const char *r1c1;
        const char *a1;
        CellValue value;
    };
    const Case cases[] = {
        // The report's total: texts in the summed column add nothing, an empty cell neither.
        {"M6", "=SUM(R[-5]C:R[-1]C)", "=SUM(M1:M5)", CellValue::fromNumber(1.75)},
        {"S3", "=RC[-3]*RC[-1]", "=P3*R3", CellValue::fromNumber(150)},
        // An empty rate multiplies as 0; the mended formula counts it at 1.
        {"S4", "=RC[-3]*RC[-1]", "=P4*R4", CellValue::fromNumber(0)},
        {"T4", "=IF(ISBLANK(RC[-4]),1,RC[-4])*RC[-2]", "=IF(ISBLANK(P4),1,P4)*R4",
         CellValue::fromNumber(20)},
        {"A1", "=R3C13+R[3]C[17]", "=$M$3+R4", CellValue::fromNumber(21.5)},
        {"B1", "=ROUND(R3C13*3,0)", "=ROUND($M$3*3,0)", CellValue::fromNumber(5)},
        // Quoted text is not a reference; text in arithmetic is an error value.
        {"C1", "=\"RC[-1]\"&\"x\"", "=\"RC[-1]\"&\"x\"", CellValue::fromText("RC[-1]x")},
        {"D1", "=R3C17*2", "=$Q$3*2", CellValue::error("#VALUE!")},
        {"E1", "=NOSUCH(1)", "=NOSUCH(1)", CellValue::error("#NAME?")},
        {"F1", "=1/RC[-5]", "=1/A1", CellValue::fromNumber(1 / 21.5)},
        {"G1", "=(", "=(", CellValue::error("#NAME?")},
    };
    Workbook wb;
    Worksheet &s = wb.ActiveSheet();
    fillColumnM(s);
    for (const Case &c : cases)
        s.GetRange(QString::fromLatin1(c.cell)).SetFormulaR1C1(QString::fromUtf8(c.r1c1));
    for (const Case &c : cases) {
        const Range r = s.GetRange(QString::fromLatin1(c.cell));
        EXPECT_EQ(r.Formula(), QString::fromUtf8(c.a1)) << c.cell;
        const CellValue v = s.value(r.ref().firstRow, r.ref().firstCol);
        EXPECT_EQ(v.kind, c.value.kind) << c.cell;
        EXPECT_DOUBLE_EQ(v.number, c.value.number) << c.cell;
        EXPECT_EQ(v.text, c.value.text) << c.cell;
    }
}

TEST(FormulaTest, ValuesFollowLaterChangesAndCyclesCountZero)
{
    Workbook wb;
    Worksheet &s = wb.ActiveSheet();
    fillColumnM(s);
    s.GetRange(QStringLiteral("M6")).SetFormulaR1C1(QStringLiteral("=SUM(R[-5]C:R[-1]C)"));
    EXPECT_DOUBLE_EQ(s.GetRange(QStringLiteral("M6")).Value().toDouble(), 1.75);
    // A cell written after the formula is seen: computed values never go stale.
    s.GetRange(QStringLiteral("M5")).SetValue(2.0);
    EXPECT_DOUBLE_EQ(s.GetRange(QStringLiteral("M6")).Value().toDouble(), 3.75);
    // A formula over another formula.
    s.GetRange(QStringLiteral("M7")).SetFormula(QStringLiteral("=M6*2"));
    EXPECT_DOUBLE_EQ(s.GetRange(QStringLiteral("M7")).Value().toDouble(), 7.5);
    // A circular reference shows 0 instead of recursing for ever.
    s.GetRange(QStringLiteral("A1")).SetFormula(QStringLiteral("=B1+1"));
    s.GetRange(QStringLiteral("B1")).SetFormula(QStringLiteral("=A1+1"));
    const double a = s.GetRange(QStringLiteral("A1")).Value().toDouble();
    EXPECT_TRUE(a == 1 || a == 2) << a;
}

TEST(FormulaTest, ConstantsAndReferencesOffTheSheet)
{
    Workbook wb;
    Worksheet &s = wb.ActiveSheet();
    s.GetRange(QStringLiteral("A1")).SetFormulaR1C1(QStringLiteral("Grand total"));
    s.GetRange(QStringLiteral("A2")).SetFormulaR1C1(QStringLiteral("1.25"));
    EXPECT_EQ(s.kind(0, 0), Worksheet::CellKind::Text);
    EXPECT_EQ(s.kind(1, 0), Worksheet::CellKind::Number);
    EXPECT_DOUBLE_EQ(s.GetRange(QStringLiteral("A2")).Value().toDouble(), 1.25);
    try {
        s.GetRange(QStringLiteral("A2")).SetFormulaR1C1(QStringLiteral("=R[-2]C"));
        FAIL() << "a reference above row 1 was accepted";
    } catch (const SpreadsheetError &e) {
        EXPECT_EQ(e.number(), 1004);
    }
    // The cell keeps what it held.
    EXPECT_DOUBLE_EQ(s.GetRange(QStringLiteral("A2")).Value().toDouble(), 1.25);
}

// The expense list's selection as text: the clauses, their order and joints, the date range,
// and the typed texts as parameters (and as literals for the statements that travel as text).
#include "core/ExpenseListFilter.h"

#include <gtest/gtest.h>

namespace {

// One filter with the two texts it must give: where holds parameter names for the typed texts,
// literal holds the quoted texts themselves.
struct FilterCase {
    const char *name;
    CExpenseListFilter filter;
    const char *where;
    const char *literal;
};

// Fills all five texts, both dates, the user and the origin. The client name has outer spaces,
// which must be trimmed, and a double quote, which must be doubled in the literal text only.
// m_bShowPrivate keeps its default, so the Private clause appears.
CExpenseListFilter everything()
{
    CExpenseListFilter f;
    f.m_strClientName = QStringLiteral("  O\"B ");
    f.m_strClientCode = QStringLiteral("AC");
    f.m_strAccount = QStringLiteral("Visa");
    f.m_strPayee = QStringLiteral("Hil");
    f.m_strTrip = QStringLiteral("Bos");
    f.m_begin = QDate(1998, 3, 1);
    f.m_end = QDate(1998, 3, 31);
    f.m_lUserId = 7;
    f.m_nRecordOrigin = 1;
    return f;
}

// Without dates the first clause follows the opening bracket directly, and showing private records
// drops the Private clause.
CExpenseListFilter tripAlone()
{
    CExpenseListFilter f;
    f.m_strTrip = QStringLiteral("Bos");
    f.m_lUserId = 7;
    f.m_bShowPrivate = true;
    f.m_nRecordOrigin = 2;
    return f;
}

// With all users and private records shown, no clause is left, and the result is (1=1) so that the
// text is still a valid condition.
CExpenseListFilter nothing()
{
    CExpenseListFilter f;
    f.m_bAllUsers = true;
    f.m_bShowPrivate = true;
    f.m_end = QDate(1998, 3, 31); // one date alone is no range
    return f;
}

TEST(ExpenseListFilter, ClausesInOrderWithTheRangeOrWithout)
{
    // The comparison is exact, spacing included: a space stands before AND only after the date
    // range. Dates are written month first, so 1 March is #03/01/1998#.
    const FilterCase cases[] = {
        {"every clause", everything(),
         "(((tblExpense.ExpenseTime) Between #03/01/1998# And #03/31/1998#) "
         "AND ((tblClient.ClientName) Like [pClientName])"
         "AND ((tblClient.ClientCode) Like [pClientCode])"
         "AND ((tblPaidBy.PaidByName) Like [pPaidByName])"
         "AND ((tblVendor.VendorName) Like [pVendorName])"
         "AND ((tblCategory.CategoryName) Like [pTripName])"
         "AND ((tblExpense.UserId)=7)AND ((tblExpense.Private)=No)"
         "AND (((tblExpense.SyncId) Is NOT Null AND NOT (tblExpense.SyncId)=1246576928)))",
         "(((tblExpense.ExpenseTime) Between #03/01/1998# And #03/31/1998#) "
         "AND ((tblClient.ClientName) Like \"O\"\"B*\")"
         "AND ((tblClient.ClientCode) Like \"AC*\")"
         "AND ((tblPaidBy.PaidByName) Like \"Visa*\")"
         "AND ((tblVendor.VendorName) Like \"Hil*\")"
         "AND ((tblCategory.CategoryName) Like \"Bos*\")"
         "AND ((tblExpense.UserId)=7)AND ((tblExpense.Private)=No)"
         "AND (((tblExpense.SyncId) Is NOT Null AND NOT (tblExpense.SyncId)=1246576928)))"},
        {"a trip alone, no dates", tripAlone(),
         "(((tblCategory.CategoryName) Like [pTripName])AND ((tblExpense.UserId)=7)"
         "AND (((tblExpense.SyncId) Is Null OR (tblExpense.SyncId)=1246576928)))",
         "(((tblCategory.CategoryName) Like \"Bos*\")AND ((tblExpense.UserId)=7)"
         "AND (((tblExpense.SyncId) Is Null OR (tblExpense.SyncId)=1246576928)))"},
        {"no clause", nothing(), "(1=1)", "(1=1)"},
    };
    for (const FilterCase &c : cases) {
        const ListSelection s = c.filter.Build();
        EXPECT_EQ(s.where, QString::fromUtf8(c.where)) << c.name;
        EXPECT_EQ(s.literalWhere, QString::fromUtf8(c.literal)) << c.name;
    }
    const ListSelection s = everything().Build();
    // Only the five typed texts become parameters; dates, user id, privacy and origin are written
    // into the clause.
    ASSERT_EQ(s.params.size(), 5u);
    // The parameter has the trimmed text plus the * wildcard, with its quote left single: doubling
    // it here would search for two quotes.
    EXPECT_EQ(s.params.at(QStringLiteral("pClientName")).toString(), QStringLiteral("O\"B*"));
    EXPECT_EQ(s.params.at(QStringLiteral("pTripName")).toString(), QStringLiteral("Bos*"));
    EXPECT_TRUE(nothing().Build().params.empty());
}

} // namespace

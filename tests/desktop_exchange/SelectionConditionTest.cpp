// The selection the overviews hand to the exports: its SQL, its parameters, and the expense FROM
// clause the exports read instead of the overview's own.

#include "desktop_exchange/ExchangeFixture.h"

#include "core/OverviewFromClauses.h"
#include "core/SelectionCondition.h"

#include "hvdb/DaoRecordset.h"

#include <gtest/gtest.h>

namespace {

using namespace exchangetest;

TEST(SelectionSql, AddsTheConditionOnlyWhenThereIsOne)
{
    const QString select = QStringLiteral("SELECT tblTime.TimeId FROM tblTime");
    EXPECT_EQ(SelectionSql(select, {}, QStringLiteral("ORDER BY tblTime.TimeId")),
              QStringLiteral("SELECT tblTime.TimeId FROM tblTime ORDER BY tblTime.TimeId;"));
    EXPECT_EQ(SelectionSql(select, {QStringLiteral("(tblTime.UserId=1)"), {}}, QString()),
              QStringLiteral("SELECT tblTime.TimeId FROM tblTime WHERE (tblTime.UserId=1);"));
}

class Selection : public ExchangeFixture
{
protected:
    QStringList expenseIds(const char *from, const SelectionCondition &condition)
    {
        hvdb::CDaoRecordset rs(&m_doc->m_db);
        OpenSelection(rs, QStringLiteral("SELECT tblExpense.ExpenseId ") + QLatin1String(from),
                      condition, QStringLiteral("ORDER BY tblExpense.ExpenseId"),
                      hvdb::dbOpenForwardOnly);
        QStringList ids;
        for (; !rs.IsEOF(); rs.MoveNext())
            ids << rs.GetFieldValue(0).toString();
        return ids;
    }
};

// The exports read the expense overview's rows through the LEFT JOIN form of its FROM clause:
// for every filter of the overview both give the same entries.
TEST_F(Selection, TheExportsExpenseFromSelectsWhatTheOverviewsSelects)
{
    seedExportData();
    const auto param = [](const char *value) {
        return std::map<QString, hvdb::Value>{{QStringLiteral("pText"), hvdb::Value(value)}};
    };
    const SelectionCondition conditions[] = {
        {},
        expenseSelection(),
        {QStringLiteral("(tblCategory.CategoryName Like [pText])"), param("Berlin*")},
        {QStringLiteral("(tblCategory.CategoryName Is Null)"), {}},
        {QStringLiteral("(tblClient.ClientName Like [pText])"), param("Acme*")},
        {QStringLiteral("(tblPaidBy.PaidByName Like [pText])"), param("A*")},
        {QStringLiteral("(tblVendor.VendorName Like [pText])"), param("Hotel*")},
    };
    for (const SelectionCondition &c : conditions) {
        const QStringList overview = expenseIds(kExpenseOverviewFrom, c);
        EXPECT_EQ(expenseIds(kExpenseSelectionFrom, c), overview) << qPrintable(c.where);
    }
    EXPECT_EQ(expenseIds(kExpenseSelectionFrom, conditions[0]).size(), 8);
    EXPECT_EQ(expenseIds(kExpenseSelectionFrom, conditions[2]), QStringList{QStringLiteral("1")});
}

TEST_F(Selection, TypedTextIsAValueAndUnusedParametersAreIgnored)
{
    seedExportData();
    // The overview may pass every parameter it has; the text names only some.
    SelectionCondition c{QStringLiteral("(tblVendor.VendorName Like [pVendor])"),
                         {{QStringLiteral("[pVendor]"), hvdb::Value("Chez*")},
                          {QStringLiteral("pClientName"), hvdb::Value("unused")}}};
    EXPECT_EQ(expenseIds(kExpenseSelectionFrom, c), QStringList{QStringLiteral("1")});
    c.params[QStringLiteral("[pVendor]")] = hvdb::Value("x' OR '1'='1");
    EXPECT_TRUE(expenseIds(kExpenseSelectionFrom, c).isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM tblExpense"), 8);
}

} // namespace

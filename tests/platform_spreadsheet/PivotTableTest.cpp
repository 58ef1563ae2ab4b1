#include "PivotFixture.h"

#include "LibreOffice.h"
#include "TestSupport.h"
#include "XlsxContent.h"

#include "hvsheet/Constants.h"
#include "hvsheet/PivotTable.h"
#include "hvsheet/Range.h"
#include "hvsheet/SpreadsheetError.h"

#include <gtest/gtest.h>

using namespace hvsheet;

namespace {

PivotTable &clientProjectPivot(Worksheet &s)
{
    PivotTable &p = s.PivotTableWizard(xlDatabase, QStringLiteral("Sheet1!R1C1:R6C6"),
                                       QStringLiteral("R10C1"), QStringLiteral("PivotTable1"));
    s.PivotTables(QStringLiteral("PivotTable1"))
        .AddFields({QStringLiteral("Client"), QStringLiteral("Project")}, {QStringLiteral("Date")});
    PivotField total = p.PivotFields(QStringLiteral("Total"));
    total.SetOrientation(xlDataField);
    total.SetNumberFormat(QStringLiteral("0.00"));
    return p;
}

} // namespace

TEST(PivotTableTest, ComputedCellsFollowTheClassicLayout)
{
    hvtest::TempDir dir;
    auto wb = pivotSourceWorkbook();
    clientProjectPivot(wb->ActiveSheet());
    const QString path = dir.file(QStringLiteral("pivot.xlsx"));
    wb->SaveAs(path);
    QString error;
    const auto x = hvtest::XlsxContent::read(path, {}, &error);
    ASSERT_TRUE(x) << error.toStdString();
    EXPECT_EQ(x->text("A10"), "Sum of Total");
    EXPECT_EQ(x->text("C10"), "Date");
    EXPECT_EQ(x->text("A11"), "Client");
    EXPECT_EQ(x->text("B11"), "Project");
    EXPECT_EQ(x->text("F11"), "Grand Total");
}

// The expense grid's cells: their texts and copy texts, and what editing the date, the purpose
// and the amount in place writes, including the refusals and the failures of a write.
#include "desktop_expenses/ExpensesFixture.h"

#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvgrid/GridCell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

namespace expenses {
namespace {

using Col = CExpenseCUGDataSource::Column;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ExpenseGridCells : public Expenses
{};

TEST_F(ExpenseGridCells, TextsAndElevenCopiedFields)
{
    add({.purpose = "Dinner",
         .when = at(1998, 3, 2, 19, 30),
         .amount = 1234.5,
         .type = "Meals",
         .account = "Visa",
         .payee = "Hilton",
         .client = "Acme",
         .project = "Website"});
    // The bare row exercises the absent names and the amount that was never set.
    add({.when = at(1998, 3, 3)}); // nothing but a date
    open();
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cell(0, Col::ColDate), QStringLiteral("03/02/98"));
    EXPECT_EQ(cell(0, Col::ColExpenseType), QStringLiteral("Meals"));
    EXPECT_EQ(cell(0, Col::ColAccount), QStringLiteral("Visa"));
    EXPECT_EQ(cell(0, Col::ColPayee), QStringLiteral("Hilton"));
    EXPECT_EQ(cell(0, Col::ColPurpose), QStringLiteral("Dinner"));
    EXPECT_EQ(cell(0, Col::ColAmount), QStringLiteral("1234.50")) << "two decimals, no grouping";
    EXPECT_EQ(cell(1, Col::ColAmount), QStringLiteral("0.00"));
    QString heading;
    source()->GetColumnName(Col::ColPayee, &heading);
    EXPECT_EQ(heading, QStringLiteral("Payee"));

    // The arguments are column, row, column, row: both rows over their full width.
    grid()->SelectRange(0, 0, Col::ColumnCount - 1, 1);
    ASSERT_EQ(grid()->CopySelected(), 0);
    const QStringList lines =
        QGuiApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("\r?\n")));
    // More than two is allowed, because a line end after the last row yields one more, empty,
    // part.
    ASSERT_GE(lines.size(), 2);
    // Eleven fields: the date, a name and a code each for type, account and payee, then client,
    // project, purpose and amount.
    EXPECT_EQ(lines[0].split(QLatin1Char('\t')),
              QStringList({"03/02/98", "Meals", "MEA", "Visa", "VIS", "Hilton", "HIL", "Acme Ltd",
                           "Website", "Dinner", "1234.50"}));
    // Ten tabs in every line keep the columns aligned when the text is pasted elsewhere.
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')).size(), 11) << "absent names keep their tabs";
}

TEST_F(ExpenseGridCells, AmountsAreReadAndShownWithAPointInAnyLocale)
{
    // On the handheld, so that there is a tblSync row for the writes to stamp.
    const qint64 id =
        add({.purpose = "fuel", .when = at(1998, 3, 2), .amount = 1.0, .onHandheld = true});
    open();
    // Unreadable text counts as zero. The amount is stored with four decimals, so 0.00005 becomes
    // 0.0001 and still shows as 0.00. Halves round away from zero: -3.125 shows as -3.13, where
    // rounding to even would give -3.12.
    const struct {
        const char *typed;
        double stored;
        const char *shown;
    } cases[] = {{"12.5", 12.5, "12.50"},
                 {"abc", 0.0, "0.00"},
                 {"7", 7.0, "7.00"},
                 {"-3.125", -3.125, "-3.13"},
                 {"0.00005", 0.0001, "0.00"}};
    for (const auto &c : cases) {
        typeIntoCell(0, Col::ColAmount, QLatin1String(c.typed));
        EXPECT_DOUBLE_EQ(expenseField(id, QStringLiteral("ExpenseAmount")).toDouble(), c.stored)
            << c.typed;
        EXPECT_EQ(cell(0, Col::ColAmount), QLatin1String(c.shown)) << c.typed;
    }
    // Each write stamped the expense's tblSync row changed.
    EXPECT_EQ(
        syncMarks(),
        QStringList({QStringLiteral("%1 0 1 -")
                         .arg(value(QStringLiteral("SELECT SyncId FROM tblExpense")).toInt())}));
    // A comma locale changes neither the cell's text nor how it is read; the total follows it.
    if (!useGermanNumbers())
        GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
    typeIntoCell(0, Col::ColAmount, QStringLiteral("8.25"));
    // The texts are taken while the German locale is active and compared only after it is reset,
    // so a failed check cannot leave it behind and the later conversions run with a point again.
    const QString shown = cell(0, Col::ColAmount);
    const QString total = totalText();
    useCNumbers();
    EXPECT_EQ(shown, QStringLiteral("8.25"));
    EXPECT_EQ(total, QStringLiteral("8,25"));
    EXPECT_DOUBLE_EQ(expenseField(id, QStringLiteral("ExpenseAmount")).toDouble(), 8.25);
}

TEST_F(ExpenseGridCells, DatesAreStoredOrRefusedWithString134)
{
    const qint64 id = add({.purpose = "taxi", .when = at(1998, 3, 2), .onHandheld = true});
    open();
    typeIntoCell(0, Col::ColDate, QStringLiteral("03/20/98"));
    EXPECT_EQ(cell(0, Col::ColDate), QStringLiteral("03/20/98"));
    // A date typed without a time is stored as a whole day number, at midnight.
    EXPECT_DOUBLE_EQ(expenseField(id, QStringLiteral("ExpenseTime")).toDouble(),
                     hvdb::OleDate::fromDate(QDate(1998, 3, 20)).days);
    EXPECT_EQ(m_boxes->count(), 0u);

    // Unreadable: the message with the stop icon, nothing written, the tblSync row untouched.
    hvtest::RawDb(m_path).exec(QStringLiteral("UPDATE tblSync SET DirtyBits = 0"));
    typeIntoCell(0, Col::ColDate, QStringLiteral("32/13/98"));
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_BAD_DATE));
    EXPECT_TRUE(m_boxes->boxes().back().type & MB_ICONSTOP);
    EXPECT_DOUBLE_EQ(expenseField(id, QStringLiteral("ExpenseTime")).toDouble(),
                     hvdb::OleDate::fromDate(QDate(1998, 3, 20)).days);
    // The bits were set to zero after the accepted edit, so any other value here would come from
    // the refused one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblSync WHERE DirtyBits <> 0")), 0);
    EXPECT_EQ(cell(0, Col::ColDate), QStringLiteral("03/20/98"));
}

TEST_F(ExpenseGridCells, ThePurposeIsEditedOnSeveralLinesAndEmptyStoresNull)
{
    const qint64 id = add({.purpose = "old", .when = at(1998, 3, 2)});
    open();
    clickCell(0, Col::ColPurpose);
    auto *plain = qobject_cast<QPlainTextEdit *>(editor());
    ASSERT_NE(plain, nullptr) << "a several-line editor";
    EXPECT_EQ(plain->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    plain->selectAll();
    // Sends 300 keys to an editor that has to stop at 255 characters.
    QTest::keyClicks(plain, QString(300, QLatin1Char('x')));
    EXPECT_EQ(plain->toPlainText().size(), 255);
    // Drops the typed x's, so the next edit starts from the stored purpose.
    QTest::keyClick(plain, Qt::Key_Escape);
    typeIntoCell(0, Col::ColPurpose, QStringLiteral("Client lunch"));
    EXPECT_EQ(expenseField(id, QStringLiteral("BusinessPurpose")).toString(),
              QStringLiteral("Client lunch"));
    typeIntoCell(0, Col::ColPurpose, QString());
    // Looks for NULL and not for an empty text, so a purpose that was cleared looks the same as
    // one never entered.
    EXPECT_TRUE(expenseField(id, QStringLiteral("BusinessPurpose")).isNull());
    // The look-up cells open no editor.
    for (int col : {int(Col::ColExpenseType), int(Col::ColAccount), int(Col::ColPayee)}) {
        grid()->GotoCell(col, 0);
        // A nonzero result means that no editor was opened; a click on such a cell brings up the
        // look-up dialog instead.
        EXPECT_EQ(grid()->StartEdit(), 1) << col;
    }
}

TEST_F(ExpenseGridCells, AnEditOpenWhenTheViewGoesIsStored)
{
    const qint64 id = add({.purpose = "old", .when = at(1998, 3, 2)});
    open();
    clickCell(0, Col::ColAmount);
    auto *line = qobject_cast<QLineEdit *>(editor());
    ASSERT_NE(line, nullptr);
    // The text exists only in the open editor: no Enter and no move to another cell has stored it.
    line->setText(QStringLiteral("42"));
    // Closing has to finish the edit while the data source can still write, or the 42 would be
    // lost.
    closeView();
    EXPECT_DOUBLE_EQ(expenseField(id, QStringLiteral("ExpenseAmount")).toDouble(), 42.0);
}

TEST_F(ExpenseGridCells, ARowPastTheRecordsetsEndAddsNothing)
{
    add({.purpose = "kept", .when = at(1998, 3, 2)});
    const qint64 gone = add({.purpose = "gone", .when = at(1998, 3, 3)});
    open();
    ASSERT_EQ(rows(), 2);
    // Another program deletes the second row; the source reads its query again while the grid
    // still has two rows.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("DELETE FROM tblExpense WHERE ExpenseId = %1").arg(gone));
    // After this the source has one record while the grid still counts two rows, so row 1 points
    // past the end.
    ASSERT_EQ(source()->Requery(), 0);
    ASSERT_EQ(rows(), 2);
    for (int col : {int(Col::ColDate), int(Col::ColPurpose), int(Col::ColAmount)}) {
        GridCell pasted;
        // Valid as a date and as a purpose, so in those columns the refusal can only come from the
        // missing record.
        pasted.SetText(QStringLiteral("03/04/98"));
        EXPECT_EQ(source()->SetCell(col, 1, &pasted), 1) << col;
    }
    // A source that added a record when it found none to edit would bring the count back to 2.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblExpense")), 1)
        << "no expense without its user";
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(ExpenseGridCells, AFailedWriteIsReportedAndCancelsThePendingEdit)
{
    const qint64 id = add({.purpose = "before", .when = at(1998, 3, 2), .onHandheld = true});
    open();
    // The trigger objects to this one text only, so a later edit of the same cell can succeed
    // while it is still in place.
    hvtest::RawDb(m_path).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblExpense "
                                              "WHEN NEW.BusinessPurpose = 'refused' BEGIN "
                                              "SELECT RAISE(ABORT, 'refused by a trigger'); END;"));
    typeIntoCell(0, Col::ColPurpose, QStringLiteral("refused"));
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->lastText().startsWith(QStringLiteral("CExpenseCUGDataSource::SetCell() ")))
        << m_boxes->lastText().toStdString();
    // The cell has to show the record again and not the rejected text.
    EXPECT_EQ(cell(0, Col::ColPurpose), QStringLiteral("before")) << "the stored value again";
    // The next write meets no record still in edit mode.
    typeIntoCell(0, Col::ColPurpose, QStringLiteral("after"));
    // Still the one box from before: a record left in edit mode by the failed update would make
    // this second write fail too.
    EXPECT_EQ(m_boxes->count(), 1u) << m_boxes->lastText().toStdString();
    EXPECT_EQ(expenseField(id, QStringLiteral("BusinessPurpose")).toString(),
              QStringLiteral("after"));

    // A failing stamp of the tblSync row is reported too; the write itself stands.
    hvtest::RawDb(m_path).exec(QStringLiteral("CREATE TRIGGER nostamp BEFORE UPDATE ON tblSync "
                                              "BEGIN SELECT RAISE(ABORT, 'no stamp'); END;"));
    typeIntoCell(0, Col::ColAmount, QStringLiteral("2.5"));
    ASSERT_EQ(m_boxes->count(), 2u);
    EXPECT_TRUE(
        m_boxes->lastText().startsWith(QStringLiteral("CExpenseCUGDataSource::SetCell() ")));
    // Unlike the entry dialog, which saves everything in one transaction, the cell keeps its
    // amount when the stamp after it fails; the message then concerns the mark only.
    EXPECT_DOUBLE_EQ(expenseField(id, QStringLiteral("ExpenseAmount")).toDouble(), 2.5);
}

TEST_F(ExpenseGridCells, ALookUpCellWritesTheChosenItem)
{
    const qint64 id =
        add({.purpose = "pick", .when = at(1998, 3, 2), .payee = "Shell", .onHandheld = true});
    open();
    // Armed before the click, because clicking a look-up cell runs a modal dialog and returns only
    // once it is closed.
    auto cancel = hvuitest::RejectNextModal();
    clickCell(0, Col::ColPayee);
    EXPECT_TRUE(cancel->done);
    EXPECT_EQ(expenseField(id, QStringLiteral("VendorId")).toInt(), m_ids[QStringLiteral("Shell")]);

    QString pattern;
    auto choose = hvuitest::OnNextModal([&pattern](QWidget *dlg) {
        auto *text = qobject_cast<QLineEdit *>(hvuitest::FindControl(dlg, IDC_F2_LOOKUP_TEXT));
        // Has to be read before the next line replaces it. It is copied out because the dialog is
        // gone by the time the test compares it.
        pattern = text->text();
        text->setText(QStringLiteral("Hil*"));
        hvuitest::Click(dlg, IDC_F2_LOOKUP);
        // Takes the first hit of the search just made; OK returns the current row of the list.
        qobject_cast<QListWidget *>(hvuitest::FindControl(dlg, IDC_F2_LIST))->setCurrentRow(0);
        hvuitest::Click(dlg, IDOK);
    });
    clickCell(0, Col::ColPayee);
    ASSERT_TRUE(choose->done);
    // The dialog opens with the cell's own text and a wildcard, so the present payee is what it
    // offers to search for.
    EXPECT_EQ(pattern, QStringLiteral("Shell*"));
    EXPECT_EQ(expenseField(id, QStringLiteral("VendorId")).toInt(),
              m_ids[QStringLiteral("Hilton")]);
    EXPECT_EQ(cell(0, Col::ColPayee), QStringLiteral("Hilton"));
    // The one handheld expense is stamped by the choice, just as by a typed edit.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblSync WHERE DirtyBits = 1")), 1);
}

} // namespace
} // namespace expenses

// The expense entry dialog, driven without its modal loop: loading, saving every field in one
// transaction, refused and failed saves, the currency change, the automobile log's odometers
// and their round-trip texts, the notes; and through the overview's grid: Open, Delete and a
// failed deletion.
#include "desktop_expenses/ExpensesFixture.h"

#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/CalcComboBox.h"
#include "ui/controls/CategoryEdit.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/entry/ExpenseDetailsPage.h"
#include "ui/entry/ExpenseEntryDlg.h"
#include "ui/entry/ExpenseEntryPropSheet.h"
#include "ui/entry/NotesPage.h"
#include "ui/entry/ShortcutMemoEdit.h"

#include "hvdb/DaoWorkspace.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

namespace expenses {
namespace {

// Works the dialog through its control ids and then reads the tables with SQL, so a test checks
// what was really stored and not what the controls show. While no command has closed the dialog,
// result() stays 0, which is how the tests recognise a refused save.
class ExpenseEntryDlgTest : public Expenses
{
protected:
    // The id has to be set before EnsureInitialized, which fills the controls from that expense.
    // The caller owns the dialog, and nothing is shown on the screen yet.
    std::unique_ptr<CExpenseEntryDlg> dialog(qint64 expenseId)
    {
        auto dlg = std::make_unique<CExpenseEntryDlg>();
        dlg->m_lExpenseId = std::int32_t(expenseId);
        dlg->EnsureInitialized();
        return dlg;
    }
    static QString text(const CDialog &dlg, int id) { return dlg.GetDlgItemText(id); }
    static void set(CDialog &dlg, int id, const QString &value) { dlg.SetDlgItemText(id, value); }
    // The cast gives null for a control that is not a button and the result is used unchecked, so
    // the id has to name a check box or another button.
    static bool checked(const CDialog &dlg, int id)
    {
        return qobject_cast<QAbstractButton *>(dlg.GetDlgItem(id))->isChecked();
    }
    static void check(CDialog &dlg, int id, bool on)
    {
        qobject_cast<QAbstractButton *>(dlg.GetDlgItem(id))->setChecked(on);
    }
    static CPopupEditCtrl *lookup(const CDialog &dlg, int id)
    {
        return dlg.DlgItem<CPopupEditCtrl>(id);
    }
    // Types a text into a look-up field as the user does and leaves it.
    static void typeLookup(CDialog &dlg, int id, const QString &value)
    {
        CPopupEditCtrl *edit = lookup(dlg, id);
        edit->setFocus();
        edit->selectAll();
        // The old text has to go first, or the keys would add to it. With an empty value no key
        // follows, so the field is simply left empty.
        edit->del();
        QTest::keyClicks(edit, value);
        // Turns the typed text into an entry, as leaving the field does; a beginning such as
        // "Trav" is enough to find Travel.
        edit->ResolveText();
    }
    // Types into an odometer box and leaves it: the page posts its change to the dialog.
    static void typeOdometer(CExpenseEntryDlg &dlg, CCalcComboBox *box, const QString &value)
    {
        box->setFocus();
        box->lineEdit()->selectAll();
        box->lineEdit()->del();
        QTest::keyClicks(box->lineEdit(), value);
        // Moving the focus to another control is what ends the edit in the odometer box.
        dlg.DlgItem<QWidget>(IDC_EXPENSE_PURPOSE)->setFocus();
        // A posted command waits in the event queue, so without this the checks would run before
        // the dialog had seen the change.
        QCoreApplication::processEvents();
    }
    // Needed by tests that move between tabs or depend on real focus. The ASSERT leaves only this
    // helper when it fails; the calling test goes on.
    void showDialog(CExpenseEntryDlg &dlg)
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        if (!dlg.IsExpanded())
            dlg.OnMoreLess();
    }
    // The columns are inserted as SQL text, so a caller can join several values into one string.
    // The LEFT JOIN still finds an expense that has no tblExpenseAux row. The second arg()
    // replaces the lowest marker left, so the columns must not contain a percent sign followed by
    // a digit; printf's '%.2f' is fine.
    QString expenseRow(qint64 id, const char *columns)
    {
        return value(QStringLiteral("SELECT %1 FROM tblExpense LEFT JOIN tblExpenseAux ON "
                                    "tblExpense.ExpenseAuxId = tblExpenseAux.ExpenseAuxId "
                                    "WHERE ExpenseId = %2")
                         .arg(QLatin1String(columns))
                         .arg(id))
            .toString();
    }
    QString idText(const char *key) { return QString::number(m_ids[QLatin1String(key)]); }
};

// One text for the whole row, so a single comparison covers every field. IFNULL is needed because
// one NULL joined with || would make the entire result NULL. The three flags stand together
// without spaces: 110 means private, with receipt, not reimbursable. Four decimals of a day
// resolve the time to about nine seconds.
const char kEveryField[] =
    "IFNULL(ExpenseTypeId,'-')||' '||IFNULL(PaidById,'-')||' '||IFNULL(VendorId,'-')||' '||"
    "IFNULL(ClientId,'-')||' '||IFNULL(ProjectId,'-')||' '||IFNULL(CategoryId,'-')||' '||"
    "IFNULL(BusinessPurpose,'-')||' '||Private||IsReceipt||IsReimburseable||' '||"
    "printf('%.2f',ExpenseAmount)||' '||printf('%.4f',ExpenseTime)";

TEST_F(ExpenseEntryDlgTest, OpensWithTheExpensesFieldsAndSavesThemAll)
{
    const qint64 id = add({.purpose = "Lunch",
                           .when = at(1998, 3, 2),
                           .amount = 12.5,
                           .type = "Meals",
                           .account = "Visa",
                           .payee = "Hilton",
                           .client = "Acme",
                           .project = "Website",
                           .trip = "Boston",
                           .currency = "USD",
                           .rate = 1.0});
    auto dlg = dialog(id);
    ASSERT_FALSE(dlg->LoadFailed());
    const std::pair<int, const char *> texts[] = {
        {IDC_EXPENSE_ENTRY_DATE, "03/02/98"},
        {IDC_EXPENSE_AMOUNT, "12.50"},
        {IDC_EXPENSE_CURRENCY, "USD"},
        {IDC_EXPENSE_TYPE_NAME, "Meals"},
        {IDC_EXPENSE_TYPE_CODE, "MEA"},
        {IDC_ACCOUNT_NAME, "Visa"},
        {IDC_PAYEE_CODE, "HIL"},
        {IDC_CLIENT_NAME, "Acme Ltd"},
        {IDC_PROJECT_CODE, "WEB"},
        {IDC_EXPENSE_TRIP, "Boston trip"},
        {IDC_EXPENSE_PURPOSE, "Lunch"},
        {IDC_EXPENSE_ENTRY_USER, "tester"},
        {IDC_ENTRY_EXPENSE_TYPE_LABEL, "Expense Type:"},
        {IDC_ENTRY_ACCOUNT_LABEL, "Account:"},
        {IDC_ENTRY_PAYEE_LABEL, "Payee:"},
        {IDC_ENTRY_CLIENT_LABEL, "Client:"},
    };
    for (const auto &[ctl, expected] : texts)
        EXPECT_EQ(text(*dlg, ctl), QString::fromUtf8(expected)) << "control " << ctl;
    // The text alone could be right while the entry behind it is not; the id is what gets saved.
    EXPECT_EQ(lookup(*dlg, IDC_EXPENSE_CURRENCY)->GetEntryId(), m_ids["USD"]);
    EXPECT_FALSE(checked(*dlg, IDC_HANDHELD));
    EXPECT_FALSE(dlg->DetailsPage()->IsConversionShown()) << "rate 1";

    // Changed fields; an emptied client stores NULL, and so does its project's field emptied.
    set(*dlg, IDC_EXPENSE_PURPOSE, QStringLiteral("Dinner"));
    set(*dlg, IDC_EXPENSE_AMOUNT, QStringLiteral("40.25"));
    set(*dlg, IDC_EXPENSE_ENTRY_DATE, QStringLiteral("03/05/98"));
    // With IsReimburseable left alone, these two checks give the 110 in the expected row.
    check(*dlg, IDC_PRIVATE, true);
    check(*dlg, IDC_EXPENSE_RECEIPT, true);
    // Only the client is emptied here. The expected row has a dash in the client's place and still
    // holds the id of Website as its project.
    typeLookup(*dlg, IDC_CLIENT_NAME, QString());
    typeLookup(*dlg, IDC_EXPENSE_TYPE_NAME, QStringLiteral("Trav"));
    dlg->SendCommand(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    // The ids follow the order of kEveryField: type, account, payee, client, project, trip. The
    // trip is stored in CategoryId, the payee in VendorId and the account in PaidById.
    EXPECT_EQ(expenseRow(id, kEveryField),
              QStringLiteral("%1 %2 %3 - %4 %5 Dinner 110 40.25 %6")
                  .arg(idText("Travel"), idText("Visa"), idText("Hilton"), idText("Website"),
                       idText("Boston"))
                  .arg(hvdb::OleDate::fromDateTime(at(1998, 3, 5)).days, 0, 'f', 4));
}

TEST_F(ExpenseEntryDlgTest, AnUnreadableDateIsRefusedWithNothingWritten)
{
    const qint64 id = add({.purpose = "Lunch",
                           .when = at(1998, 3, 2),
                           .amount = 1.0,
                           .currency = "USD",
                           .onHandheld = true});
    // Both snapshots are taken before the dialog exists, so merely opening it must not change the
    // row or its mark either.
    const QStringList marks = syncMarks();
    const QString before = expenseRow(id, kEveryField);
    auto dlg = dialog(id);
    set(*dlg, IDC_EXPENSE_ENTRY_DATE, QStringLiteral("32/13/98"));
    set(*dlg, IDC_EXPENSE_PURPOSE, QStringLiteral("changed"));
    // A second pending change next to the bad date: the date has to be checked before the handheld
    // mark is removed, or the mark would be lost although the save is refused.
    check(*dlg, IDC_HANDHELD, false);
    dlg->SendCommand(IDOK);
    EXPECT_EQ(dlg->result(), 0) << "stays open";
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_BAD_DATE));
    EXPECT_EQ(m_boxes->boxes().back().type & MB_ICONSTOP, unsigned(MB_ICONSTOP));
    EXPECT_EQ(expenseRow(id, kEveryField), before);
    EXPECT_EQ(syncMarks(), marks) << "the handheld mark untouched";

    // Corrected, the save takes the entry off the handheld and marks its row deleted.
    set(*dlg, IDC_EXPENSE_ENTRY_DATE, QStringLiteral("03/04/98"));
    // Only the date was typed again; the purpose and the cleared handheld box are still pending
    // from the refused attempt and are saved now.
    dlg->SendCommand(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    // The dash shows that SyncId is NULL: the expense no longer refers to a tblSync row.
    EXPECT_EQ(expenseRow(id, "IFNULL(SyncId, '-') || BusinessPurpose"), QStringLiteral("-changed"));
    ASSERT_EQ(syncMarks().size(), 1);
    // The tblSync row itself stays. The first 1 marks it deleted and the second marks it changed;
    // after a plain edit the same two places read 0 1.
    EXPECT_TRUE(syncMarks().at(0).contains(QStringLiteral(" 1 1 ")))
        << syncMarks().at(0).toStdString();
}

TEST_F(ExpenseEntryDlgTest, AFailedSaveRollsEverythingBackAndStaysOpen)
{
    const qint64 id =
        add({.purpose = "Lunch", .when = at(1998, 3, 2), .amount = 1.0, .currency = "USD"});
    // The trigger fires only for an update that sets BusinessPurpose. ABORT undoes just the
    // failing statement and leaves SQLite's transaction open, so whatever the save wrote before it
    // disappears only if the dialog rolls back.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("CREATE TRIGGER nosave BEFORE UPDATE OF BusinessPurpose ON tblExpense "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    auto dlg = dialog(id);
    showDialog(*dlg);
    dlg->NotesPage()->setVisible(true);
    dlg->Sheet()->Tabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    // The page has to have its recordset, or the memo typed next would take no part in the save
    // and the test would prove nothing about the notes.
    ASSERT_TRUE(dlg->NotesPage()->HasRecordset());
    dlg->NotesPage()->MemoEdit()->setPlainText(QStringLiteral("memo"));
    // Makes the save create a tblSync row as well, so that there is a second table to roll back.
    check(*dlg, IDC_HANDHELD, true);
    set(*dlg, IDC_EXPENSE_PURPOSE, QStringLiteral("changed"));
    dlg->SendCommand(IDOK);
    EXPECT_EQ(dlg->result(), 0);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->lastText().startsWith(QStringLiteral("CExpenseEntryDlg::OnOK() ")))
        << m_boxes->lastText().toStdString();
    // The whole type is compared: a plain OK box without an icon, unlike the stop icon of the
    // refused date.
    EXPECT_EQ(m_boxes->boxes().back().type, unsigned(MB_OK));
    // No SyncId, the old purpose and no notes: none of the three changes got through.
    EXPECT_EQ(expenseRow(id, "IFNULL(SyncId,'-')||BusinessPurpose||IFNULL(Notes,'-')"),
              QStringLiteral("-Lunch-"));
    EXPECT_TRUE(syncMarks().isEmpty()) << "no tblSync row left behind";
    // A transaction left open could keep its lock on the database and block the separate
    // connection that drops the trigger below.
    EXPECT_FALSE(m_doc->m_db.workspace()->InTransaction());

    // Once the database takes it, the same dialog saves fields, mark and notes together.
    hvtest::RawDb(m_path).exec(QStringLiteral("DROP TRIGGER nosave"));
    // Nothing is typed again: the failed save must have left the edits in the controls and the
    // notes page able to save.
    dlg->SendCommand(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(expenseRow(id, "(SyncId IS NOT NULL)||BusinessPurpose||Notes"),
              QStringLiteral("1changedmemo"));
    EXPECT_EQ(syncMarks().size(), 1);
}

TEST_F(ExpenseEntryDlgTest, ACurrencyChangeIsWrittenAtOnceWithItsRateAndBecomesTheDefault)
{
    const qint64 id = add({.purpose = "Taxi",
                           .when = at(1998, 3, 2),
                           .amount = 10.0,
                           .currency = "USD",
                           .rate = 1.0});
    auto dlg = dialog(id);
    CExpenseDetailsPage *details = dlg->DetailsPage();
    // No OK follows; resolving the new currency is what writes it, together with its rate.
    typeLookup(*dlg, IDC_EXPENSE_CURRENCY, QStringLiteral("GBP"));
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    EXPECT_EQ(expenseRow(id, "CurrencyId||' '||ExchangeRate"), idText("GBP") + " 0.5");
    EXPECT_EQ(g_lDefaultCurrencyId, m_ids["GBP"]);
    EXPECT_TRUE(details->IsConversionShown());
    EXPECT_EQ(details->RateBox()->currentText(), QStringLiteral("0.500000"));
    // The reciprocal of the rate: 1 / 0.5 = 2.
    EXPECT_EQ(details->PerUnitEdit()->text(), QStringLiteral("2.000000"));

    // Back to a currency of rate 1 hides the group; a currency without a rate stores none.
    typeLookup(*dlg, IDC_EXPENSE_CURRENCY, QStringLiteral("USD"));
    EXPECT_FALSE(details->IsConversionShown());
    typeLookup(*dlg, IDC_EXPENSE_CURRENCY, QStringLiteral("XXX"));
    // A missing rate is stored as NULL, not as 0 or 1, so it remains distinguishable from a
    // currency whose rate is 1.
    EXPECT_EQ(expenseRow(id, "CurrencyId||' '||IFNULL(ExchangeRate,'-')"), idText("XXX") + " -");
    EXPECT_FALSE(details->IsConversionShown());

    // Cancel keeps what the change wrote.
    dlg->SendCommand(IDCANCEL);
    EXPECT_EQ(dlg->result(), IDCANCEL);
    // The currency was written when it was chosen, outside the save that OK performs, so Cancel
    // has nothing left to undo.
    EXPECT_EQ(expenseRow(id, "CurrencyId"), idText("XXX"));
}

TEST_F(ExpenseEntryDlgTest, TheOdometerDistanceBecomesTheAmountInTheOdometerCurrency)
{
    // Has to be set before the dialog loads: an expense without readings of its own starts both
    // boxes at the last known odometer.
    g_fLastOdometer = 1000.0f;
    const qint64 id =
        add({.when = at(1998, 3, 2), .type = "Mileage", .currency = "USD", .rate = 1.0});
    auto dlg = dialog(id);
    showDialog(*dlg);
    CExpenseDetailsPage *details = dlg->DetailsPage();
    // The odometer boxes are on the first tab, which has to be in front for them to take the
    // focus.
    dlg->Sheet()->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(details->BeginBox()->currentText(), QStringLiteral("1000"));
    EXPECT_EQ(details->EndBox()->currentText(), QStringLiteral("1000"));
    EXPECT_FALSE(details->IsConversionShown());

    // The page's posted command reaches the dialog: amount, odometer currency and its rate.
    typeOdometer(*dlg, details->EndBox(), QStringLiteral("1120"));
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    // 1120 - 1000 = 120. The distance goes into the amount unchanged; the rate of 2 is stored
    // beside it and not multiplied in.
    EXPECT_EQ(details->NetEdit()->text(), QStringLiteral("120"));
    EXPECT_EQ(text(*dlg, IDC_EXPENSE_AMOUNT), QStringLiteral("120.00"));
    EXPECT_EQ(text(*dlg, IDC_EXPENSE_CURRENCY), QStringLiteral("EUR"));
    // Read before OK is sent, so the odometer change has written the currency, the rate and both
    // readings by itself.
    EXPECT_EQ(expenseRow(id, "CurrencyId||' '||ExchangeRate||' '||BeginOdometer||' '||EndOdometer"),
              idText("EUR") + " 2.0 1000.0 1120.0");
    EXPECT_TRUE(details->IsConversionShown());
    EXPECT_EQ(details->RateBox()->currentText(), QStringLiteral("2.000000"));
    EXPECT_EQ(details->PerUnitEdit()->text(), QStringLiteral("0.500000"));

    dlg->SendCommand(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(expenseRow(id, "printf('%.2f', ExpenseAmount)"), QStringLiteral("120.00"));
    // The end reading becomes the starting point offered to the next expense without readings.
    EXPECT_FLOAT_EQ(g_fLastOdometer, 1120.0f);

    // The same distance again changes no amount typed since.
    auto again = dialog(id);
    set(*again, IDC_EXPENSE_AMOUNT, QStringLiteral("99.00"));
    // Called directly with the boxes as loaded: the distance is still 120, so the typed 99.00 must
    // not be overwritten.
    again->OnOdometerChange();
    EXPECT_EQ(text(*again, IDC_EXPENSE_AMOUNT), QStringLiteral("99.00"));
    again->SendCommand(IDOK);
    EXPECT_EQ(expenseRow(id, "printf('%.2f', ExpenseAmount)"), QStringLiteral("99.00"));
}

TEST_F(ExpenseEntryDlgTest, OdometerReadingsKeepEverySignificantDigit)
{
    // Deliberately far from the stored readings: a dialog that ignored those would show 5.
    g_fLastOdometer = 5.0f;
    const qint64 id = add({.when = at(1998, 3, 2),
                           .currency = "EUR",
                           .rate = 2.0,
                           .beginOdometer = 123456.7,
                           .endOdometer = 123500.3});
    auto dlg = dialog(id);
    CExpenseDetailsPage *details = dlg->DetailsPage();
    // Seven significant digits, about as many as a float can hold. A default format with six would
    // show 123457, and saving that text would change the reading.
    EXPECT_EQ(details->BeginBox()->currentText(), QStringLiteral("123456.7"));
    EXPECT_EQ(details->EndBox()->currentText(), QStringLiteral("123500.3"));
    // Nothing was edited, so this save sends the readings from number to text and back; they must
    // come out equal.
    dlg->SendCommand(IDOK);
    ASSERT_EQ(dlg->result(), IDOK);
    EXPECT_FLOAT_EQ(value(QStringLiteral("SELECT BeginOdometer FROM tblExpenseAux")).toFloat(),
                    123456.7f);
    EXPECT_FLOAT_EQ(g_fLastOdometer, 123500.3f);

    // Spaces around a number are accepted. An empty text is refused and not read as 0, and a comma
    // is not taken for a decimal point.
    const struct {
        const char *text;
        bool ok;
        float value;
    } readings[] = {{"12.5", true, 12.5f},
                    {" 7 ", true, 7.0f},
                    {"", false, 0},
                    {"1,5", false, 0},
                    {"abc", false, 0}};
    for (const auto &r : readings) {
        float v = 0;
        EXPECT_EQ(CExpenseDetailsPage::ParseSingle(QLatin1String(r.text), v), r.ok) << r.text;
        // The value is checked only for accepted texts; the test lays down nothing about it after
        // a refusal.
        if (r.ok) {
            EXPECT_FLOAT_EQ(v, r.value) << r.text;
        }
    }
}

TEST_F(ExpenseEntryDlgTest, DeleteWritesNothingAndTheGridDeletesTheRowWithItsMark)
{
    const qint64 id = add({.purpose = "gone",
                           .when = at(1998, 3, 2),
                           .amount = 100.0,
                           .currency = "GBP",
                           .rate = 1.5,
                           .onHandheld = true});
    add({.purpose = "kept", .when = at(1998, 3, 3), .amount = 5.0, .currency = "USD"});
    {
        auto dlg = dialog(id);
        // The dialog only closes with IDC_DELETE as its result. The deletion is left to whoever
        // opened it, which is why the mark is unchanged here.
        dlg->SendCommand(IDC_DELETE);
        EXPECT_EQ(dlg->result(), IDC_DELETE);
        EXPECT_TRUE(syncMarks().at(0).contains(QStringLiteral(" 0 "))) << "not marked yet";
    }

    // From the grid: a refused deletion keeps the row and leaves no mark.
    open();
    // 100 x 1.5 for the first expense plus 5 for the second.
    EXPECT_EQ(totalText(), QStringLiteral("155.00"));
    hvtest::RawDb(m_path).exec(QStringLiteral("CREATE TRIGGER nodelete BEFORE DELETE ON tblExpense "
                                              "BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    grid()->SelectRange(0, rowOf("gone"), 0, rowOf("gone"));
    // Has to be armed before the command, which runs the dialog's modal loop and returns only
    // after the dialog has closed.
    auto answer = hvuitest::ClickInNextModal(IDC_DELETE);
    command(ID_EDIT_OPEN);
    // Shows that a dialog really came up and was answered; without it the checks below would also
    // pass if the command had done nothing.
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(purposes(), QStringList({"gone", "kept"}));
    // The list alone could be out of date, so the row is looked up in the table as well.
    EXPECT_FALSE(expenseField(id, QStringLiteral("ExpenseId")).isNull());
    EXPECT_TRUE(syncMarks().at(0).contains(QStringLiteral(" 0 ")))
        << syncMarks().at(0).toStdString();
    m_boxes->clear();

    // Taken: the row goes with its mark, the total falls by amount × rate.
    hvtest::RawDb(m_path).exec(QStringLiteral("DROP TRIGGER nodelete"));
    answer = hvuitest::ClickInNextModal(IDC_DELETE);
    command(ID_EDIT_OPEN);
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(purposes(), QStringList({"kept"}));
    // 155 - 100 x 1.5 = 5.
    EXPECT_EQ(totalText(), QStringLiteral("5.00"));
    EXPECT_EQ(countText(), QStringLiteral("1 items found"));
    // The tblSync row outlives the expense, marked deleted and changed, and now also holds the
    // user's id.
    EXPECT_TRUE(syncMarks().at(0).endsWith(QStringLiteral(" 1 1 %1").arg(m_userId)));
}

TEST_F(ExpenseEntryDlgTest, OpenFromTheGridSavesAndTheListShowsIt)
{
    add({.purpose = "before", .when = at(1998, 3, 2), .amount = 3.0, .currency = "USD"});
    open();
    grid()->SelectRange(0, 0, 0, 0);
    // Runs inside the dialog's own modal loop and has to end by closing it, or the command below
    // would never return.
    auto answer = hvuitest::OnNextModal([](QWidget *w) {
        hvuitest::TypeInto(w, IDC_EXPENSE_PURPOSE, QStringLiteral("after"));
        hvuitest::TypeInto(w, IDC_EXPENSE_AMOUNT, QStringLiteral("7.5"));
        hvuitest::Click(w, IDOK);
    });
    command(ID_EDIT_OPEN);
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(answer->windowTitle, QStringLiteral("Expense Entry"));
    EXPECT_EQ(purposes(), QStringList({"after"}));
    EXPECT_EQ(totalText(), QStringLiteral("7.50"));

    // Cancel changes nothing.
    answer = hvuitest::OnNextModal([](QWidget *w) {
        hvuitest::TypeInto(w, IDC_EXPENSE_PURPOSE, QStringLiteral("dropped"));
        hvuitest::Click(w, IDCANCEL);
    });
    // No row is selected again, so the grid has to keep its selection through the save for this to
    // open the same expense.
    command(ID_EDIT_OPEN);
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(purposes(), QStringList({"after"}));
}

} // namespace
} // namespace expenses

/*
 * Runs CExpenseEntry against a database made fresh for each test: loading an expense with the
 * names it refers to, saving, cancelling, deleting, and putting it on or off the handheld. The
 * fixture adds the list rows, and a test then opens an entry by key with Create or over its own
 * recordset with Attach. Edits go between BeginEdit, which opens a transaction, and Update, which
 * commits it. Stored rows are read back with separate queries, and errors through the messages the
 * base fixture collects.
 */
#include "desktop_core/EntryFixture.h"

#include "core/ExpenseEntry.h"
#include "core/ExpenseGeneralByIdQuery.h"

namespace {

using hvtest::dateTime;
using hvtest::isNow;

class ExpenseEntryRecord : public hvtest::EntryDatabase
{
protected:
    void SetUp() override
    {
        // The base must run first: it opens the database that addRow writes to and makes the user,
        // client and project that addExpense refers to.
        EntryDatabase::SetUp();
        m_typeId = addRow("tblExpenseType", "ExpenseTypeId",
                          {{"ExpenseTypeName", "Mileage"}, {"ExpenseTypeCode", "MIL"}});
        m_paidById =
            addRow("tblPaidBy", "PaidById", {{"PaidByName", "Company card"}, {"PaidByCode", "CC"}});
        m_vendorId =
            addRow("tblVendor", "VendorId", {{"VendorName", "Fuel Stop"}, {"VendorCode", "FS"}});
        m_currencyId = addRow("tblCurrency", "CurrencyId",
                              {{"CurrencyName", "Euro"}, {"CurrencySymbol", "EUR"}});
        // A second category beside the base fixture's "Meetings", so the load test finds "Berlin
        // trip" only if the expense's own key was followed.
        m_tripId = addRow("tblCategory", "CategoryId",
                          {{"CategoryName", "Berlin trip"}, {"CategoryCode", "E"}});
    }

    // Fills every list key, so a loaded expense has a name to show for each. The load test repeats
    // these literals (42.5, 1.25, 17, "Site visit"), so change both together. A null syncId leaves
    // the column out, which gives an expense that is not on the handheld.
    std::int32_t addExpense(hvdb::Value syncId = hvdb::Value())
    {
        hvtest::Fields fields = {
            {"UserId", m_userId},
            {"ExpenseTime", dateTime(2026, 12, 30, 12, 0)},
            {"ExpenseAmount", hvdb::Currency::fromDouble(42.5)},
            {"ExchangeRate", 1.25f},
            {"CurrencyId", m_currencyId},
            {"ExpenseTypeId", m_typeId},
            {"PaidById", m_paidById},
            {"VendorId", m_vendorId},
            {"ClientId", m_clientId},
            {"ProjectId", m_projectId},
            {"CategoryId", m_tripId},
            {"BusinessPurpose", "Site visit"},
            {"IsReimburseable", true},
            {"IsReceipt", true},
            {"ReceiptNo", std::int32_t(17)},
            {"Private", false},
        };
        if (!syncId.isNull())
            fields.push_back({"SyncId", syncId});
        return addRow("tblExpense", "ExpenseId", fields);
    }

    hvdb::Value expenseField(std::int32_t id, const char *column)
    {
        return value(QString::asprintf("SELECT * FROM tblExpense WHERE ExpenseId=%d;", id), column);
    }

    // Gives access to the member variables through which the tests edit fields. The cast yields
    // null for a null recordset or one of another type, so it suits entries opened with Create;
    // tests that dereference it directly rely on their ASSERT_TRUE on Create.
    static CExpenseGeneralByIdQuery *bound(const CExpenseEntry &entry)
    {
        return dynamic_cast<CExpenseGeneralByIdQuery *>(entry.GetRecordset());
    }

    std::int32_t m_typeId = 0, m_paidById = 0, m_vendorId = 0, m_currencyId = 0, m_tripId = 0;
};

TEST_F(ExpenseEntryRecord, CreateLoadsTheExpenseWithItsNames)
{
    // 10 is the table id of an expense's sync row: SetHH writes the same number when it makes a
    // row itself.
    const std::int32_t syncId = addSyncRow(10);
    const std::int32_t id = addExpense(syncId);
    CExpenseEntry entry;
    ASSERT_TRUE(entry.Create(id));
    EXPECT_EQ(entry.GetExpenseId(), id);
    EXPECT_EQ(entry.GetSyncId(), syncId);
    CExpenseGeneralByIdQuery *q = bound(entry);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_ExpenseTime, dateTime(2026, 12, 30, 12, 0));
    EXPECT_EQ(q->m_ExpenseAmount, hvdb::Currency::fromDouble(42.5));
    EXPECT_TRUE(q->m_IsReimburseable);
    EXPECT_EQ(q->m_ReceiptNo, 17);
    EXPECT_EQ(q->m_BusinessPurpose, "Site visit");
    // These names and codes are stored in the list tables, not in tblExpense, so they match only
    // if the query joins each list on the right key.
    EXPECT_EQ(q->m_ClientName, "Acme Ltd");
    EXPECT_EQ(q->m_ProjectCode, "RO");
    EXPECT_EQ(q->m_PaidByName, "Company card");
    EXPECT_EQ(q->m_VendorCode, "FS");
    EXPECT_EQ(q->m_UserName, "tester");
    EXPECT_EQ(q->m_ExpenseTypeName, "Mileage");
    EXPECT_EQ(q->m_CurrencySymbol, "EUR");
    EXPECT_EQ(q->m_CategoryName, "Berlin trip");
    EXPECT_EQ(q->m_SyncId, syncId);
    EXPECT_EQ(q->m_ExpenseId, id);
    EXPECT_FLOAT_EQ(q->m_ExchangeRate, 1.25f);
    // No extras yet: the odometers read as the no-value single.
    EXPECT_EQ(q->m_BeginOdometer, hvdb::kNoSingle);
    EXPECT_EQ(q->m_EndOdometer, hvdb::kNoSingle);
}

TEST_F(ExpenseEntryRecord, CreateOfAMissingExpenseReportsAndFails)
{
    CExpenseEntry entry;
    EXPECT_FALSE(entry.Create(987654));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.startsWith("CExpenseEntry::Create() "))
        << m_messages[0].text.toStdString();
    // A failed load shows a plain box, while a failed save or delete shows the stop icon.
    EXPECT_EQ(m_messages[0].type, unsigned(MB_OK));
    EXPECT_EQ(entry.GetRecordset(), nullptr);
}

TEST_F(ExpenseEntryRecord, UpdateSavesAndCommitsWithoutStamping)
{
    const std::int32_t syncId = addSyncRow(10);
    const std::int32_t id = addExpense(syncId);
    CExpenseEntry entry;
    ASSERT_TRUE(entry.Create(id));
    entry.BeginEdit();
    EXPECT_TRUE(workspace().InTransaction());
    bound(entry)->m_BusinessPurpose = "Client dinner";
    bound(entry)->m_ExpenseAmount = hvdb::Currency::fromDouble(88.1);
    EXPECT_TRUE(entry.Update());
    EXPECT_FALSE(workspace().InTransaction());
    EXPECT_EQ(expenseField(id, "BusinessPurpose").toString(), "Client dinner");
    EXPECT_EQ(expenseField(id, "ExpenseAmount").toCurrency(), hvdb::Currency::fromDouble(88.1));
    // The grid's data source and the dialog stamp the row; the entry does not.
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 0);
}

TEST_F(ExpenseEntryRecord, OdometersCreateTheExtrasRowOnlyWhenWritten)
{
    const std::int32_t id = addExpense();
    const long auxRows = count("tblExpenseAux");
    {
        // The block destroys the first entry before the second one opens the same expense.
        CExpenseEntry entry;
        ASSERT_TRUE(entry.Create(id));
        entry.BeginEdit();
        bound(entry)->m_BusinessPurpose = "Only a text";
        ASSERT_TRUE(entry.Update());
    }
    EXPECT_EQ(count("tblExpenseAux"), auxRows);
    EXPECT_TRUE(expenseField(id, "ExpenseAuxId").isNull());

    CExpenseEntry entry;
    ASSERT_TRUE(entry.Create(id));
    entry.BeginEdit();
    bound(entry)->m_BeginOdometer = 1200.5f;
    bound(entry)->m_EndOdometer = 1288.0f;
    ASSERT_TRUE(entry.Update());
    // Both odometers share one extras row, so two written fields add one row, not two.
    EXPECT_EQ(count("tblExpenseAux"), auxRows + 1);
    const hvdb::Value auxId = expenseField(id, "ExpenseAuxId");
    ASSERT_FALSE(auxId.isNull());
    const QString aux =
        QString::asprintf("SELECT * FROM tblExpenseAux WHERE ExpenseAuxId=%d;", auxId.toLong());
    EXPECT_FLOAT_EQ(value(aux, "BeginOdometer").toSingle(), 1200.5f);
    EXPECT_FLOAT_EQ(value(aux, "EndOdometer").toSingle(), 1288.0f);
}

TEST_F(ExpenseEntryRecord, AFailedSaveLeavesTheTransactionToCancel)
{
    const std::int32_t id = addExpense();
    CExpenseEntry entry;
    ASSERT_TRUE(entry.Create(id));
    entry.BeginEdit();
    entry.SetHH(true); // a new tblSync row inside the edit
    bound(entry)->m_BusinessPurpose = "Never saved";
    bound(entry)->m_ClientId = 424242; // no such client
    // Counted after SetHH, so the number already includes the row it added. From an empty table
    // syncRows is 1, and the cancel must bring the count back to 0, which is syncRows - 1.
    const long syncRows = count("tblSync");
    EXPECT_FALSE(entry.Update());
    ASSERT_EQ(m_messages.size(), 1u);
    // 3201 is the error these tests get when a row is pointed at a related row that does not
    // exist, here the client and in the failed delete the user.
    EXPECT_TRUE(m_messages[0].text.startsWith("CExpenseEntry::Update() 3201: "))
        << m_messages[0].text.toStdString();
    EXPECT_EQ(m_messages[0].type, unsigned(MB_ICONSTOP));
    // A failed Update reports but does not roll back. The caller has to call CancelEdit, which
    // also takes back the sync row made by SetHH.
    EXPECT_TRUE(workspace().InTransaction());
    entry.CancelEdit();
    EXPECT_FALSE(workspace().InTransaction());
    EXPECT_EQ(count("tblSync"), syncRows - 1);
    EXPECT_EQ(expenseField(id, "BusinessPurpose").toString(), "Site visit");
    EXPECT_EQ(expenseField(id, "ClientId").toLong(), m_clientId);
    EXPECT_TRUE(expenseField(id, "SyncId").isNull());
}

TEST_F(ExpenseEntryRecord, DeleteMarksTheSyncRowDeletedWithTheUser)
{
    const std::int32_t syncId = addSyncRow(10);
    const std::int32_t id = addExpense(syncId);
    CExpenseEntry entry;
    ASSERT_TRUE(entry.Create(id));
    // Delete works inside the caller's transaction: the caller commits after success, but after a
    // failure Delete has already rolled it back.
    workspace().BeginTrans();
    EXPECT_TRUE(entry.Delete());
    workspace().CommitTrans();
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 1);
    EXPECT_EQ(syncField(syncId, "TableId").toLong(), 10);
    // addSyncRow leaves UserId out, so this value was written by Delete, from g_lUserId.
    EXPECT_EQ(syncField(syncId, "UserId").toLong(), m_userId);
    EXPECT_TRUE(isNow(syncField(syncId, "ModTime")));
}

TEST_F(ExpenseEntryRecord, DeleteWithoutSyncRowChangesNothing)
{
    // Belongs to no expense. It would show a Delete that marks a row although the expense has no
    // sync id.
    const std::int32_t other = addSyncRow(10);
    const std::int32_t id = addExpense();
    CExpenseEntry entry;
    ASSERT_TRUE(entry.Create(id));
    EXPECT_TRUE(entry.Delete());
    EXPECT_FALSE(syncField(other, "Deleted").toBool());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(ExpenseEntryRecord, AFailedDeleteReportsAndRollsBack)
{
    const std::int32_t syncId = addSyncRow(10);
    const std::int32_t id = addExpense(syncId);
    CExpenseEntry entry;
    ASSERT_TRUE(entry.Create(id));
    workspace().BeginTrans();
    // No user has this key, so writing it to the sync row is refused. It is set after the rows are
    // made, and TearDown resets the global.
    g_lUserId = 777777;
    EXPECT_FALSE(entry.Delete());
    // Unlike a failed Update, a failed Delete ends the transaction itself, so the caller must not
    // commit or roll back again.
    EXPECT_FALSE(workspace().InTransaction());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.startsWith("CExpenseEntry::Delete() 3201: "))
        << m_messages[0].text.toStdString();
    EXPECT_EQ(m_messages[0].type, unsigned(MB_ICONSTOP));
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
}

TEST_F(ExpenseEntryRecord, SetHHOffWithoutSyncIdExecutesNothing)
{
    // A bystander row: clearing the mark on an expense that never had one must not touch the sync
    // rows of others.
    const std::int32_t other = addSyncRow(10);
    const std::int32_t id = addExpense();
    const long rows = count("tblSync");
    CExpenseEntry entry;
    ASSERT_TRUE(entry.Create(id));
    entry.BeginEdit();
    entry.SetHH(false);
    ASSERT_TRUE(entry.Update());
    EXPECT_EQ(entry.GetSyncId(), hvdb::kNoId);
    EXPECT_TRUE(expenseField(id, "SyncId").isNull());
    EXPECT_EQ(count("tblSync"), rows);
    EXPECT_FALSE(syncField(other, "Deleted").toBool());
}

TEST_F(ExpenseEntryRecord, SetHHPutsTheExpenseOnAndOffTheHandheld)
{
    const std::int32_t id = addExpense();
    CExpenseEntry entry;
    ASSERT_TRUE(entry.Create(id));
    entry.BeginEdit();
    entry.SetHH(true);
    ASSERT_TRUE(entry.Update());
    // Kept for the second half: once the mark is cleared the expense no longer holds this key, yet
    // the old sync row still has to be found.
    const std::int32_t syncId = entry.GetSyncId();
    ASSERT_NE(syncId, hvdb::kNoId);
    EXPECT_EQ(expenseField(id, "SyncId").toLong(), syncId);
    EXPECT_EQ(syncField(syncId, "TableId").toLong(), 10);
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 1);

    // The same entry is edited again, so a successful Update must leave it usable for another
    // BeginEdit.
    entry.BeginEdit();
    entry.SetHH(false);
    ASSERT_TRUE(entry.Update());
    EXPECT_TRUE(expenseField(id, "SyncId").isNull());
    // Taking an expense off the handheld cuts the link but keeps the sync row, marked as deleted.
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
    EXPECT_EQ(syncField(syncId, "UserId").toLong(), m_userId);
}

TEST_F(ExpenseEntryRecord, AttachedToAGridsRecordset)
{
    const std::int32_t syncId = addSyncRow(10);
    const std::int32_t id = addExpense(syncId);
    // Declared outside the block so that it outlives the entry, which works on it without owning
    // it. It is a plain recordset, so bound() would give null here.
    hvdb::CDaoRecordset rs(&db());
    rs.Open(hvdb::dbOpenDynaset,
            QString::asprintf("SELECT * FROM tblExpense WHERE ExpenseId=%d;", id));
    {
        CExpenseEntry entry;
        ASSERT_TRUE(entry.Attach(&rs));
        EXPECT_EQ(entry.GetExpenseId(), id);
        EXPECT_EQ(entry.GetSyncId(), syncId);
        entry.BeginEdit();
        entry.SetHH(false);
        ASSERT_TRUE(entry.Update());
    }
    // Destroying an attached entry must leave the caller's recordset open.
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(expenseField(id, "SyncId").isNull());
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
}

} // namespace

// Bound recordsets: members loaded on every move with the no-value conventions, parameters
// from members, only changed members written.

#include "EngineFixture.h"

using namespace hvdb;
using namespace enginetest;

namespace {

// The shape of the handheld-row query class: one parameter, five bound columns.
class SyncRecordQuery : public CDaoRecordset
{
public:
    explicit SyncRecordQuery(CDaoDatabase *db) : CDaoRecordset(db)
    {
        // Keep both counts in step with DoFieldExchange: one DFX call after param, five after
        // outputColumn.
        m_nFields = 5;
        m_nParams = 1;
    }
    QString GetDefaultSQL() override { return QStringLiteral("[qryGetSyncRecord]"); }
    void DoFieldExchange(CDaoFieldExchange *pFX) override
    {
        // The field type applies to the DFX calls that follow it, so the parameter must come
        // before the switch to output columns.
        pFX->SetFieldType(CDaoFieldExchange::param);
        DFX_Long(pFX, "[EntryId]", m_EntryIdParam);
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, "[SyncId]", m_SyncId);
        DFX_Long(pFX, "[TableId]", m_TableId);
        DFX_DateTime(pFX, "[ModTime]", m_ModTime);
        DFX_Long(pFX, "[DirtyBits]", m_DirtyBits);
        DFX_Bool(pFX, "[Deleted]", m_Deleted);
    }

    // Starts as kNoId, which matches no row, so opening without setting it gives an empty set.
    std::int32_t m_EntryIdParam = kNoId;
    std::int32_t m_SyncId = 0, m_TableId = 0, m_DirtyBits = 0;
    OleDate m_ModTime;
    bool m_Deleted = false;
};

class ClientRow : public CDaoRecordset
{
public:
    explicit ClientRow(CDaoDatabase *db) : CDaoRecordset(db) { m_nFields = 4; }
    QString GetDefaultSQL() override
    {
        return QStringLiteral(
            "SELECT ClientId, ClientName, Rate, SyncId FROM tblClient ORDER BY ClientId");
    }
    void DoFieldExchange(CDaoFieldExchange *pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, "[ClientId]", m_ClientId);
        DFX_Text(pFX, "[ClientName]", m_ClientName);
        DFX_Single(pFX, "[Rate]", m_Rate);
        DFX_Long(pFX, "[SyncId]", m_SyncId);
    }
    std::int32_t m_ClientId = 0, m_SyncId = 0;
    QString m_ClientName;
    float m_Rate = 0;
};

class Bound : public EngineTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the stored query is created in the fixture's
        // database.
        EngineTest::SetUp();
        CDaoQueryDef qd(&db);
        qd.Create(QStringLiteral("qryGetSyncRecord"),
                  QStringLiteral("PARAMETERS EntryId Long; SELECT tblSync.SyncId, tblSync.TableId, "
                                 "tblSync.ModTime, tblSync.DirtyBits, tblSync.Deleted FROM tblSync "
                                 "WHERE (tblSync.SyncId=[EntryId]);"));
    }
};

} // namespace

TEST_F(Bound, MembersFollowMovesWithNoValueConventions)
{
    ClientRow rs(&db);
    rs.Open();
    // Open without arguments uses the default SQL, opens a dynaset and loads the first row into
    // the members at once.
    EXPECT_EQ(rs.GetType(), dbOpenDynaset);
    EXPECT_EQ(rs.m_ClientName, QStringLiteral("Acme"));
    EXPECT_EQ(rs.m_Rate, 80.0f);
    EXPECT_EQ(rs.m_SyncId, 1);
    rs.MoveNext();
    EXPECT_EQ(rs.m_ClientName, QStringLiteral("Beta"));
    // Beta has neither a rate nor a sync id; the members show this as kNoSingle and kNoId instead
    // of keeping Acme's 80 and 1.
    EXPECT_EQ(rs.m_Rate, kNoSingle);
    EXPECT_EQ(rs.m_SyncId, kNoId);

    // Only the changed member is written; the no-values write NULL, "" writes NULL.
    rs.Edit();
    // The member already holds kNoId, so this assignment is no change and the column stays NULL.
    rs.m_SyncId = kNoId;
    rs.m_ClientName = QString();
    rs.m_Rate = 12.5f;
    rs.Update();
    // quote() turns NULL into the text NULL. Without it, joining a NULL with || would make the
    // whole result NULL.
    EXPECT_EQ(
        value("SELECT quote(ClientName) || '/' || Rate || '/' || quote(SyncId) FROM tblClient "
              "WHERE ClientId = 2"),
        QStringLiteral("NULL/12.5/NULL"));

    rs.AddNew();
    // AddNew resets the members to the no-values, so nothing of Beta's row slips into the new one.
    EXPECT_EQ(rs.m_ClientId, kNoId);
    EXPECT_EQ(rs.m_Rate, kNoSingle);
    rs.m_ClientName = QStringLiteral("Gamma");
    rs.m_Rate = 0.1f;
    rs.Update();
    EXPECT_EQ(rs.m_ClientId, 2); // back on the record that was current
    // Update went back to the earlier record, so the new row, numbered 3 by the database, is
    // reached through its bookmark.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    EXPECT_EQ(rs.m_ClientId, 3);
    EXPECT_EQ(rs.m_Rate, 0.1f); // stored as a single
    // SyncId was never assigned and stays NULL; Private is not bound by this class and ends up as
    // 0.
    EXPECT_EQ(count("SELECT count(*) FROM tblClient WHERE ClientId = 3 AND SyncId IS NULL "
                    "AND Private = 0"),
              1);
}

TEST_F(Bound, ParametersComeFromMembersAtOpenAndRequery)
{
    SyncRecordQuery rs(&db);
    // Set before Open, which passes the member's value to the query.
    rs.m_EntryIdParam = 2;
    rs.Open();
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_TableId, 27);
    EXPECT_TRUE(rs.m_ModTime.isNull());
    EXPECT_FALSE(rs.m_Deleted);

    rs.m_EntryIdParam = kNoId; // no such row: the set is empty
    // Requery reads the parameter member again and runs the query with the new value.
    rs.Requery();
    EXPECT_TRUE(rs.IsEOF());
    rs.AddNew();
    rs.m_TableId = 27;
    rs.Update();
    // The new row gets id 3 and does not match the parameter, yet the bookmark still reaches it.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    EXPECT_EQ(rs.m_SyncId, 3);
    EXPECT_TRUE(rs.m_ModTime.isNull());
    rs.Edit();
    rs.m_DirtyBits = 1;
    rs.m_ModTime = OleDate::now();
    rs.Update();
    // The time is only compared, which gives 1 or 0, so the expected text does not depend on the
    // clock: table 27, dirty bits 1, not deleted, time set.
    EXPECT_EQ(
        value("SELECT TableId || '/' || DirtyBits || '/' || Deleted || '/' || (ModTime > 45000) "
              "FROM tblSync WHERE SyncId = 3"),
        QStringLiteral("27/1/0/1"));
    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
}

TEST_F(Bound, MembersFindTheirFieldsAgainWhenReopenedOnOtherColumns)
{
    // The same object over another column order: each member follows its name.
    ClientRow rs(&db);
    // The columns come in the reverse of the DoFieldExchange order, so binding by position would
    // put SyncId into m_ClientId.
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT SyncId, Rate, ClientName, ClientId FROM tblClient "
                           "ORDER BY ClientId"));
    EXPECT_EQ(rs.m_ClientId, 1);
    EXPECT_EQ(rs.m_ClientName, QStringLiteral("Acme"));
    rs.Close();
    // Back to the default column order: positions found during the first opening must not be
    // reused.
    rs.Open();
    rs.MoveNext();
    EXPECT_EQ(rs.m_ClientId, 2);
    EXPECT_EQ(rs.m_ClientName, QStringLiteral("Beta"));
    EXPECT_EQ(rs.m_SyncId, kNoId);
    // A source without a bound column is refused when its first row loads.
    rs.Close();
    // SyncId is bound but not selected, so the open fails with error 3265 instead of leaving the
    // member at an old value.
    EXPECT_EQ(errorOf([&] {
                  rs.Open(dbOpenDynaset,
                          QStringLiteral("SELECT ClientId, ClientName, Rate FROM tblClient"));
              }),
              3265);
}

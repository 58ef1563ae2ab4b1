// Writing through dynasets: routing per base table, joined rows created and linked, the many
// side deleted, joined names re-read after a write.

#include "EngineFixture.h"

using namespace hvdb;
using namespace enginetest;

namespace {

// Edits, adds and deletes rows through dynasets over joined tables, then checks the outcome in two
// ways. The recordset shows what a caller reads back after Update, while value() and count() query
// the file on a separate raw connection and so show what was really stored. The usual path is
// Open, then Edit or AddNew, SetFieldValue, and Update; a row just added must be made current
// through its bookmark before it is read. Expected keys and counts build on the fixture rows,
// which are created anew for each test.
const char kUserJoin[] =
    "SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN tblUserPref ON "
    "tblUser.UserPrefId = tblUserPref.UserPrefId WHERE (((tblUser.UserName)='XXX'));";

// TimeAuxId comes from both tblTime and tblTimeAux, so tests name it with its table. ClientName is
// the sole client column, which leaves a plain ClientId to mean the entry's own.
const char kTimeJoin[] =
    "SELECT tblTime.*, tblClient.ClientName, tblTime.TimeAuxId, tblTimeAux.* FROM (tblTime "
    "LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN tblTimeAux ON "
    "tblTime.TimeAuxId = tblTimeAux.TimeAuxId WHERE (((tblTime.TimeId)=%1));";

// TimeId is the primary key and both joins look up by primary key, so the query yields one row at
// most.
QString timeJoin(int id)
{
    return QString::fromLatin1(kTimeJoin).arg(id);
}

} // namespace

using WriteBack = EngineTest;

TEST_F(WriteBack, NewUserThroughJoinCreatesBothRowsLinked)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QString::fromLatin1(kUserJoin));
    // No fixture user is called XXX, so the set starts empty. It still has its fields and accepts
    // AddNew.
    EXPECT_TRUE(rs.IsEOF());
    // Both tables have a UserPrefId: Jet names them by table.
    EXPECT_GE(rs.GetFieldIndex(QStringLiteral("tblUser.UserPrefId")), 0);
    EXPECT_GE(rs.GetFieldIndex(QStringLiteral("tblUserPref.UserPrefId")), 0);

    rs.AddNew();
    // UserName belongs to tblUser and LockAfterSync to tblUserPref, so one Update must insert into
    // both. UserPrefId is never set here: the engine has to supply the link.
    rs.SetFieldValue(QStringLiteral("UserName"), Value("(Empty)"));
    rs.SetFieldValue(QStringLiteral("LockAfterSync"), Value(true));
    rs.Update();
    // Update leaves the new row out of reach until its bookmark is set, and the reads at the end
    // of the test depend on this.
    rs.SetBookmark(rs.GetLastModifiedBookmark());

    EXPECT_EQ(count("SELECT count(*) FROM tblUser"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM tblUserPref"), 2);
    // count() returns the first value as a number, here a key and not a number of rows. A missing
    // link would read as 0 and fail the check below, since the fixture's own preference row is 1.
    const long prefId = count("SELECT UserPrefId FROM tblUser WHERE UserName = '(Empty)'");
    EXPECT_GT(prefId, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT LockAfterSync FROM tblUserPref WHERE UserPrefId = %1")
                        .arg(prefId)),
              1);
    // The new row reads back through the join with both keys.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("[tblUserPref.UserPrefId]")).toLong(), prefId);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("LockAfterSync")).toBool(), true);
    EXPECT_GT(rs.GetFieldValue(QStringLiteral("UserId")).toLong(), 2);
}

TEST_F(WriteBack, OnlyNullsForAMissingJoinedRowCreateNothing)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, timeJoin(2));
    rs.Edit();
    // Entry 2 has no extras row. A null says nothing worth storing there, so tblTimeAux keeps its
    // single fixture row while Reference is still written to the entry.
    rs.SetFieldValue(QStringLiteral("FlatFee"), Value());
    rs.SetFieldValue(QStringLiteral("Reference"), Value("Changed"));
    rs.Update();
    EXPECT_EQ(count("SELECT count(*) FROM tblTimeAux"), 1);
    EXPECT_EQ(value("SELECT Reference FROM tblTime WHERE TimeId = 2"), QStringLiteral("Changed"));
    EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("FlatFee")).isNull());
}

TEST_F(WriteBack, ExtraWrittenThroughJoinCreatesOneLinkedRow)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, timeJoin(2));
    rs.Edit();
    Currency fee;
    // Units are ten-thousandths, so 125000 is 12.5, the value SQLite then shows as text.
    fee.units = 125000;
    rs.SetFieldValue(QStringLiteral("FlatFee"), Value(fee));
    rs.SetFieldValue(QStringLiteral("NoTimeSpan"), Value(true));
    rs.Update();

    EXPECT_EQ(count("SELECT count(*) FROM tblTimeAux"), 2);
    // The entry must now name the new extras row. Its key is above 1 because the fixture's extras
    // row already has 1.
    const long auxId = count("SELECT TimeAuxId FROM tblTime WHERE TimeId = 2");
    EXPECT_GT(auxId, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT FlatFee || '/' || NoTimeSpan FROM tblTimeAux "
                                   "WHERE TimeAuxId = %1")
                        .arg(auxId)),
              QStringLiteral("12.5/1"));
    // The same recordset shows the new key and fee with no requery or move after Update.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("tblTimeAux.TimeAuxId")).toLong(), auxId);
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("FlatFee")).toCurrency().units, 125000);
}

TEST_F(WriteBack, SecondExtraGoesIntoTheRowTheFirstCreated)
{
    // The first extra went through a recordset of its own; the entry's edit then names the
    // new row, and the second extra lands in that row instead of a new one.
    CDaoRecordset aux(&db);
    aux.Open(dbOpenDynaset,
             QStringLiteral("SELECT * from tblTimeAux WHERE (tblTimeAux.TimeAuxId=0);"));
    // The filter on key 0 matches nothing; the recordset serves just to add a row. Its key is read
    // after moving to the last-modified bookmark.
    aux.AddNew();
    Currency fee;
    fee.units = 300000;
    aux.SetFieldValue(QStringLiteral("FlatFee"), Value(fee));
    aux.Update();
    aux.SetBookmark(aux.GetLastModifiedBookmark());
    const Value newId = aux.GetFieldValue(QStringLiteral("TimeAuxId"));
    ASSERT_FALSE(newId.isNull());

    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, timeJoin(2));
    rs.Edit();
    // The link and an extras field change in the same edit, so NoTimeSpan must follow the newly
    // set key. The count of 2 and the text "30/1" show both extras in one row: 300000 units are
    // 30, and the flag is 1.
    rs.SetFieldValue(QStringLiteral("tblTime.TimeAuxId"), newId);
    rs.SetFieldValue(QStringLiteral("NoTimeSpan"), Value(true));
    rs.Update();

    EXPECT_EQ(count("SELECT count(*) FROM tblTimeAux"), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT FlatFee || '/' || NoTimeSpan FROM tblTimeAux "
                                   "WHERE TimeAuxId = %1")
                        .arg(newId.toLong())),
              QStringLiteral("30/1"));
    EXPECT_EQ(count("SELECT TimeAuxId FROM tblTime WHERE TimeId = 2"), newId.toLong());
}

TEST_F(WriteBack, ChangingAReferenceReReadsTheJoinedName)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, timeJoin(2));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(), QStringLiteral("Acme"));
    rs.Edit();
    // Only the key is written. After Update the joined name changes from Acme to Beta, since
    // client 2 is now the one looked up.
    rs.SetFieldValue(QStringLiteral("ClientId"), Value(std::int32_t(2)));
    rs.Update();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(), QStringLiteral("Beta"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("tblTime.ClientId")).toLong(), 2);
}

TEST_F(WriteBack, NewRowStaysVisibleOutsideTheCriteria)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM tblClient WHERE ClientName = 'nobody'"));
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value("Gamma"));
    rs.Update();
    // Gamma does not match the filter for 'nobody', yet the added row belongs to this set until it
    // is requeried: it can be reached by bookmark and is counted.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(), QStringLiteral("Gamma"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientId")).toLong(), 3);
    // Defaults of the table apply to what was not written.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Private")).toBool(), false);
    EXPECT_EQ(rs.GetRecordCount(), 1);
}

TEST_F(WriteBack, DeleteThroughJoinRemovesTheManySideOnly)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT * FROM tblClient INNER JOIN tblSync ON "
                           "tblClient.SyncId = tblSync.SyncId"));
    ASSERT_FALSE(rs.IsEOF());
    // The client is still named by entries: the engine refuses, naming the entries' table.
    CDaoException refused(0, QString());
    try {
        rs.Delete();
    } catch (const CDaoException &e) {
        refused = e;
    }
    EXPECT_EQ(refused.code(), 3200);
    EXPECT_TRUE(refused.description().contains(QStringLiteral("tblTime")))
        << refused.description().toStdString();

    // Entries 1 and 2 name client 1 and block its deletion. With them gone, Requery makes the
    // joined row current again for the second attempt.
    rawExec(path, QStringLiteral("DELETE FROM tblTime WHERE ClientId = 1"));
    rs.Requery();
    rs.Delete();
    EXPECT_EQ(count("SELECT count(*) FROM tblClient WHERE ClientId = 1"), 0);
    // Several clients could share one tblSync row, so that row is the "one" side and stays.
    EXPECT_EQ(count("SELECT count(*) FROM tblSync WHERE SyncId = 1"), 1);
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(0); }), 3021);
    EXPECT_EQ(rs.GetRecordCount(), 0);
}

TEST_F(WriteBack, DeleteThroughRightJoinKeepsTheLookupRow)
{
    // The first table named is the lookup side here, not the entry.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT tblTime.Reference, tblClient.ClientName FROM tblClient RIGHT "
                           "JOIN tblTime ON tblClient.ClientId = tblTime.ClientId "
                           "WHERE tblTime.TimeId = 3"));
    // The RIGHT JOIN keeps the rows of tblTime, so the entry is what each result row stands for.
    // Entry 3 goes and its client, 2, stays.
    rs.Delete();
    EXPECT_EQ(count("SELECT count(*) FROM tblTime WHERE TimeId = 3"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblClient WHERE ClientId = 2"), 1);
}

TEST_F(WriteBack, FailedUpdateWritesNothingAndLeavesEditMode)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, timeJoin(2));
    rs.Edit();
    // The fee calls for a new extras row, and client 99 then breaks the entry's foreign key. Both
    // writes belong to one Update, so the 3201 must undo them together.
    rs.SetFieldValue(QStringLiteral("FlatFee"), Value(Currency{10000, false}));
    rs.SetFieldValue(QStringLiteral("ClientId"), Value(std::int32_t(99))); // no such client
    EXPECT_EQ(errorOf([&] { rs.Update(); }), 3201);
    EXPECT_EQ(rs.GetEditMode(), dbEditNone);
    // The extras row of the failed write is gone with it.
    EXPECT_EQ(count("SELECT count(*) FROM tblTimeAux"), 1);
    // This reads the stored ClientId, not a number of rows: entry 2 still belongs to client 1.
    EXPECT_EQ(count("SELECT ClientId FROM tblTime WHERE TimeId = 2"), 1);
}

TEST_F(WriteBack, ErrorsOfTheEditCycle)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, timeJoin(1));
    // Without Edit or AddNew first, both Update and SetFieldValue raise 3020.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), 3020);
    EXPECT_EQ(errorOf([&] { rs.SetFieldValue(QStringLiteral("Reference"), Value("x")); }), 3020);
    rs.Edit();
    // Setting a field of the joined client is accepted, while an unknown name raises 3265.
    // CancelUpdate then drops the pending value, so nothing is stored.
    EXPECT_EQ(errorOf([&] { rs.SetFieldValue(QStringLiteral("ClientName"), Value("x")); }), 0);
    EXPECT_EQ(errorOf([&] { rs.SetFieldValue(QStringLiteral("NoSuchField"), Value("x")); }), 3265);
    rs.CancelUpdate();

    CDaoRecordset computed(&db);
    computed.Open(dbOpenDynaset,
                  QStringLiteral("SELECT TimeId, EndTime - StartTime AS Span FROM tblTime"));
    computed.Edit();
    // Span is calculated and has no column to write to. The error comes when the field is set, not
    // at Edit, because the row's other fields can be written.
    EXPECT_EQ(errorOf([&] { computed.SetFieldValue(QStringLiteral("Span"), Value(1.0)); }), 3164);
    computed.CancelUpdate();

    CDaoRecordset grouped(&db);
    grouped.Open(dbOpenDynaset,
                 QStringLiteral("SELECT ClientId, COUNT(*) AS N FROM tblTime GROUP BY ClientId"));
    // A grouped row matches no single stored row, so the whole set is read-only and Edit itself
    // raises 3027. The snapshot below refuses AddNew with the same code.
    EXPECT_FALSE(grouped.CanUpdate());
    EXPECT_EQ(errorOf([&] { grouped.Edit(); }), 3027);

    CDaoRecordset snap(&db);
    snap.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM tblClient"));
    EXPECT_FALSE(snap.CanUpdate());
    EXPECT_EQ(errorOf([&] { snap.AddNew(); }), 3027);
}

TEST_F(WriteBack, MissingChildRowIsAddedWithTheParentsKey)
{
    // The many side is the contact row, absent for both clients (as the handheld link row of
    // an activity can be): the rows are still found again, and a write creates the child.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT tblClient.ClientName, tblClientInfo.CityName FROM tblClient "
                           "LEFT JOIN tblClientInfo ON tblClientInfo.ClientId = tblClient.ClientId "
                           "ORDER BY tblClient.ClientId"));
    // Moving away and back makes the engine find the first row again, although its child key is
    // null.
    rs.MoveNext();
    rs.MovePrev();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(), QStringLiteral("Acme"));
    EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("CityName")).isNull());
    rs.Edit();
    // tblClientInfo.ClientId is NOT NULL and is not among the selected fields. The insert can
    // succeed only if the engine takes the key from the parent, client 1, giving "1/Springfield".
    rs.SetFieldValue(QStringLiteral("CityName"), Value("Springfield"));
    rs.Update();
    EXPECT_EQ(value("SELECT ClientId || '/' || CityName FROM tblClientInfo"),
              QStringLiteral("1/Springfield"));
    // Leaving the row and returning shows that it is now found together with its new child.
    rs.MoveNext();
    rs.MovePrev();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("CityName")).toString(),
              QStringLiteral("Springfield"));
}

// Moving through recordsets: Jet's record count, positions, bookmarks, the last-modified row,
// requery, forward-only limits, and reading lazily.

#include "EngineFixture.h"

using namespace hvdb;
using namespace enginetest;

namespace {

// Runs each test against a fresh fixture database to which SetUp adds 100 numbered clients. Most
// tests open the set through open(), move, and then use code() to see which row is current. In
// that ordered set the zero-based position p holds code p + 1, so position 49 is "050", and the
// expected numbers follow from this. Rows are fetched as they are reached, so the moves made
// earlier in a test decide the counts checked later. Engine errors are compared as codes through
// errorOf, where 0 means that nothing was raised.
class Navigation : public EngineTest
{
protected:
    void SetUp() override
    {
        // The base must run first: it sets path, creates the tables and opens db, and the insert
        // below needs the first two.
        EngineTest::SetUp();
        // 100 clients besides the fixture's two, numbered by their code.
        QString sql =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 100) INSERT INTO tblClient (ClientName, ClientCode) "
                           "SELECT 'Client ' || i, printf('%03d', i) FROM n;");
        // The fixture's clients hold ids 1 and 2, so these rows get ClientId 3 to 102. A client
        // added later by a test therefore gets 103.
        rawExec(path, sql);
    }
    // The Jet wildcard * keeps Acme and Beta out, leaving exactly the 100 added rows. Zero-padded
    // codes make the text order equal the numeric order, which the position checks rely on.
    void open(CDaoRecordset &rs, int type = dbOpenDynaset)
    {
        rs.Open(type,
                QStringLiteral("SELECT * FROM tblClient WHERE ClientName LIKE 'Client *' "
                               "ORDER BY ClientCode"));
    }
    static QString code(CDaoRecordset &rs)
    {
        return rs.GetFieldValue(QStringLiteral("[ClientCode]")).toString();
    }
};

} // namespace

TEST_F(Navigation, RecordCountIsRowsReachedSoFar)
{
    for (int type : {int(dbOpenDynaset), int(dbOpenSnapshot), int(dbOpenForwardOnly)}) {
        CDaoRecordset rs(&db);
        open(rs, type);
        // Opening already reaches the first row, hence 1 and not 0 or 100. Thirty moves then make
        // it 31, with "031" current.
        EXPECT_EQ(rs.GetRecordCount(), 1) << type;
        for (int i = 0; i < 30; ++i)
            rs.MoveNext();
        EXPECT_EQ(rs.GetRecordCount(), 31) << type;
        EXPECT_EQ(code(rs), QStringLiteral("031")) << type;
        // From "031", 69 moves reach "100" and one more reaches the end. That last step adds no
        // row, so the count stops at 100, and a further move raises 3021.
        while (!rs.IsEOF())
            rs.MoveNext();
        EXPECT_EQ(rs.GetRecordCount(), 100) << type;
        EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), 3021) << type;
    }
    CDaoRecordset rs(&db);
    open(rs);
    // Jumping to the end has to read every row, so the count is complete at once: 100 rows, the
    // last at position 99.
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 100);
    EXPECT_EQ(code(rs), QStringLiteral("100"));
    EXPECT_EQ(rs.GetAbsolutePosition(), 99);
}

TEST_F(Navigation, AbsolutePositionsAndEnds)
{
    CDaoRecordset rs(&db);
    open(rs);
    // Position 49 is the fiftieth row, and reaching it raises the count to 50, not further.
    rs.SetAbsolutePosition(49);
    EXPECT_EQ(code(rs), QStringLiteral("050"));
    EXPECT_EQ(rs.GetRecordCount(), 50);
    rs.SetAbsolutePosition(2);
    EXPECT_EQ(code(rs), QStringLiteral("003"));
    EXPECT_EQ(rs.GetAbsolutePosition(), 2);
    // Valid positions run from 0 to 99, so 100 is the first one beyond the end. Both it and -1
    // raise 3001.
    EXPECT_EQ(errorOf([&] { rs.SetAbsolutePosition(100); }), 3001);
    EXPECT_EQ(errorOf([&] { rs.SetAbsolutePosition(-1); }), 3001);
    EXPECT_EQ(code(rs), QStringLiteral("003")); // a failed move keeps the record
    rs.MoveFirst();
    // One step back from the first row is allowed and lands before it, at position -1 with no
    // record to read. A second step back raises 3021, while MoveNext returns to the first row.
    rs.MovePrev();
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_EQ(rs.GetAbsolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(0); }), 3021);
    EXPECT_EQ(errorOf([&] { rs.MovePrev(); }), 3021);
    rs.MoveNext();
    EXPECT_EQ(code(rs), QStringLiteral("001"));
    // Move counts from the current row: "001" plus 10 is "011", and minus 5 is "006".
    rs.Move(10);
    EXPECT_EQ(code(rs), QStringLiteral("011"));
    rs.Move(-5);
    EXPECT_EQ(code(rs), QStringLiteral("006"));

    CDaoRecordset empty(&db);
    empty.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM tblClient WHERE ClientId = 0"));
    EXPECT_TRUE(empty.IsBOF());
    EXPECT_TRUE(empty.IsEOF());
    EXPECT_EQ(empty.GetRecordCount(), 0);
    // On an empty set MoveFirst is accepted quietly, but MoveNext raises 3021 because the set is
    // already at its end.
    EXPECT_EQ(errorOf([&] { empty.MoveFirst(); }), 0);
    EXPECT_EQ(errorOf([&] { empty.MoveNext(); }), 3021);
}

TEST_F(Navigation, BookmarksSurviveDeletesAndDieWithRequery)
{
    CDaoRecordset rs(&db);
    open(rs);
    // Going to position 10 first makes 11 rows known. The bookmarks are then taken on both sides
    // of the row to be deleted: "011" after it and "006" before it.
    rs.SetAbsolutePosition(10);
    const auto b11 = rs.GetBookmark();
    rs.SetAbsolutePosition(5);
    const auto b6 = rs.GetBookmark();
    rs.SetAbsolutePosition(7);
    rs.Delete(); // "008" goes; later rows move up
    // The deleted row stays the current place but can't be read. The count falls from 11 to 10,
    // and MoveNext goes to "009", which has taken over position 7.
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(0); }), 3021);
    EXPECT_EQ(rs.GetRecordCount(), 10);
    rs.MoveNext();
    EXPECT_EQ(code(rs), QStringLiteral("009"));
    EXPECT_EQ(rs.GetAbsolutePosition(), 7);
    // The bookmark follows the row, not its number: "011" was at position 10 when it was taken and
    // is now at 9.
    rs.SetBookmark(b11);
    EXPECT_EQ(code(rs), QStringLiteral("011"));
    EXPECT_EQ(rs.GetAbsolutePosition(), 9);
    rs.SetBookmark(b6);
    EXPECT_EQ(code(rs), QStringLiteral("006"));
    rs.MovePrev();
    rs.MovePrev();
    EXPECT_EQ(code(rs), QStringLiteral("004"));

    // Reading on past the deleted row does not bring it back or skip another.
    rs.SetAbsolutePosition(20);
    EXPECT_EQ(code(rs), QStringLiteral("022"));
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 99);

    // Requery builds the set anew: it stands on the first row with a count of 1, and bookmarks
    // from before raise 3159.
    rs.Requery();
    EXPECT_EQ(errorOf([&] { rs.SetBookmark(b11); }), 3159);
    EXPECT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(code(rs), QStringLiteral("001"));
}

TEST_F(Navigation, AddNewKeepsTheCurrentRecordAndAppendsAtTheEnd)
{
    CDaoRecordset rs(&db);
    open(rs);
    rs.SetAbsolutePosition(3);
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value("Client 0"));
    rs.SetFieldValue(QStringLiteral("ClientCode"), Value("000"));
    // Between AddNew and Update, reads return the pending values of the new row, not those of
    // "004".
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(),
              QStringLiteral("Client 0"));
    rs.Update();
    // Update does not move to the new row. The count goes from 4 to 5, and the last-modified
    // bookmark is the way to reach the addition.
    EXPECT_EQ(code(rs), QStringLiteral("004"));
    EXPECT_EQ(rs.GetRecordCount(), 5);
    const auto added = rs.GetLastModifiedBookmark();
    rs.SetBookmark(added);
    EXPECT_EQ(code(rs), QStringLiteral("000"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientId")).toLong(), 103);

    // The rows read later come before it, and the new row is not listed twice although it
    // matches the query and sorts first.
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 101);
    EXPECT_EQ(code(rs), QStringLiteral("000"));
    rs.MovePrev();
    EXPECT_EQ(code(rs), QStringLiteral("100"));

    rs.Edit();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value("Renamed"));
    rs.Update();
    // After an edit the last-modified row is the current one, so the two bookmarks are equal,
    // unlike after AddNew.
    EXPECT_EQ(rs.GetLastModifiedBookmark(), rs.GetBookmark());
    EXPECT_EQ(value("SELECT ClientName FROM tblClient WHERE ClientCode = '100'"),
              QStringLiteral("Renamed"));
}

TEST_F(Navigation, ForwardOnlyMovesForwardOnly)
{
    CDaoRecordset rs(&db);
    open(rs, dbOpenForwardOnly);
    rs.MoveNext();
    EXPECT_EQ(code(rs), QStringLiteral("002"));
    EXPECT_EQ(errorOf([&] { rs.MovePrev(); }), 3251);
    EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), 3251);
    EXPECT_EQ(errorOf([&] { rs.SetAbsolutePosition(0); }), 3251);
    EXPECT_FALSE(rs.CanUpdate());

    CDaoRecordset byOption(&db);
    // A snapshot opened with the dbForwardOnly option has the same limit as the forward-only type.
    byOption.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM tblClient"), dbForwardOnly);
    byOption.MoveNext();
    EXPECT_EQ(errorOf([&] { byOption.MovePrev(); }), 3251);
}

TEST_F(Navigation, SnapshotKeepsWhatItRead)
{
    CDaoRecordset rs(&db), dyn(&db);
    open(rs, dbOpenSnapshot);
    open(dyn);
    // Both sets step past "001" before the update, so going back shows whether the row is kept
    // from the first read or fetched again.
    rs.MoveNext();
    dyn.MoveNext();
    db.Execute(
        QStringLiteral("UPDATE tblClient SET ClientName = 'changed' WHERE ClientCode = '001'"),
        dbFailOnError);
    rs.MoveFirst();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(),
              QStringLiteral("Client 1"));
    // The dynaset re-reads by key: the row shows although it no longer meets the criteria.
    dyn.MoveFirst();
    EXPECT_EQ(dyn.GetFieldValue(QStringLiteral("ClientName")).toString(),
              QStringLiteral("changed"));
}

TEST_F(Navigation, OpeningReadsOnlyWhatIsReached)
{
    // A write of our own while the set is being read: the reader steps aside and resumes
    // where it was.
    CDaoRecordset rs(&db);
    open(rs);
    for (int i = 0; i < 9; ++i)
        rs.MoveNext();
    // Row "050" lies ahead of the reader, which has reached ten rows. The final total of 100 shows
    // that none was lost or repeated after the write.
    db.Execute(QStringLiteral("UPDATE tblClient SET Rate = 1 WHERE ClientCode = '050'"),
               dbFailOnError);
    EXPECT_EQ(code(rs), QStringLiteral("010"));
    rs.MoveNext();
    EXPECT_EQ(code(rs), QStringLiteral("011"));
    EXPECT_EQ(rs.GetRecordCount(), 11);
    int rows = 11;
    while (true) {
        rs.MoveNext();
        if (rs.IsEOF())
            break;
        ++rows;
    }
    EXPECT_EQ(rows, 100);
}

TEST_F(Navigation, FieldsByNameAndInfo)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset,
            QStringLiteral(
                "SELECT tblTime.TimeId, tblClient.ClientName AS Name, tblTime.Notes AS [Memo] "
                "FROM tblTime LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId "
                "ORDER BY tblTime.TimeId"));
    EXPECT_EQ(rs.GetFieldCount(), 3);
    // Lookup ignores case and accepts brackets or a table prefix. An unknown name and an index
    // beyond the three fields both raise 3265.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("name")).toString(), QStringLiteral("Acme"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("[Name]")).toString(), QStringLiteral("Acme"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("tblTime.TimeId")).toLong(), 1);
    EXPECT_EQ(rs.GetFieldValue(0).toLong(), 1);
    EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("Memo")).isNull());
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(QStringLiteral("Nope")); }), 3265);
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(7); }), 3265);

    CDaoFieldInfo info;
    rs.GetFieldInfo(1, info);
    EXPECT_EQ(info.m_strName, QStringLiteral("Name"));
    EXPECT_EQ(info.m_nType, dbText);
    // The size comes from the column's declaration, VARCHAR(64), while the TEXT column behind the
    // Memo alias is reported as dbMemo.
    EXPECT_EQ(info.m_lSize, 64);
    EXPECT_EQ(info.m_strSourceTable, QStringLiteral("tblClient"));
    EXPECT_EQ(info.m_strSourceField, QStringLiteral("ClientName"));
    EXPECT_TRUE(info.m_bUpdatable);
    rs.GetFieldInfo(2, info);
    EXPECT_EQ(info.m_nType, dbMemo);

    // The alias writes its origin column.
    rs.MoveLast();
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Memo"), Value("note"));
    rs.Update();
    EXPECT_EQ(value("SELECT Notes FROM tblTime WHERE TimeId = 4"), QStringLiteral("note"));
}

// A set large enough that its keyset outgrows the first blocks: positions, bookmarks and a
// delete that moves every later key up stay right across the block boundaries.
TEST_F(Navigation, LargeSetsKeepPositionsAndBookmarks)
{
    // The fixture has four entries, so "big i" gets TimeId i + 4. Ordering by TimeId keeps the
    // numeric order, where ordering by the text would put "big 10" before "big 2".
    rawExec(path,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 150000) INSERT INTO tblTime (Reference) "
                           "SELECT 'big ' || i FROM n;"));
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT tblTime.TimeId, tblTime.Reference FROM tblTime "
                           "WHERE Reference LIKE 'big *' ORDER BY TimeId"));
    const auto reference = [&] { return rs.GetFieldValue(1).toString(); };
    rs.SetAbsolutePosition(139999);
    EXPECT_EQ(reference(), QStringLiteral("big 140000"));
    const auto deep = rs.GetBookmark();
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 150000);
    EXPECT_EQ(reference(), QStringLiteral("big 150000"));

    rs.SetAbsolutePosition(10);
    // This removes "big 11". Each later key moves up by one, so the deep bookmark still finds "big
    // 140000", now at 139998 instead of 139999.
    rs.Delete();
    rs.SetBookmark(deep);
    EXPECT_EQ(reference(), QStringLiteral("big 140000"));
    EXPECT_EQ(rs.GetAbsolutePosition(), 139998);
    rs.MoveLast();
    EXPECT_EQ(rs.GetRecordCount(), 149999);
    EXPECT_EQ(reference(), QStringLiteral("big 150000"));
    rs.MovePrev();
    EXPECT_EQ(reference(), QStringLiteral("big 149999"));

    rs.Requery();
    long rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        ++rows;
    EXPECT_EQ(rows, 149999);
    // The loop left the set at its end, and an absolute move still works from there. Position 10
    // holds "big 12" because "big 11" is gone.
    rs.SetAbsolutePosition(10);
    EXPECT_EQ(reference(), QStringLiteral("big 12"));
}

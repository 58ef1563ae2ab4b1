// Dynasets over joins whose ON clause holds more than the key link ("... ON l.EntryId =
// c.ClientId AND l.ListId = 5"): after a write the joined rows are found again through the
// whole condition, not the link column alone, which another list's link row shares.

#include "EngineFixture.h"

#include <string>

using namespace hvdb;
using namespace enginetest;

namespace {

// Clients and activities share their ids; one link table holds the rows of both lists
// (ListId 1 activities, 5 clients). Client 1 has no link of its own, but activity 1's link
// names EntryId 1; client 2's link (3) comes after activity 2's (2); activity 3's link waits
// for a client 3 that does not exist yet.
const char kLinks[] = R"SQL(
CREATE TABLE tblActivity (ActivityId INTEGER PRIMARY KEY AUTOINCREMENT, ActivityName TEXT);
CREATE TABLE tblLink (
  LinkId INTEGER PRIMARY KEY AUTOINCREMENT, ListId INTEGER, EntryId INTEGER, Refnum TEXT);
CREATE TABLE tblWork (
  WorkId INTEGER PRIMARY KEY AUTOINCREMENT, ClientId INTEGER, Reference TEXT);
INSERT INTO tblActivity (ActivityId, ActivityName) VALUES (1, 'Design'), (2, 'Build'), (3, 'Test');
INSERT INTO tblLink (LinkId, ListId, EntryId, Refnum) VALUES
  (1, 1, 1, 'A-1'), (2, 1, 2, 'A-2'), (3, 5, 2, 'C-2'), (4, 1, 3, 'A-3');
INSERT INTO tblWork (WorkId, ClientId, Reference) VALUES (1, 1, 'one'), (2, 2, 'two');
)SQL";

const char kClientLinks[] =
    "SELECT tblClient.ClientId, tblClient.ClientName, tblLink.Refnum, tblLink.ListId, "
    "tblLink.EntryId FROM tblClient LEFT JOIN tblLink ON (tblClient.ClientId = tblLink.EntryId "
    "AND tblLink.ListId = 5) ORDER BY tblClient.ClientId";

// The link table hangs off the client, not off the many side: rows are found again by all
// their keys.
const char kWorkLinks[] =
    "SELECT tblWork.*, tblClient.ClientName, tblLink.Refnum FROM (tblWork LEFT JOIN tblClient "
    "ON tblWork.ClientId = tblClient.ClientId) LEFT JOIN tblLink ON (tblLink.EntryId = "
    "tblClient.ClientId AND tblLink.ListId = 5) ORDER BY tblWork.WorkId";

// The condition names a parameter.
const char kWorkLinksOfList[] =
    "PARAMETERS [pList] Long; SELECT tblWork.*, tblClient.ClientName, tblLink.Refnum FROM "
    "(tblWork LEFT JOIN tblClient ON tblWork.ClientId = tblClient.ClientId) LEFT JOIN tblLink ON "
    "(tblLink.EntryId = tblClient.ClientId AND tblLink.ListId = [pList]) ORDER BY tblWork.WorkId";

class JoinCondition : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db.Close();
        rawExec(path, QString::fromLatin1(kLinks));
        db.Open(path);
    }

    // The field as text, "<null>" for NULL, "<3167>" and the like for an error.
    static std::string text(CDaoRecordset &rs, const char *field)
    {
        try {
            const Value v = rs.GetFieldValue(QString::fromLatin1(field));
            return v.isNull() ? "<null>" : v.toString().toStdString();
        } catch (const CDaoException &e) {
            return "<" + std::to_string(e.code()) + ">";
        }
    }
    // Moves to the row of `field` = id.
    static void seek(CDaoRecordset &rs, const char *field, long id)
    {
        rs.MoveFirst();
        while (!rs.IsEOF() && rs.GetFieldValue(QString::fromLatin1(field)).toLong() != id)
            rs.MoveNext();
        ASSERT_FALSE(rs.IsEOF()) << field << " " << id;
    }
};

TEST_F(JoinCondition, ClientRowsKeepTheirOwnListAfterWrites)
{
    struct Case {
        const char *what;
        long client;      // 0: AddNew
        const char *name; // written to ClientName
        const char *refnum;
    };
    const Case cases[] = {
        {"client without a link of its own, another list's link sharing its id", 1, "Acme 2",
         "<null>"},
        {"client with its own link after another list's link", 2, "Beta 2", "C-2"},
        {"new client whose id another list's link names", 0, "Gamma", "<null>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QString::fromLatin1(kClientLinks));
        if (c.client) {
            seek(rs, "ClientId", c.client);
            rs.Edit();
        } else {
            rs.AddNew();
        }
        rs.SetFieldValue(QStringLiteral("ClientName"), Value(c.name));
        rs.Update();
        if (!c.client)
            rs.SetBookmark(rs.GetLastModifiedBookmark());
        EXPECT_EQ(text(rs, "ClientName"), c.name);
        EXPECT_EQ(text(rs, "Refnum"), c.refnum);
        // A revisit finds the same row.
        const auto mark = rs.GetBookmark();
        rs.MoveFirst();
        rs.SetBookmark(mark);
        EXPECT_EQ(text(rs, "ClientName"), c.name);
        EXPECT_EQ(text(rs, "Refnum"), c.refnum);
    }
    EXPECT_EQ(count("SELECT ClientId FROM tblClient WHERE ClientName = 'Gamma'"), 3);
    // No link row was written or moved.
    EXPECT_EQ(value("SELECT group_concat(LinkId || ':' || ListId || ':' || EntryId || ':' || "
                    "Refnum, ' ') FROM tblLink"),
              QStringLiteral("1:1:1:A-1 2:1:2:A-2 3:5:2:C-2 4:1:3:A-3"));
}

TEST_F(JoinCondition, LinkCreatedThroughTheJoinIsTheOneShown)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QString::fromLatin1(kClientLinks));
    seek(rs, "ClientId", 1);
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("ListId"), Value(std::int32_t(5)));
    rs.SetFieldValue(QStringLiteral("Refnum"), Value("C-1"));
    rs.Update();
    EXPECT_EQ(text(rs, "Refnum"), "C-1");
    EXPECT_EQ(value("SELECT ListId || ':' || EntryId FROM tblLink WHERE Refnum = 'C-1'"),
              QStringLiteral("5:1"));
    // A second edit of the row writes into the new link, not activity 1's.
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Refnum"), Value("C-1b"));
    rs.Update();
    EXPECT_EQ(text(rs, "Refnum"), "C-1b");
    EXPECT_EQ(value("SELECT Refnum FROM tblLink WHERE LinkId = 1"), QStringLiteral("A-1"));
    EXPECT_EQ(count("SELECT count(*) FROM tblLink WHERE Refnum = 'C-1b' AND ListId = 5"), 1);
}

TEST_F(JoinCondition, EntryRowsReadTheirClientsLinkAfterWrites)
{
    struct Case {
        const char *what;
        const char *sql;
        long work;
        long newClient; // 0: only the reference changes
        const char *clientName;
        const char *refnum;
    };
    const Case cases[] = {
        {"no client link, an activity link sharing the id", kWorkLinks, 1, 0, "Acme", "<null>"},
        {"the client's link after an activity link", kWorkLinks, 2, 0, "Beta", "C-2"},
        {"moved to the client with a link", kWorkLinks, 1, 2, "Beta", "C-2"},
        {"moved to the client without one", kWorkLinks, 2, 1, "Acme", "<null>"},
        {"the list a parameter", kWorkLinksOfList, 2, 0, "Beta", "C-2"},
        {"the list a parameter, moved", kWorkLinksOfList, 2, 1, "Acme", "<null>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDaoRecordset rs(&db);
        rs.SetParamValue(QStringLiteral("pList"), Value(std::int32_t(5)));
        rs.Open(dbOpenDynaset, QString::fromLatin1(c.sql));
        seek(rs, "WorkId", c.work);
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("Reference"), Value("changed"));
        if (c.newClient)
            rs.SetFieldValue(QStringLiteral("tblWork.ClientId"), Value(std::int32_t(c.newClient)));
        rs.Update();
        EXPECT_EQ(text(rs, "Reference"), "changed");
        EXPECT_EQ(text(rs, "ClientName"), c.clientName);
        EXPECT_EQ(text(rs, "Refnum"), c.refnum);
        // The joined link is written as shown.
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("Reference"), Value("again"));
        rs.Update();
        EXPECT_EQ(text(rs, "Refnum"), c.refnum);
        rawExec(path, QStringLiteral("UPDATE tblWork SET ClientId = WorkId"));
    }
    EXPECT_EQ(value("SELECT group_concat(Refnum, ' ') FROM tblLink"),
              QStringLiteral("A-1 A-2 C-2 A-3"));
}

TEST_F(JoinCondition, LinkSideFirstShowsNoClientForAnotherList)
{
    // Every link row is listed; only list 5's rows join their client.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT tblLink.*, tblClient.ClientName FROM tblLink LEFT JOIN "
                           "tblClient ON (tblClient.ClientId = tblLink.EntryId AND "
                           "tblLink.ListId = 5) ORDER BY tblLink.LinkId"));
    seek(rs, "LinkId", 2);
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Refnum"), Value("A-2b"));
    rs.Update();
    EXPECT_EQ(text(rs, "ClientName"), "<null>");
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Refnum"), Value("A-2c"));
    rs.Update();
    EXPECT_EQ(text(rs, "Refnum"), "A-2c");
    EXPECT_EQ(value("SELECT ClientName FROM tblClient WHERE ClientId = 2"), QStringLiteral("Beta"));

    seek(rs, "LinkId", 3);
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value("Beta 2"));
    rs.Update();
    EXPECT_EQ(text(rs, "ClientName"), "Beta 2");
    EXPECT_EQ(value("SELECT ClientName FROM tblClient WHERE ClientId = 2"),
              QStringLiteral("Beta 2"));
}

} // namespace

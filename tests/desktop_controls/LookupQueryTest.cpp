// The records behind the look-up controls: the stored look-up queries with the Like patterns the
// controls make, the literal patterns, the project filter, and the rows the category list adds,
// edits and deletes.

#include "desktop_controls/ControlsFixture.h"

#include "core/CategoryRecord.h"
#include "core/LookupQuery.h"

namespace {

using controlstest::ControlsFixture;
using hvdb::kNoId;

// Runs the look-up queries and category changes against a new database for each test and compares
// the rows that come back with written-out lists. The query tests insert clients or projects, open
// a CLookupQuery with a query name, parameter name, pattern and optional filter, and read it
// through ReadAll or FindFirst. The category tests keep one dynaset in m_list, change it by row
// position, and confirm the result with separate SQL on the tables. Positions follow the order of
// the open set, so several tests reopen the list after adding rows and before addressing them.
QStringList texts(const std::vector<CLookupQuery::Row> &rows)
{
    QStringList t;
    for (const auto &r : rows)
        t << r.text;
    return t;
}

class LookupQueryTest : public ControlsFixture
{
protected:
    // The names "qryGetClientsLike" returns for a pattern, in its order.
    QStringList clientsLike(const QString &pattern)
    {
        // A new query object for each call lets one test try many patterns without a set left open
        // from the pattern before.
        CLookupQuery q(&m_doc->m_db);
        q.Open({QStringLiteral("qryGetClientsLike"), QStringLiteral("[strLike]"), pattern, {}},
               hvdb::dbOpenSnapshot);
        return texts(q.ReadAll(QStringLiteral("Name")));
    }
    // The names go in as field values, not as SQL text, so a name with a quote would need no
    // escaping. A row is stored only by Update; AddNew and SetFieldValue alone change nothing in
    // the table.
    void addNames(const QStringList &names)
    {
        for (const QString &n : names) {
            hvdb::CDaoRecordset rs(&m_doc->m_db);
            rs.Open(hvdb::dbOpenDynaset, QStringLiteral("SELECT ClientName FROM tblClient;"));
            rs.AddNew();
            rs.SetFieldValue(QStringLiteral("ClientName"), hvdb::Value(n));
            rs.Update();
        }
    }
};

// Names with every character a Like pattern treats specially, among plain ones.
const QStringList kNames = {QStringLiteral("3M Company"), QStringLiteral("50% off"),
                            QStringLiteral("Acme Corp"),  QStringLiteral("acme west"),
                            QStringLiteral("Beta Labs"),  QStringLiteral("R&D [old]"),
                            QStringLiteral("Room #5"),    QStringLiteral("Star*Mart"),
                            QStringLiteral("What?"),      QStringLiteral("Zeta")};

// The names are compared as a list, so they must stand in the order the query returns them, not
// just be the right set.
struct LikeCase {
    const char *pattern;
    QStringList names;
};

TEST_F(LookupQueryTest, ThePatternsOfTheControlsMatchAsJetDoes)
{
    // kNames is also the expected result of "*", so a name added to it must go in at its sorted
    // place.
    addNames(kNames);
    // "Room ##" finds nothing because the first # wants a digit and "Room #5" has the character #
    // there; in "Room [#]#" the brackets match that character and the last # takes the 5. Likewise
    // "R&D [old]" asks for a single o, l or d after the space, while the stored name has a bracket
    // there.
    const LikeCase cases[] = {
        // A prefix ignores case, as Jet compares text.
        {"Ac*", {"Acme Corp", "acme west"}},
        {"ACME W*", {"acme west"}},
        // The letter tabs: a first letter in either case; "[0-9]*" and "#*" the digits.
        {"[ab]*", {"Acme Corp", "acme west", "Beta Labs"}},
        {"[yz]*", {"Zeta"}},
        {"[0-9]*", {"3M Company", "50% off"}},
        {"#*", {"3M Company", "50% off"}},
        // ? is one character, * any run, # one digit.
        {"?eta*", {"Beta Labs", "Zeta"}},
        {"*e*", {"Acme Corp", "acme west", "Beta Labs", "Zeta"}},
        {"Room ##", {}},
        {"Room [#]#", {"Room #5"}},
        // A set in a typed name is a set; bracketed, the characters stand for themselves.
        {"R&D [old]", {}},
        {"R&D [[]old]", {"R&D [old]"}},
        {"Star[*]Mart", {"Star*Mart"}},
        {"What[?]", {"What?"}},
        // SQL's own wildcard is a plain character; "*" lists all, "" only empty names.
        {"50%*", {"50% off"}},
        {"5%*", {}},
        {"*", kNames},
        {"", {}},
    };
    // The pattern is streamed into the message because every case fails on the same line.
    for (const LikeCase &c : cases)
        EXPECT_EQ(clientsLike(QString::fromUtf8(c.pattern)), c.names) << c.pattern;
}

TEST_F(LookupQueryTest, ALiteralPatternFindsExactlyItsNameAndWithAStarItsBeginning)
{
    addNames(kNames);
    for (const QString &name : kNames) {
        // Equality with a single name also shows that the escaped pattern matches no other name in
        // the table.
        EXPECT_EQ(clientsLike(LikeLiteral(name)), QStringList{name}) << qPrintable(name);
        // The name is cut before it is escaped: cutting "What[?]" afterwards would leave an open
        // bracket. The star is added after escaping, or it would become "[*]" and match only
        // itself. The test asks for contains because a shortened name may be the beginning of
        // other names too.
        EXPECT_TRUE(clientsLike(LikeLiteral(name.left(name.size() - 1)) + u'*').contains(name))
            << qPrintable(name);
    }
    // Only the opening bracket is wrapped, as "[[]"; a closing bracket with no set open stands for
    // itself.
    EXPECT_EQ(LikeLiteral(QStringLiteral("a*b?c#d[e]")), QStringLiteral("a[*]b[?]c[#]d[[]e]"));
    EXPECT_EQ(clientsLike(LikeLiteral(QStringLiteral("ACME W")) + u'*'),
              QStringList{QStringLiteral("acme west")});
}

TEST_F(LookupQueryTest, TheProjectPopupListsTheClientsProjectsAndThoseOfEveryClient)
{
    // Both clients get a project named Design, so only the codes can show which client's project
    // was listed.
    addClients();
    const std::int32_t acme = clientId(QStringLiteral("Acme Corp"));
    const std::int32_t beta = clientId(QStringLiteral("Beta Labs"));
    exec(QStringLiteral("INSERT INTO tblProject (ProjectName, ProjectCode, ClientId) VALUES "
                        "('Design', 'D-A', %1);")
             .arg(acme));
    exec(QStringLiteral("INSERT INTO tblProject (ProjectName, ProjectCode, ClientId) VALUES "
                        "('Design', 'D-B', %1);")
             .arg(beta));
    // This project is stored without a ClientId, which is what makes it appear under whichever
    // client is chosen.
    exec(QStringLiteral(
        "INSERT INTO tblProject (ProjectName, ProjectCode) VALUES ('Global Audit', 'GA');"));
    // The filter is optional so that the tests can tell an unset parameter from one set to kNoId.
    auto projects = [this](const char *query, const char *param, const char *pattern,
                           std::optional<std::int32_t> filter) {
        CLookupQuery q(&m_doc->m_db);
        q.Open({QString::fromLatin1(query), QString::fromLatin1(param),
                QString::fromLatin1(pattern), filter},
               hvdb::dbOpenSnapshot);
        QStringList codes;
        for (const auto &row : q.ReadAll(QStringLiteral("Code")))
            codes << row.text;
        return codes;
    };
    const char *const name = "qryGetProjectPopup";
    const char *const code = "qryGetProjectByCodePopup";
    // No client chosen (the no-id value, or the parameter unset): every project.
    EXPECT_EQ(projects(name, "[strLike]", "*", kNoId), (QStringList{"D-A", "D-B", "GA"}));
    EXPECT_EQ(projects(name, "[strLike]", "*", std::nullopt), (QStringList{"D-A", "D-B", "GA"}));
    // D-B belongs to the other client and drops out; GA has no client and stays.
    EXPECT_EQ(projects(name, "[strLike]", "*", acme), (QStringList{"D-A", "GA"}));
    // Pattern and filter both apply: "De*" keeps the two Design projects and drops Global Audit,
    // then the client leaves D-B.
    EXPECT_EQ(projects(name, "[strLike]", "De*", beta), (QStringList{"D-B"}));
    // Here the pattern is matched against the code: "D*" fits D-A and D-B, and the client leaves
    // D-A. The parameter name works with or without its brackets, as this line and the next show.
    EXPECT_EQ(projects(code, "strCode", "D*", acme), (QStringList{"D-A"}));
    EXPECT_EQ(projects(code, "[strCode]", "G*", beta), (QStringList{"GA"}));
}

TEST_F(LookupQueryTest, FindFirstTakesTheFirstRowInTheQueryOrderWithItsCode)
{
    addClients();
    // Two clients are named Smith, so the text alone cannot tell which row was taken; the code and
    // the id below can.
    const auto row = CLookupQuery::FindFirst(&m_doc->m_db,
                                             {QStringLiteral("qryGetClientsLike"),
                                              QStringLiteral("[strLike]"),
                                              QStringLiteral("smith*"),
                                              {}},
                                             QStringLiteral("Name"), true);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text, QStringLiteral("Smith"));
    EXPECT_EQ(row->code, QStringLiteral("S1"));
    EXPECT_EQ(row->entryId,
              longValue(QStringLiteral("SELECT ClientId FROM tblClient WHERE ClientCode = 'S1';")));
    // A pattern without a match gives an empty result and no error, so callers must test the row
    // before using it.
    EXPECT_FALSE(CLookupQuery::FindFirst(&m_doc->m_db,
                                         {QStringLiteral("qryGetClientsLike"),
                                          QStringLiteral("[strLike]"),
                                          QStringLiteral("x*"),
                                          {}},
                                         QStringLiteral("Name"), true));
}

TEST_F(LookupQueryTest, OpeningFailsWithTheEnginesCodeAndLeavesNothingOpen)
{
    CLookupQuery q(&m_doc->m_db);
    auto missing = hvtest::capture([&] {
        q.Open({QStringLiteral("qryNoSuchQuery"), QString(), QString(), {}}, hvdb::dbOpenSnapshot);
    });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), hvdb::errItemNotFound);
    // A failed Open leaves the object closed and fit for another attempt, which the next block
    // makes with the same q.
    EXPECT_FALSE(q.IsOpen());
    // A filter on a query without the parameter.
    auto wrongParam = hvtest::capture([&] {
        // The query and its pattern parameter are valid here; it is the filter value 5 that makes
        // the open fail.
        q.Open({QStringLiteral("qryGetClientsLike"), QStringLiteral("strLike"), QStringLiteral("*"),
                std::int32_t(5)},
               hvdb::dbOpenSnapshot);
    });
    ASSERT_TRUE(wrongParam);
    EXPECT_EQ(wrongParam->code(), hvdb::errItemNotFound);
    // For a null database only the failure itself is checked, not its code.
    CLookupQuery noDatabase(nullptr);
    auto none = hvtest::capture([&] {
        noDatabase.Open({QStringLiteral("qryGetClientsLike"), QString(), QString(), {}},
                        hvdb::dbOpenSnapshot);
    });
    ASSERT_TRUE(none);
}

// ---- the category list's rows ------------------------------------------------------------------

class CategoryRecordTest : public ControlsFixture
{
protected:
    // Each call replaces m_list and destroys the query before it, so a reference returned earlier
    // dangles. Tests that open twice go on with m_list instead of their first reference. The set
    // is a dynaset because rows are added, edited and deleted through it.
    CLookupQuery &open(const char *query)
    {
        m_list = std::make_unique<CLookupQuery>(&m_doc->m_db);
        m_list->Open(
            {QString::fromLatin1(query), QStringLiteral("[strLike]"), QStringLiteral("*"), {}},
            hvdb::dbOpenDynaset);
        return *m_list;
    }
    QString category(std::int32_t id)
    {
        hvdb::CDaoRecordset rs(&m_doc->m_db);
        rs.Open(hvdb::dbOpenSnapshot,
                QStringLiteral("SELECT CategoryName, CategoryCode, SyncId FROM tblCategory "
                               "WHERE CategoryId = %1;")
                    .arg(id));
        if (rs.IsEOF())
            return QStringLiteral("<none>");
        const hvdb::Value sync = rs.GetFieldValue(2);
        return rs.GetFieldValue(0).toString() + u'|' + rs.GetFieldValue(1).toString() + u'|'
            + (sync.isNull() ? QStringLiteral("<null>") : sync.toString());
    }
    std::unique_ptr<CLookupQuery> m_list;
};

TEST_F(CategoryRecordTest, NewCategoriesGetTheCodeOfTheirKindAndAHandheldRowWhenTicked)
{
    const struct {
        const char *query;
        std::int32_t tableId;
        const char *code;
    } kinds[] = {{"qryGetCategoriesTimeLike", kTimeCategoryTableId, "T"},
                 {"qryGetCategoriesExpenseLike", kExpenseCategoryTableId, "E"}};
    // In the second round the table already holds two time categories. Position 1 is still the new
    // Travel row because the expense query leaves them out.
    for (const auto &kind : kinds) {
        CLookupQuery &list = open(kind.query);
        const std::int32_t plain =
            CCategoryRecord::Add(list, QStringLiteral("Plain"), false, kind.tableId);
        // An unticked category gets no row in tblSync, so its SyncId stays NULL.
        EXPECT_EQ(category(plain), QStringLiteral("Plain|%1|<null>").arg(kind.code));
        const std::int32_t onHandheld =
            CCategoryRecord::Add(list, QStringLiteral("Travel"), true, kind.tableId);
        const std::int32_t syncId =
            longValue(QStringLiteral("SELECT SyncId FROM tblCategory WHERE CategoryId = %1;")
                          .arg(onHandheld));
        // The handheld row records the kind by its table id, matching the id passed to Add.
        EXPECT_EQ(
            longValue(QStringLiteral("SELECT TableId FROM tblSync WHERE SyncId = %1;").arg(syncId)),
            kind.tableId);
        // The new rows are the set's last: the list appends them.
        EXPECT_EQ(list.FieldAt(1, QStringLiteral("EntryId")).toLong(), onHandheld);
        EXPECT_TRUE(CCategoryRecord::Load(list, 1).handheld);
    }
    // An empty name is stored as an empty text, so that "*" still lists it.
    CLookupQuery &list = open("qryGetCategoriesTimeLike");
    const std::int32_t empty = CCategoryRecord::Add(list, QString(), false, kTimeCategoryTableId);
    EXPECT_EQ(value(QStringLiteral("SELECT CategoryName FROM tblCategory WHERE CategoryId = %1;")
                        .arg(empty))
                  .isNull(),
              false);
    // A table id that is neither kind gives an empty code.
    EXPECT_EQ(CCategoryRecord::CategoryCode(5), QString());
}

TEST_F(CategoryRecordTest, EditTakesACategoryOffTheHandheldAndRenamesIt)
{
    CLookupQuery &list = open("qryGetCategoriesTimeLike");
    const std::int32_t id =
        CCategoryRecord::Add(list, QStringLiteral("Meetings"), true, kTimeCategoryTableId);
    const std::int32_t syncId =
        longValue(QStringLiteral("SELECT SyncId FROM tblCategory WHERE CategoryId = %1;").arg(id));
    // After this, list refers to a destroyed query. The new database has no time categories of its
    // own, so Meetings is at position 0.
    open("qryGetCategoriesTimeLike");
    CCategoryRecord::Edit(*m_list, 0, QStringLiteral("Calls"), false, kTimeCategoryTableId);
    EXPECT_EQ(category(id), QStringLiteral("Calls|T|<null>"));
    // Unticking clears the category's SyncId but keeps the tblSync row, marked as deleted. The id
    // had to be read before the edit, since the category no longer leads to it.
    EXPECT_EQ(
        longValue(QStringLiteral("SELECT Deleted FROM tblSync WHERE SyncId = %1;").arg(syncId)), 1);
    // And back on: a new handheld row.
    CCategoryRecord::Edit(*m_list, 0, QStringLiteral("Calls"), true, kTimeCategoryTableId);
    const hvdb::Value again =
        value(QStringLiteral("SELECT SyncId FROM tblCategory WHERE CategoryId = %1;").arg(id));
    ASSERT_FALSE(again.isNull());
    // Ticking again makes another row; the one marked deleted is not revived.
    EXPECT_NE(again.toLong(), syncId);
    EXPECT_EQ(CCategoryRecord::Load(*m_list, 0).name, QStringLiteral("Calls"));
}

TEST_F(CategoryRecordTest, DeleteMarksTheHandheldRowAndKeepsPositionsAligned)
{
    CLookupQuery &list = open("qryGetCategoriesTimeLike");
    std::vector<std::int32_t> ids;
    // The names are added in alphabetical order, so ids[n] is also the row at position n once the
    // list is reopened.
    for (const char *name : {"Alpha", "Bravo", "Charlie"})
        ids.push_back(
            CCategoryRecord::Add(list, QString::fromLatin1(name), true, kTimeCategoryTableId));
    // Read before the delete, because afterwards no category row is left to give the id.
    const std::int32_t bravoSync = longValue(
        QStringLiteral("SELECT SyncId FROM tblCategory WHERE CategoryId = %1;").arg(ids[1]));
    open("qryGetCategoriesTimeLike");
    m_list->DeleteRow(1, kTimeCategoryTableId);
    EXPECT_EQ(category(ids[1]), QStringLiteral("<none>"));
    EXPECT_EQ(
        longValue(QStringLiteral("SELECT Deleted FROM tblSync WHERE SyncId = %1;").arg(bravoSync)),
        1);
    // Position 1 is now the former third.
    EXPECT_EQ(m_list->FieldAt(1, QStringLiteral("EntryId")).toLong(), ids[2]);
    // An edit by position after the delete must reach Charlie. If the positions still counted
    // Bravo, it would miss that row.
    CCategoryRecord::Edit(*m_list, 1, QStringLiteral("Charles"), true, kTimeCategoryTableId);
    // Only name and code are compared; the sync id is generated and not known here.
    EXPECT_EQ(category(ids[2]).section(u'|', 0, 1), QStringLiteral("Charles|T"));
}

TEST_F(CategoryRecordTest, ARefusedDeleteRollsTheHandheldMarkBack)
{
    CLookupQuery &list = open("qryGetCategoriesTimeLike");
    const std::int32_t id =
        CCategoryRecord::Add(list, QStringLiteral("Billable"), true, kTimeCategoryTableId);
    const std::int32_t syncId =
        longValue(QStringLiteral("SELECT SyncId FROM tblCategory WHERE CategoryId = %1;").arg(id));
    // A time entry that refers to the category is what makes the engine refuse the delete.
    exec(QStringLiteral("INSERT INTO tblTime (CategoryId) VALUES (%1);").arg(id));
    open("qryGetCategoriesTimeLike");
    auto refused = hvtest::capture([&] { m_list->DeleteRow(0, kTimeCategoryTableId); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code(), hvdb::errRelatedRecords);
    EXPECT_EQ(category(id).section(u'|', 0, 1), QStringLiteral("Billable|T"));
    // The mark on the handheld row and the delete succeed or fail together, so the refusal sets
    // Deleted back to 0.
    EXPECT_EQ(
        longValue(QStringLiteral("SELECT Deleted FROM tblSync WHERE SyncId = %1;").arg(syncId)), 0);
    // A transaction left open would take in later writes, which could then be lost with it.
    EXPECT_FALSE(m_doc->m_db.workspace()->InTransaction());
    // The row is still there for the next try.
    EXPECT_EQ(m_list->FieldAt(0, QStringLiteral("EntryId")).toLong(), id);
}

} // namespace

// Jet's field names, the origin of each column and what a dynaset needs to write rows back.

#include "JetTestFixture.h"

#include <gtest/gtest.h>

using hvdb::jet::OutputColumn;
using hvdb::jet::TranslateOptions;
using hvdb::jet::Translation;
using jettest::Fixture;

namespace {

// Lists the output columns in order. With hiddenKeys set, appended key columns would be listed
// too, so the tests that compare whole name lists translate without that option.
QStringList names(const Translation &t)
{
    QStringList out;
    for (const auto &c : t.columns)
        out << c.name;
    return out;
}

// Returns the first column whose name matches exactly, including case and any table prefix. Where
// a name occurs twice, as tblTime.TimeAuxId does below, the later one cannot be reached this way.
const OutputColumn &field(const Translation &t, const char *name)
{
    for (const auto &c : t.columns) {
        if (c.name == QLatin1String(name))
            return c;
    }
    // Static because the function returns a reference. A missing name is recorded as a failure,
    // and the caller then goes on with this default column instead of a dangling one.
    static OutputColumn none;
    ADD_FAILURE() << "no field " << name;
    return none;
}

// baseTable is an index into t.tables and is negative for a column that comes from no base table.
// The test must come before the cast, which would turn -1 into a huge index.
QString tableOf(const Translation &t, const OutputColumn &c)
{
    return c.baseTable < 0 ? QStringLiteral("-") : t.tables[size_t(c.baseTable)].table;
}

// Joins eight base tables, seven of them hanging off tblTime. TimeAuxId is the one name selected
// from two tables; tblTime.* and the explicit field select it twice from the same one. Two tests
// rely on this text, one for the names and one for the eight row keys.
const char *const kTimeEntry =
    "SELECT tblTime.*, tblClient.ClientName, tblClient.ClientCode, tblProject.ProjectName, "
    "tblProject.ProjectCode, tblActivity.ActivityName, tblActivity.ActivityCode, "
    "tblUser.UserName, "
    "tblUser.UserCode, tblSync.DirtyBits, tblCategory.CategoryName, tblTime.TimeAuxId, "
    "tblTimeAux.* FROM "
    "((((((tblTime LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN "
    "tblProject ON "
    "tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON tblTime.ActivityId = "
    "tblActivity.ActivityId) LEFT JOIN tblUser ON tblTime.UserId = tblUser.UserId) LEFT JOIN "
    "tblSync ON "
    "tblTime.SyncId = tblSync.SyncId) LEFT JOIN tblCategory ON tblTime.CategoryId = "
    "tblCategory.CategoryId) "
    "LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId WHERE "
    "(((tblTime.TimeId)=1));";

TEST(JetFieldNaming, TimeEntryJoinQualifiesOnlyTheSharedName)
{
    Fixture f;
    const Translation t = f.translate(QString::fromUtf8(kTimeEntry));
    const QStringList n = names(t);
    // tblTime.* gives TimeAuxId once, the explicit tblTime.TimeAuxId again, tblTimeAux.* the other.
    EXPECT_EQ(n.count(QStringLiteral("tblTime.TimeAuxId")), 2);
    EXPECT_EQ(n.count(QStringLiteral("tblTimeAux.TimeAuxId")), 1);
    // Once a name is shared, every column bearing it gets its table prefix, so no bare TimeAuxId
    // is left for one of them.
    EXPECT_FALSE(n.contains(QStringLiteral("TimeAuxId")));
    // A prefix depends on the selected columns and not on the joined tables. ClientId also exists
    // in tblClient, but only the one from tblTime is selected, so it stays plain.
    for (const char *plain : {"TimeId", "StartTime", "ClientId", "SyncId", "NoTimeSpan", "FlatFee",
                              "ClientName", "UserName", "DirtyBits", "CategoryName"})
        EXPECT_TRUE(n.contains(QLatin1String(plain))) << plain;
    EXPECT_EQ(tableOf(t, field(t, "NoTimeSpan")).toStdString(), "tblTimeAux");
    EXPECT_EQ(tableOf(t, field(t, "tblTimeAux.TimeAuxId")).toStdString(), "tblTimeAux");
    EXPECT_EQ(tableOf(t, field(t, "ClientName")).toStdString(), "tblClient");
    EXPECT_EQ(field(t, "StartTime").declType.toStdString(), "DATETIME");
    EXPECT_TRUE(field(t, "NoTimeSpan").updatable);
    EXPECT_FALSE(t.readOnly);
    // manySideTable is an index into t.tables. Here it is the table whose columns refer to all the
    // others, so one entry gives one joined row.
    EXPECT_EQ(t.tables[size_t(t.manySideTable)].table.toStdString(), "tblTime");
}

TEST(JetFieldNaming, UserJoinNamesBothKeysByTable)
{
    Fixture f;
    const Translation t = f.translate(
        QStringLiteral("SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN tblUserPref ON "
                       "tblUser.UserPrefId = "
                       "tblUserPref.UserPrefId WHERE (((tblUser.UserName)='XXX'));"));
    const QStringList n = names(t);
    EXPECT_TRUE(n.contains(QStringLiteral("tblUserPref.UserPrefId")));
    EXPECT_TRUE(n.contains(QStringLiteral("tblUser.UserPrefId")));
    EXPECT_TRUE(n.contains(QStringLiteral("UserName")));
    EXPECT_TRUE(n.contains(QStringLiteral("LockAfterSync")));
    // tblUserPref.* comes first, as written.
    EXPECT_EQ(n.front().toStdString(), "tblUserPref.UserPrefId");
    // The many side follows from the join and not from the select list, where tblUserPref comes
    // first.
    EXPECT_EQ(t.tables[size_t(t.manySideTable)].table.toStdString(), "tblUser");
    // The single ON equality gives a single link. Its sides are table indexes with column names,
    // and the size must be asserted before links[0] is read.
    ASSERT_EQ(t.links.size(), 1u);
    EXPECT_EQ(t.tables[size_t(t.links[0].leftTable)].table.toStdString(), "tblUser");
    EXPECT_EQ(t.links[0].rightColumn.toStdString(), "UserPrefId");
}

// HpcId is taken from both tblSync and the view, but the second has the alias CategoryId. Aliases
// count before shared names are looked for, so nothing here needs a prefix.
TEST(JetFieldNaming, ConduitNestedRightJoinKeepsPlainNames)
{
    Fixture f;
    const Translation t =
        f.translate(QStringLiteral("SELECT tblSync.HpcId, tblSync.DirtyBits, "
                                   "tblTime.Private, tblTime.StartTime, tblTime.EndTime, "
                                   "tblTime.TimerOn, tblTime.Reference, tblTime.Notes, "
                                   "tblClient.ClientName, tblActivity.ActivityName, "
                                   "tblProject.ProjectName, tblTime.TimeId AS EntryId, "
                                   "tblTimeAux.NoTimeSpan, tblTimeAux.FlatFee, "
                                   "tblTime.ChargeCode, qryGetAllSyncableTimeCats.HpcId AS "
                                   "CategoryId FROM tblSync INNER JOIN (tblProject "
                                   "RIGHT JOIN (tblActivity RIGHT JOIN (((tblTime LEFT JOIN "
                                   "tblClient ON tblTime.ClientId = "
                                   "tblClient.ClientId) LEFT JOIN tblTimeAux ON "
                                   "tblTime.TimeAuxId = tblTimeAux.TimeAuxId) LEFT JOIN "
                                   "qryGetAllSyncableTimeCats ON tblTime.CategoryId = "
                                   "qryGetAllSyncableTimeCats.CategoryId) ON "
                                   "tblActivity.ActivityId = tblTime.ActivityId) ON "
                                   "tblProject.ProjectId = tblTime.ProjectId) ON "
                                   "tblSync.SyncId = tblTime.SyncId WHERE "
                                   "(((tblTime.UserId)=1) AND ((tblSync.Archived)=No));"));
    EXPECT_EQ(names(t).join(u',').toStdString(),
              "HpcId,DirtyBits,Private,StartTime,EndTime,TimerOn,Reference,Notes,ClientName,"
              "ActivityName,"
              "ProjectName,EntryId,NoTimeSpan,FlatFee,ChargeCode,CategoryId");
    // The view is no base table: its column is read-only and has no table.
    EXPECT_EQ(field(t, "CategoryId").baseTable, -1);
    EXPECT_FALSE(field(t, "CategoryId").updatable);
    // sourceColumn still gives the view's own column name, although there is no base table to
    // write it to.
    EXPECT_EQ(field(t, "CategoryId").sourceColumn.toStdString(), "HpcId");
    EXPECT_EQ(tableOf(t, field(t, "EntryId")).toStdString(), "tblTime");
    EXPECT_EQ(field(t, "EntryId").sourceColumn.toStdString(), "TimeId");
    EXPECT_EQ(t.tables.size(), 6u); // every table but the view
    // Many side: the entry, not the first table named.
    EXPECT_EQ(t.tables[size_t(t.manySideTable)].table.toStdString(), "tblTime");
}

// The RIGHT JOIN names tblCategory first but keeps every expense. Taking the first table of the
// FROM clause as the row's owner would pick the category, so the many side must come from the
// links.
TEST(JetFieldNaming, ExpenseGridDeletesTheExpenseNotTheTrip)
{
    Fixture f;
    const Translation t =
        f.translate(QStringLiteral("SELECT tblExpense.ExpenseId, tblCategory.CategoryName AS "
                                   "TripName, tblVendor.VendorName FROM tblCategory "
                                   "RIGHT JOIN ((tblExpense LEFT JOIN tblVendor ON "
                                   "tblExpense.VendorId = tblVendor.VendorId) LEFT JOIN "
                                   "tblClient ON tblExpense.ClientId = tblClient.ClientId) "
                                   "ON tblCategory.CategoryId = tblExpense.CategoryId"));
    EXPECT_EQ(t.tables[size_t(t.manySideTable)].table.toStdString(), "tblExpense");
    EXPECT_EQ(tableOf(t, field(t, "TripName")).toStdString(), "tblCategory");
    EXPECT_EQ(field(t, "TripName").sourceColumn.toStdString(), "CategoryName");
    // A column from the joined one side can be written too. The alias TripName leads back to
    // CategoryName in tblCategory.
    EXPECT_TRUE(field(t, "TripName").updatable);
}

// Both tables are selected whole, so their shared SyncId gets a prefix on each side while
// ClientName stays plain. The client is the many side because its SyncId refers to the sync row.
TEST(JetFieldNaming, ItemJoinedWithSyncDeletesTheItem)
{
    Fixture f;
    const Translation t = f.translate(QStringLiteral(
        "SELECT * FROM tblClient INNER JOIN tblSync ON tblClient.SyncId = tblSync.SyncId WHERE "
        "(((tblSync.Deleted)=Yes));"));
    EXPECT_EQ(t.tables[size_t(t.manySideTable)].table.toStdString(), "tblClient");
    const QStringList n = names(t);
    EXPECT_TRUE(n.contains(QStringLiteral("tblClient.SyncId")));
    EXPECT_TRUE(n.contains(QStringLiteral("tblSync.SyncId")));
    EXPECT_TRUE(n.contains(QStringLiteral("ClientName")));
}

TEST(JetFieldNaming, UnnamedExpressionsAreNumberedAndReadOnly)
{
    Fixture f;
    const Translation t = f.translate(
        QStringLiteral("SELECT ClientName & '!', tblClient.Rate * 2, (tblClient.SyncId Is Not "
                       "Null) AS HHSync, ClientId FROM tblClient"));
    // Unnamed expressions are numbered from 1000 in select order: ClientName & '!' becomes
    // Expr1000 and Rate * 2 becomes Expr1001. The aliased expression and the plain field keep
    // their names.
    EXPECT_EQ(names(t).join(u',').toStdString(), "Expr1000,Expr1001,HHSync,ClientId");
    EXPECT_FALSE(field(t, "Expr1000").updatable);
    // The comparison has no source column to take a type from, so its BOOLEAN comes from the
    // expression itself.
    EXPECT_EQ(field(t, "HHSync").declType.toStdString(), "BOOLEAN");
    EXPECT_FALSE(field(t, "HHSync").updatable);
    // Expressions are read-only one by one; a plain field beside them can still be written.
    EXPECT_TRUE(field(t, "ClientId").updatable);
}

TEST(JetFieldNaming, AggregatesDistinctAndGroupingOpenReadOnly)
{
    Fixture f;
    for (const char *sql :
         {"SELECT COUNT([SyncId]) AS Exists FROM tblSync WHERE (((tblSync.SyncId)=1));",
          "SELECT DISTINCT ClientName FROM tblClient",
          "SELECT TableId FROM tblSync GROUP BY TableId", "SELECT MAX(ClientId) FROM tblClient"}) {
        SCOPED_TRACE(sql);
        TranslateOptions opts;
        // Keys are asked for so that the checks below show the request being set aside. A row made
        // from several table rows has no single key, and adding one to a DISTINCT or GROUP BY
        // would split its groups.
        opts.hiddenKeys = true;
        const Translation t = f.translate(QString::fromUtf8(sql), opts);
        EXPECT_TRUE(t.readOnly);
        EXPECT_TRUE(t.keyedSql.isEmpty());
        for (const auto &c : t.columns) {
            EXPECT_FALSE(c.updatable);
            EXPECT_FALSE(c.name.startsWith(QLatin1String("__hv_k"))); // keys would change the rows
        }
    }
    // Only the outer statement decides. An aggregate inside a subquery leaves each outer row tied
    // to one client.
    EXPECT_FALSE(f.translate(QStringLiteral("SELECT ClientName FROM tblClient WHERE ClientId IN "
                                            "(SELECT MAX(ClientId) FROM tblClient)"))
                     .readOnly);
}

TEST(JetFieldNaming, AliasedColumnsStayUpdatableThroughTheirOrigin)
{
    Fixture f;
    const Translation t = f.translate(
        QStringLiteral("SELECT tblClient.ClientName AS Name, tblClient.ClientCode AS Code, "
                       "tblClient.*, tblClient.ClientId AS "
                       "EntryId FROM tblClient WHERE tblClient.ClientName LIKE [strLike] ORDER "
                       "BY tblClient.ClientName;"));
    // sourceColumn holds the real column and name holds the alias, so a write to Name has to go by
    // sourceColumn.
    EXPECT_EQ(field(t, "Name").sourceColumn.toStdString(), "ClientName");
    EXPECT_TRUE(field(t, "Name").updatable);
    EXPECT_TRUE(field(t, "EntryId").updatable);
    // The alias and the column of the same origin keep their own names.
    EXPECT_TRUE(names(t).contains(QStringLiteral("ClientName")));
    // A bracketed name that matches no field becomes a parameter without being declared. Its name
    // is stored in lower case, so later lookups must use that form.
    ASSERT_EQ(t.params.size(), 1u);
    EXPECT_EQ(t.params[0].name.toStdString(), "strlike");
}

// The hidden keys name each base table's row; the keyed text re-reads one row by them.
TEST(JetFieldNaming, HiddenKeysAndKeyedReread)
{
    Fixture f;
    TranslateOptions opts;
    opts.hiddenKeys = true;
    const Translation t = f.translate(QString::fromUtf8(kTimeEntry), opts);
    int keyed = 0;
    for (const auto &b : t.tables) {
        // Fatal on purpose: the next line uses the value as an index, and -1 would read outside
        // t.columns.
        ASSERT_GE(b.hiddenKeyColumn, 0) << b.table.toStdString();
        EXPECT_EQ(t.columns[size_t(b.hiddenKeyColumn)].sourceColumn, b.pkColumn);
        ++keyed;
    }
    // One key for each joined table, including those that show only a name or a code in the select
    // list.
    EXPECT_EQ(keyed, 8);
    const auto rows = f.run(t.sql, t.params, {});
    // TimeId = 1 selects one entry, and none of the joins may multiply it. The row is read below,
    // so an empty result has to stop the test here.
    ASSERT_EQ(rows.size(), 1u);
    const auto &row = rows.front();

    // Bind the keys of the row (NULL where the join found none) and read it again.
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(f.db(), t.keyedSql.toUtf8().constData(), -1, &st, nullptr),
              SQLITE_OK)
        << t.keyedSql.toStdString();
    for (size_t b = 0; b < t.tables.size(); ++b) {
        // The number in :hvkN is the table's position in t.tables and not the position of its key
        // column in the result.
        const int index =
            sqlite3_bind_parameter_index(st, QStringLiteral(":hvk%1").arg(b).toUtf8().constData());
        // SQLite returns 0 for a name that the statement does not contain, and parameter indexes
        // start at 1.
        ASSERT_GT(index, 0);
        const QString key = row[t.tables[b].hiddenKeyColumn];
        // The fixture gives values back as text and spells a null as NULL. It has to be bound as a
        // real null, since the keyed text compares with IS, which matches null to null where =
        // would not.
        if (key == QLatin1String("NULL"))
            sqlite3_bind_null(st, index);
        else
            sqlite3_bind_int64(st, index, key.toLongLong());
    }
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The re-read has the same columns in the same order as the first read, so column positions
    // stay valid for both.
    EXPECT_EQ(sqlite3_column_count(st), int(row.size()));
    // Must run before the next step, which makes the text pointer invalid.
    EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))),
              row[0]);
    // The keys together name exactly one joined row, so a second step finds nothing.
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
}

// A key that the statement shows as a field is read from there, under any alias; only the
// keys not shown are appended, and the re-read still names every key.
TEST(JetFieldNaming, KeysShownAsFieldsAreNotRepeated)
{
    Fixture f;
    TranslateOptions opts;
    opts.hiddenKeys = true;
    struct Case {
        const char *jet;
        std::vector<int> keyColumns; // per base table
        // Visible fields come first and appended keys after them, so the columns from fieldCount
        // on are hidden.
        size_t fields;
        size_t columns; // fields and hidden keys
    };
    // In the first two rows the shown ClientId serves as the key, at column 0 or 1, and nothing is
    // appended. In the third it is missing, so one field becomes two columns with the key at 1. In
    // the last, TimeId at 0 is the key of tblTime, but tblTime.ClientId at 1 does not count for
    // tblClient, whose own key is appended at 3.
    const Case cases[] = {
        {"SELECT tblClient.ClientId, tblClient.ClientName FROM tblClient", {0}, 2, 2},
        {"SELECT tblClient.ClientName, tblClient.ClientId AS EntryId FROM tblClient", {1}, 2, 2},
        {"SELECT tblClient.ClientName FROM tblClient", {1}, 1, 2},
        // The many side's reference to the client is no key of the client's row.
        {"SELECT tblTime.TimeId, tblTime.ClientId, tblClient.ClientName FROM tblTime LEFT JOIN "
         "tblClient ON tblTime.ClientId = tblClient.ClientId",
         {0, 3},
         3,
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jet);
        const Translation t = f.translate(QString::fromUtf8(c.jet), opts);
        // Guards the loop below, which indexes t.tables and keyColumns with the same number.
        ASSERT_EQ(t.tables.size(), c.keyColumns.size());
        EXPECT_EQ(t.fieldCount, c.fields);
        EXPECT_EQ(t.columns.size(), c.columns);
        for (size_t b = 0; b < t.tables.size(); ++b) {
            EXPECT_EQ(t.tables[b].hiddenKeyColumn, c.keyColumns[b]);
            const OutputColumn &k = t.columns[size_t(t.tables[b].hiddenKeyColumn)];
            // Table and column must both match. The column name alone would also accept
            // tblTime.ClientId as the key of tblClient.
            EXPECT_EQ(k.baseTable, int(b));
            EXPECT_EQ(k.sourceColumn, t.tables[b].pkColumn);
            EXPECT_TRUE(t.keyedSql.contains(QStringLiteral(":hvk%1").arg(b)));
        }
    }
}

// A row that no longer meets the WHERE is still found by its keys (a new row of
// "... WHERE TimeAuxId=0"), and an absent outer-join row is matched by a NULL key.
TEST(JetFieldNaming, KeyedRereadIgnoresTheCriteria)
{
    Fixture f;
    TranslateOptions opts;
    opts.hiddenKeys = true;
    const Translation t = f.translate(
        QStringLiteral("SELECT * from tblTimeAux WHERE (tblTimeAux.TimeAuxId=0);"), opts);
    // No row has the key 0, so the ordinary text finds nothing. The row read below can therefore
    // come only from a text without the criteria.
    EXPECT_TRUE(f.run(t.sql, t.params, {}).empty());
    std::vector<hvdb::jet::ParamRef> keys(1);
    // f.run binds its parameters under :hvp names, so the key placeholder is renamed to fit; the 0
    // then stands for the first entry in the parameter list.
    const QString keyed =
        QString(t.keyedSql).replace(QLatin1String(":hvk0"), QLatin1String(":hvp0"));
    keys[0].name = QStringLiteral("k");
    const auto rows = f.run(keyed, keys, {{"k", "1"}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][size_t(t.tables[0].hiddenKeyColumn)].toStdString(), "1");

    const Translation j =
        f.translate(QStringLiteral("SELECT tblTime.TimeId, tblTimeAux.FlatFee FROM tblTime "
                                   "LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = "
                                   "tblTimeAux.TimeAuxId"),
                    opts);
    std::vector<hvdb::jet::ParamRef> two(2);
    two[0].name = QStringLiteral("a");
    two[1].name = QStringLiteral("b");
    // Key 0 belongs to tblTime and key 1 to tblTimeAux, in the order of t.tables. Both must be
    // renamed, and the two parameters must stand in that same order.
    const QString keyed2 = QString(j.keyedSql)
                               .replace(QLatin1String(":hvk0"), QLatin1String(":hvp0"))
                               .replace(QLatin1String(":hvk1"), QLatin1String(":hvp1"));
    const auto rows2 = f.run(keyed2, two, {{"a", "2"}}); // b unbound: NULL
    ASSERT_EQ(rows2.size(), 1u);
    EXPECT_EQ(rows2[0][0].toStdString(), "2");
    // Entry 2 has no tblTimeAux row. Its null key still matches the empty side of the outer join,
    // so the entry comes back with a null FlatFee and is not lost.
    EXPECT_EQ(rows2[0][1].toStdString(), "NULL");
}

// The many side's key alone finds the whole row, its joined rows included, whatever the
// criteria say.
TEST(JetFieldNaming, ManySideKeyAloneRereadsTheJoinedRow)
{
    Fixture f;
    TranslateOptions opts;
    opts.hiddenKeys = true;
    // The WHERE clause, subquery included, selects nothing, so a row found below shows that the
    // criteria were left out.
    const Translation t = f.translate(
        QStringLiteral("SELECT tblTime.TimeId, tblTimeAux.FlatFee FROM tblTime LEFT JOIN "
                       "tblTimeAux ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId WHERE "
                       "tblTime.TimeId IN (SELECT TimeId FROM tblTime WHERE TimeId = 0)"),
        opts);
    ASSERT_EQ(t.tables[size_t(t.manySideTable)].table.toStdString(), "tblTime");
    // tblTime is table 0 here, so only its key may appear. A :hvk1 left in the text would need the
    // other table's key, which a caller may not know yet.
    EXPECT_TRUE(t.manyKeyedSql.contains(QLatin1String(":hvk0")));
    EXPECT_FALSE(t.manyKeyedSql.contains(QLatin1String(":hvk1")));
    std::vector<hvdb::jet::ParamRef> key(1);
    key[0].name = QStringLiteral("k");
    const QString sql =
        QString(t.manyKeyedSql).replace(QLatin1String(":hvk0"), QLatin1String(":hvp0"));
    // Entry 1 is joined to a tblTimeAux row with a fee of 50 and entry 2 to none. Both must come
    // back from the entry's key alone, the second with nulls on the joined side.
    for (const auto &[time, fee] : {std::pair{"1", "50"}, std::pair{"2", "NULL"}}) {
        const auto rows = f.run(sql, key, {{"k", time}});
        ASSERT_EQ(rows.size(), 1u) << time;
        EXPECT_EQ(rows[0][0].toStdString(), time);
        EXPECT_EQ(rows[0][1].toStdString(), fee);
        // The hidden key columns are read again as well: TimeId, FlatFee and the appended key of
        // tblTimeAux make three. The caller can so learn the key of the joined row.
        EXPECT_EQ(rows[0].size(), t.columns.size());
    }
    // A key that no entry has gives an empty result and not an error.
    EXPECT_TRUE(f.run(sql, key, {{"k", "99"}}).empty());

    // No many side to name: no such text.
    EXPECT_TRUE(
        f.translate(QStringLiteral("SELECT COUNT(*) FROM tblTime"), opts).manyKeyedSql.isEmpty());
}

// A join condition beyond the key links marks the translation, so that a dynaset finds joined
// rows again through the whole FROM clause; plain key joins keep the link walk.
TEST(JetFieldNaming, JoinConditionsBeyondTheLinksAreMarked)
{
    Fixture f;
    TranslateOptions opts;
    opts.hiddenKeys = true;
    // A single equality between the two columns is a plain link, with or without parentheses.
    // Anything joined to it by AND or OR sets the mark, whichever side of the AND the equality
    // stands on and whichever way round it is written. A statement without a join has nothing to
    // mark.
    const struct {
        const char *from;
        bool conditions;
    } cases[] = {
        {"tblClient LEFT JOIN tblQuickBooks ON tblClient.ClientId = tblQuickBooks.EntryId", false},
        {"tblClient LEFT JOIN tblQuickBooks ON (tblClient.ClientId = tblQuickBooks.EntryId)",
         false},
        {"tblClient LEFT JOIN tblQuickBooks ON (tblClient.ClientId = tblQuickBooks.EntryId AND "
         "tblQuickBooks.TableId = 5)",
         true},
        {"tblClient LEFT JOIN tblQuickBooks ON tblQuickBooks.TableId = 5 AND "
         "tblQuickBooks.EntryId = tblClient.ClientId",
         true},
        {"tblClient INNER JOIN tblQuickBooks ON tblClient.ClientId = tblQuickBooks.EntryId OR "
         "tblQuickBooks.EntryId IS NULL",
         true},
        {"tblClient", false},
    };
    for (const auto &c : cases) {
        const Translation t = f.translate(
            QStringLiteral("SELECT tblClient.ClientName FROM %1").arg(QLatin1String(c.from)), opts);
        EXPECT_EQ(t.joinConditions, c.conditions) << c.from;
        // fromSql must be the very text used in the statement, so that a query built from it joins
        // the same rows.
        EXPECT_TRUE(t.sql.contains(t.fromSql)) << c.from;
        // keyExprs runs parallel to t.tables, with one expression for each table's key.
        ASSERT_EQ(t.keyExprs.size(), t.tables.size()) << c.from;
        // The comparison must be IS. With = a null key would match no row, and entries without a
        // joined row could not be found again.
        for (const QString &k : t.keyExprs)
            EXPECT_TRUE(t.keyedSql.contains(k + QLatin1String(" IS :hvk"))) << c.from;
    }
}

// Declared parameters keep the order of the PARAMETERS clause, however late they are used: HHId is
// first although [HHID] stands last in the WHERE clause. Uses match declarations without regard to
// case, so [entryid] adds no fourth parameter.
TEST(JetFieldNaming, ParametersDeclaredFirstThenImplicitInOrder)
{
    Fixture f;
    const Translation t =
        f.translate(QStringLiteral("PARAMETERS HHId Long, EntryId Long; SELECT "
                                   "tblActivity.ActivityName FROM tblActivity WHERE "
                                   "tblActivity.ActivityId = [entryid] AND "
                                   "tblActivity.ActivityCode = [Code Typed] AND [HHID] = 1"));
    ASSERT_EQ(t.params.size(), 3u);
    EXPECT_EQ(t.params[0].name.toStdString(), "hhid");
    EXPECT_EQ(t.params[0].declaredType, 4);
    EXPECT_EQ(t.params[1].name.toStdString(), "entryid");
    EXPECT_EQ(t.params[2].name.toStdString(), "code typed");
    // Marks a name that was found only in the body of the statement. Declared names do not have
    // the mark, even when the body uses them.
    EXPECT_TRUE(t.params[2].implicitName);
    EXPECT_FALSE(t.params[1].implicitName);
    // displayName keeps the spelling and case of the statement, while name is folded for matching.
    EXPECT_EQ(t.params[2].displayName.toStdString(), "Code Typed");

    TranslateOptions opts;
    // Forces a name that is a field of tblActivity to be read as a parameter. It is given in lower
    // case, the form in which parameter names are kept.
    opts.implicitParams = {QStringLiteral("activityname")};
    const Translation forced = f.translate(
        QStringLiteral("SELECT ActivityId FROM tblActivity WHERE ActivityName = 1"), opts);
    ASSERT_EQ(forced.params.size(), 1u);
    EXPECT_TRUE(forced.params[0].implicitName);

    QString rest;
    // Splits off the declarations alone. Brackets are dropped and the name is folded to strname;
    // the length in Text(255) does not change the reported type, and rest receives what follows
    // the semicolon.
    const auto decls = hvdb::jet::parametersClause(
        QStringLiteral("PARAMETERS [strName] Text(255), n Long; SELECT 1"), &rest);
    ASSERT_EQ(decls.size(), 2u);
    EXPECT_EQ(decls[0].name.toStdString(), "strname");
    EXPECT_EQ(decls[0].declaredType, 10);
    // Trimmed because the space after the semicolon may still be part of rest.
    EXPECT_EQ(rest.trimmed().toStdString(), "SELECT 1");
}

} // namespace

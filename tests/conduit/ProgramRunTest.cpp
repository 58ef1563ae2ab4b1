// The whole handheld side as a user meets it: the conduit registered as the configuration
// tool registers it, a fresh desktop database from the shipped database's generator, a fresh
// handheld, and the hotsync program loading libhvsync.so from its plug-in folder.

#include "ConduitTestSupport.h"
#include "ProgramSupport.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "hvhs/HandheldStore.h"

#include <QDir>

#include <algorithm>
#include <set>

using namespace ctest;

namespace {

// Runs the built hotsync and handheld tools as separate processes and checks what they print, log,
// store on the handheld and write to the desktop database. ProgramRun prepares a fresh database
// and registration and leaves the first HotSync to the tests, which use it to check a new user,
// failures and configured sync types. ItemProgramRun adds ways to read the item lists of either
// side as sets of text, so that its test can edit both sides between two HotSyncs and compare
// them. Successive runs build on the files the earlier ones left, so the order of calls within a
// test matters.
Program run(const char *program, const QStringList &args)
{
    return runProgram(program, args);
}

class ProgramRun : public ConduitTest
{
protected:
    // No HotSync runs here, so the first sync() in a test meets a user the database doesn't know
    // and a handheld folder with nothing put in it yet.
    void SetUp() override
    {
        ConduitTest::SetUp(); // the programs inherit this test's registry file
        db = dir.file(QStringLiteral("Horavant.MDB"));
        ASSERT_EQ(run(HVMKDB_EXECUTABLE, {QStringLiteral("--out"), db, QStringLiteral("--seed")})
                      .exitCode,
                  0);
        registerConduit();
        setDatabasePath(db);
        handheld = dir.file(QStringLiteral("handheld"));
        userFolder = dir.file(QStringLiteral("HotSync/Jo Doe"));
        log = dir.file(QStringLiteral("log.txt"));
    }
    Program sync(const QStringList &extra = {})
    {
        // The log goes to the same file in each call and a run replaces it, so after a second
        // sync() logFile() holds that run's lines alone.
        return run(HOTSYNC_EXECUTABLE,
                   QStringList{QStringLiteral("sync"), QStringLiteral("--handheld"), handheld,
                               QStringLiteral("--user-folder"), userFolder,
                               QStringLiteral("--user"), QStringLiteral("Jo Doe"),
                               QStringLiteral("--log-out"), log}
                       + extra);
    }
    QStringList logFile()
    {
        // One entry per message: a number, a tab and the text. A line break inside a message is
        // logged as a backslash and an n, so it doesn't split the entry.
        return QString::fromLatin1(hvtest::fileBytes(log))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    hvtest::TempDir dir;
    QString db;
    QString handheld;
    QString userFolder;
    QString log;
};

// Each database leaves two lines, a 19 without text and a 20 with its name, in the order the
// databases are handled. When one fails, 21 takes the place of 20, as the failure test expects.
const QStringList kDatabaseLines = {QStringLiteral("19\t"), QStringLiteral("20\tItem Entries"),
                                    QStringLiteral("19\t"), QStringLiteral("20\tTime Entries"),
                                    QStringLiteral("19\t"), QStringLiteral("20\tExpense Entries")};

TEST_F(ProgramRun, AFirstHotSyncMakesTheUserAndTheHandheldsDatabases)
{
    const Program r = sync();
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QString::fromUtf8("Pemrik\u00AE Horavant\u00AE: sync type 1, result 0\n"));
    // The message about the unknown user is logged with -1 but doesn't fail the run: the result is
    // 0 and the three databases follow.
    EXPECT_EQ(logFile(),
              QStringList{QStringLiteral("-1\tHandheld user \"Jo Doe\" not found. Please contact "
                                         "your Horavant system administrator.")}
                  + kDatabaseLines);
    EXPECT_EQ(hvtest::fileBytes(userFolder + QStringLiteral("/HotSync.log")),
              hvtest::fileBytes(log));

    const hvhs::HandheldStore store(handheld.toStdString());
    std::vector<std::string> names;
    for (const auto &e : store.list())
        names.push_back(e.name);
    // The expected order is by name, unlike the log, where the item database comes first and the
    // expense database last.
    EXPECT_EQ(names,
              (std::vector<std::string>{"ExpenseDB-PEMRIK", "ItemDB-PEMRIK", "TimeDB-PEMRIK"}));

    hvtest::RawDb raw(db);
    // LastSync is filled in by a HotSync, so this finds the user the run made, under the name
    // given with --user.
    EXPECT_EQ(
        raw.text(QStringLiteral("SELECT UserHHDevice FROM tblUser WHERE LastSync IS NOT NULL")),
        QStringLiteral("Jo Doe"));

    // The next HotSync is a fast one and finds the user by the handheld's name.
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(logFile(), kDatabaseLines);
    // A second row would mean that the lookup by name had missed and the user was made again.
    EXPECT_EQ(raw.count(QStringLiteral("SELECT COUNT(*) FROM tblUser")), 1);
}

TEST_F(ProgramRun, TheRunsFailuresReachTheLogAndTheExitCode)
{
    // Nothing makes this file, so the conduit has no database to open.
    setDatabasePath(dir.file(QStringLiteral("moved.mdb")));
    Program r = sync();
    // The exit code is 1 for both failures in this test; the conduit's own result, here 5, is in
    // the output.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QString::fromUtf8("Pemrik\u00AE Horavant\u00AE: sync type 1, result 5\n"));
    // A single line means that no database was begun. The assertion also guards the index below.
    ASSERT_EQ(logFile().size(), 1);
    EXPECT_TRUE(logFile()[0].startsWith(
        QStringLiteral("-1\tTrying to sync Palm device with database file \"")));

    setDatabasePath(db);
    // Makes the second create fail with 0x2001, which the output shows in decimal as 8193. The
    // item database is created first and succeeds; the time database is the second.
    r = sync({QStringLiteral("--inject"), QStringLiteral("create:2:0x2001")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("result 8193\n"))) << qPrintable(r.out);
    // The first line is skipped: the run above never reached this database, so this is still the
    // user's first HotSync. Time Entries ends in 21, and no expense lines follow because the run
    // stops at the failure.
    EXPECT_EQ(logFile().mid(1),
              (QStringList{QStringLiteral("19\t"), QStringLiteral("20\tItem Entries"),
                           QStringLiteral("19\t"), QStringLiteral("21\tTime Entries"),
                           QStringLiteral("-1\tHoravant synchronization aborting.")}));
}

TEST_F(ProgramRun, ConfigureAndInfoTalkToTheConduit)
{
    const QStringList configure = {QStringLiteral("configure"), QStringLiteral("--user-folder"),
                                   userFolder};
    // option=1 gives permanence 1, the lasting choice, and option=0 in the next call gives
    // permanence 2, a choice for one HotSync, as the two sync() calls below show.
    Program r = run(
        HOTSYNC_EXECUTABLE,
        configure + QStringList{QStringLiteral("--answer"), QStringLiteral("action=1,option=1")});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QStringLiteral("result 0, sync type 3, permanence 1\n"));
    r = run(HOTSYNC_EXECUTABLE,
            configure
                + QStringList{QStringLiteral("--cfg"), QStringLiteral("--answer"),
                              QStringLiteral("action=2,option=0")});
    EXPECT_EQ(r.out, QStringLiteral("result 0, sync type 2, permanence 2\n"));
    // This run uses up the one-time type 2, and the one after it falls back to the lasting type 3.
    // Without any configuration a first run is of type 1, so both settings took effect.
    r = sync();
    EXPECT_TRUE(r.out.contains(QStringLiteral("sync type 2,"))) << qPrintable(r.out);
    r = sync();
    EXPECT_TRUE(r.out.contains(QStringLiteral("sync type 3,"))) << qPrintable(r.out);

    r = run(HOTSYNC_EXECUTABLE, {QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 0);
    // The lines must stand together and in this order, but other output may come before or after
    // them.
    EXPECT_TRUE(
        r.out.contains(QString::fromUtf8("name: 0 Pemrik\u00AE Horavant\u00AE\nversion: 0x101\n"
                                         "info 0: 0 Pemrik\u00AE Horavant\u00AE\ninfo 1: 0 0x500\n"
                                         "info 2: 0 0x0\n")))
        << qPrintable(r.out);
}

// ---- The item database end to end: the handheld edited with its own tool, the desktop's rows.

// A record of the handheld's item database as the handheld tool dumps it.
struct ItemLine {
    std::uint32_t id = 0;
    // Printed in hexadecimal by the tool. The bits in 0xC0, deleted and dirty, are the ones
    // itemSet() looks at.
    int attributes = 0;
    int category = 0;
    QString item; // "name=... [code=...] [client=...] [rate=...] [locked]"
};

class ItemProgramRun : public ProgramRun
{
protected:
    Program hhdb(const QStringList &args)
    {
        return run(HHDB_EXECUTABLE, QStringList{QStringLiteral("--handheld"), handheld} + args);
    }
    std::vector<ItemLine> items()
    {
        std::vector<ItemLine> out;
        const Program p = hhdb({QStringLiteral("dump"), kItemDb, QStringLiteral("--items")});
        // EXPECT and not ASSERT, which can't be used in a function that returns a value. After a
        // failed run the loop handles whatever was printed.
        EXPECT_EQ(p.exitCode, 0) << qPrintable(p.err);
        const QStringList lines = p.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first line isn't a record, so the loop starts at 1. value() gives an empty string
        // for a column that isn't there, which becomes 0 or an empty item instead of an access out
        // of range.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringList f = lines[i].split(QLatin1Char('\t'));
            ItemLine l;
            l.id = f.value(1).toUInt();
            l.attributes = f.value(2).toInt(nullptr, 16);
            l.category = f.value(3).toInt();
            l.item = f.value(6);
            out.push_back(l);
        }
        return out;
    }
    // "category:item" of every record, the dirty and deleted ones marked.
    std::multiset<QString> itemSet()
    {
        // A multiset ignores the order of records on the handheld but still counts duplicates. A
        // record with 0x40 set would read "2:name=Design (0x40)"; the expected sets have no such
        // endings, so they also check that a HotSync clears the marks.
        std::multiset<QString> out;
        for (const ItemLine &l : items())
            out.insert(QStringLiteral("%1:%2%3")
                           .arg(l.category)
                           .arg(l.item)
                           .arg(l.attributes & 0xC0
                                    ? QStringLiteral(" (0x%1)").arg(l.attributes & 0xC0, 0, 16)
                                    : QString()));
        return out;
    }
    std::uint32_t idOf(const QString &item)
    {
        // Compares the whole text, so the caller has to give the rate or client too:
        // name=Consulting alone wouldn't match the record with rate=75. Of equal items the first
        // one counts. A miss marks the test as failed and returns 0, and the caller goes on.
        for (const ItemLine &l : items())
            if (l.item == item)
                return l.id;
        ADD_FAILURE() << "no item " << qPrintable(item);
        return 0;
    }
    // "name hh=<id>" of a desktop list ("-" without a link, "*" when marked).
    std::multiset<QString> desktop(const QString &table, const QString &prefix)
    {
        std::multiset<QString> out;
        hvtest::RawDb raw(db);
        // ifnull is needed because joining text with NULL in SQL gives NULL, which would lose the
        // name of an item without a link. The prefix completes the column name: Activity becomes
        // ActivityName.
        for (const QVariant &v : raw.column(
                 QStringLiteral("SELECT i.%2Name || ' hh=' || ifnull(s.HpcId, '-') || CASE WHEN "
                                "s.DirtyBits THEN '*' ELSE '' END FROM %1 i LEFT JOIN tblSync s "
                                "ON i.SyncId = s.SyncId")
                     .arg(table, prefix)))
            out.insert(v.toString());
        return out;
    }
    QString hh(std::uint32_t id) { return QString::number(id); }

    const QString kItemDb = QStringLiteral("ItemDB-PEMRIK");
};

TEST_F(ItemProgramRun, ItemsChangedOnEitherSideMeetOnBoth)
{
    {
        // The inner block ends the life of this connection before the sync program opens the same
        // file.
        hvtest::RawDb raw(db);
        // The desktop marks its items for the handheld (a tblSync row, DirtyBits 1).
        const auto add = [&](const char *table, int tableId, const QString &columns,
                             const QString &values) {
            // This row has to go in first: last_insert_rowid() below returns its SyncId, and
            // another insert on the connection in between would link the item to the wrong row.
            raw.exec(QStringLiteral("INSERT INTO tblSync (TableId, DirtyBits, Deleted) VALUES "
                                    "(%1, 1, 0)")
                         .arg(tableId));
            raw.exec(QStringLiteral("INSERT INTO %1 (%2, SyncId) VALUES (%3, last_insert_rowid())")
                         .arg(QLatin1String(table), columns, values));
        };
        add("tblClient", 5, QStringLiteral("ClientName, ClientCode, Rate"),
            QStringLiteral("'Acme', 'AC', 80"));
        // Looks the client up by name, so Acme has to be in the table by now.
        add("tblProject", 20, QStringLiteral("ProjectName, ClientId"),
            QStringLiteral("'Web', (SELECT ClientId FROM tblClient WHERE ClientName='Acme')"));
        add("tblActivity", 1, QStringLiteral("ActivityName, Rate"),
            QStringLiteral("'Consulting', 75"));
        add("tblActivity", 1, QStringLiteral("ActivityName"), QStringLiteral("'Design'"));
        add("tblExpenseType", 13, QStringLiteral("ExpenseTypeName"), QStringLiteral("'Meals'"));
        add("tblVendor", 32, QStringLiteral("VendorName"), QStringLiteral("'Hotel'"));
    }
    Program r = sync();
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // The number in front is the category: clients in 6, projects in 1, activities in 2, expense
    // types in 3 and payees in 5. The desktop's expense type Mileage, which the test didn't mark
    // for the handheld, isn't among them.
    EXPECT_EQ(
        itemSet(),
        (std::multiset<QString>{
            QStringLiteral("6:name=Acme code=AC rate=80"), QStringLiteral("1:name=Web client=Acme"),
            QStringLiteral("2:name=Consulting rate=75"), QStringLiteral("2:name=Design"),
            QStringLiteral("3:name=Meals"), QStringLiteral("5:name=Hotel")}));
    // The first row, for category 0 without a name, is 7 characters long with its tabs and line
    // end, so mid(7) cuts off exactly that row.
    const QString categories = QStringLiteral("0\t0\t0\t\n1\t1\t0\tProject\n2\t2\t0\tActivity\n"
                                              "3\t3\t0\tExpense Type\n4\t4\t0\tAccount\n"
                                              "5\t5\t0\tPayee\n6\t6\t0\tClient\n");
    // (The tool lists the categories that have a name.)
    EXPECT_EQ(hhdb({QStringLiteral("category"), kItemDb}).out, categories.mid(7));
    // The ids are taken now because the renames below change the text by which idOf() finds a
    // record.
    const std::uint32_t consulting = idOf(QStringLiteral("name=Consulting rate=75"));
    const std::uint32_t design = idOf(QStringLiteral("name=Design"));
    const std::uint32_t hotel = idOf(QStringLiteral("name=Hotel"));
    const std::uint32_t web = idOf(QStringLiteral("name=Web client=Acme"));
    // No star behind the ids: the HotSync stored the handheld's id for each activity and cleared
    // the desktop's mark.
    EXPECT_EQ(desktop(QStringLiteral("tblActivity"), QStringLiteral("Activity")),
              (std::multiset<QString>{QStringLiteral("Consulting hh=") + hh(consulting),
                                      QStringLiteral("Design hh=") + hh(design)}));

    // The handheld: a new activity, one renamed, one and a payee deleted, a category renamed.
    r = hhdb({QStringLiteral("add"), kItemDb, QStringLiteral("--cat"), QStringLiteral("2"),
              QStringLiteral("--item"), QStringLiteral("Research"), QStringLiteral("--rate"),
              QStringLiteral("60")});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // The tool prints the new record's id, which must still be the same after the HotSync.
    const std::uint32_t research = r.out.trimmed().toUInt();
    ASSERT_EQ(hhdb({QStringLiteral("modify"), kItemDb, QStringLiteral("--id"), hh(design),
                    QStringLiteral("--item"), QStringLiteral("Graphic design")})
                  .exitCode,
              0);
    // By the next HotSync Consulting is in use on the desktop and Hotel isn't, so the two
    // deletions end differently there.
    for (const std::uint32_t id : {consulting, hotel})
        ASSERT_EQ(
            hhdb({QStringLiteral("delete"), kItemDb, QStringLiteral("--id"), hh(id)}).exitCode, 0);
    // This rename doesn't last: the next HotSync puts Activity back in place of Tasks.
    ASSERT_EQ(hhdb({QStringLiteral("category"), kItemDb, QStringLiteral("2"),
                    QStringLiteral("Tasks"), QStringLiteral("2")})
                  .exitCode,
              0);
    // The desktop: a project renamed, an expense type deleted, a payee added; and a time entry
    // that names the activity the handheld deletes.
    {
        hvtest::RawDb raw(db);
        // There is one project, so neither this update nor the subquery after it needs a WHERE.
        // DirtyBits is then set by hand to tell the conduit of the rename.
        raw.exec(QStringLiteral("UPDATE tblProject SET ProjectName='Website'"));
        raw.exec(QStringLiteral("UPDATE tblSync SET DirtyBits=1 WHERE SyncId=(SELECT SyncId FROM "
                                "tblProject)"));
        // The mark is set before the row is deleted, because the subquery finds the SyncId through
        // that row. Afterwards the tblSync row alone is left to tell the conduit what to remove
        // from the handheld.
        raw.exec(QStringLiteral("UPDATE tblSync SET Deleted=1, DirtyBits=1 WHERE SyncId=(SELECT "
                                "SyncId FROM tblExpenseType WHERE ExpenseTypeName='Meals')"));
        raw.exec(QStringLiteral("DELETE FROM tblExpenseType WHERE ExpenseTypeName='Meals'"));
        raw.exec(
            QStringLiteral("INSERT INTO tblSync (TableId, DirtyBits, Deleted) VALUES (32, 1, 0)"));
        raw.exec(QStringLiteral("INSERT INTO tblVendor (VendorName, SyncId) VALUES ('Airline', "
                                "last_insert_rowid())"));
        // An entry of 0.25 days, six hours from noon. Removing Consulting from the desktop would
        // leave it pointing at nothing, so the activity has to stay there.
        raw.exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, ActivityId) "
                                "SELECT 1, 36000.5, 36000.75, ActivityId FROM tblActivity WHERE "
                                "ActivityName='Consulting'"));
    }

    r = sync();
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // A first HotSync is of type 1; with the user and the databases in place this one is of type
    // 0.
    EXPECT_TRUE(r.out.contains(QStringLiteral("sync type 0,"))) << qPrintable(r.out);
    // Consulting, Hotel and Meals are gone, whichever side deleted them, and the additions and
    // renames of both sides stand next to each other.
    EXPECT_EQ(itemSet(),
              (std::multiset<QString>{QStringLiteral("6:name=Acme code=AC rate=80"),
                                      QStringLiteral("1:name=Website client=Acme"),
                                      QStringLiteral("2:name=Research rate=60"),
                                      QStringLiteral("2:name=Graphic design"),
                                      QStringLiteral("5:name=Airline")}));
    // The same id as before shows that the record was changed in place and not replaced by a new
    // one.
    EXPECT_EQ(idOf(QStringLiteral("name=Website client=Acme")), web);
    EXPECT_EQ(idOf(QStringLiteral("name=Research rate=60")), research);
    EXPECT_EQ(hhdb({QStringLiteral("category"), kItemDb}).out, categories.mid(7));

    // Consulting stays on the desktop with its link removed, so it no longer stands for a handheld
    // record. Design's row took the new name under its old id.
    EXPECT_EQ(desktop(QStringLiteral("tblActivity"), QStringLiteral("Activity")),
              (std::multiset<QString>{QStringLiteral("Consulting hh=-"),
                                      QStringLiteral("Graphic design hh=") + hh(design),
                                      QStringLiteral("Research hh=") + hh(research)}));
    EXPECT_EQ(desktop(QStringLiteral("tblProject"), QStringLiteral("Project")),
              (std::multiset<QString>{QStringLiteral("Website hh=") + hh(web)}));
    // No desktop entry used Hotel, so its deletion on the handheld removed the desktop's row as
    // well. Airline now has the id of its new record.
    EXPECT_EQ(desktop(QStringLiteral("tblVendor"), QStringLiteral("Vendor")),
              (std::multiset<QString>{QStringLiteral("Airline hh=")
                                      + hh(idOf(QStringLiteral("name=Airline")))}));
    // Mileage was in the database before the test added its own items, and it still has no link.
    // Meals is gone.
    EXPECT_EQ(desktop(QStringLiteral("tblExpenseType"), QStringLiteral("ExpenseType")),
              (std::multiset<QString>{QStringLiteral("Mileage hh=-")}));
    hvtest::RawDb raw(db);
    // The rows marked as deleted, such as the one for Meals, are cleared once the handheld has
    // followed.
    EXPECT_EQ(raw.count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE Deleted<>0")), 0);
    // The join finds the entry if it still points to the kept activity; a lost or changed
    // ActivityId would give 0.
    EXPECT_EQ(
        raw.count(QStringLiteral("SELECT COUNT(*) FROM tblTime t JOIN tblActivity a ON "
                                 "t.ActivityId=a.ActivityId WHERE a.ActivityName='Consulting'")),
        1);
    // The log explains why Consulting stayed on the desktop.
    const QStringList log = logFile();
    // The start is enough to recognize the message, and the whole log is printed if it is missing.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString &l) {
        return l.startsWith(QStringLiteral("-1\t\\nYou deleted an item on the PalmPilot"));
    })) << qPrintable(log.join(QLatin1Char('\n')));
    EXPECT_TRUE(log.contains(QStringLiteral("20\tItem Entries")));

    // The local file, its backup and the exports in the user's folder.
    const QString folder = userFolder + QLatin1Char('/');
    // This HotSync changed the items, so equal contents mean that the backup holds the new state
    // and not the one before the run.
    EXPECT_EQ(hvtest::fileBytes(folder + QStringLiteral("items.bak")),
              hvtest::fileBytes(folder + QStringLiteral("items.dat")));
    EXPECT_EQ(hvtest::fileBytes(folder + QStringLiteral("NewItems.txt")),
              QByteArray("Type\tSecret\tDescription\tCode\tRate\t\r\n"));
    const QStringList exports =
        QDir(folder).entryList({QStringLiteral("item???\?-????.txt")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(exports.isEmpty());
    // The list is sorted by name, so last() takes the highest one. The rate 60 is written with two
    // decimals, and the empty code leaves two tabs in a row.
    EXPECT_TRUE(hvtest::fileBytes(folder + exports.last())
                    .contains("Activity\tFalse\tResearch\t\t60.00\t\r\n"));
}

} // namespace

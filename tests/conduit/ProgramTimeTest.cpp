// Time entries through the whole handheld side: the hotsync program loading libhvsync.so, a
// database from the shipped generator, a time zone with changes of the clocks, and the handheld
// changed by its own applications (the hhdb tool).

#include "ConduitTestSupport.h"
#include "ProgramSupport.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "TimeSyncFixture.h"
#include "hvdb/Value.h"
#include "hvhs/HandheldStore.h"

#include <QDir>

#include <cmath>

using namespace ctest;

namespace {

// Takes the environment by reference and hands on its address, so a call from the fixture always
// states the environment its program gets and can't fall back to that of the test process.
Program run(const char *program, const QStringList &args, const QProcessEnvironment &env)
{
    return runProgram(program, args, &env);
}

// A local clock reading as the desktop stores it.
double ole(int y, int mo, int d, int h, int mi)
{
    // The reading is taken as UTC so that no time zone shifts it: 9:00 on 3 March 1998 is
    // 35857.375 whatever the zone of the machine, and hours that a change of the clocks skips or
    // repeats count like any others.
    return hvdb::OleDate::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC)).days;
}

// The handheld's wall-clock seconds since 1904 of a desktop clock reading.
std::uint32_t wall(double oleDays)
{
    // 1462 is the number of days from 30 December 1899, day 0 of an OLE date, to 1 January 1904.
    // 35857.375 gives 34395.375 days, which is 2971760400 seconds. Rounding matters because most
    // minutes are no exact binary fraction of a day, and cutting off could lose a second.
    return std::uint32_t(std::llround((oleDays - 1462.0) * 86400.0));
}

// Writes each byte as two digits with a leading zero, since a shorter byte would shift those after
// it: 0x0A, 0xFF becomes "0aff".
QString hex(const Bytes &bytes)
{
    QString s;
    for (const std::uint8_t b : bytes)
        s += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    return s;
}

// A row of tblTime with its names and aux row, every column as text.
using Row = QStringList;

// Each test gets its own database, handheld folder and user folder, and the state passes from one
// program run to the next through these files. The tests change one side with addEntry() or
// hhdb(), call sync(), then look at both sides with rows() and timeRecords().
class ProgramTime : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp(); // the programs inherit this test's registry file
        env = QProcessEnvironment::systemEnvironment();
        // The zone is set for the started programs, not for this process. ole() and wall() need
        // none, so the expected values don't depend on it.
        env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        db = dir.file(QStringLiteral("Horavant.MDB"));
        ASSERT_EQ(
            run(HVMKDB_EXECUTABLE, {QStringLiteral("--out"), db, QStringLiteral("--seed")}, env)
                .exitCode,
            0);
        registerConduit();
        setDatabasePath(db);
        handheld = dir.file(QStringLiteral("handheld"));
        userFolder = dir.file(QStringLiteral("HotSync/Jo Doe"));
        // The first HotSync makes the user and the handheld's databases.
        ASSERT_EQ(sync().exitCode, 0);
        // The user is found by the name that sync() passes with --user. The helpers put this id
        // into their statements, so SetUp stops when there is none.
        hvtest::RawDb raw(db);
        userId = raw.value(QStringLiteral("SELECT UserId FROM tblUser WHERE UserHHDevice = "
                                          "'Jo Doe'"))
                     .toInt();
        ASSERT_GT(userId, 0);
    }
    // Every call names the same handheld, user folder and user, so a second call carries on from
    // what the first one left. Extra arguments go to the end of the command line.
    Program sync(const QStringList &extra = {})
    {
        return run(HOTSYNC_EXECUTABLE,
                   QStringList{QStringLiteral("sync"), QStringLiteral("--handheld"), handheld,
                               QStringLiteral("--user-folder"), userFolder,
                               QStringLiteral("--user"), QStringLiteral("Jo Doe")}
                       + extra,
                   env);
    }
    // Works on the folder that sync() uses, so a record added or changed here is what the next
    // HotSync finds on the handheld.
    Program hhdb(const QStringList &args)
    {
        return run(HHDB_EXECUTABLE, QStringList{QStringLiteral("--handheld"), handheld} + args,
                   env);
    }
    // Reaches the preferences through the user's UserPrefId, so it needs the userId from SetUp.
    // Call it before the sync() whose times it is to affect.
    void setRounding(int roundTime, int minimumTime)
    {
        hvtest::RawDb(db).exec(QStringLiteral("UPDATE tblUserPref SET RoundTime = %1, "
                                              "MinimumTime = %2 WHERE UserPrefId = (SELECT "
                                              "UserPrefId FROM tblUser WHERE UserId = %3)")
                                   .arg(roundTime)
                                   .arg(minimumTime)
                                   .arg(userId));
    }
    // An entry of the user marked for the handheld.
    void addEntry(double start, double end, const QString &more = {}, const QString &values = {})
    {
        hvtest::RawDb raw(db);
        // HpcId is NULL because the handheld has no record of the entry yet, and DirtyBits 1 marks
        // it as changed. 27 is the TableId that goes with rows of tblTime.
        raw.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                                "VALUES (27, NULL, 1, 0, %1)")
                     .arg(userId));
        // last_insert_rowid() belongs to the connection, so both statements must run on the same
        // RawDb with nothing inserted between them. The extra columns and values each begin with a
        // comma and must match in number. 17 significant digits bring a double back exactly.
        raw.exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, SyncId%1) VALUES "
                                "(%2, %3, %4, last_insert_rowid()%5)")
                     .arg(more)
                     .arg(userId)
                     .arg(QString::number(start, 'g', 17), QString::number(end, 'g', 17), values));
    }
    // Rows come in the order of TimeId, so entries stand in the order they were added. The outer
    // joins keep an entry that has no client, auxiliary row or tblSync row. Tests address columns
    // by position, such as 5 for the client's name, 7 for the flat fee and 9 for HpcId, so a new
    // column belongs at the end.
    std::vector<Row> rows()
    {
        std::vector<Row> out;
        hvtest::RawDb raw(db);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(
            raw.handle(),
            "SELECT t.StartTime, t.EndTime, t.TimerOn, "
            "t.Reference, t.Notes, c.ClientName, t.ChargeCode, x.FlatFee, x.NoTimeSpan, s.HpcId, "
            "s.DirtyBits, t.Private FROM tblTime t LEFT JOIN tblClient c ON c.ClientId = "
            "t.ClientId LEFT JOIN tblTimeAux x ON x.TimeAuxId = t.TimeAuxId LEFT JOIN tblSync s "
            "ON s.SyncId = t.SyncId WHERE t.UserId = ? ORDER BY t.TimeId",
            -1, &st, nullptr);
        // Parameters are numbered from 1, while the result columns read below are numbered from 0.
        sqlite3_bind_int(st, 1, userId);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            // The dates to the last bit.
            for (int i = 0; i < 2; ++i)
                r << QString::number(sqlite3_column_double(st, i), 'g', 17);
            // A NULL becomes the word NULL so that it differs from an empty text. The type is
            // asked for before the text, because reading the text may convert the value and leave
            // its type undefined.
            for (int i = 2; i < sqlite3_column_count(st); ++i)
                r << (sqlite3_column_type(st, i) == SQLITE_NULL
                          ? QStringLiteral("NULL")
                          : QString::fromUtf8(
                              reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
            out.push_back(r);
        }
        // The statement has to be finalized before raw goes out of scope, as SQLite doesn't close
        // a connection that still has open statements.
        sqlite3_finalize(st);
        return out;
    }
    // Loads the database file afresh on each call, so the result shows the handheld after the
    // latest program run. A missing database gives an empty list, the same as one without records.
    std::vector<hvhs::PdbRecord> timeRecords() const
    {
        const hvhs::HandheldStore store(handheld.toStdString());
        const auto file = store.findFile("TimeDB-PEMRIK");
        return file ? hvhs::HandheldStore::load(*file).records : std::vector<hvhs::PdbRecord>();
    }

    QProcessEnvironment env;
    hvtest::TempDir dir;
    QString db;
    QString handheld;
    QString userFolder;
    int userId = 0;
};

TEST_F(ProgramTime, DesktopEntriesComeBackUnchangedAlsoAcrossAChangeOfTheClocks)
{
    // With both values at 0 the times are expected back exactly, not moved to a rounding step.
    setRounding(0, 0);
    struct Entry {
        double start, end;
    };
    // The two nights are chosen because clock and elapsed time differ: 0:30 to 4:00 reads as 3.5
    // hours but lasts 4.5, and 1:30 to 3:30 reads as 2 hours but lasts 1. A conversion that went
    // by elapsed time would move an end by an hour.
    const Entry entries[] = {
        {ole(1998, 3, 3, 9, 0), ole(1998, 3, 3, 10, 30)},
        // Summer time to winter time (the clocks go back at 03:00 CEST on 25 October).
        {ole(1998, 10, 25, 0, 30), ole(1998, 10, 25, 4, 0)},
        // Winter time to summer time (forward at 02:00 CET on 29 March).
        {ole(1998, 3, 29, 1, 30), ole(1998, 3, 29, 3, 30)},
        {ole(1998, 7, 1, 9, 0), ole(1998, 7, 1, 17, 15)},
    };
    // Only this entry gets a reference, by which its record is recognised on the handheld below.
    // char(13, 10) puts a carriage return and line feed into the notes.
    addEntry(entries[0].start, entries[0].end,
             QStringLiteral(", Reference, Notes, ChargeCode, TimerOn"),
             QStringLiteral(", 'R1', 'a' || char(13, 10) || 'b', 1, 1"));
    for (std::size_t i = 1; i < std::size(entries); ++i)
        addEntry(entries[i].start, entries[i].end);

    Program r = sync();
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // On the handheld every time is the desktop's clock reading.
    const std::vector<hvhs::PdbRecord> records = timeRecords();
    ASSERT_EQ(records.size(), std::size(entries));
    // Sorted pairs make the comparison independent of the order of the records on the handheld,
    // while each start stays with its own end and equal entries would still be counted.
    std::multiset<std::pair<std::uint32_t, std::uint32_t>> expected, found;
    for (const Entry &e : entries)
        expected.insert({wall(e.start), wall(e.end)});
    for (const hvhs::PdbRecord &p : records) {
        const HHTime t = decodeTime(p.data);
        found.insert({t.start, t.end});
        if (!t.reference.empty()) {
            EXPECT_EQ(t.notes, "a\nb");
            EXPECT_EQ(t.flags, 0x0002 | 0x0004);
        }
    }
    EXPECT_EQ(found, expected);
    // Taken after the first HotSync, so the comparisons below also cover the HpcId and DirtyBits
    // that it left in tblSync.
    const std::vector<Row> before = rows();
    ASSERT_EQ(before.size(), std::size(entries));

    // A second HotSync changes nothing, and a copy from the handheld writes every entry again
    // as it was.
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(rows(), before);
    r = sync({QStringLiteral("--sync-type"), QStringLiteral("2")});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(rows(), before);
    for (const hvhs::PdbRecord &p : timeRecords())
        EXPECT_FALSE(p.isDirty());
}

TEST_F(ProgramTime, EntriesMadeAndChangedOnTheHandheldReachTheDesktopRounded)
{
    // Steps of 15 minutes and no minimum. The lengths used below, 31 and 50 minutes, tell rounding
    // up from rounding to the nearest step, which would give 30 and 45.
    setRounding(15, 0);
    addEntry(ole(1998, 3, 3, 9, 0), ole(1998, 3, 3, 10, 0));
    ASSERT_EQ(sync().exitCode, 0);
    // Keeps the record's bytes and unique id from before the change: the bytes are the base of the
    // edit, the id tells hhdb which record to replace.
    const std::vector<hvhs::PdbRecord> sent = timeRecords();
    ASSERT_EQ(sent.size(), 1u);

    // The handheld's application: a new entry of 31 minutes, and the desktop's entry changed
    // to 50 minutes with a client of its own.
    HHTime made;
    made.start = wall(ole(1998, 3, 4, 9, 0));
    made.end = wall(ole(1998, 3, 4, 9, 31));
    made.client = "NewCo";
    made.notes = "x\ny";
    made.flags = 0x0008;
    made.flatFee = 12.5;
    Program h = hhdb({QStringLiteral("add"), QStringLiteral("TimeDB-PEMRIK"),
                      QStringLiteral("--hex"), hex(encodeTime(made))});
    ASSERT_EQ(h.exitCode, 0) << qPrintable(h.err);
    // Starting from the decoded record keeps the fields that aren't assigned here as the desktop
    // sent them.
    HHTime changed = decodeTime(sent[0].data);
    changed.end = wall(ole(1998, 3, 3, 9, 50));
    changed.client = "Acme Changed";
    h = hhdb({QStringLiteral("modify"), QStringLiteral("TimeDB-PEMRIK"), QStringLiteral("--id"),
              QString::number(sent[0].uniqueId), QStringLiteral("--hex"),
              hex(encodeTime(changed))});
    ASSERT_EQ(h.exitCode, 0) << qPrintable(h.err);

    const Program r = sync();
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const std::vector<Row> desktop = rows();
    ASSERT_EQ(desktop.size(), 2u);
    // 50 minutes round up to 60. The end is then the same as the one first sent, so it is the
    // client's name checked next that shows the change arrived.
    const QString e50 = QString::number(ole(1998, 3, 3, 10, 0), 'g', 17);
    EXPECT_EQ(desktop[0].mid(0, 2), (Row{QString::number(ole(1998, 3, 3, 9, 0), 'g', 17), e50}));
    EXPECT_EQ(desktop[0][5], QStringLiteral("Acme Changed"));
    // The row keeps the id of the record it was sent as, so the change went into the existing
    // entry. Together with the count of two rows this rules out a duplicate.
    EXPECT_EQ(desktop[0][9], QString::number(sent[0].uniqueId));
    // 31 minutes are two full steps and one minute, so the entry grows to three steps and ends at
    // 9:45.
    EXPECT_EQ(desktop[1].mid(0, 2),
              (Row{QString::number(ole(1998, 3, 4, 9, 0), 'g', 17),
                   QString::number(ole(1998, 3, 4, 9, 45), 'g', 17)}));
    EXPECT_EQ(desktop[1][4], QStringLiteral("x\r\ny"));
    EXPECT_EQ(desktop[1][5], QStringLiteral("NewCo"));
    EXPECT_EQ(desktop[1][6], QStringLiteral("2"));
    EXPECT_EQ(desktop[1][7].toDouble(), 12.5);
    for (const hvhs::PdbRecord &p : timeRecords())
        EXPECT_FALSE(p.isDirty());
}

// A comma-decimal locale in the HotSync manager's process changes no number the conduit
// stores or exports: the flat fee reaches the database as a value.
TEST_F(ProgramTime, AFlatFeeIsStoredAsAValueUnderACommaLocale)
{
    const QString locales = dir.file(QStringLiteral("locales"));
    QDir().mkpath(locales);
    QProcess def;
    // Compiles the locale into the test's own folder, so the machine needs the localedef tool and
    // its sources but no installed de_DE locale. If the tool can't start or reports failure, the
    // test is skipped.
    def.start(QStringLiteral("localedef"),
              {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
               QStringLiteral("UTF-8"), locales + QStringLiteral("/de_DE.UTF-8")});
    if (!def.waitForFinished(60000) || def.exitCode() != 0)
        GTEST_SKIP() << "no de_DE locale can be made here";
    // LOCPATH tells the C library where to look for the compiled locale, and LC_ALL overrides the
    // other locale variables. SetUp's runs are already over, so this affects the programs started
    // from here on. The fixture is new for each test, so no other test sees it.
    env.insert(QStringLiteral("LOCPATH"), locales);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    setRounding(0, 0);
    addEntry(ole(1998, 3, 3, 9, 0), ole(1998, 3, 3, 10, 0));
    ASSERT_EQ(sync().exitCode, 0);
    const std::vector<hvhs::PdbRecord> sent = timeRecords();
    ASSERT_EQ(sent.size(), 1u);
    HHTime fee = decodeTime(sent[0].data);
    fee.flags = 0x0008;
    fee.flatFee = 12.5;
    ASSERT_EQ(
        hhdb({QStringLiteral("modify"), QStringLiteral("TimeDB-PEMRIK"), QStringLiteral("--id"),
              QString::number(sent[0].uniqueId), QStringLiteral("--hex"), hex(encodeTime(fee))})
            .exitCode,
        0);
    // Once with a new auxiliary row, once through the statement that changes it.
    for (const double value : {12.5, 7.25}) {
        fee.flatFee = value;
        ASSERT_EQ(
            hhdb({QStringLiteral("modify"), QStringLiteral("TimeDB-PEMRIK"), QStringLiteral("--id"),
                  QString::number(sent[0].uniqueId), QStringLiteral("--hex"), hex(encodeTime(fee))})
                .exitCode,
            0);
        const Program r = sync();
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        const std::vector<Row> desktop = rows();
        ASSERT_EQ(desktop.size(), 1u);
        EXPECT_EQ(desktop[0][7].toDouble(), value);
    }
    // QDir::Time sorts the newest file first, so exports[0] is the latest export, the one that
    // should hold the second fee.
    QStringList exports =
        QDir(userFolder).entryList({QStringLiteral("time*.txt")}, QDir::Files, QDir::Time);
    ASSERT_FALSE(exports.isEmpty());
    // The tabs on both sides pin the whole field, so neither 17.25 nor 7.250 would match.
    EXPECT_TRUE(hvtest::fileBytes(userFolder + QLatin1Char('/') + exports[0]).contains("\t7.25\t"));
}

} // namespace

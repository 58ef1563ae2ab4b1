// What one synchronisation does with each kind of record pair, end to end: the handheld's
// records, the saved local table and the desktop's rows after a fast or slow synchronisation,
// one fixture (a handheld, a desktop database, a user folder) per case.

#include "EngineFixture.h"

using namespace ctest;

namespace {

constexpr std::uint32_t X = 1001; // a record both sides know
constexpr std::uint32_t Z = 1002; // a record only the handheld knows

using Lines = std::vector<LogLine>;
using Set = std::multiset<std::string>;

struct Case {
    const char *name;
    std::int32_t syncType;
    std::int32_t firstSync;
    std::function<void(EngineTest &)> setUp;
    Set handheld; // "id:name[*]", new ids as "new"
    Set desktop;  // "name hh=<id|new|-> d=<DirtyBits>"
    Set local;    // "id:name", all with status 0 after a successful run
    Lines log;    // the lines besides the database's start and result lines
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

HHRecord hh(std::uint32_t id, const std::string &name, bool dirty = false)
{
    HHRecord r;
    r.id = id;
    r.client.name = name;
    r.dirty = dirty;
    return r;
}

HHRecord hhDeleted(std::uint32_t id)
{
    HHRecord r = hh(id, {});
    r.deleted = true;
    return r;
}

HHRecord hhArchived(std::uint32_t id, const std::string &name)
{
    HHRecord r = hh(id, name);
    r.archived = true;
    return r;
}

// A desktop client the desktop program deleted: only its mark is left.
void desktopMark(EngineTest &t, std::uint32_t id)
{
    t.deleteClientOnDesktop(t.addClient("Gone", std::int32_t(id)));
}

const Lines kNone;
const LogLine kHeader{-1, "-- Client Entries"};

Lines doubleModify(const std::string &record)
{
    return {kHeader,
            {0, "   - The following record was modified on both Pilot and the Desktop:"},
            {-1, record},
            {-1, "     This record will be duplicated on each platform."},
            {-1, "     Delete the unwanted record and HotSync again."}};
}

Lines modifiedDeleted(const std::string &record)
{
    return {kHeader,
            {2,
             "   - The following record was modified on one platform and deleted on the "
             "other."},
            {-1, "     The modified version will appear on both platforms."},
            {-1, record}};
}

const std::vector<Case> kCases = {
    {"Fast_Unchanged",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme")});
         t.addClient("Acme", X);
     },
     {"1001:Acme"},
     {"Acme hh=1001 d=0"},
     {"1001:Acme"},
     kNone},
    {"Fast_ChangedOnTheHandheld",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme Ltd", true)});
         t.addClient("Acme", X);
     },
     {"1001:Acme Ltd"},
     {"Acme Ltd hh=1001 d=0"},
     {"1001:Acme Ltd"},
     kNone},
    {"Fast_ChangedOnTheDesktop",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme")});
         t.addClient("Acme Ltd", X, 1);
     },
     {"1001:Acme Ltd"},
     {"Acme Ltd hh=1001 d=0"},
     {"1001:Acme Ltd"},
     kNone},
    // The same change on both sides: nothing is rewritten, so the desktop's mark stays.
    {"Fast_ChangedAlikeOnBothSides",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme Ltd", true)});
         t.addClient("Acme Ltd", X, 1);
     },
     {"1001:Acme Ltd"},
     {"Acme Ltd hh=1001 d=1"},
     {"1001:Acme Ltd"},
     kNone},
    {"Fast_ChangedDifferentlyOnBothSidesKeepsBoth",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Hand", true)});
         t.addClient("Desk", X, 1);
     },
     {"1001:Hand", "new:Desk"},
     {"Desk hh=new d=0", "Hand hh=1001 d=0"},
     {"1001:Hand", "new:Desk"},
     doubleModify("       Hand hh=1001 pc=0")},
    {"Fast_DeletedOnTheHandheld",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hhDeleted(X)});
         t.addClient("Acme", X);
     },
     {},
     {},
     {},
     kNone},
    {"Fast_DeletedOnTheDesktop",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme")});
         desktopMark(t, X);
     },
     {},
     {},
     {},
     kNone},
    // The mark of a deleted record carries nothing of the record loaded before it.
    {"Fast_DeletedOnTheDesktopLeavesTheOthers",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme"), hh(Z, "Beta")});
         desktopMark(t, X);
         t.addClient("Beta", Z);
     },
     {"1002:Beta"},
     {"Beta hh=1002 d=0"},
     {"1002:Beta"},
     kNone},
    {"Fast_DeletedOnTheHandheldChangedOnTheDesktop",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hhDeleted(X)});
         t.addClient("Acme Ltd", X, 1);
     },
     {"1001:Acme Ltd"},
     {"Acme Ltd hh=1001 d=0"},
     {"1001:Acme Ltd"},
     modifiedDeleted("       Acme Ltd hh=1001 pc=1")},
    {"Fast_ChangedOnTheHandheldDeletedOnTheDesktop",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Hand", true)});
         desktopMark(t, X);
     },
     {"1001:Hand"},
     {"Hand hh=1001 d=0"},
     {"1001:Hand"},
     modifiedDeleted("       Hand hh=1001 pc=0")},
    {"Fast_DeletedOnBothSides",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hhDeleted(X)});
         desktopMark(t, X);
     },
     {},
     {},
     {},
     kNone},
    // Archived on the handheld: the desktop keeps the record, no longer linked.
    {"Fast_ArchivedOnTheHandheld",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hhArchived(X, "Acme")});
         t.addClient("Acme", X);
     },
     {},
     {"Acme hh=- d=0"},
     {},
     kNone},
    {"Fast_ArchivedOnTheHandheldChangedOnTheDesktop",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hhArchived(X, "Acme")});
         t.addClient("Acme Ltd", X, 1);
     },
     {"1001:Acme Ltd"},
     {"Acme Ltd hh=1001 d=0"},
     {"1001:Acme Ltd"},
     modifiedDeleted("       Acme Ltd hh=1001 pc=1")},
    {"Fast_ArchivedOnTheHandheldDeletedOnTheDesktop",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hhArchived(X, "Acme")});
         desktopMark(t, X);
     },
     {},
     {"Acme hh=- d=0"},
     {},
     kNone},
    {"Fast_AddedOnBothSides",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(Z, "Hand", true)});
         t.addClient("Desk", std::nullopt, 1);
     },
     {"1002:Hand", "new:Desk"},
     {"Desk hh=new d=0", "Hand hh=1002 d=0"},
     {"1002:Hand", "new:Desk"},
     kNone},
    // The counts disagree after the synchronisation: the side with more records wins.
    {"Fast_CountCheckTakesACleanRecordTheDesktopLacks",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme"), hh(Z, "Stray")});
         t.addClient("Acme", X, 1, "A1");
     },
     {"1001:Acme", "1002:Stray"},
     {"Acme hh=1001 d=0", "Stray hh=1002 d=0"},
     {"1001:Acme", "1002:Stray"},
     kNone},
    // The archived record stays on the handheld until the save: the repair reads it again
    // and the desktop gets it once.
    {"Fast_CountCheckKeepsAnArchivedRecordOnce",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hhArchived(X, "Solo"), hh(Z, "Stray")});
     },
     {"1002:Stray"},
     {"Solo hh=- d=0", "Stray hh=1002 d=0"},
     {"1002:Stray"},
     kNone},
    {"Fast_CountCheckRebuildsAHandheldThatLostARecord",
     eFast,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme")});
         t.addClient("Acme", X);
         t.addClient("Lost", Z);
     },
     {"new:Acme", "new:Lost"},
     {"Acme hh=new d=0", "Lost hh=new d=0"},
     {"new:Acme", "new:Lost"},
     kNone},
    {"Fast_HandheldReset",
     eFast,
     eFirstSync,
     [](EngineTest &t) {
         t.putHandheld({}, false);
         t.addClient("Acme", X);
         t.addClient("Beta", Z);
     },
     {"new:Acme", "new:Beta"},
     {"Acme hh=new d=0", "Beta hh=new d=0"},
     {"new:Acme", "new:Beta"},
     kNone},
    {"Slow_Unchanged",
     eSlow,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme")});
         t.addClient("Acme", X);
     },
     {"1001:Acme"},
     {"Acme hh=1001 d=0"},
     {"1001:Acme"},
     kNone},
    // Without a backup file a clean handheld record counts as changed: a different desktop
    // change makes two records.
    {"Slow_NoBackupAndADesktopChangeKeepsBoth",
     eSlow,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Hand")});
         t.addClient("Desk", X, 1);
     },
     {"1001:Hand", "new:Desk"},
     {"Desk hh=new d=0", "Hand hh=1001 d=0"},
     {"1001:Hand", "new:Desk"},
     doubleModify("       Hand hh=1001 pc=0")},
    // With the backup of the last synchronisation, a clean record equal to it is unchanged.
    {"Slow_BackupEqualAndADesktopChange",
     eSlow,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme", true)});
         t.addClient("Acme", X);
         ASSERT_EQ(t.runSync(eFast), 0);
         hvtest::RawDb(t.dbPath).exec(
             QStringLiteral("UPDATE tblClient SET ClientName='Acme Ltd'; UPDATE tblSync SET "
                            "DirtyBits=1"));
     },
     {"1001:Acme Ltd"},
     {"Acme Ltd hh=1001 d=0"},
     {"1001:Acme Ltd"},
     kNone},
    {"Slow_ACleanRecordDifferentFromTheBackupCountsAsChanged",
     eSlow,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme", true)});
         t.addClient("Acme", X);
         ASSERT_EQ(t.runSync(eFast), 0);
         t.putHandheld({hh(X, "Acme Ltd")}); // changed without its mark
     },
     {"1001:Acme Ltd"},
     {"Acme Ltd hh=1001 d=0"},
     {"1001:Acme Ltd"},
     kNone},
    {"Slow_ARecordTheHandheldNoLongerHoldsIsDeleted",
     eSlow,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(X, "Acme")});
         t.addClient("Acme", X);
         t.addClient("Gone", Z);
     },
     {"1001:Acme"},
     {"Acme hh=1001 d=0"},
     {"1001:Acme"},
     kNone},
    {"Slow_DeletedOnTheHandheld",
     eSlow,
     0,
     [](EngineTest &t) {
         t.putHandheld({hhDeleted(X)});
         t.addClient("Acme", X);
     },
     {},
     {},
     {},
     kNone},
    {"Slow_ArchivedOnTheHandheld",
     eSlow,
     0,
     [](EngineTest &t) {
         t.putHandheld({hhArchived(X, "Acme")});
         t.addClient("Acme", X);
     },
     {},
     {"Acme hh=- d=0"},
     {},
     kNone},
    {"Slow_AddedOnBothSides",
     eSlow,
     0,
     [](EngineTest &t) {
         t.putHandheld({hh(Z, "Hand", true)});
         t.addClient("Desk", std::nullopt, 1);
     },
     {"1002:Hand", "new:Desk"},
     {"Desk hh=new d=0", "Hand hh=1002 d=0"},
     {"1002:Hand", "new:Desk"},
     kNone},
    // A reset handheld holds none of the desktop's records: they are sent as new, never
    // deleted as missing from it.
    {"Slow_HandheldReset",
     eSlow,
     eFirstSync,
     [](EngineTest &t) {
         t.putHandheld({});
         t.addClient("Acme", X);
         t.addClient("Beta", Z);
         t.addClient("Gamma", 1003);
     },
     {"new:Acme", "new:Beta", "new:Gamma"},
     {"Acme hh=new d=0", "Beta hh=new d=0", "Gamma hh=new d=0"},
     {"new:Acme", "new:Beta", "new:Gamma"},
     kNone},
    // A new PC: no local file, no backup; the handheld's records reach the desktop.
    {"Slow_NewPC",
     eSlow,
     eNewPC,
     [](EngineTest &t) { t.putHandheld({hh(X, "Acme")}); },
     {"1001:Acme"},
     {"Acme hh=1001 d=0"},
     {"1001:Acme"},
     kNone},
    {"Fast_NewPC",
     eFast,
     eNewPC,
     [](EngineTest &t) { t.putHandheld({hh(X, "Acme", true)}); },
     {"1001:Acme"},
     {"Acme hh=1001 d=0"},
     {"1001:Acme"},
     kNone},
};

class TruthTable : public EngineTest, public ::testing::WithParamInterface<Case>
{
protected:
    // Ids the case put on the handheld or the desktop; others are the handheld's new ones.
    std::set<std::uint32_t> known() const { return {X, Z, 1003}; }

    Set desktopState()
    {
        Set out;
        for (const DesktopClient &c : desktopClients()) {
            const std::string id = !c.hpcId                   ? "-"
                : known().count(std::uint32_t(*c.hpcId)) != 0 ? std::to_string(*c.hpcId)
                                                              : "new";
            out.insert(c.name + " hh=" + id + " d=" + std::to_string(c.dirtyBits));
        }
        return out;
    }
    Set localState()
    {
        Set out;
        for (const LocalRecord &l : localTable()) {
            EXPECT_EQ(l.status, 0) << l.name;
            out.insert((known().count(std::uint32_t(l.id)) ? std::to_string(l.id) : "new") + ":"
                       + l.name);
        }
        return out;
    }
    // Every linked desktop row names a live handheld record of the same name, each live
    // handheld record has exactly one, and no tblSync row is left without its client.
    void expectLinksAgree(const std::vector<HHRecord> &records)
    {
        std::map<std::uint32_t, std::string> live;
        for (const HHRecord &r : records)
            if (!r.deleted && !r.archived)
                live[r.id] = r.client.name;
        std::map<std::uint32_t, int> linked;
        for (const DesktopClient &c : desktopClients()) {
            if (!c.hpcId)
                continue;
            ++linked[std::uint32_t(*c.hpcId)];
            ASSERT_TRUE(live.count(std::uint32_t(*c.hpcId))) << c.name;
            EXPECT_EQ(live[std::uint32_t(*c.hpcId)], c.name);
        }
        for (const auto &[id, name] : live)
            EXPECT_EQ(linked[id], 1) << name;
        EXPECT_EQ(hvtest::RawDb(dbPath).count(QStringLiteral(
                      "SELECT COUNT(*) FROM tblSync WHERE SyncId NOT IN (SELECT SyncId FROM "
                      "tblClient WHERE SyncId IS NOT NULL)")),
                  0);
    }
};

TEST_P(TruthTable, HandheldLocalTableAndDesktopAfterTheRun)
{
    const Case &c = GetParam();
    c.setUp(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(runSync(c.syncType, true, c.firstSync), 0);
    const std::vector<HHRecord> records = handheld();
    EXPECT_EQ(describe(records, known()), c.handheld);
    for (const HHRecord &r : records)
        EXPECT_FALSE(r.dirty || r.deleted || r.archived) << r.client.name;
    EXPECT_EQ(desktopState(), c.desktop);
    EXPECT_EQ(localState(), c.local);
    EXPECT_EQ(problemLines(), c.log);
    EXPECT_EQ(resultActivity(), 20);
    expectLinksAgree(records);
}

INSTANTIATE_TEST_SUITE_P(Engine, TruthTable, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

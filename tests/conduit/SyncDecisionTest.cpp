// SynchronizeRecord's decision for one handheld record (H) against the local (L) and backup (B)
// records of its id, row by row, including the rows no real handheld reaches (archived local
// records, an archived H that is also marked changed).

#include "ClientSync.h"
#include "ConduitTestSupport.h"
#include "hvtable/BaseIterator.h"

#include <optional>
#include <set>

using namespace ctest;

namespace {

// Puts one handheld record, and optionally a local and a backup record with the same id, into the
// engine's own tables and calls SynchronizeRecord once. Each Row gives these inputs and the
// expected local table, archive table and log. put writes the inputs, rows turns a table into
// comparable strings, and DecisionSync opens up the engine members the test has to reach. In these
// rows status 0 means unchanged, 1 new, 2 changed, 4 deleted and 8 pending.
struct Side {
    std::int32_t status = 0;
    bool archived = false;
    std::string name;
};

struct Row {
    const char *name;
    Side h;
    std::optional<Side> l;
    std::optional<std::string> backup; // B's name; none: no backup record
    bool slow;
    // Multisets, so table order doesn't matter but an unexpected duplicate row still fails.
    std::multiset<std::string> local;   // "id:name st=S[ A]"
    std::multiset<std::string> archive; // "id:name"
    std::vector<int> log;               // activities
};

void PrintTo(const Row &r, std::ostream *os)
{
    *os << r.name;
}

// The engine's tables without a handheld: H is a row of the remote-record table.
class DecisionSync : public CClientSync
{
public:
    // The tables are created here because the test calls SynchronizeRecord directly, without
    // Engage. The loop takes the addresses of the members so that CreateTable can set the pointers
    // themselves.
    explicit DecisionSync(const HotSyncProperties &p) : CClientSync(p, false)
    {
        for (auto *t : {&m_pLocalTable, &m_pArchiveTable, &m_pBackupTable, &m_pRemoteTable})
            CreateTable(*t);
    }
    hvtable::CBaseTable &remote() { return *m_pRemoteTable; }
    void setSlow(bool slow) { m_bSlowSync = slow; }
};

// The append comes first: it puts r on the new row, which the setters then fill.
void put(CClientRecord &r, hvtable::CBaseTable &t, std::int32_t id, const Side &s)
{
    t.AppendBlankRecord(r);
    r.SetRecordId(id);
    r.SetStatus(s.status);
    r.SetArchiveBit(s.archived);
    r.SetString(s.name, cfName);
}

std::multiset<std::string> rows(hvtable::CBaseTable &t, bool withStatus)
{
    std::multiset<std::string> out;
    CClientRecord r(t);
    hvtable::CBaseIterator it(t, r);
    for (bool more = it.First(); more; more = it.Next()) {
        std::int32_t id = 0, status = 0;
        std::string name;
        r.GetRecordId(id);
        r.GetStatus(status);
        r.GetString(name, cfName);
        std::string s = std::to_string(id) + ":" + name;
        // For example "7:l st=8", or "7:h st=0 A" with the archive bit set.
        if (withStatus)
            s += " st=" + std::to_string(status) + (r.GetArchiveBit() ? " A" : "");
        out.insert(s);
    }
    return out;
}

const Side kArchived{4, true, "h"};
const Side kDeleted{4, false, ""};
// Activity 0 goes with a record changed differently on both sides, 1 with the same conflict when
// the handheld's record is archived, and 2 with a change on one side meeting a deletion or
// archiving on the other.
const std::vector<int> kDouble{-1, 0, -1, -1, -1};
const std::vector<int> kDoubleArchive{-1, 1, -1, -1, -1};
const std::vector<int> kModifiedDeleted{-1, 2, -1, -1};

// A conflict keeps both versions: in A4 the local l becomes a new row with id 0 and status 1,
// while h takes id 7 with status 2; in O4 h ends at status 0. The two rows starting with "A_" hold
// the same records and differ only in slow: comparing h with backup b makes H count as changed,
// hence the conflict. For a clean H, an equal backup keeps l (O7), and a missing or different one
// lets h replace it.
const std::vector<Row> kRows = {
    {"A1_ArchivedUnknown", kArchived, {}, {}, false, {}, {"7:h"}, {}},
    {"A2_ArchivedLocalUnchanged",
     kArchived,
     Side{0, false, "l"},
     {},
     false,
     {"7:l st=8"},
     {"7:h"},
     {}},
    {"A3_ArchivedBothChangedAlike",
     {2, true, "h"},
     Side{2, false, "h"},
     {},
     false,
     {"7:h st=8"},
     {"7:h"},
     {}},
    {"A4_ArchivedBothChangedDifferently",
     {2, true, "h"},
     Side{2, false, "l"},
     {},
     false,
     {"0:l st=1", "7:h st=2"},
     {},
     kDoubleArchive},
    {"A5_ArchivedLocalChanged",
     kArchived,
     Side{2, false, "l"},
     {},
     false,
     {"7:l st=2"},
     {},
     kModifiedDeleted},
    // The backup test reaches an archived record in a slow synchronisation only.
    {"A_SlowBackupTestMakesAConflict",
     {0, true, "h"},
     Side{2, false, "l"},
     std::string("b"),
     true,
     {"0:l st=1", "7:h st=2"},
     {},
     kDoubleArchive},
    {"A_FastNoBackupTest",
     {0, true, "h"},
     Side{2, false, "l"},
     std::string("b"),
     false,
     {"7:l st=2"},
     {},
     kModifiedDeleted},
    {"D1_DeletedUnknown", kDeleted, {}, {}, false, {}, {}, {}},
    {"D2_DeletedLocalArchived", kDeleted, Side{0, true, "l"}, {}, false, {"7:l st=8"}, {"7:l"}, {}},
    {"D3_DeletedLocalChanged",
     kDeleted,
     Side{2, false, "l"},
     {},
     false,
     {"7:l st=2"},
     {},
     kModifiedDeleted},
    {"D4_DeletedLocalUnchanged", kDeleted, Side{0, false, "l"}, {}, false, {"7:l st=8"}, {}, {}},
    {"O1_NewOnTheHandheld", {2, false, "h"}, {}, {}, false, {"7:h st=0"}, {}, {}},
    {"O2_ChangedOnTheHandheld",
     {2, false, "h"},
     Side{0, false, "l"},
     {},
     false,
     {"7:h st=0"},
     {},
     {}},
    {"O2_ChangedOnTheHandheldDeletedLocally",
     {2, false, "h"},
     Side{4, false, ""},
     {},
     false,
     {"7:h st=0"},
     {},
     kModifiedDeleted},
    {"O2_ChangedOnTheHandheldArchivedLocally",
     {2, false, "h"},
     Side{0, true, "l"},
     {},
     false,
     {"7:h st=0 A"},
     {},
     kModifiedDeleted},
    {"O3_ChangedAlike", {2, false, "h"}, Side{2, false, "h"}, {}, false, {"7:h st=0"}, {}, {}},
    {"O3_ChangedAlikeArchivedLocally",
     {2, false, "h"},
     Side{2, true, "h"},
     {},
     false,
     {"7:h st=4"},
     {"7:h"},
     {}},
    {"O4_ChangedDifferently",
     {2, false, "h"},
     Side{2, false, "l"},
     {},
     false,
     {"0:l st=1", "7:h st=0"},
     {},
     kDouble},
    {"O5_UnchangedLocalArchived",
     {0, false, "h"},
     Side{0, true, "l"},
     std::string("h"),
     true,
     {"7:l st=4"},
     {"7:l"},
     {}},
    {"O6_UnchangedSeenWhilePending",
     {0, false, "h"},
     Side{8, false, "l"},
     std::string("h"),
     true,
     {"7:l st=0"},
     {},
     {}},
    {"O7_UnchangedBothSides",
     {0, false, "h"},
     Side{0, false, "l"},
     std::string("h"),
     true,
     {"7:l st=0"},
     {},
     {}},
    // Without an equal backup record a clean handheld record counts as changed.
    {"BackupTest_NoBackupMeansChanged",
     {0, false, "h"},
     Side{0, false, "l"},
     {},
     true,
     {"7:h st=0"},
     {},
     {}},
    {"BackupTest_DifferentBackupMeansChanged",
     {0, false, "h"},
     Side{8, false, "l"},
     std::string("b"),
     true,
     {"7:h st=0"},
     {},
     {}},
};

class Decision : public ConduitTest, public ::testing::WithParamInterface<Row>
{
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so that has to be called explicitly.
        ConduitTest::SetUp();
        registerClientClasses();
    }
};

TEST_P(Decision, OneRecordPair)
{
    const Row &row = GetParam();
    HotSyncProperties p{};
    DecisionSync sync(p);
    sync.setSlow(row.slow);
    CClientRecord h(sync.remote()), l(*sync.LocalTable()), b(*sync.BackupTable());
    put(h, sync.remote(), 7, row.h);
    if (row.l) {
        CClientRecord other(*sync.LocalTable());
        // Placed before L, so taking the first row instead of searching for id 7 would touch this
        // one.
        put(other, *sync.LocalTable(), 3, Side{0, false, "other"}); // L is found by its id
        put(l, *sync.LocalTable(), 7, *row.l);
    }
    if (row.backup)
        put(b, *sync.BackupTable(), 7, Side{0, false, *row.backup});
    // l and b are detached from their rows, so the engine has to find both by id; h stays bound as
    // the input.
    l.Unbind();
    b.Unbind();

    ASSERT_EQ(sync.SynchronizeRecord(h, l, b), 0);

    std::multiset<std::string> local = rows(*sync.LocalTable(), true);
    if (row.l) {
        // erase returns how many were removed: 1 proves the extra row is unchanged, and taking it
        // out leaves just the rows to compare with row.local.
        EXPECT_EQ(local.erase("3:other st=0"), 1u);
    }
    EXPECT_EQ(local, row.local);
    EXPECT_EQ(rows(*sync.ArchiveTable(), false), row.archive);
    std::vector<int> activities;
    for (const LogLine &line : logLines())
        activities.push_back(line.first);
    EXPECT_EQ(activities, row.log);
}

INSTANTIATE_TEST_SUITE_P(Engine, Decision, ::testing::ValuesIn(kRows),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

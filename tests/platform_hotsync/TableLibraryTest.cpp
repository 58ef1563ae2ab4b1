// The table library: records, iteration, the orders and purges the engine relies on,
// categories, and the local table file.

#include "HotSyncTestSupport.h"
#include "TestSupport.h"
#include "TestTable.h"
#include "hvtable/BaseIterator.h"
#include "hvtable/BoolField.h"
#include "hvtable/CategoryMgr.h"
#include "hvtable/DateField.h"
#include "hvtable/IntegerField.h"
#include "hvtable/StringField.h"
#include "hvtable/TableFile.h"

#include <gtest/gtest.h>

#include <QDir>

#include <climits>

using namespace hvtable;
using hstest::addRow;
using hstest::CTestCategory;
using hstest::CTestFloatField;
using hstest::CTestTable;
using hstest::field;

namespace {

class Tables : public ::testing::Test
{
protected:
    void SetUp() override { hstest::registerTestClasses(); }

    std::vector<std::string> names(CTestTable &t)
    {
        std::vector<std::string> out;
        CBaseRecord r(t, 0);
        CBaseIterator it(t, r);
        for (bool ok = it.First(); ok; ok = it.Next())
            out.push_back(field<CStringField>(r, hstest::fName)->GetValue());
        return out;
    }

    // A table with a value of every kind, two categories and an archived row.
    void fill(CTestTable &t)
    {
        addRow(t, 7, eStatusModified, std::string("caf\xE9\0x", 6), true);
        CBaseRecord r(t, 0);
        ASSERT_EQ(t.FindByRecordId(7, r), 0);
        r.SetPrivate(true);
        r.SetCategoryId(200);
        field<CDateField>(r, hstest::fWhen)->SetValue(2208988800LL); // 2040, past 32 bits
        field<CTestFloatField>(r, hstest::fRate)->value = 0.1f;
        addRow(t, 8, eStatusNone, "");
        auto c = std::make_unique<CTestCategory>(3, 200, "Travel", true);
        c->desktopId = 55;
        t.GetCategoryMgr().Add(std::move(c));
        t.GetCategoryMgr().Add(std::make_unique<CCategory>(0, 0, ""));
    }

    hvtest::TempDir dir;
};

TEST_F(Tables, AFileKeepsEveryValueBitForBit)
{
    CTestTable t;
    fill(t);
    const std::string path = dir.file(QStringLiteral("time.dat")).toStdString();
    ASSERT_EQ(t.SaveTo(path), 0);

    CTestTable back;
    ASSERT_EQ(back.ReadFrom(path), 0);
    ASSERT_EQ(back.GetRecordCount(), 2);
    CBaseRecord a(t, 0), b(back, 0);
    for (int row = 0; row < 2; ++row) {
        a.BindToRow(row);
        b.BindToRow(row);
        EXPECT_TRUE(a == b) << row;
        EXPECT_EQ(a.GetArchiveBit(), b.GetArchiveBit());
    }
    b.BindToRow(0);
    EXPECT_EQ(field<CStringField>(b, hstest::fName)->GetValue(), std::string("caf\xE9\0x", 6));
    EXPECT_EQ(field<CDateField>(b, hstest::fWhen)->GetValue(), 2208988800LL);
    EXPECT_EQ(field<CTestFloatField>(b, hstest::fRate)->value, 0.1f);
    EXPECT_TRUE(b.GetArchiveBit());

    const CCategoryMgr &cats = back.GetCategoryMgr();
    ASSERT_EQ(cats.GetCount(), 2);
    const auto *travel = dynamic_cast<const CTestCategory *>(cats.FindByIndex(3));
    ASSERT_TRUE(travel);
    EXPECT_EQ(travel->GetId(), 200);
    EXPECT_EQ(travel->desktopId, 55);
    EXPECT_TRUE(travel->IsNameChanged());
    EXPECT_EQ(cats.FindByIndex(0)->GetName(), "");
}

TEST_F(Tables, TheDumpToolReadsAFileOfAnyClass)
{
    CTestTable t;
    fill(t);
    const QString path = dir.file(QStringLiteral("items.dat"));
    ASSERT_EQ(t.SaveTo(path.toStdString()), 0);
    const hstest::Run r =
        hstest::run(QStringLiteral(HVTABLE_EXECUTABLE), {QStringLiteral("dump"), path});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(
        r.out.startsWith(QStringLiteral("table CTestTable schema CTestSchema name Tests\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("field 7 kind 2 CTestFloatField\n")));
    EXPECT_TRUE(r.out.contains(
        QStringLiteral("category 3 id 200 changed 1 \"Travel\" CTestCategory (4 more bytes)")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("row 0 archived: 7 2 0 true 200 \"caf")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\\x00x\" 2208988800 0.100000001\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("row 1: 8 0 0 false 0 \"\" 0 -1\n")));
}

// A file the table cannot take leaves the table as it was.
struct BadFile {
    const char *name;
    std::function<QByteArray(QByteArray)> change;
};

void PrintTo(const BadFile &c, std::ostream *os)
{
    *os << c.name;
}

class TableFileDamage : public Tables, public ::testing::WithParamInterface<BadFile>
{};

TEST_P(TableFileDamage, IsUnreadableAndChangesNothing)
{
    CTestTable t;
    fill(t);
    const QString path = dir.file(QStringLiteral("time.dat"));
    ASSERT_EQ(t.SaveTo(path.toStdString()), 0);
    ASSERT_TRUE(hvtest::writeFile(path, GetParam().change(hvtest::fileBytes(path))));
    CTestTable target;
    addRow(target, 1, 0, "mine");
    EXPECT_EQ(target.ReadFrom(path.toStdString()), kTblFileUnreadable) << GetParam().name;
    EXPECT_EQ(names(target), std::vector<std::string>{"mine"});
    int code = 0;
    EXPECT_FALSE(CBaseTable::CreateFromFile(path.toStdString(), &code));
    EXPECT_EQ(code, kTblFileUnreadable);
}

QByteArray withCrc(QByteArray body)
{
    body.chop(4);
    const std::uint32_t crc =
        crc32(reinterpret_cast<const std::uint8_t *>(body.constData()), std::size_t(body.size()));
    for (int i = 0; i < 4; ++i)
        body.append(char(crc >> (8 * i)));
    return body;
}

INSTANTIATE_TEST_SUITE_P(
    Files, TableFileDamage,
    ::testing::Values(
        BadFile{"OneByteChanged",
                [](QByteArray b) {
                    b[20] = char(b[20] ^ 1);
                    return b;
                }},
        BadFile{"CutShort", [](QByteArray b) { return b.left(b.size() / 2); }},
        BadFile{"AnotherVersion",
                [](QByteArray b) {
                    b[4] = 2;
                    return withCrc(b);
                }},
        BadFile{"AnotherTableClass",
                [](QByteArray b) { return withCrc(b.replace("CTestTable", "CTestTabl2")); }},
        BadFile{
            "AnUnknownFieldClass",
            [](QByteArray b) { return withCrc(b.replace("CTestFloatField", "CTestFloatFiel2")); }},
        BadFile{"NotATableFile", [](QByteArray) { return QByteArray("REGEDIT4\n"); }}),
    [](const ::testing::TestParamInfo<BadFile> &info) { return std::string(info.param.name); });

TEST_F(Tables, AMissingFileIsNoErrorAndAnUnwritableOneLeavesNoTemporaryFile)
{
    CTestTable t;
    addRow(t, 1, 0, "mine");
    EXPECT_EQ(t.ReadFrom(dir.file(QStringLiteral("none.dat")).toStdString()), kTblFileMissing);
    EXPECT_EQ(t.GetRecordCount(), 1);
    EXPECT_EQ(t.SaveTo(dir.file(QStringLiteral("no/such/folder/t.dat")).toStdString()),
              kTblFileNotWritten);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Tables, ATableIsMadeAgainByTheClassNameInItsFile)
{
    CTestTable t;
    fill(t);
    const std::string path = dir.file(QStringLiteral("t.dat")).toStdString();
    ASSERT_EQ(t.SaveTo(path), 0);
    int code = -1;
    const auto made = CBaseTable::CreateFromFile(path, &code);
    ASSERT_TRUE(made);
    EXPECT_EQ(code, 0);
    EXPECT_STREQ(made->GetRuntimeClassName(), "CTestTable");
    EXPECT_EQ(made->GetRecordCount(), 2);
    EXPECT_FALSE(CBaseTable::CreateFromFile(path + ".missing", &code));
    EXPECT_EQ(code, kTblFileMissing);
}

TEST_F(Tables, SortByStatusPutsRemovalsFirstThenSendsKeepingTheirOrder)
{
    CTestTable t;
    addRow(t, 1, eStatusNone, "unchanged-1");
    addRow(t, 2, eStatusAdded, "added");
    addRow(t, 3, eStatusDeleted, "deleted");
    addRow(t, 4, eStatusModified, "modified");
    addRow(t, 5, eStatusPending, "pending");
    addRow(t, 6, eStatusNone, "archived", true);
    addRow(t, 7, eStatusNone, "unchanged-2");
    ASSERT_EQ(t.SortByStatus(), 0);
    EXPECT_EQ(names(t),
              (std::vector<std::string>{"deleted", "pending", "archived", "added", "modified",
                                        "unchanged-1", "unchanged-2"}));
}

TEST_F(Tables, FindBindsTheFirstRowWithTheIdAndPurgesRemoveDeletedRows)
{
    CTestTable t;
    addRow(t, 5, eStatusDeleted, "first");
    addRow(t, 5, eStatusNone, "second");
    addRow(t, 6, eStatusAdded, "other");
    CBaseRecord r(t, 0);
    ASSERT_EQ(t.FindByRecordId(5, r), 0);
    EXPECT_EQ(r.GetRow(), 0);
    EXPECT_EQ(t.FindByRecordId(9, r), kTblNotFound);
    EXPECT_FALSE(r.IsBound());
    ASSERT_EQ(t.PurgeDeletedRecords(), 0);
    EXPECT_EQ(names(t), (std::vector<std::string>{"second", "other"}));
    ASSERT_EQ(t.PurgeAllRecords(), 0);
    EXPECT_EQ(t.GetRecordCount(), 0);
}

// Each search sees the rows as they stand after the table changed since the last one.
TEST_F(Tables, FindFollowsAppendsSortsPurgesIdChangesAndFileReads)
{
    CTestTable t;
    addRow(t, 5, eStatusNone, "kept");
    addRow(t, 6, eStatusDeleted, "deleted");
    CBaseRecord r(t, 0);
    const auto rowOf = [&](std::int32_t id) {
        return t.FindByRecordId(id, r) == 0 ? r.GetRow() : -1;
    };
    ASSERT_EQ(rowOf(6), 1);
    addRow(t, 7, eStatusAdded, "appended");
    EXPECT_EQ(rowOf(7), 2);
    ASSERT_EQ(t.SortByStatus(), 0); // deleted, appended, kept
    EXPECT_EQ(rowOf(5), 2);
    EXPECT_EQ(rowOf(6), 0);
    ASSERT_EQ(t.PurgeDeletedRecords(), 0);
    EXPECT_EQ(rowOf(6), -1);
    EXPECT_EQ(rowOf(7), 0);
    ASSERT_EQ(t.FindByRecordId(7, r), 0);
    field<CIntegerField>(r, hstest::fId)->SetValue(9);
    EXPECT_EQ(rowOf(7), -1);
    EXPECT_EQ(rowOf(9), 0);

    CTestTable other;
    addRow(other, 8, eStatusNone, "from file");
    const std::string path = dir.file(QStringLiteral("find.dat")).toStdString();
    ASSERT_EQ(other.SaveTo(path), 0);
    ASSERT_EQ(t.ReadFrom(path), 0);
    EXPECT_EQ(rowOf(9), -1);
    EXPECT_EQ(rowOf(8), 0);
    ASSERT_EQ(t.PurgeAllRecords(), 0);
    EXPECT_EQ(rowOf(8), -1);
}

TEST_F(Tables, AppendCopyTakesIdStatusAndArchiveBitOnlyWithAllFields)
{
    CTestTable t;
    addRow(t, 9, eStatusModified, "source", true);
    CBaseRecord src(t, 0), dst(t, 0);
    src.BindToRow(0);
    field<CTestFloatField>(src, hstest::fRate)->value = 2.5f;
    ASSERT_EQ(t.AppendCopy(src, dst, true), 0);
    ASSERT_EQ(t.AppendCopy(src, dst, false), 0);
    std::int32_t id = -1, status = -1;
    dst.BindToRow(1);
    dst.GetRecordId(id);
    dst.GetStatus(status);
    EXPECT_EQ(id, 9);
    EXPECT_EQ(status, eStatusModified);
    EXPECT_TRUE(dst.GetArchiveBit());
    dst.BindToRow(2);
    dst.GetRecordId(id);
    dst.GetStatus(status);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(dst.GetArchiveBit());
    EXPECT_EQ(field<CStringField>(dst, hstest::fName)->GetValue(), "source");
    EXPECT_EQ(field<CTestFloatField>(dst, hstest::fRate)->value, 2.5f);

    CBaseRecord unbound(t, 0);
    ASSERT_EQ(t.AppendCopy(unbound, dst, true), 0);
    EXPECT_EQ(t.GetRecordCount(), 3);
}

TEST_F(Tables, AnUnboundRecordHasNoValues)
{
    CTestTable t;
    CBaseRecord r(t, 1), other(t, 0);
    std::int32_t v = 0;
    bool b = false;
    EXPECT_EQ(r.GetRecordId(v), kTblFieldMissing);
    EXPECT_EQ(r.SetStatus(1), kTblFieldMissing);
    EXPECT_EQ(r.GetPrivate(b), kTblFieldMissing);
    EXPECT_EQ(r.SetArchiveBit(true), kTblFieldMissing);
    EXPECT_EQ(r.BindToRow(0), kTblFieldMissing);
    EXPECT_FALSE(r == other);
    EXPECT_EQ(r.Assign(other), kTblFieldMissing);
    EXPECT_EQ(r.GetChangeMode(), 1);
}

TEST_F(Tables, FieldsOfAnotherKindAreNeitherAssignedNorCompared)
{
    CIntegerField i(3);
    CStringField s("3");
    EXPECT_EQ(i.Assign(s), kTblKindMismatch);
    EXPECT_EQ(i.GetValue(), 3);
    EXPECT_EQ(s.Compare(i), kTblKindMismatch);
    EXPECT_EQ(CDateField(5).Compare(CDateField(6)), 1);
    EXPECT_EQ(CBoolField(true).Compare(CBoolField(true)), 0);
}

TEST_F(Tables, NoCodeAnEngineMayPassOnLooksLikeALostConnection)
{
    for (const int code : {kTblFileUnreadable, kTblFileNotWritten, kTblKindMismatch, kTblNotFound,
                           kTblCategoryRefused, kTblNoField})
        EXPECT_EQ(code & 0x2000, 0) << std::hex << code;
}

struct AddCase {
    int index;
    bool accepted;
};

TEST_F(Tables, TheCategoryManagerRefusesBadOrTakenIndexesAndAFullList)
{
    CCategoryMgr mgr;
    for (const AddCase c : {AddCase{-1, false}, AddCase{16, false}, AddCase{0, true},
                            AddCase{5, true}, AddCase{5, false}})
        EXPECT_EQ(mgr.Add(std::make_unique<CCategory>(c.index, c.index, "")) == 0, c.accepted)
            << c.index;
    for (int i = 1; i < 16; ++i)
        mgr.Add(std::make_unique<CCategory>(i, 100 + i, "n" + std::to_string(i)));
    EXPECT_EQ(mgr.GetCount(), 16);
    EXPECT_EQ(mgr.GetFreeIndex(), -1);
    EXPECT_EQ(mgr.Add(std::make_unique<CCategory>(3, 1, "")), kTblCategoryRefused);
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(mgr.GetAt(p)->GetIndex(), p);
}

TEST_F(Tables, TheCategoryManagerHandsOutFreePlacesAndIds)
{
    CCategoryMgr mgr;
    EXPECT_EQ(mgr.GetFreeIndex(), 1); // 0 is the handheld's Unfiled
    EXPECT_EQ(mgr.GetNewId(), 128);
    mgr.Add(std::make_unique<CCategory>(1, 128, "Travel"));
    mgr.Add(std::make_unique<CCategory>(2, 129, "\xC9t\xE9"));
    EXPECT_EQ(mgr.GetFreeIndex(), 3);
    EXPECT_EQ(mgr.GetNewId(), 130);
    EXPECT_EQ(mgr.FindByName("TRAVEL")->GetId(), 128);
    EXPECT_EQ(mgr.FindByName("\xE9T\xC9")->GetIndex(), 2); // Windows-1252 letters fold too
    EXPECT_EQ(mgr.FindById(129)->GetName(), "\xC9t\xE9");
    EXPECT_FALSE(mgr.FindByName("Trave"));
    CCategoryMgr ids;
    for (int i = 0; i < 16; ++i)
        ids.Add(std::make_unique<CCategory>(i, 128 + i, ""));
    EXPECT_EQ(ids.GetNewId(), 144);
    EXPECT_EQ(ids.Remove(4), 0);
    EXPECT_EQ(ids.Remove(4), kTblNotFound);
    EXPECT_EQ(ids.GetNewId(), 132);
    CCategory named(1, 1, std::string(20, 'x'));
    EXPECT_EQ(named.GetName().size(), 15u);
}

} // namespace

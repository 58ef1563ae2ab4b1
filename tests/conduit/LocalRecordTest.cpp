// The local records: typed field access, the change rule of the setters, and the float field
// through a table file.

#include "ClientSync.h"
#include "ConduitTestSupport.h"
#include "FloatField.h"
#include "TestSupport.h"
#include "hvtable/IntegerField.h"
#include "hvtable/StringField.h"

#include <cstring>

using namespace ctest;

namespace {

// Exercises the typed setters and getters of a client record, mostly on one blank record that
// SetUp appends to a fresh table. The change-rule tests fix a starting value, status and change
// mode, call a setter and read the status back. The others check the error code for unusable
// fields, the presence tests and single-precision storage, the last also through a saved and
// reloaded table. A float field is tested alone too, without a table.
class LocalRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerClientClasses();
        table.AppendBlankRecord(record);
    }
    CClientTable table;
    CClientRecord record{table};
};

struct ChangeCase {
    const char *name;
    std::uint16_t mode;
    std::int32_t status;
    double value; // set over a rate of 2.5
    std::int32_t statusAfter;
};

void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChangeRule : public LocalRecord, public ::testing::WithParamInterface<ChangeCase>
{};

TEST_P(ChangeRule, ASetterMarksAChangedRecordModified)
{
    const ChangeCase &c = GetParam();
    // The starting status is set after the starting rate, so a mark left by this first SetFloat is
    // overwritten, and the mode under test comes last.
    record.SetFloat(2.5, cfRate);
    record.SetStatus(c.status);
    record.SetChangeMode(c.mode);
    ASSERT_EQ(record.SetFloat(c.value, cfRate), 0);
    std::int32_t status = -1;
    record.GetStatus(status);
    EXPECT_EQ(status, c.statusAfter);
    double v = 0;
    record.GetFloat(v, cfRate);
    // The new value is stored even where the status stays put: with mode 0, 3.0 replaces 2.5 and
    // the status remains 0.
    EXPECT_EQ(v, float(c.value));
}

INSTANTIATE_TEST_SUITE_P(Records, ChangeRule,
                         ::testing::Values(ChangeCase{"SameValueKeepsStatus", 1, 0, 2.5, 0},
                                           ChangeCase{"NewValueModifies", 1, 0, 3.0, 2},
                                           ChangeCase{"AnAddedRecordStaysAdded", 1, 1, 3.0, 1},
                                           ChangeCase{"ModeZeroNeverChanges", 0, 0, 3.0, 0},
                                           ChangeCase{"APendingRecordBecomesModified", 1, 8, 3.0,
                                                      2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LocalRecord, EachTypedSetterFollowsTheRule)
{
    record.SetChangeMode(1);
    // Resets the status before calling the setter, so each result belongs to that one call; the
    // field values carry over from one expectation to the next.
    const auto statusAfter = [&](auto &&set) {
        record.SetStatus(0);
        set();
        std::int32_t s = -1;
        record.GetStatus(s);
        return s;
    };
    EXPECT_EQ(statusAfter([&] { record.SetString("", cfName); }), 0);
    EXPECT_EQ(statusAfter([&] { record.SetString("Acme", cfName); }), 2);
    EXPECT_EQ(statusAfter([&] { record.SetInteger(0, cfDesktopId); }), 0);
    EXPECT_EQ(statusAfter([&] { record.SetInteger(9, cfDesktopId); }), 2);
    // The same call twice: the first turns false into true and gives 2, the second finds true
    // already there and gives 0.
    EXPECT_EQ(statusAfter([&] { record.SetBool(true, fldPrivate); }), 2);
    EXPECT_EQ(statusAfter([&] { record.SetBool(true, fldPrivate); }), 0);
}

TEST_F(LocalRecord, AnUnboundRecordOrAMissingFieldGives24577)
{
    CClientRecord unbound(table);
    std::string s;
    std::int32_t i;
    std::int64_t d;
    double f;
    // Both records run through the same checks since both causes give the same code; a caller
    // cannot tell a missing row from an unusable field by it.
    for (CClientRecord *r : {&unbound, &record}) {
        const bool bound = r->IsBound();
        // Unbound: every field; bound: a field of another kind or past the schema.
        const int text = bound ? cfRate : cfName;
        const int number = bound ? cfName : cfDesktopId;
        const int rate = bound ? cfName : cfRate;
        EXPECT_EQ(r->SetString("x", text), 24577);
        EXPECT_EQ(r->SetInteger(1, number), 24577);
        EXPECT_EQ(r->SetFloat(1.0, rate), 24577);
        EXPECT_EQ(r->SetDate(1, 42), 24577);
        EXPECT_EQ(r->SetBool(true, bound ? int(cfName) : int(fldPrivate)), 24577);
        EXPECT_EQ(r->GetString(s, text), 24577);
        EXPECT_EQ(r->GetInteger(i, number), 24577);
        EXPECT_EQ(r->GetFloat(f, rate), 24577);
        EXPECT_EQ(r->GetDate(d, 42), 24577);
        EXPECT_FALSE(r->HasString(text));
        EXPECT_FALSE(r->IsFloatSet(rate));
        EXPECT_FALSE(r->GetBool(bound ? int(cfName) : int(fldPrivate)));
    }
}

TEST_F(LocalRecord, PresenceTests)
{
    EXPECT_FALSE(record.HasString(cfName));
    EXPECT_FALSE(record.IsFloatSet(cfRate)); // a new float field holds -1.0
    record.SetString("a", cfName);
    // Zero is a real rate and counts as set; -1.0 is the value that reads as unset.
    record.SetFloat(0.0, cfRate);
    EXPECT_TRUE(record.HasString(cfName));
    EXPECT_TRUE(record.IsFloatSet(cfRate));
    record.SetToSave(true);
    EXPECT_TRUE(record.IsToSave());
}

TEST(FloatField, AssignmentAndComparisonWithAnotherKind)
{
    CFloatField f(2.5);
    const hvtable::CIntegerField other(3);
    // A field of another kind is refused and the old 2.5 stays. Compare has a code of its own for
    // this, 16646, apart from the 0 and 1 it gives for equal and greater.
    EXPECT_EQ(f.Assign(other), 16645);
    EXPECT_EQ(f.GetValue(), 2.5f);
    EXPECT_EQ(f.Compare(other), 16646);
    EXPECT_EQ(f.Compare(CFloatField(2.5)), 0);
    EXPECT_EQ(f.Compare(CFloatField(2.25)), 1);
    EXPECT_EQ(f.Assign(CFloatField(7.0)), 0);
    EXPECT_EQ(f.GetValue(), 7.0f);
    EXPECT_TRUE(CFloatField(1.0) < CFloatField(2.0));
    EXPECT_TRUE(CFloatField(3.0) > CFloatField(2.0));
    EXPECT_EQ(CFloatField().GetValue(), -1.0f);
    EXPECT_STREQ(CFloatField().GetRuntimeClassName(), "CFloatField");
}

// Through the table file a float keeps its single-precision bits: 0.1 comes back as the
// single nearest to it, not as 0.1.
TEST_F(LocalRecord, AFloatKeepsItsBitsThroughTheTableFile)
{
    hvtest::TempDir dir;
    const std::string file = dir.file(QStringLiteral("t.dat")).toStdString();
    record.SetFloat(0.1, cfRate);
    CClientRecord second(table);
    table.AppendBlankRecord(second);
    // Writing -1.0 explicitly gives the same state as never setting the rate, and row 1 must still
    // read as unset after loading.
    second.SetFloat(-1.0, cfRate);
    ASSERT_EQ(table.SaveTo(file), 0);
    CClientTable back;
    ASSERT_EQ(back.ReadFrom(file), 0);
    CClientRecord r(back);
    ASSERT_EQ(r.BindToRow(0), 0);
    double v = 0;
    r.GetFloat(v, cfRate);
    EXPECT_EQ(v, double(0.1f));
    EXPECT_NE(v, 0.1);
    ASSERT_EQ(r.BindToRow(1), 0);
    EXPECT_FALSE(r.IsFloatSet(cfRate));
}

} // namespace

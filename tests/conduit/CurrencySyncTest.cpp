// The currency synchronisation: the eight handheld slots against tblCurrency in every sync type,
// on a fresh desktop database (seeded with "US Dollar" $ and "Mileage" mi, neither on the
// handheld), with currencies that share a symbol, slots that fail, and a failed run.

#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitTestSupport.h"
#include "ConduitUser.h"
#include "CurrencyTable.h"
#include "DbApiCurrency.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "hvhs/ConduitAbi.h"

#include <QStringList>

using namespace ctest;
using hvtest::RawDb;

namespace {

constexpr std::int32_t kNone = CCurrencyTable::kNoDesktopId;
constexpr int kUsDollar = 1; // seeded, symbol "$"

class CurrencySync : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp();
        path = hvtest::makeDatabase(dir);
        g_settings = ConduitSettings();
        g_settings.DatabasePath = path;
        exec(QStringLiteral("INSERT INTO tblUserPref (LockAfterSync) VALUES (0)"));
        exec(QStringLiteral("INSERT INTO tblUser (UserName, UserPrefId) VALUES ('jo', "
                            "last_insert_rowid())"));
        g_user = ConduitUser();
        g_user.UserId = 1;
        g_currencyTable.Clear();
        ASSERT_EQ(OpenDesktopDatabase(), 0);
    }
    void TearDown() override
    {
        CloseDesktopDatabase();
        g_user = ConduitUser();
        g_settings = ConduitSettings();
        g_currencyTable.Clear();
    }
    void exec(const QString &sql) { RawDb(path).exec(sql); }
    QVariant value(const QString &sql) { return RawDb(path).value(sql); }

    // A tblSync row of a currency (table id 8): its SyncId.
    int syncRow(const QVariant &hpcId, bool deleted = false)
    {
        exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                            "VALUES (8, %1, 1, %2, 1)")
                 .arg(hpcId.isNull() ? QStringLiteral("NULL") : hpcId.toString())
                 .arg(deleted ? 1 : 0));
        return value(QStringLiteral("SELECT max(SyncId) FROM tblSync")).toInt();
    }
    // A desktop currency, to be on the handheld (a tblSync row; hpcId NULL: not yet there)
    // unless `linked` is false: its CurrencyId.
    int currency(const char *symbol, double rate, const QVariant &hpcId = QVariant(),
                 bool linked = true)
    {
        const QString sync = linked ? QString::number(syncRow(hpcId)) : QStringLiteral("NULL");
        exec(QStringLiteral("INSERT INTO tblCurrency (CurrencyName, CurrencySymbol, ExchangeRate, "
                            "SyncId) VALUES ('%1 name', '%1', %2, %3)")
                 .arg(QLatin1String(symbol))
                 .arg(rate, 0, 'g', 17)
                 .arg(sync));
        return value(QStringLiteral("SELECT max(CurrencyId) FROM tblCurrency")).toInt();
    }
    void link(int currencyId, const QVariant &hpcId)
    {
        exec(QStringLiteral("UPDATE tblCurrency SET SyncId = %1 WHERE CurrencyId = %2")
                 .arg(syncRow(hpcId))
                 .arg(currencyId));
    }
    // The handheld's slots as read from its application information.
    void handheld(const std::vector<std::pair<const char *, double>> &given)
    {
        g_currencyTable.Clear();
        for (std::size_t i = 0; i < given.size(); ++i)
            g_currencyTable[int(i)] = {given[i].first, given[i].second, kNone};
    }
    // "symbol rate #desktop id" of each slot, "-" for a free one.
    static QStringList table()
    {
        QStringList out;
        for (int i = 0; i < CCurrencyTable::kSlots; ++i) {
            const CurrencySlot &s = g_currencyTable[i];
            if (s.symbol.empty() && s.desktopId == kNone)
                out << QStringLiteral("-");
            else
                out << QStringLiteral("%1 %2 #%3")
                           .arg(QString::fromStdString(s.symbol))
                           .arg(s.rate)
                           .arg(s.desktopId == kNone ? QStringLiteral("none")
                                                     : QString::number(s.desktopId));
        }
        return out;
    }
    // "name symbol rate hpc=H deleted=D dirty=B" of a currency; "gone" when there is none.
    QString row(int currencyId)
    {
        const auto text = RawDb(path).text(
            QStringLiteral(
                "SELECT tblCurrency.CurrencyName || ' ' || tblCurrency.CurrencySymbol || "
                "' ' || tblCurrency.ExchangeRate || ' hpc=' || ifnull(tblSync.HpcId, "
                "'null') || ' deleted=' || ifnull(tblSync.Deleted, 'null') || ' dirty=' "
                "|| ifnull(tblSync.DirtyBits, 'null') FROM tblCurrency LEFT JOIN tblSync "
                "ON tblCurrency.SyncId = tblSync.SyncId WHERE CurrencyId = %1")
                .arg(currencyId));
        return text ? *text : QStringLiteral("gone");
    }
    int currencyOf(const char *symbol, const char *name = "<From Pilot>")
    {
        return value(
                   QStringLiteral("SELECT CurrencyId FROM tblCurrency WHERE CurrencySymbol = '%1' "
                                  "AND CurrencyName = '%2'")
                       .arg(QLatin1String(symbol), QLatin1String(name)))
            .toInt();
    }
    long long count(const QString &sql) { return RawDb(path).count(sql); }
    bool logged(const char *start)
    {
        for (const auto &[activity, text] : logLines())
            if (activity == -1 && text.rfind(start, 0) == 0)
                return true;
        return false;
    }

    hvtest::TempDir dir;
    QString path;
};

TEST_F(CurrencySync, DesktopToHandheldFillsTheSlotsInOrder)
{
    const int dm = currency("DM", 1.5);
    const int ff = currency("FF", 0.0, 5); // no rate reaches the handheld as 1.0
    currency("ITL", 0.5, QVariant(), false);
    const int sfr = currency("SFr", 1.25, 2);
    handheld({{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"F", 6}, {"G", 7}, {"H", 8}});

    ASSERT_EQ(g_dbApiCurrency.Synchronize(ePCtoHH), 0);
    EXPECT_EQ(table(),
              (QStringList{QStringLiteral("DM 1.5 #%1").arg(dm), QStringLiteral("FF 1 #%1").arg(ff),
                           QStringLiteral("SFr 1.25 #%1").arg(sfr), "-", "-", "-", "-", "-"}));
    EXPECT_EQ(row(dm), "DM name DM 1.5 hpc=0 deleted=0 dirty=0");
    EXPECT_EQ(row(ff), "FF name FF 0.0 hpc=1 deleted=0 dirty=0");
    EXPECT_EQ(row(sfr), "SFr name SFr 1.25 hpc=2 deleted=0 dirty=0");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCurrency")), 6);
}

TEST_F(CurrencySync, OnlyEightCurrenciesFindASlot)
{
    std::vector<int> ids;
    for (const char *symbol : {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8"})
        ids.push_back(currency(symbol, 2.0));
    ASSERT_EQ(g_dbApiCurrency.Synchronize(ePCtoHH), 0);
    EXPECT_EQ(g_currencyTable[7].symbol, "C7");
    EXPECT_EQ(row(ids[8]), "C8 name C8 2.0 hpc=null deleted=0 dirty=1");

    // Fast: eight handheld symbols and a new desktop symbol first: the placing ends there, the
    // desktop currency of S3 is not placed but still linked from the handheld's slot.
    exec(QStringLiteral("DELETE FROM tblCurrency; DELETE FROM tblSync"));
    const int fresh = currency("NEW", 3.0);
    const int s3 = currency("S3", 4.0);
    handheld(
        {{"S0", 1}, {"S1", 1}, {"S2", 1}, {"S3", 1.5}, {"S4", 1}, {"S5", 1}, {"S6", 1}, {"S7", 1}});
    ASSERT_EQ(g_dbApiCurrency.Synchronize(eFast), 0);
    EXPECT_EQ(row(fresh), "NEW name NEW 3.0 hpc=null deleted=0 dirty=1");
    EXPECT_EQ(row(s3), "S3 name S3 1.5 hpc=3 deleted=0 dirty=0");
    EXPECT_EQ(g_currencyTable[3].desktopId, s3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCurrency WHERE CurrencyName = "
                                   "'<From Pilot>'")),
              7);
}

TEST_F(CurrencySync, FastSyncMatchesSymbolsIgnoringCaseAndTakesTheDesktopsSpelling)
{
    const int dm = currency("DM", 1.5);
    handheld({{"US$", 1.0}, {"", 0}, {"dm", 2.0}});
    ASSERT_EQ(g_dbApiCurrency.Synchronize(eFast), 0);
    const int usd = currencyOf("US$");
    EXPECT_EQ(table(),
              (QStringList{QStringLiteral("US$ 1 #%1").arg(usd), "-",
                           QStringLiteral("DM 1.5 #%1").arg(dm), "-", "-", "-", "-", "-"}));
    EXPECT_EQ(row(dm), "DM name DM 1.5 hpc=2 deleted=0 dirty=0");
    EXPECT_EQ(row(usd), "<From Pilot> US$ 1.0 hpc=0 deleted=0 dirty=0");
}

TEST_F(CurrencySync, DeletedDesktopCurrenciesLeaveTheirSlots)
{
    syncRow(3, true); // the desktop deleted the currency of slot 3: only its mark is left
    handheld({{"DM", 2.0}, {"", 0}, {"", 0}, {"ITL", 0.5}});
    ASSERT_EQ(g_dbApiCurrency.Synchronize(eSlow), 0);
    EXPECT_TRUE(g_currencyTable[3].symbol.empty());
    EXPECT_EQ(g_currencyTable[3].desktopId, kNone);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblSync WHERE Deleted = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCurrency WHERE CurrencySymbol = "
                                   "'ITL'")),
              0);
    EXPECT_EQ(row(currencyOf("DM")), "<From Pilot> DM 2.0 hpc=0 deleted=0 dirty=0");
}

TEST_F(CurrencySync, HandheldSymbolsComeInWithTheirRates)
{
    const int dm = currency("DM", 1.5, 0);
    handheld({{"DM", 2000000.0}, {"NOK", 2000000.0}, {"SEK", -1.0}, {"DKK", 0.375}});
    ASSERT_EQ(g_dbApiCurrency.Synchronize(eHHtoPC), 0);
    // An existing currency takes any rate; a new one only rates from 0 to 1000000.
    EXPECT_EQ(row(dm), "DM name DM 2000000.0 hpc=0 deleted=0 dirty=0");
    EXPECT_EQ(row(currencyOf("NOK")), "<From Pilot> NOK 1.0 hpc=1 deleted=0 dirty=0");
    EXPECT_EQ(row(currencyOf("SEK")), "<From Pilot> SEK 1.0 hpc=2 deleted=0 dirty=0");
    EXPECT_EQ(row(currencyOf("DKK")), "<From Pilot> DKK 0.375 hpc=3 deleted=0 dirty=0");
    EXPECT_EQ(g_currencyTable[0].desktopId, dm);
    EXPECT_EQ(g_currencyTable[1].desktopId, currencyOf("NOK"));
    EXPECT_EQ(g_currencyTable[1].rate, 2000000.0); // the handheld keeps its own
}

// Blanks around a handheld symbol: the desktop's currency of that symbol in bringing the slots
// in, but not in placing the desktop's currencies.
TEST_F(CurrencySync, TrimmedSymbolsCountWhenTheSlotsComeIn)
{
    const int dm = currency("DM", 1.5, QVariant(), false);
    handheld({{" DM ", 2.0}});
    ASSERT_EQ(g_dbApiCurrency.Synchronize(eHHtoPC), 0);
    EXPECT_EQ(row(dm), "DM name DM 2.0 hpc=0 deleted=0 dirty=0");
    EXPECT_EQ(g_currencyTable[0].desktopId, dm);

    // Fast, with DM to be placed: " DM " is not its slot, so DM takes a free one; the slot of
    // " DM " names DM too and leaves its link and rate alone.
    exec(QStringLiteral("UPDATE tblSync SET HpcId = NULL, DirtyBits = 1"));
    handheld({{"", 0}, {" DM ", 2.5}});
    ASSERT_EQ(g_dbApiCurrency.Synchronize(eFast), 0);
    EXPECT_EQ(table(),
              (QStringList{QStringLiteral("DM 2 #%1").arg(dm),
                           QStringLiteral(" DM  2.5 #%1").arg(dm), "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(row(dm), "DM name DM 2.0 hpc=0 deleted=0 dirty=0");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCurrency")), 3);
}

// Handheld to desktop: the handheld's currencies replace the desktop's; one it no longer has is
// deleted at the end, or only unlinked while an expense uses it. A new currency never takes
// over the handheld row of an old one of the same slot.
TEST_F(CurrencySync, HandheldToDesktopDeletesTheCurrenciesTheHandheldLacks)
{
    const int dm = currency("DM", 1.5, 0);
    const int ff = currency("FF", 0.25, 1);
    const int sfr = currency("SFr", 1.25, 3);
    exec(QStringLiteral("INSERT INTO tblExpense (UserId, ExpenseAmount, CurrencyId) VALUES (1, "
                        "5, %1)")
             .arg(ff));
    handheld({{"DM", 2.0}, {"", 0}, {"", 0}, {"NOK", 0.125}});
    ASSERT_EQ(g_dbApiCurrency.Synchronize(eHHtoPC), 0);
    const int nok = currencyOf("NOK");
    EXPECT_EQ(row(dm), "DM name DM 2.0 hpc=0 deleted=0 dirty=0");
    EXPECT_EQ(row(nok), "<From Pilot> NOK 0.125 hpc=3 deleted=0 dirty=0");
    EXPECT_EQ(row(sfr), "SFr name SFr 1.25 hpc=3 deleted=1 dirty=1");
    EXPECT_EQ(table(),
              (QStringList{QStringLiteral("DM 2 #%1").arg(dm), "-", "-",
                           QStringLiteral("NOK 0.125 #%1").arg(nok), "-", "-", "-", "-"}));

    ASSERT_EQ(g_dbApiCurrency.FlushMarkedForDelete(), 0);
    EXPECT_EQ(row(sfr), "gone");
    EXPECT_EQ(row(ff), "FF name FF 0.25 hpc=null deleted=null dirty=null");
    EXPECT_EQ(row(nok), "<From Pilot> NOK 0.125 hpc=3 deleted=0 dirty=0");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblSync WHERE Deleted = 1")), 0);
}

// Two desktop currencies of one symbol, each in a slot of its own: each keeps its own rate and
// link whatever the sync type, and neither is lost.
TEST_F(CurrencySync, CurrenciesOfOneSymbolNeverOverwriteEachOther)
{
    for (const std::int32_t type : {eFast, eSlow, eHHtoPC}) {
        SCOPED_TRACE(type);
        exec(QStringLiteral("DELETE FROM tblCurrency WHERE CurrencyId > 3; DELETE FROM tblSync; "
                            "UPDATE tblCurrency SET SyncId = NULL, ExchangeRate = 1.0 WHERE "
                            "CurrencyId = 1"));
        link(kUsDollar, 0);
        const int cad = currency("$", 0.75, 1);
        handheld({{"$", 1.0}, {"$", 0.625}});
        ASSERT_EQ(g_dbApiCurrency.Synchronize(type), 0);
        // Placing gives the slots the desktop's rates; a copy from the handheld takes its own.
        const char *cadRate = type == eHHtoPC ? "0.625" : "0.75";
        EXPECT_EQ(row(kUsDollar), "US Dollar $ 1.0 hpc=0 deleted=0 dirty=0");
        EXPECT_EQ(row(cad), QStringLiteral("$ name $ %1 hpc=1 deleted=0 dirty=0").arg(cadRate));
        EXPECT_EQ(g_currencyTable[0].desktopId, kUsDollar);
        EXPECT_EQ(g_currencyTable[1].desktopId, cad);
        EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT SyncId) FROM tblCurrency WHERE "
                                       "CurrencySymbol = '$'")),
                  2);
        ASSERT_EQ(g_dbApiCurrency.FlushMarkedForDelete(), 0);
        EXPECT_NE(row(cad), "gone");
    }
}

// A slot whose currency cannot be written is reported and undone; it names no currency (never
// one by default, never a link of -1), and the other slots still come in.
TEST_F(CurrencySync, ASlotThatFailsIsUndoneAndNamesNoCurrency)
{
    const struct {
        const char *what;
        const char *trigger;
    } cases[] = {
        {"insert refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON tblCurrency WHEN NEW.CurrencySymbol = 'BAD' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"handheld row refused",
         "CREATE TRIGGER refuse BEFORE INSERT ON tblSync WHEN NEW.TableId = 8 AND NEW.HpcId = 0 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        hvhs::HotSyncLog::instance().clear();
        exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse; DELETE FROM tblSync; DELETE FROM "
                            "tblCurrency WHERE CurrencyId > 3"));
        exec(QLatin1String(c.trigger));
        handheld({{"BAD", 2.0}, {"NOK", 0.125}});
        ASSERT_EQ(g_dbApiCurrency.Synchronize(eHHtoPC), 0);
        EXPECT_EQ(g_currencyTable[0].desktopId, kNone);
        EXPECT_EQ(g_currencyTable[1].desktopId, currencyOf("NOK"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCurrency WHERE CurrencySymbol = "
                                       "'BAD' OR SyncId = -1 OR CurrencyId = 1 AND SyncId IS NOT "
                                       "NULL")),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblSync WHERE HpcId = 0")), 0);
        EXPECT_TRUE(logged("CDbApiCurrency::AddCurrenciesHHtoPC() ")
                    || logged("CDbApiDataSource::SetSyncStatus "));
    }
}

TEST_F(CurrencySync, AFailedSynchronisationLeavesTheDesktopAndTheSlotsAsTheyWere)
{
    const int dm = currency("DM", 1.5);
    const int ff = currency("FF", 0.25);
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblSync WHEN NEW.HpcId = 1 BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END"));
    handheld({{"NOK", 0.125}});
    const QStringList before = table();
    EXPECT_EQ(g_dbApiCurrency.Synchronize(ePCtoHH), 4101);
    EXPECT_EQ(table(), before);
    EXPECT_EQ(row(dm), "DM name DM 1.5 hpc=null deleted=0 dirty=1");
    EXPECT_EQ(row(ff), "FF name FF 0.25 hpc=null deleted=0 dirty=1");
    EXPECT_TRUE(logged("CDbApiCurrency::Synchronize "));
    const auto lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().second.back(), '\n');
}

TEST_F(CurrencySync, WithoutIntegrationNothingHappens)
{
    g_settings.MSAccessIntegrate = 0;
    const int dm = currency("DM", 1.5);
    handheld({{"NOK", 0.125}});
    for (const std::int32_t type : {eFast, eSlow, eHHtoPC, ePCtoHH})
        EXPECT_EQ(g_dbApiCurrency.Synchronize(type), 0);
    EXPECT_EQ(table(), (QStringList{"NOK 0.125 #none", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(row(dm), "DM name DM 1.5 hpc=null deleted=0 dirty=1");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCurrency")), 3);
}

} // namespace

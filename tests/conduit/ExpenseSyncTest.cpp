// The expense synchroniser against an emulated handheld and a desktop database: the database's
// creation, expenses both ways with their currencies and odometers, the exports and QIF files
// (byte for byte as the desktop's QIF export writes the same expenses), one transaction for the
// local and archive saves, deletions, and the log texts.

#include "ConduitApp.h"
#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "CurrencyTable.h"
#include "ExpenseConduitSync.h"
#include "ExpenseSyncFixture.h"
#include "ExpenseTestSupport.h"
#include "hvhs/HandheldStore.h"

#include <QDir>
#include <QRegularExpression>

#include <map>
#include <set>

using namespace ctest;

namespace {

constexpr std::int64_t kMar3 = 888883200; // 1998-03-03 00:00 UTC
constexpr std::uint16_t kMar3Word = 0xBC63;

QByteArray bytes(const Bytes &b)
{
    return QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

TEST_F(ExpenseSyncTest, AFirstSyncCreatesTheExpenseDatabaseWithItsCurrencies)
{
    addCurrency("US$", 1.0);
    addCurrency("DM", 0.5);
    EXPECT_EQ(runExpenseSync(eFast), 0);
    EXPECT_EQ(logLines().back(), (LogLine{20, "Expense Entries"}));
    const auto db = hvhs::HandheldStore(handheldFolder.toStdString()).findFile("ExpenseDB-PEMRIK");
    ASSERT_TRUE(db);
    EXPECT_EQ(hvhs::HandheldStore::load(*db).creator, 0x58706E73u); // 'Xpns'
    // The currencies follow the desktop's currencies; the bytes after the category block as read.
    const Bytes info = expenseAppInfo();
    ASSERT_GE(info.size(), 470u);
    const Slots currencies = handheldSlots();
    EXPECT_EQ(currencies[0], (std::pair<std::string, double>{"US$", 1.0}));
    EXPECT_EQ(currencies[1], (std::pair<std::string, double>{"DM", 0.5}));
    EXPECT_EQ(currencies[2].first, "");
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("expense.dat"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("expense.bak"))));
}

// A lunch of 20.00 at 0.5 in the currency of slot 1, with its names; an expense in a
// currency the handheld has no slot for; one with odometers and a rate of 0 (the desktop's empty
// rate). One fast sync.
class DesktopExpenses : public ExpenseSyncTest
{
protected:
    void SetUp() override;
    int c4 = 0, pound = 0, miles = 0;
};

void DesktopExpenses::SetUp()
{
    ExpenseSyncTest::SetUp();
    addCurrency("US$", 1.0);
    const int dm = addCurrency("DM", 0.5);
    exec(QStringLiteral("INSERT INTO tblCurrency (CurrencyName, CurrencySymbol, ExchangeRate) "
                        "VALUES ('Pound', 'GBP', 1.5)")); // not for the handheld
    c4 = addExpense(
        oleUtc(kMar3),
        QStringLiteral("ExpenseAmount, ExchangeRate, CurrencyId, IsReimburseable, ClientId, "
                       "ExpenseTypeId, PaidById, VendorId, BusinessPurpose"),
        QStringLiteral("20, 0.5, %1, 1, %2, %3, %4, %5, 'Lunch'")
            .arg(dm)
            .arg(item("tblClient", "ClientName", "Acme"),
                 item("tblExpenseType", "ExpenseTypeName", "Meals"),
                 item("tblPaidBy", "PaidByName", "Visa Card"),
                 item("tblVendor", "VendorName", "Cafe")));
    pound = addExpense(
        oleUtc(kMar3), QStringLiteral("ExpenseAmount, ExchangeRate, CurrencyId"),
        QStringLiteral(
            "100, 1.5, (SELECT CurrencyId FROM tblCurrency WHERE CurrencySymbol = 'GBP')"));
    exec(QStringLiteral("INSERT INTO tblExpenseAux (ExpenseAuxId, BeginOdometer, EndOdometer) "
                        "VALUES (7, 1000, 1042.5)"));
    miles = addExpense(
        oleUtc(kMar3),
        QStringLiteral(
            "ExpenseAmount, ExchangeRate, IsReceipt, ExpenseTypeId, Notes, ExpenseAuxId"),
        QStringLiteral("12.34, 0, 1, 163571228, 'a' || char(13, 10) || 'b', 7"));
    ASSERT_EQ(runExpenseSync(eFast), 0);
}

// The converted expense arrives without a rate, in slot 0; odometers travel; no rate is sent
// for a rate of 0.
TEST_F(DesktopExpenses, ReachTheHandheldAsItsApplicationWritesThem)
{
    const std::vector<hvhs::PdbRecord> records = expenseRecords();
    ASSERT_EQ(records.size(), 3u);
    std::map<int, Bytes> byExpense;
    for (const int id : {c4, pound, miles}) {
        const QStringList row = expense(id);
        ASSERT_EQ(row.size(), 18);
        EXPECT_EQ(row[17], QStringLiteral("0")) << id; // no longer dirty
        for (const hvhs::PdbRecord &p : records)
            if (QString::number(p.uniqueId) == row[16])
                byExpense[id] = p.data;
    }
    EXPECT_EQ(bytes(byExpense[c4]),
              bytes(xtest::hex("BC 63 40 34 00 00 00 00 00 00 00 05 0E 1A 3F E0 00 00 00 00 00 00 "
                               "41 63 6D 65 00 4D 65 61 6C 73 00 56 69 73 61 20 43 61 72 64 00 "
                               "43 61 66 65 00 4C 75 6E 63 68 00")));
    const HHExpense converted = decodeExpense(byExpense[pound]);
    EXPECT_EQ(converted.amount, 150.0);
    EXPECT_FALSE(converted.rate);
    EXPECT_EQ(converted.flags, 0);
    EXPECT_EQ(bytes(byExpense[miles]),
              bytes(xtest::hex("BC 63 40 28 AE 14 80 00 00 00 00 02 00 23 40 8F 40 00 00 00 00 00 "
                               "40 90 4A 00 00 00 00 00 4D 69 6C 65 61 67 65 00 61 0A 62 00")));
}

// The new-records file holds what this synchronisation sent or received; the other file every
// record, texts in text mode.
TEST_F(DesktopExpenses, TheExportsShowThemLineByLine)
{
    const QByteArray header = "Category\tSecret\tDate\tReimburseable\tReceipt\tType\tPaid By\t"
                              "Client\tProject\tAmount\tCurrency\tExchange rate\tBegin odometer\t"
                              "End odometer\tBusiness Purpose\tNotes\tUser\t\r\n";
    const QByteArray sent = hvtest::fileBytes(file(QStringLiteral("NewXpns.txt")));
    EXPECT_TRUE(sent.startsWith(header));
    EXPECT_EQ(sent.count("\tJo\t\r\n"), 3);
    const QByteArray lines = hvtest::fileBytes(file(QStringLiteral("xpns.txt")));
    EXPECT_TRUE(lines.startsWith(header));
    EXPECT_TRUE(lines.contains("Unfiled\tFalse\t03/03/1998\tTrue\tFalse\tMeals\tVisa Card\tAcme\t\t"
                               "20.00\tDM\t0.5000\t\t\t\"Lunch\"\t\tJo\t\r\n"))
        << lines.constData();
    EXPECT_TRUE(lines.contains("\t150.00\tUS$\t\t\t\t\t\tJo\t\r\n")) << lines.constData();
    EXPECT_TRUE(lines.contains("\t12.34\tUS$\t\t1000.0\t1042.5\t\t\"a\r\r\nb\"\tJo\t\r\n"))
        << lines.constData();
}

// A hotel, a drive and a lunch from the handheld: the slot's own desktop currency, an empty slot
// none, no rate 1.0, odometers in an auxiliary row, notes with CR LF.
TEST_F(ExpenseSyncTest, HandheldExpensesReachTheDesktopInTheirSlotsCurrency)
{
    const int dm = addCurrency("DM", 0.5);
    HHExpense hotel;
    hotel.date = kMar3Word;
    hotel.amount = 30.0;
    hotel.flags = 2 << 2;
    hotel.type = "Hotel";
    HHExpense drive;
    drive.date = kMar3Word;
    drive.amount = double(12.34f);
    drive.flags = 0x0002 | (1 << 2);
    drive.odometers = std::pair{1000.0, 1042.5};
    drive.type = "Mileage";
    drive.notes = "a\nb";
    HHExpense lunch;
    lunch.date = kMar3Word;
    lunch.amount = 20.0;
    lunch.rate = 0.5;
    lunch.flags = 0x0001 | (5 << 2); // a slot without a currency
    lunch.client = "Acme";
    lunch.paidBy = "Visa Card";
    lunch.payee = "Cafe";
    lunch.purpose = "Lunch";
    Slots currencies;
    currencies[1] = {"dm", 0.75};
    currencies[2] = {"FF", 0.2};
    putExpenses({{0x1001, hotel}, {0x1002, drive}, {0x1003, lunch}}, currencies);

    ASSERT_EQ(runExpenseSync(eFast), 0) << testing::PrintToString(logLines());
    const std::vector<int> ids = expenseIds();
    ASSERT_EQ(ids.size(), 3u);
    const QString day = QStringLiteral("35857"); // 1998-03-03 as the database holds it
    // Date, amount, rate, currency, reimbursable, receipt, private, client, project, type,
    // paid-by, payee, purpose, notes, odometers, handheld id, dirty.
    const QStringList expected[] = {
        {day, "30", "1.0", "FF", "0", "0", "0", "NULL", "NULL", "Hotel", "NULL", "NULL", "NULL",
         "NULL", "NULL", "NULL", QString::number(0x1001), "0"},
        {day, "12.34", "1.0", "DM", "0", "1", "0", "NULL", "NULL", "Mileage", "NULL", "NULL",
         "NULL", "a\r\nb", "1000.0", "1042.5", QString::number(0x1002), "0"},
        {day, "20", "0.5", "NULL", "1", "0", "0", "Acme", "NULL", "NULL", "Visa Card", "Cafe",
         "Lunch", "NULL", "NULL", "NULL", QString::number(0x1003), "0"},
    };
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(expense(ids[i]), expected[i]) << i;
    // The handheld's "dm" is the desktop's DM, which gives it its spelling and rate; FF is new.
    EXPECT_EQ(
        value(QStringLiteral("SELECT ExchangeRate FROM tblCurrency WHERE CurrencyId = %1").arg(dm))
            .toDouble(),
        0.5);
    EXPECT_EQ(handheldSlots()[1], (std::pair<std::string, double>{"DM", 0.5}));
    EXPECT_EQ(value(QStringLiteral("SELECT CurrencyName FROM tblCurrency WHERE CurrencySymbol = "
                                   "'FF'"))
                  .toString(),
              QStringLiteral("<From Pilot>"));
    for (const hvhs::PdbRecord &p : expenseRecords())
        EXPECT_FALSE(p.isDirty());
}

// The QIF files of the expenses of the desktop's QIF export fixtures: the same bytes, file by
// file, as that export writes (the conduit's file names keep ASCII letters and digits only).
TEST_F(ExpenseSyncTest, QifFilesHoldTheDesktopExportsRecordsPerPaidByAccount)
{
    g_settings.QIFFilesToInclude = 2;
    exec(QStringLiteral("INSERT INTO tblPaidBy (PaidById, PaidByName) VALUES (11, 'Amex Gold'), "
                        "(12, 'A.B'), (13, 'A-B'), (14, 'Café Card')"));
    exec(QStringLiteral("INSERT INTO tblVendor (VendorId, VendorName) VALUES (1, 'Chez Café'), "
                        "(2, 'Hotel Ritz')"));
    exec(QStringLiteral("INSERT INTO tblExpenseType (ExpenseTypeId, ExpenseTypeName) VALUES "
                        "(1, 'Meals'), (2, 'Taxi'), (3, 'Hotel'), (4, 'Refund')"));
    const auto day = [](int d) { return oleUtc(886291200 + (d - 1) * 86400); }; // 1998-02-d
    const std::pair<double, QString> rows[] = {
        {day(3) + 0.5,
         "12.5, 2.0, 1, 11, 1, 'Client lunch', 'Receipt' || char(13, 10) || "
         "'attached'"},
        {day(4), "7.25, NULL, 2, 11, NULL, NULL, NULL"},
        {day(5), "30.0, NULL, 3, 12, 2, 'Conference' || char(10) || 'night', NULL"},
        {day(6), "10.0, 0.0, NULL, 13, NULL, NULL, NULL"},
        {day(7), "-3.0, NULL, 4, NULL, NULL, 'Refund', NULL"},
        {day(8), "10.0, 1.100000023841858, 1, 14, NULL, NULL, NULL"},
    };
    for (const auto &[date, values] : rows)
        addExpense(date,
                   QStringLiteral("ExpenseAmount, ExchangeRate, ExpenseTypeId, PaidById, "
                                  "VendorId, BusinessPurpose, Notes"),
                   values);
    const QString folder = file(QStringLiteral("QIF"));
    QDir().mkpath(folder + QStringLiteral("/folder.QIF"));
    hvtest::writeFile(folder + QStringLiteral("/old.QIF"), "D01/01/98\r\nT-1.00\r\n^\r\n");
    hvtest::writeFile(folder + QStringLiteral("/Amex_Gold.qif"), "D01/01/98\r\nT-1.00\r\n^\r\n");
    hvtest::writeFile(folder + QStringLiteral("/notes.txt"), "kept");

    ASSERT_EQ(runExpenseSync(eFast), 0);
    const std::pair<const char *, const char *> files[] = {{"Amex_Gold.QIF", "Amex_Gold.QIF"},
                                                           {"A_B.QIF", "A_B.QIF"},
                                                           {"Caf__Card.QIF", "Café_Card.QIF"},
                                                           {"Unknown.QIF", "Unknown.QIF"}};
    QStringList expected = {QStringLiteral("folder.QIF"), QStringLiteral("notes.txt")};
    for (const auto &[name, fixture] : files) {
        expected << QString::fromUtf8(name);
        EXPECT_EQ(
            hvtest::fileBytes(folder + QLatin1Char('/') + QString::fromUtf8(name)),
            hvtest::fileBytes(QStringLiteral(HV_QIF_FIXTURES "/") + QString::fromUtf8(fixture)))
            << name;
    }
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              expected);

    // Stamped, the folder is a new one each minute and nothing is deleted: a second run in the
    // same minute appends.
    g_settings.TimestampTextFiles = 1;
    ASSERT_EQ(runExpenseSync(eFast), 0);
    ASSERT_EQ(runExpenseSync(eFast), 0);
    const QStringList stamped =
        QDir(userFolder).entryList({QStringLiteral("QIF?*")}, QDir::Dirs, QDir::Name);
    ASSERT_GE(stamped.size(), 1);
    const QByteArray unknown = hvtest::fileBytes(userFolder + stamped.back() + "/Unknown.QIF");
    EXPECT_EQ(unknown.count("^\r\n"), stamped.size() == 1 ? 2 : 1);
}

// The defaults: QIF files of the new and changed expenses in a stamped folder, made also when
// there are none.
TEST_F(ExpenseSyncTest, TheDefaultsMakeAStampedQifFolderEverySync)
{
    g_settings.TimestampTextFiles = 1;
    ASSERT_EQ(runExpenseSync(eFast), 0);
    const QStringList folders =
        QDir(userFolder).entryList({QStringLiteral("QIF*")}, QDir::Dirs, QDir::Name);
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^QIF\\d{4}-\\d{4}$")).match(folders[0]).hasMatch());
    EXPECT_TRUE(QDir(userFolder + folders[0]).isEmpty());
}

// A refused archive write undoes the local table's writes too, and the handheld keeps its
// changes for the next synchronisation.
TEST_F(ExpenseSyncTest, AFailedArchiveSaveLeavesTheDesktopAsItWas)
{
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblExpense WHEN "
                        "NEW.BusinessPurpose = 'refused' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    HHExpense kept;
    kept.date = kMar3Word;
    kept.amount = 5.0;
    kept.type = "Taxi";
    HHExpense archived = kept;
    archived.purpose = "refused";
    HHExpenseRecord a{0x2001, archived};
    a.archived = true;
    putExpenses({{0x2000, kept}, a});

    EXPECT_NE(runExpenseSync(eFast), 0);
    EXPECT_TRUE(expenseIds().empty());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblSync WHERE TableId = 10")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblExpenseType WHERE ExpenseTypeName = "
                                   "'Taxi'"))
                  .toInt(),
              0);
    bool dirty = false;
    for (const hvhs::PdbRecord &p : expenseRecords())
        if (p.uniqueId == 0x2000)
            dirty = p.isDirty();
    EXPECT_TRUE(dirty);

    // Once the desktop accepts it, the kept expense arrives, and so does the archived one: the
    // handheld kept it until the save succeeded.
    exec(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_EQ(runExpenseSync(eFast), 0);
    const std::vector<int> ids = expenseIds();
    ASSERT_EQ(ids.size(), 2u);
    int kept2000 = 0;
    for (const int id : ids)
        kept2000 += expense(id)[16] == QString::number(0x2000) ? 1 : 0;
    EXPECT_EQ(kept2000, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblExpense WHERE BusinessPurpose = "
                                   "'refused'"))
                  .toInt(),
              1);
}

TEST_F(ExpenseSyncTest, DeletionsOnEitherSideReachTheOther)
{
    const int gone =
        addExpense(oleUtc(kMar3), QStringLiteral("ExpenseAmount"), QStringLiteral("1"));
    const int stays =
        addExpense(oleUtc(kMar3), QStringLiteral("ExpenseAmount"), QStringLiteral("2"));
    const int removed =
        addExpense(oleUtc(kMar3), QStringLiteral("ExpenseAmount"), QStringLiteral("3"));
    ASSERT_EQ(runExpenseSync(eFast), 0);
    ASSERT_EQ(expenseRecords().size(), 3u);
    const QString goneId = expense(gone)[16];
    // The handheld deletes one; the desktop another (its deletion mark stays in tblSync).
    std::vector<HHExpenseRecord> now;
    for (const hvhs::PdbRecord &p : expenseRecords()) {
        HHExpenseRecord r{p.uniqueId, decodeExpense(p.data), false};
        r.deleted = QString::number(p.uniqueId) == goneId;
        r.dirty = r.deleted;
        now.push_back(r);
    }
    putExpenses(now);
    exec(QStringLiteral("UPDATE tblSync SET Deleted = 1 WHERE SyncId = (SELECT SyncId FROM "
                        "tblExpense WHERE ExpenseId = %1)")
             .arg(removed));
    exec(QStringLiteral("UPDATE tblExpense SET SyncId = NULL WHERE ExpenseId = %1").arg(removed));
    exec(QStringLiteral("DELETE FROM tblExpense WHERE ExpenseId = %1").arg(removed));

    ASSERT_EQ(runExpenseSync(eFast), 0);
    EXPECT_EQ(expenseIds(), std::vector<int>{stays});
    const std::vector<hvhs::PdbRecord> left = expenseRecords();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(QString::number(left[0].uniqueId), expense(stays)[16]);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblSync WHERE TableId = 10")).toInt(), 1);
}

TEST_F(ExpenseSyncTest, TheLogTextNamesDateTypeAndAmount)
{
    CExpenseConduitSync sync(nullptr, props, CConduitApp::ModuleHandle());
    CExpenseTable table;
    CExpenseRecord record(table);
    ASSERT_EQ(table.AppendBlankRecord(record), 0);
    const struct {
        const char *type;
        double amount;
        const char *text;
    } cases[] = {
        {"Meals", 20.0, "       03/03/1998, Meals, 20.00"},
        {"Consolidated International", 0.5, "       03/03/1998, Consolidated Interna, 0.50"},
        {"", double(1234567.89f), "       03/03/1998, , 1234567.88"},
    };
    for (const auto &c : cases) {
        record.SetExpenseDate(kMar3);
        record.SetExpenseType(c.type);
        record.SetAmount(c.amount);
        char text[128] = {};
        sync.GetRecordLogText(record, text);
        EXPECT_STREQ(text, c.text);
    }
}

} // namespace

namespace {

// Without desktop integration the local file is the local table's starting point: what the
// handheld did not change this time still reaches the exports, with the handheld's currencies.
TEST_F(ExpenseSyncTest, WithoutIntegrationTheLocalFileKeepsTheExpenses)
{
    g_settings.MSAccessIntegrate = 0;
    g_settings.QIFFilesToInclude = 2;
    HHExpense taxi;
    taxi.date = kMar3Word;
    taxi.amount = 12.5;
    taxi.flags = 1 << 2;
    taxi.type = "Taxi";
    taxi.paidBy = "Visa Card";
    Slots currencies;
    currencies[1] = {"DM", 0.5};
    putExpenses({{0x4000, taxi}}, currencies);
    const QByteArray record = "D03/03/98\r\nT-12.50\r\nLTaxi\r\n^\r\n";
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(runExpenseSync(eFast), 0) << run;
        EXPECT_EQ(hvtest::fileBytes(file(QStringLiteral("QIF/Visa_Card.QIF"))), record) << run;
        EXPECT_TRUE(hvtest::fileBytes(file(QStringLiteral("xpns.txt")))
                        .contains("\tTaxi\tVisa Card\t\t\t12.50\tDM\t1.0000\t"))
            << run;
    }
    EXPECT_TRUE(expenseIds().empty());
}

} // namespace

namespace {

// Each sync type with a desktop expense on the handheld that both sides changed (the handheld's
// version in slot 1), a new desktop expense and a new handheld expense.
class ExpenseSyncTypes : public ExpenseSyncTest, public ::testing::WithParamInterface<std::int32_t>
{};

TEST_P(ExpenseSyncTypes, EachSyncTypeGivesItsSideTheRecords)
{
    addCurrency("US$", 1.0);
    addCurrency("DM", 0.5);
    const int shared = addExpense(oleUtc(kMar3), QStringLiteral("ExpenseAmount, Notes"),
                                  QStringLiteral("1, 'desktop'"));
    exec(QStringLiteral("UPDATE tblSync SET HpcId = 77 WHERE TableId = 10"));
    addExpense(oleUtc(kMar3), QStringLiteral("ExpenseAmount, Notes"),
               QStringLiteral("2, 'new on the desktop'"));
    HHExpense changed;
    changed.date = kMar3Word;
    changed.amount = 3.0;
    changed.flags = 1 << 2;
    changed.notes = "handheld";
    HHExpense made = changed;
    made.amount = 4.0;
    made.notes = "new on the handheld";
    Slots currencies;
    currencies[0] = {"US$", 1.0};
    currencies[1] = {"DM", 0.5};
    putExpenses({{77, changed}, {0x5000, made}}, currencies);

    const std::int32_t type = GetParam();
    ASSERT_EQ(runExpenseSync(type), 0) << testing::PrintToString(logLines());
    std::multiset<std::string> desktop, handheld;
    for (const int id : expenseIds())
        desktop.insert(expense(id)[13].toStdString() + "/" + expense(id)[3].toStdString());
    for (const hvhs::PdbRecord &p : expenseRecords())
        handheld.insert(decodeExpense(p.data).notes);
    using Set = std::multiset<std::string>;
    switch (type) {
    case eHHtoPC: // the desktop takes the handheld's records; its own new one stays as it was
        EXPECT_EQ(desktop,
                  (Set{"handheld/DM", "new on the handheld/DM", "new on the desktop/NULL"}));
        EXPECT_EQ(handheld, (Set{"handheld", "new on the handheld"}));
        EXPECT_EQ(expense(shared)[13], QStringLiteral("handheld"));
        break;
    // An expense without a currency comes back in slot 0's (its amount unchanged, at rate 1).
    case ePCtoHH: // the handheld takes the desktop's
        EXPECT_EQ(desktop, (Set{"desktop/US$", "new on the desktop/US$"}));
        EXPECT_EQ(handheld, (Set{"desktop", "new on the desktop"}));
        break;
    default: // both changed: both versions on both sides
        EXPECT_EQ(desktop,
                  (Set{"desktop/US$", "handheld/DM", "new on the handheld/DM",
                       "new on the desktop/US$"}));
        EXPECT_EQ(handheld,
                  (Set{"desktop", "handheld", "new on the handheld", "new on the desktop"}));
        break;
    }
    for (const hvhs::PdbRecord &p : expenseRecords())
        EXPECT_FALSE(p.isDirty());
}

std::string syncTypeName(const ::testing::TestParamInfo<std::int32_t> &info)
{
    static const char *const names[] = {"Fast", "Slow", "HHtoPC", "PCtoHH"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(ExpenseSync, ExpenseSyncTypes,
                         ::testing::Values(std::int32_t(eFast), std::int32_t(eSlow),
                                           std::int32_t(eHHtoPC), std::int32_t(ePCtoHH)),
                         syncTypeName);

} // namespace

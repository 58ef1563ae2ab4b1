// Expenses and currencies through the whole handheld side: the hotsync program loading
// libhvsync.so, a database from the shipped generator, and the handheld changed by its own
// applications (the hhdb tool); the QIF files the program leaves in the user's folder.

#include "ConduitTestSupport.h"
#include "ExpenseSyncFixture.h"
#include "ProgramSupport.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "hvhs/HandheldStore.h"

#include <QDir>

using namespace ctest;

namespace {

// Runs the built programs against a temporary desktop database and handheld folder and checks what
// each HotSync leaves in both and in the user's QIF file. SetUp does one HotSync first, because
// the user row and the handheld's databases have to exist before anything refers to them. The test
// then runs three more: after seedDesktop's rows, after changeOnHandheld's edits, and as a copy
// from the handheld. The steps share their state through the files, so the helpers open them
// afresh to see what the last program wrote. Expenses on the two sides are matched by the
// handheld's record id.
Program run(const char *program, const QStringList &args, const QProcessEnvironment &env)
{
    return runProgram(program, args, &env);
}

QString hex(const Bytes &bytes)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())).toHex());
}

// The whole part counts days from 1899-12-30, and no fraction means midnight. The handheld packs
// the same day into 16 bits as years since 1904, month and day: 94, 3 and 3 give 0xBC63.
constexpr double kMar3 = 35857.0; // 1998-03-03, a local clock reading as the desktop holds it

class ProgramExpense : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp(); // the programs inherit this test's registry file
        env = QProcessEnvironment::systemEnvironment();
        // A fixed zone for the programs started with env, so that turning clock readings into days
        // doesn't depend on the machine's own setting.
        env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        db = dir.file(QStringLiteral("Horavant.MDB"));
        ASSERT_EQ(
            run(HVMKDB_EXECUTABLE, {QStringLiteral("--out"), db, QStringLiteral("--seed")}, env)
                .exitCode,
            0);
        registerConduit();
        setDword(kEntry, QStringLiteral("QIFFilesToInclude"), 2);
        // The test reads Visa_Card.QIF under that plain name after two HotSyncs, so the name must
        // not change with the time of the run.
        setDword(kEntry, QStringLiteral("TimestampTextFiles"), 0);
        setDatabasePath(db);
        handheld = dir.file(QStringLiteral("handheld"));
        userFolder = dir.file(QStringLiteral("HotSync/Jo Doe"));
        // The first HotSync makes the user and the handheld's databases.
        ASSERT_EQ(sync().exitCode, 0);
        // toInt gives 0 when no such user comes back. The assertion below then fails in SetUp,
        // which keeps the test body from seeding expenses for user 0.
        userId = hvtest::RawDb(db)
                     .value(QStringLiteral("SELECT UserId FROM tblUser WHERE UserHHDevice = "
                                           "'Jo Doe'"))
                     .toInt();
        ASSERT_GT(userId, 0);
    }
    Program sync(const QStringList &extra = {})
    {
        // The handheld, folder and user name are the same in each call, so a later call carries on
        // from the state the earlier one left.
        return run(HOTSYNC_EXECUTABLE,
                   QStringList{QStringLiteral("sync"), QStringLiteral("--handheld"), handheld,
                               QStringLiteral("--user-folder"), userFolder,
                               QStringLiteral("--user"), QStringLiteral("Jo Doe")}
                       + extra,
                   env);
    }
    Program hhdb(const QStringList &args)
    {
        return run(HHDB_EXECUTABLE, QStringList{QStringLiteral("--handheld"), handheld} + args,
                   env);
    }
    void exec(const QString &sql) { hvtest::RawDb(db).exec(sql); }
    void seedDesktop();
    // Both info and lunch come in as copies, so the edits don't touch the caller's values. It
    // returns void because ASSERT_EQ can't be used in a function that returns a value.
    void changeOnHandheld(QByteArray info, const QString &lunchId, HHExpense lunch);
    // The user's expenses: amount, rate, currency symbol, type, paid-by, payee, purpose,
    // handheld id, in ExpenseId order.
    std::vector<QStringList> rows()
    {
        std::vector<QStringList> out;
        hvtest::RawDb raw(db);
        sqlite3_stmt *st = nullptr;
        // The left joins keep an expense whose lookups are missing; an inner join would drop the
        // second seeded expense, which has no vendor. The time comes first, so the amount is
        // column 1, the rate 2, the symbol 3 and the handheld id 8, the indexes the test uses.
        sqlite3_prepare_v2(raw.handle(),
                           "SELECT e.ExpenseTime, e.ExpenseAmount, e.ExchangeRate, "
                           "cu.CurrencySymbol, t.ExpenseTypeName, b.PaidByName, v.VendorName, "
                           "e.BusinessPurpose, s.HpcId FROM tblExpense e LEFT JOIN tblCurrency "
                           "cu ON cu.CurrencyId = e.CurrencyId LEFT JOIN tblExpenseType t ON "
                           "t.ExpenseTypeId = e.ExpenseTypeId LEFT JOIN tblPaidBy b ON "
                           "b.PaidById = e.PaidById LEFT JOIN tblVendor v ON v.VendorId = "
                           "e.VendorId LEFT JOIN tblSync s ON s.SyncId = e.SyncId WHERE "
                           "e.UserId = ? ORDER BY e.ExpenseId",
                           -1, &st, nullptr);
        // Parameters count from 1, while the columns read below count from 0.
        sqlite3_bind_int(st, 1, userId);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList r;
            // A NULL column has no text pointer to read, and spelling it NULL keeps it apart from
            // an empty string. Numbers come as SQLite's text: a real shows its decimal point
            // (1.0), an integer doesn't (150), so expected values must follow how the number is
            // stored.
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                r << (sqlite3_column_type(st, i) == SQLITE_NULL
                          ? QStringLiteral("NULL")
                          : QString::fromUtf8(
                              reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
            out.push_back(r);
        }
        // Has to come before raw closes the connection at the end of the function.
        sqlite3_finalize(st);
        return out;
    }
    std::vector<hvhs::PdbRecord> expenseRecords() const
    {
        // Reads the stored file without going through the hhdb tool. A missing database gives an
        // empty list, which the test's check for two records catches.
        const auto file = hvhs::HandheldStore(handheld.toStdString()).findFile("ExpenseDB-PEMRIK");
        return file ? hvhs::HandheldStore::load(*file).records : std::vector<hvhs::PdbRecord>();
    }
    QByteArray appInfo()
    {
        // The tool prints the block as hex text. If it doesn't start or prints nothing, the result
        // is empty and the caller's size check stops the test.
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(HHDB_EXECUTABLE),
                {QStringLiteral("--handheld"), handheld, QStringLiteral("appinfo"),
                 QStringLiteral("ExpenseDB-PEMRIK")});
        p.waitForFinished(60000);
        return QByteArray::fromHex(p.readAllStandardOutput().trimmed());
    }
    QByteArray qif(const char *name) const
    {
        return hvtest::fileBytes(userFolder + QStringLiteral("/QIF/") + QString::fromUtf8(name));
    }

    QProcessEnvironment env;
    hvtest::TempDir dir;
    QString db;
    QString handheld;
    QString userFolder;
    int userId = 0;
};

// The desktop: two currencies for the handheld, an expense in one, and one in a currency the
// handheld has no slot for.
void ProgramExpense::seedDesktop()
{
    // Each string fills the first four columns; the fifth takes the highest SyncId, that of the
    // tblSync row inserted just before, so the order of the two inserts links a currency to its
    // own row. HpcId is NULL because the handheld has given no id yet, and DirtyBits 1 marks the
    // row as changed.
    for (const char *currency : {"9, 'Dollar', 'US$', 1.0", "10, 'Mark', 'DM', 0.5"}) {
        exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                            "VALUES (8, NULL, 1, 0, 1)"));
        exec(QStringLiteral("INSERT INTO tblCurrency (CurrencyId, CurrencyName, CurrencySymbol, "
                            "ExchangeRate, SyncId) VALUES (%1, (SELECT max(SyncId) FROM tblSync))")
                 .arg(QLatin1String(currency)));
    }
    exec(QStringLiteral("INSERT INTO tblPaidBy (PaidById, PaidByName) VALUES (1, 'Visa Card')"));
    exec(QStringLiteral("INSERT INTO tblVendor (VendorId, VendorName) VALUES (1, 'Cafe')"));
    exec(QStringLiteral("INSERT INTO tblExpenseType (ExpenseTypeId, ExpenseTypeName) VALUES "
                        "(1, 'Meals')"));
    // Amount, rate, currency, type, paid-by, vendor and purpose. The first is 20 at 0.5 in
    // currency 10, the Mark. The second is 100 at 1.5 in currency 1, which isn't one of the two
    // added above, and it has no vendor or purpose.
    for (const char *values : {"20, 0.5, 10, 1, 1, 1, 'Lunch'", "100, 1.5, 1, 1, 1, NULL, NULL"}) {
        exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                            "VALUES (10, NULL, 1, 0, %1)")
                 .arg(userId));
        exec(QStringLiteral("INSERT INTO tblExpense (UserId, ExpenseTime, ExpenseAmount, "
                            "ExchangeRate, CurrencyId, ExpenseTypeId, PaidById, VendorId, "
                            "BusinessPurpose, SyncId) VALUES (%1, %2, %3, (SELECT max(SyncId) "
                            "FROM tblSync))")
                 .arg(userId)
                 .arg(kMar3)
                 .arg(QLatin1String(values)));
    }
}

// The handheld's application: a currency in slot 2, the lunch changed, a new expense in the
// new currency.
void ProgramExpense::changeOnHandheld(QByteArray info, const QString &lunchId, HHExpense lunch)
{
    // Symbols start at byte 278, 16 bytes apart: slot 0 is at 278, slot 1 at 294 and slot 2 at
    // 310.
    info[278 + 32] = 'F';
    info[278 + 33] = 'F';
    // A big-endian double: the exponent bits 0x3FD are 1021, less the bias of 1023 that is -2, and
    // 2 to the power -2 is 0.25.
    const Bytes rate = {0x3F, 0xD0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}; // 0.25
    // Rates start at 406, 8 bytes apart, so slot 2 begins at 422. Replacing 8 bytes with 8 keeps
    // the size of the block.
    info.replace(406 + 16, 8, QByteArray(reinterpret_cast<const char *>(rate.data()), 8));
    // The whole block is written back, so it has to start from what appInfo() read, or the
    // currencies in slots 0 and 1 would be lost.
    ASSERT_EQ(hhdb({QStringLiteral("appinfo"), QStringLiteral("ExpenseDB-PEMRIK"),
                    QStringLiteral("--set"), QString::fromLatin1(info.toHex())})
                  .exitCode,
              0);
    // Rate, flags and payee stay as decoded, so the lunch is still in DM at 0.5.
    lunch.amount = 25.0;
    ASSERT_EQ(
        hhdb({QStringLiteral("modify"), QStringLiteral("ExpenseDB-PEMRIK"), QStringLiteral("--id"),
              lunchId, QStringLiteral("--hex"), hex(encodeExpense(lunch))})
            .exitCode,
        0);
    HHExpense hotel;
    hotel.date = 0xBC64; // 1998-03-04
    hotel.amount = 30.0;
    // The slot number sits two bits up: slot 2 gives 8, as slot 1 gives the 4 expected for the
    // lunch. No rate is set on this expense.
    hotel.flags = 2 << 2;
    hotel.type = "Hotel";
    hotel.paidBy = "Visa Card";
    ASSERT_EQ(hhdb({QStringLiteral("add"), QStringLiteral("ExpenseDB-PEMRIK"),
                    QStringLiteral("--hex"), hex(encodeExpense(hotel))})
                  .exitCode,
              0);
}

TEST_F(ProgramExpense, ExpensesAndCurrenciesMakeTheRoundTrip)
{
    seedDesktop();
    Program r = sync();
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    QByteArray info = appInfo();
    // From 278 to 406 there is room for eight symbols of 16 bytes, and from there to 470 for eight
    // rates of 8, so the offsets used here and in changeOnHandheld stay inside the block.
    ASSERT_GE(info.size(), 470);
    // The explicit lengths take in the closing zero byte, so a longer symbol with the same start
    // would fail.
    EXPECT_EQ(info.mid(278, 4), QByteArray("US$\0", 4));
    EXPECT_EQ(info.mid(294, 3), QByteArray("DM\0", 3));
    std::vector<hvhs::PdbRecord> records = expenseRecords();
    ASSERT_EQ(records.size(), 2u);
    std::vector<QStringList> desktop = rows();
    ASSERT_EQ(desktop.size(), 2u);
    // The expense in DM: slot 1, its rate; the other converted once, in slot 0.
    std::map<QString, HHExpense> byId;
    // The ids become decimal text because rows() returns HpcId as text. Looking records up by id
    // makes their order on the handheld irrelevant.
    for (const hvhs::PdbRecord &p : records)
        byId[QString::number(p.uniqueId)] = decodeExpense(p.data);
    const HHExpense lunch = byId[desktop[0][8]];
    EXPECT_EQ(lunch.date, 0xBC63);
    EXPECT_EQ(lunch.amount, 20.0);
    EXPECT_EQ(lunch.rate, std::optional<double>(0.5));
    EXPECT_EQ(lunch.flags, 1 << 2);
    EXPECT_EQ(lunch.payee, "Cafe");
    // 100 at 1.5 is 150. With no rate of its own and slot 0, the record's amount is already in
    // US$.
    EXPECT_EQ(byId[desktop[1][8]].amount, 150.0);
    EXPECT_FALSE(byId[desktop[1][8]].rate);
    EXPECT_EQ(byId[desktop[1][8]].flags, 0);
    // Written back as the handheld holds it: its value kept, in slot 0's currency.
    EXPECT_EQ(desktop[1].mid(1, 3), (QStringList{"150", "1.0", "US$"}));
    // The totals are amount times rate: 20 at 0.5 is 10.00, and 150 at 1.0 is 150.00. The second
    // expense has no vendor or purpose, so its P and M lines are left out.
    EXPECT_EQ(qif("Visa_Card.QIF"),
              QByteArray("D03/03/98\r\nT-10.00\r\nPCafe\r\nLMeals\r\nMLunch\r\n"
                         "^\r\nD03/03/98\r\nT-150.00\r\nLMeals\r\n^\r\n"));

    changeOnHandheld(info, desktop[0][8], lunch);
    r = sync();
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    desktop = rows();
    ASSERT_EQ(desktop.size(), 3u);
    EXPECT_EQ(desktop[0].mid(1, 3), (QStringList{"25", "0.5", "DM"}));
    // Still 150: applying the 1.5 again would have given 225.
    EXPECT_EQ(desktop[1].mid(1, 3), (QStringList{"150", "1.0", "US$"}));
    // 35858 is one day after kMar3, from the packed 0xBC64. The currency is slot 2's FF, but the
    // expense's own rate is 1.0 and not that currency's 0.25.
    EXPECT_EQ(desktop[2].mid(0, 6),
              (QStringList{"35858", "30", "1.0", "FF", "Hotel", "Visa Card"}));
    // The handheld edit gave a symbol and a rate but no name, so the new row carries a fixed name.
    EXPECT_EQ(hvtest::RawDb(db)
                  .value(QStringLiteral("SELECT CurrencyName || ' ' || ExchangeRate FROM "
                                        "tblCurrency WHERE CurrencySymbol = 'FF'"))
                  .toString(),
              QStringLiteral("<From Pilot> 0.25"));
    for (const hvhs::PdbRecord &p : expenseRecords())
        EXPECT_FALSE(p.isDirty());
    // The file is written anew and not added to: the lunch appears once, now 25 at 0.5 or 12.50,
    // next to the new hotel.
    EXPECT_EQ(qif("Visa_Card.QIF"),
              QByteArray("D03/03/98\r\nT-12.50\r\nPCafe\r\nLMeals\r\nMLunch\r\n^\r\nD03/03/98\r\n"
                         "T-150.00\r\nLMeals\r\n^\r\nD03/04/98\r\nT-30.00\r\nLHotel\r\n^\r\n"));

    // A copy from the handheld writes every expense again as it was, the currencies kept.
    const std::vector<QStringList> before = rows();
    const auto currencies = [&] {
        // The inner query sorts before the symbols are joined into one string. Currencies without
        // a tblSync row, or with a deleted one, don't appear.
        return hvtest::RawDb(db).text(QStringLiteral(
            "SELECT group_concat(CurrencySymbol || '=' || ExchangeRate, ' ') FROM (SELECT "
            "c.CurrencySymbol, c.ExchangeRate FROM tblCurrency c JOIN tblSync s ON s.SyncId = "
            "c.SyncId AND s.Deleted = 0 ORDER BY c.CurrencyId)"));
    };
    EXPECT_EQ(currencies(), QStringLiteral("US$=1.0 DM=0.5 FF=0.25"));
    r = sync({QStringLiteral("--sync-type"), QStringLiteral("2")});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // rows() includes the handheld id, so this also shows that the links to the records survived
    // the copy.
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(currencies(), QStringLiteral("US$=1.0 DM=0.5 FF=0.25"));
}

} // namespace

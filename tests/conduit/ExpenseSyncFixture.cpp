/*
 * Builds the two sides an expense synchronisation test needs and reads them back afterwards. The
 * handheld side is a database file in the handheld folder: records pass through a big-endian
 * encoder and its mirror-image decoder, and the currency slots sit at fixed offsets in the
 * application information. The desktop side is reached with plain SQL through connections opened
 * on the database path for a single call. A test fills either side, runs the synchroniser within a
 * session, then compares both; the log and the global currency table are shared state, cleared so
 * that runs and tests stay apart.
 */
#include "ExpenseSyncFixture.h"

#include "ConduitApp.h"
#include "CurrencyTable.h"
#include "ExpenseConduitSync.h"
#include "hvhs/HandheldStore.h"
#include "hvhs/HotSyncLog.h"

#include <cstring>

namespace ctest {

namespace {

// Writes the low `bytes` bytes of v, highest first: 0xBC63 in two bytes gives BC 63.
void put(Bytes &out, std::uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

void putDouble(Bytes &out, double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    put(out, bits, 8);
}

// Advances pos past what it reads. Data that ends early gives a value of just the bytes present,
// and 0 once nothing is left, so short records decode without reading past the end.
std::uint64_t get(const Bytes &in, std::size_t &pos, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes && pos < in.size(); ++i)
        v = (v << 8) | in[pos++];
    return v;
}

double getDouble(const Bytes &in, std::size_t &pos)
{
    const std::uint64_t bits = get(in, pos, 8);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

std::string getText(const Bytes &in, std::size_t &pos)
{
    std::string s;
    while (pos < in.size() && in[pos])
        s += char(in[pos++]);
    // Steps over the terminating zero. After an unterminated text pos ends up beyond the data,
    // which the bounds checks in get and getText accept.
    ++pos;
    return s;
}

// Looks the database up by name on every call, so callers see what the last run saved; nullopt
// means the folder has no such database.
std::optional<hvhs::PdbDatabase> loadExpenses(const QString &folder)
{
    const auto file =
        hvhs::HandheldStore(folder.toStdString()).findFile(CExpenseConduitSync::kRemoteName);
    if (!file)
        return std::nullopt;
    return hvhs::HandheldStore::load(*file);
}

} // namespace

// Fourteen fixed bytes (date, amount, flags, presence word), then the optional parts in a fixed
// order. A part that is left out takes no space, so the presence word alone tells a reader what
// follows.
Bytes encodeExpense(const HHExpense &e)
{
    Bytes out;
    put(out, e.date, 2);
    putDouble(out, e.amount);
    put(out, e.flags, 2);
    // The array order is the order of the texts in the record and differs from the order of their
    // bits. decodeExpense repeats this list and must change with it.
    const std::pair<const std::string *, std::uint16_t> texts[] = {
        {&e.client, 0x0008}, {&e.project, 0x0004}, {&e.type, 0x0002}, {&e.paidBy, 0x0200},
        {&e.payee, 0x0400},  {&e.purpose, 0x0800}, {&e.notes, 0x0001}};
    std::uint16_t presence = (e.rate ? 0x0010 : 0) | (e.odometers ? 0x0020 : 0);
    for (const auto &[text, bit] : texts)
        if (!text->empty())
            presence |= bit;
    // With a rate, client, type, paidBy, payee and purpose set, this is 0x0010 + 0x0008 + 0x0002 +
    // 0x0200 + 0x0400 + 0x0800 = 0x0E1A.
    put(out, presence, 2);
    if (e.rate)
        putDouble(out, *e.rate);
    if (e.odometers) {
        putDouble(out, e.odometers->first);
        putDouble(out, e.odometers->second);
    }
    for (const auto &[text, bit] : texts)
        if (!text->empty()) {
            out.insert(out.end(), text->begin(), text->end());
            out.push_back(0);
        }
    return out;
}

// Parts whose bit is clear keep their defaults, so an absent text and an empty one look the same.
HHExpense decodeExpense(const Bytes &data)
{
    HHExpense e;
    std::size_t pos = 0;
    e.date = std::uint16_t(get(data, pos, 2));
    e.amount = getDouble(data, pos);
    e.flags = std::uint16_t(get(data, pos, 2));
    const auto presence = std::uint16_t(get(data, pos, 2));
    if (presence & 0x0010)
        e.rate = getDouble(data, pos);
    if (presence & 0x0020) {
        const double begin = getDouble(data, pos);
        e.odometers = std::pair{begin, getDouble(data, pos)};
    }
    for (const auto &[text, bit] :
         {std::pair{&e.client, 0x0008}, std::pair{&e.project, 0x0004}, std::pair{&e.type, 0x0002},
          std::pair{&e.paidBy, 0x0200}, std::pair{&e.payee, 0x0400}, std::pair{&e.purpose, 0x0800},
          std::pair{&e.notes, 0x0001}})
        if (presence & bit)
            *text = getText(data, pos);
    return e;
}

void ExpenseSyncTest::SetUp()
{
    // The base fixture is set up first and torn down last; the currency table is a global and
    // would otherwise carry one test's currencies into the next.
    TimeSyncTest::SetUp();
    g_currencyTable.Clear();
}

void ExpenseSyncTest::TearDown()
{
    g_currencyTable.Clear();
    TimeSyncTest::TearDown();
}

// Replaces the whole database: records and currencies of an earlier call or run are not merged in.
void ExpenseSyncTest::putExpenses(const std::vector<HHExpenseRecord> &records,
                                  const Slots &currencies)
{
    const hvhs::HandheldStore store(handheldFolder.toStdString());
    if (const auto file = store.findFile(CExpenseConduitSync::kRemoteName))
        QFile::remove(QString::fromStdString(*file));
    hvhs::PdbDatabase db;
    db.name = CExpenseConduitSync::kRemoteName;
    db.creator = hvhs::fourCC("Xpns");
    db.type = hvhs::fourCC("Data");
    db.uniqueIdSeed = 0x8000;
    Bytes info(278);
    std::memcpy(&info[2], "Unfiled", 7);
    // 278 bytes of category block, eight symbols of 16 bytes up to 406, then eight rates of 8
    // bytes up to 470. Slot 1 has its symbol at 294 and its rate at 414.
    info.resize(470, 0);
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        const std::string &symbol = currencies[i].first;
        // At most 15 characters are copied, so the 16-byte field keeps a closing zero.
        std::memcpy(&info[278 + 16 * i], symbol.data(), std::min<std::size_t>(symbol.size(), 15));
        Bytes rate;
        putDouble(rate, currencies[i].second);
        std::memcpy(&info[406 + 8 * i], rate.data(), 8);
    }
    db.appInfo = info;
    for (const HHExpenseRecord &r : records) {
        hvhs::PdbRecord p;
        p.uniqueId = r.id;
        // An archived record carries the delete attribute too; what sets it apart from a plain
        // deletion is that it keeps its data.
        p.attributes = std::uint8_t((r.dirty ? hvhs::kPdbDirty : 0)
                                    | (r.deleted || r.archived ? hvhs::kPdbDelete : 0));
        if (!r.deleted || r.archived)
            p.data = encodeExpense(r.expense);
        db.records.push_back(p);
    }
    ASSERT_TRUE(hvhs::HandheldStore::save(store.newFileFor(db.name), db));
}

std::vector<hvhs::PdbRecord> ExpenseSyncTest::expenseRecords() const
{
    const auto db = loadExpenses(handheldFolder);
    return db ? db->records : std::vector<hvhs::PdbRecord>();
}

Bytes ExpenseSyncTest::expenseAppInfo() const
{
    const auto db = loadExpenses(handheldFolder);
    return db && db->appInfo ? *db->appInfo : Bytes();
}

Slots ExpenseSyncTest::handheldSlots() const
{
    Slots currencies;
    Bytes info = expenseAppInfo();
    // Padding lets a missing database or a short block read as empty symbols with rate 0 instead
    // of running past the end.
    info.resize(std::max<std::size_t>(info.size(), 470), 0);
    for (std::size_t i = 0; i < currencies.size(); ++i) {
        const char *s = reinterpret_cast<const char *>(&info[278 + 16 * i]);
        std::size_t pos = 406 + 8 * i;
        currencies[i] = {std::string(s, strnlen(s, 16)), getDouble(info, pos)};
    }
    return currencies;
}

// Returns Engage's result. The log is cleared first, so it describes this run alone.
std::int32_t ExpenseSyncTest::runExpenseSync(std::int32_t syncType)
{
    hvhs::HotSyncLog::instance().clear();
    auto &session = hvhs::SyncSession::instance();
    // A failed begin is recorded and the run goes on, as ASSERT_TRUE cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(session.begin(handheldFolder.toStdString()));
    props.syncType = syncType;
    props.firstSync = eNotFirstSync;
    std::int32_t r;
    {
        // The inner block destroys the synchroniser before the session ends.
        CExpenseConduitSync sync(nullptr, props, CConduitApp::ModuleHandle());
        r = sync.Engage();
    }
    session.end();
    return r;
}

void ExpenseSyncTest::exec(const QString &sql)
{
    hvtest::RawDb(dbPath).exec(sql);
}

QVariant ExpenseSyncTest::value(const QString &sql)
{
    return hvtest::RawDb(dbPath).value(sql);
}

int ExpenseSyncTest::addCurrency(const char *symbol, double rate)
{
    // One connection serves all the statements: last_insert_rowid() belongs to a connection, so
    // calling exec(), which opens its own, would lose the tblSync key.
    hvtest::RawDb db(dbPath);
    db.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                           "VALUES (8, NULL, 1, 0, 1)"));
    db.exec(QStringLiteral("INSERT INTO tblCurrency (CurrencyName, CurrencySymbol, ExchangeRate, "
                           "SyncId) VALUES ('%1 name', '%1', %2, last_insert_rowid())")
                .arg(QLatin1String(symbol))
                .arg(rate, 0, 'g', 17));
    // 17 significant digits above bring the double back unchanged from its SQL text.
    return db.value(QStringLiteral("SELECT max(CurrencyId) FROM tblCurrency")).toInt();
}

int ExpenseSyncTest::addExpense(double oleDate, const QString &columns, const QString &values)
{
    hvtest::RawDb db(dbPath);
    db.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                           "VALUES (10, NULL, 1, 0, 1)"));
    // The three arguments are put in by a single arg call, so a percent sign within `values` is
    // not taken for a placeholder. `columns` must name at least one column, or the list ends in a
    // comma.
    db.exec(
        QStringLiteral("INSERT INTO tblExpense (UserId, ExpenseTime, SyncId, %1) VALUES (1, %2, "
                       "last_insert_rowid(), %3)")
            .arg(columns, QString::number(oleDate, 'g', 17), values));
    return db.value(QStringLiteral("SELECT max(ExpenseId) FROM tblExpense")).toInt();
}

// The key comes back as text, ready to be placed in addExpense's `values`. A second call with the
// same name finds the first row again.
QString ExpenseSyncTest::item(const char *table, const char *nameColumn, const char *name)
{
    const QString where =
        QStringLiteral("%1 = '%2'").arg(QLatin1String(nameColumn), QString::fromUtf8(name));
    const QVariant id =
        value(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(QLatin1String(table), where));
    if (id.isValid())
        return id.toString();
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')")
             .arg(QLatin1String(table), QLatin1String(nameColumn), QString::fromUtf8(name)));
    return value(QStringLiteral("SELECT max(rowid) FROM %1").arg(QLatin1String(table))).toString();
}

QStringList ExpenseSyncTest::expense(int expenseId)
{
    hvtest::RawDb db(dbPath);
    sqlite3_stmt *st = nullptr;
    // The left joins keep the expense's row when a reference is NULL or its item is missing; those
    // columns then read as NULL.
    sqlite3_prepare_v2(
        db.handle(),
        "SELECT e.ExpenseTime, e.ExpenseAmount, e.ExchangeRate, cu.CurrencySymbol, "
        "e.IsReimburseable, e.IsReceipt, e.Private, c.ClientName, p.ProjectName, "
        "t.ExpenseTypeName, b.PaidByName, v.VendorName, e.BusinessPurpose, e.Notes, "
        "x.BeginOdometer, x.EndOdometer, s.HpcId, s.DirtyBits FROM tblExpense e LEFT JOIN "
        "tblCurrency cu ON cu.CurrencyId = e.CurrencyId LEFT JOIN tblClient c ON c.ClientId = "
        "e.ClientId LEFT JOIN tblProject p ON p.ProjectId = e.ProjectId LEFT JOIN tblExpenseType "
        "t ON t.ExpenseTypeId = e.ExpenseTypeId LEFT JOIN tblPaidBy b ON b.PaidById = e.PaidById "
        "LEFT JOIN tblVendor v ON v.VendorId = e.VendorId LEFT JOIN tblExpenseAux x ON "
        "x.ExpenseAuxId = e.ExpenseAuxId LEFT JOIN tblSync s ON s.SyncId = e.SyncId WHERE "
        "e.ExpenseId = ?",
        -1, &st, nullptr);
    sqlite3_bind_int(st, 1, expenseId);
    // Stays empty when no expense has this id, so tests can check for 18 entries before indexing.
    QStringList out;
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            out << (sqlite3_column_type(st, i) == SQLITE_NULL
                        ? QStringLiteral("NULL")
                        : QString::fromUtf8(
                            reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
    // The statement has to be finalized before db closes its connection at the end of the scope.
    sqlite3_finalize(st);
    return out;
}

// Ordered by key, so expenses come in the order they were inserted; other users' rows are left
// out.
std::vector<int> ExpenseSyncTest::expenseIds()
{
    std::vector<int> out;
    for (const QVariant &v : hvtest::RawDb(dbPath).column(QStringLiteral(
             "SELECT ExpenseId FROM tblExpense WHERE UserId = 1 ORDER BY ExpenseId")))
        out.push_back(v.toInt());
    return out;
}

} // namespace ctest

/*
 * Reconciles the slot table in memory, g_currencyTable, with tblCurrency and its tblSync rows
 * inside one transaction. Synchronize picks the direction: the placing methods carry desktop rows
 * into slots, and AddCurrenciesHHtoPC carries slots to the desktop, each slot in a nested
 * transaction of its own. The two halves meet in the slot's desktopId, which placing sets and
 * slotCurrency reads, so placing has to run before adding. A database exception within one slot
 * ends in addSlot; one from the other steps reaches Synchronize, which puts the old slot table
 * back.
 */
#include "DbApiCurrency.h"

#include "ConduitDatabase.h"
#include "ConduitLog.h"
#include "ConduitSettings.h"
#include "ConduitSync.h"
#include "CurrencyTable.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"
#include "hvhs/ConduitAbi.h"
#include "hvsys/System.h"
#include "recordsets/DeletedCurrenciesQry.h"
#include "recordsets/SyncableCurrenciesQry.h"

#include <QByteArray>

#include <initializer_list>
#include <utility>
#include <vector>

using hvdb::CDaoException;
using hvdb::CDaoQueryDef;
using hvdb::CDaoRecordset;
using hvdb::Value;

CDbApiCurrency g_dbApiCurrency;

namespace {

constexpr int kSlots = CCurrencyTable::kSlots;
constexpr double kMaxNewRate = 1000000.0;

using Params = std::initializer_list<std::pair<const char *, Value>>;

void execute(const char *jetSql, Params params)
{
    CDaoQueryDef qd(g_pDatabase);
    // In DAO an empty name makes a temporary query that is not saved in the database.
    qd.Create(QString(), QLatin1String(jetSql));
    for (const auto &[name, value] : params)
        qd.SetParamValue(QLatin1String(name), value);
    // Without dbFailOnError DAO passes over rows it cannot change and raises nothing; the callers
    // rely on the exception to undo their transaction.
    qd.Execute(hvdb::dbFailOnError);
}

void runStored(const char *name)
{
    CDaoQueryDef qd(g_pDatabase);
    qd.Open(QLatin1String(name));
    qd.Execute(hvdb::dbFailOnError);
}

QString fromCp1252(const std::string &s)
{
    return hvsys::fromCp1252(QByteArray::fromStdString(s));
}

std::string toCp1252(const QString &s)
{
    return hvsys::toCp1252(s).toStdString();
}

std::string trimmed(const std::string &s)
{
    // Space and the codes 9 to 13. CP1252 bytes above 127, negative where char is signed, fail
    // both tests and are kept.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t b = 0, e = s.size();
    // For " $ " b stops at 1 and e at 2, which leaves "$". For a string of blanks b runs up to e,
    // the second loop does nothing and the result is empty.
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool sameSymbol(const std::string &a, const std::string &b)
{
    return CompareNoCase(QByteArray::fromStdString(a), QByteArray::fromStdString(b));
}

// The row's currency into the slot, and the slot into the row's handheld row.
void place(int slot, CSyncableCurrenciesQry &rs)
{
    CurrencySlot &s = g_currencyTable[slot];
    s.symbol = toCp1252(rs.m_CurrencySymbol);
    s.rate = rs.m_ExchangeRate > 0.0 ? rs.m_ExchangeRate : 1.0;
    s.desktopId = rs.m_CurrencyId;
    // Edit works on the current row, so rs must stand on one. The slot written here is what
    // placeBySymbol and currenciesOfSymbol later recognise the currency by.
    rs.Edit();
    rs.m_HpcId = slot;
    rs.m_DirtyBits = 0;
    rs.Update();
}

// A desktop currency of a slot's symbol.
struct Candidate {
    std::int32_t currencyId = 0;
    // Null for a currency that has no tblSync row yet; addSlot then asks for a new link.
    Value syncId;
    bool onSlot = false; // its handheld row carries the slot
};

std::vector<Candidate> currenciesOfSymbol(const QString &symbol, int slot)
{
    CDaoRecordset rs(g_pDatabase);
    rs.SetParamValue(QStringLiteral("strSymbol"), symbol);
    // The LEFT JOIN keeps currencies without a tblSync row; their TableId and HpcId come back
    // null. The ordering makes "the first" in slotCurrency the lowest CurrencyId.
    rs.Open(hvdb::dbOpenSnapshot,
            QStringLiteral("PARAMETERS strSymbol Text(255); SELECT tblCurrency.CurrencyId, "
                           "tblCurrency.SyncId, tblSync.TableId, tblSync.HpcId FROM tblCurrency "
                           "LEFT JOIN tblSync ON tblCurrency.SyncId = tblSync.SyncId WHERE "
                           "((tblCurrency.CurrencySymbol)=[strSymbol]) ORDER BY "
                           "tblCurrency.CurrencyId;"),
            hvdb::dbForwardOnly);
    std::vector<Candidate> out;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const Value table = rs.GetFieldValue(QStringLiteral("TableId"));
        const Value hpc = rs.GetFieldValue(QStringLiteral("HpcId"));
        // The table id is compared too, because an HpcId says nothing without it: a row of another
        // table may carry the same small number. The null tests keep an unlinked currency from
        // being taken for slot 0.
        out.push_back({rs.GetFieldValue(QStringLiteral("CurrencyId")).toLong(),
                       rs.GetFieldValue(QStringLiteral("SyncId")),
                       !table.isNull() && table.toLong() == CDbApiDataSource::tidCurrency
                           && !hpc.isNull() && hpc.toLong() == slot});
    }
    rs.Close();
    return out;
}

// The slot's currency among those of its symbol: the one the slot already holds, else the one
// whose handheld row carries the slot, else the first, each only when no other slot holds it.
// Null when there is none; `shared` is then the first that another slot holds (the slot names
// it too, but takes neither its link nor its rate).
const Candidate *slotCurrency(const std::vector<Candidate> &candidates, int slot,
                              const Candidate *&shared)
{
    // Looks at the table as it stands now, so it also sees the ids that addSlot has just given to
    // lower slots.
    const auto heldElsewhere = [slot](std::int32_t id) {
        for (int i = 0; i < kSlots; ++i)
            if (i != slot && g_currencyTable[i].desktopId == id)
                return true;
        return false;
    };
    // These, like the result, point into `candidates`, which the caller must keep alive while it
    // uses them.
    const Candidate *byRow = nullptr, *first = nullptr;
    shared = nullptr;
    // Say currencies 3 and 7 share a symbol and slot 0 holds 3. For slot 1, holding neither, 3
    // becomes `shared` and 7 becomes `first` and is returned. Without 7 the result is null and
    // `shared` is 3.
    for (const Candidate &c : candidates) {
        if (heldElsewhere(c.currencyId)) {
            if (!shared)
                shared = &c;
            continue;
        }
        // Returns at once, so the currency already held wins even over a `byRow` found earlier in
        // the list.
        if (c.currencyId == g_currencyTable[slot].desktopId)
            return &c;
        if (c.onSlot && !byRow)
            byRow = &c;
        if (!first)
            first = &c;
    }
    return byRow ? byRow : first;
}

} // namespace

void CDbApiCurrency::report(const char *label, const CDaoException &e)
{
    const QByteArray text = QByteArray(label) + ' ' + QByteArray::number(e.code()) + ": "
        + hvsys::toCp1252(e.description()) + '\n';
    DebugOutput(text);
    AddLogEntry(text);
}

std::int32_t CDbApiCurrency::Synchronize(std::int32_t syncType)
{
    if (!g_settings.MSAccessIntegrate || !g_pDatabase)
        return 0;
    // A rollback restores the database only, so the slot table needs a copy of its own.
    const CCurrencyTable before = g_currencyTable;
    try {
        hvdb::TransactionGuard tx(*g_pDatabase->workspace());
        switch (syncType) {
        case eHHtoPC:
            // The marks come first because SetSyncStatus clears the mark of each tblSync row it
            // links. Currencies that no slot claims stay marked for FlushMarkedForDelete.
            runStored("qryMarkAllCurrenciesAsDeleted");
            AddCurrenciesHHtoPC();
            break;
        case ePCtoHH:
            placeInOrder();
            break;
        default:
            // The order matters: emptying frees slots for new currencies, placing then sets each
            // slot's desktopId, and adding uses that id to link the slot to the right one of
            // several currencies with its symbol.
            emptyDeletedSlots();
            placeBySymbol();
            AddCurrenciesHHtoPC();
            break;
        }
        // Reached even when single slots failed, since addSlot handles their exceptions itself;
        // the other slots are still kept.
        tx.commit();
        return 0;
    } catch (const CDaoException &e) {
        report("CDbApiCurrency::Synchronize", e);
        // The desktop keeps nothing of it, and no slot names a desktop currency it placed.
        g_currencyTable = before;
        return CConduitSync::kLocalTables;
    }
}

void CDbApiCurrency::placeInOrder()
{
    g_currencyTable.Clear();
    CSyncableCurrenciesQry rs(g_pDatabase);
    rs.Open();
    // With three currencies slots 0 to 2 are filled and the rest stay empty from Clear. Rows
    // beyond the last slot are not placed.
    for (int slot = 0; !rs.IsEOF() && slot < kSlots; rs.MoveNext(), ++slot)
        place(slot, rs);
    rs.Close();
}

void CDbApiCurrency::emptyDeletedSlots()
{
    CDeletedCurrenciesQry rs(g_pDatabase);
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // HpcId serves as an array index, hence the range test. It is read before Delete, after
        // which DAO has no valid current row until MoveNext.
        if (rs.m_HpcId >= 0 && rs.m_HpcId < kSlots)
            g_currencyTable[rs.m_HpcId] = CurrencySlot();
        rs.Delete();
    }
    rs.Close();
}

void CDbApiCurrency::placeBySymbol()
{
    // Slots given to a row in this pass. One slot goes to one row at most, so a second currency of
    // the same symbol has to find another.
    bool taken[kSlots] = {};
    CSyncableCurrenciesQry rs(g_pDatabase);
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const std::string symbol = toCp1252(rs.m_CurrencySymbol);
        const auto free = [&](int i) { return !taken[i]; };
        int slot = -1;
        // Its own slot first: another currency of the same symbol never takes its place.
        if (rs.m_HpcId >= 0 && rs.m_HpcId < kSlots && free(rs.m_HpcId)
            && sameSymbol(g_currencyTable[rs.m_HpcId].symbol, symbol))
            slot = rs.m_HpcId;
        // The `slot < 0` condition skips this loop when the row's own slot fitted, and ends it at
        // the first match otherwise.
        for (int i = 0; slot < 0 && i < kSlots; ++i)
            if (free(i) && sameSymbol(g_currencyTable[i].symbol, symbol))
                slot = i;
        // Empty slots are tried only after the symbol search; tried earlier, a currency already on
        // the handheld would get a second slot.
        for (int i = 0; slot < 0 && i < kSlots; ++i)
            if (free(i) && g_currencyTable[i].symbol.empty())
                slot = i;
        if (slot < 0)
            break; // all eight are taken
        taken[slot] = true;
        place(slot, rs);
    }
    rs.Close();
}

void CDbApiCurrency::AddCurrenciesHHtoPC()
{
    // Ascending order has an effect: when two slots compete for one currency that neither holds
    // yet, the lower slot gets it and the higher one sees it as held elsewhere.
    for (int slot = 0; slot < kSlots; ++slot)
        if (!trimmed(g_currencyTable[slot].symbol).empty())
            addSlot(slot);
}

// Three cases follow: all currencies of the symbol belong to other slots, so only an id is taken;
// there is none, so one is inserted; or slotCurrency chose one, which is linked and updated.
// Leaving before commit() undoes this slot's changes alone.
void CDbApiCurrency::addSlot(int slot)
{
    CurrencySlot &s = g_currencyTable[slot];
    const QString symbol = fromCp1252(trimmed(s.symbol));
    try {
        hvdb::TransactionGuard one(*g_pDatabase->workspace());
        const std::vector<Candidate> candidates = currenciesOfSymbol(symbol, slot);
        const Candidate *shared = nullptr;
        const Candidate *own = slotCurrency(candidates, slot, shared);
        std::int32_t currencyId = 0;
        if (!own && shared) {
            currencyId = shared->currencyId;
        } else if (!own) {
            // The link comes before the insert because the new tblCurrency row stores its SyncId.
            const std::int32_t linked = SetSyncStatus(kNoId, slot, tidCurrency);
            if (linked == -1)
                return; // reported; the slot stays without a desktop currency
            // Both bounds are allowed: 1000000 is stored as it is, while -2 or 1000001 becomes
            // 1.0.
            const double rate = s.rate < 0.0 || s.rate > kMaxNewRate ? 1.0 : s.rate;
            execute("PARAMETERS strSymbol Text(255), dRate IEEEDouble, lSyncId Long; INSERT INTO "
                    "tblCurrency (CurrencyName, CurrencySymbol, ExchangeRate, SyncId) VALUES "
                    "('<From Pilot>', [strSymbol], [dRate], [lSyncId]);",
                    {{"strSymbol", symbol}, {"dRate", rate}, {"lSyncId", linked}});
            // The INSERT does not hand back the new key, so the row is looked up by the SyncId it
            // was just given.
            CDaoRecordset rs(g_pDatabase);
            rs.SetParamValue(QStringLiteral("lSyncId"), linked);
            rs.Open(hvdb::dbOpenSnapshot,
                    QStringLiteral("PARAMETERS lSyncId Long; SELECT tblCurrency.CurrencyId FROM "
                                   "tblCurrency WHERE ((tblCurrency.SyncId)=[lSyncId]);"));
            currencyId = rs.GetFieldValue(QStringLiteral("CurrencyId")).toLong();
            rs.Close();
        } else {
            const std::int32_t linked = SetSyncStatus(
                own->syncId.isNull() ? kNoId : own->syncId.toLong(), slot, tidCurrency);
            if (linked == -1)
                return;
            // Only this currency: another of the same symbol keeps its rate and its link.
            execute("PARAMETERS lSyncId Long, dRate IEEEDouble, lCurrencyId Long; UPDATE "
                    "tblCurrency SET tblCurrency.SyncId = [lSyncId], tblCurrency.ExchangeRate = "
                    "[dRate] WHERE ((tblCurrency.CurrencyId)=[lCurrencyId]);",
                    {{"lSyncId", linked}, {"dRate", s.rate}, {"lCurrencyId", own->currencyId}});
            currencyId = own->currencyId;
        }
        one.commit();
        // Set only after the commit, so that a failed one does not leave the slot naming a
        // currency that was undone.
        s.desktopId = currencyId;
    } catch (const CDaoException &e) {
        report("CDbApiCurrency::AddCurrenciesHHtoPC()", e);
    }
}

std::int32_t CDbApiCurrency::FlushMarkedForDelete()
{
    // The qualifier is required: this method hides the base class's method of the same name, which
    // takes the table name.
    return CDbApiDataSource::FlushMarkedForDelete(QStringLiteral("tblCurrency"));
}

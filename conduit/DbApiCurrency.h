#pragma once

#include "DbApiDataSource.h"

#include <cstdint>

namespace hvdb {
class CDaoException;
}

// Keeps the handheld's eight currency slots (g_currencyTable) and the desktop's tblCurrency in
// step, once per expense synchronisation, and gives every slot the desktop CurrencyId the
// expense saves store for it. A currency's tblSync row has table id 8 and the slot as HpcId.
// Stateless; one global object, g_dbApiCurrency.
//
// A slot is matched to the currency already in it (its slot's desktop currency, else the
// currency whose handheld row carries the slot) before any other currency of the same symbol,
// so that two currencies of one symbol each keep their own rate and link.
class CDbApiCurrency : public CDbApiDataSource
{
public:
    // With desktop integration, in one transaction, by sync type: handheld to desktop, every
    // currency marked deleted and then the handheld's slots brought in; desktop to handheld,
    // the slots emptied and filled with the syncable currencies in their order; fast and slow,
    // the slots of the desktop's deleted currencies emptied, the syncable currencies placed
    // (their own slot, else a slot of their symbol ignoring case, else the first free one; the
    // placing ends when all eight are taken), then the handheld's slots brought in. Placed
    // currencies get rate > 0 or 1.0, their handheld row the slot and DirtyBits 0. 0 without
    // integration (the table stays as the handheld had it); 0 on success; 4101 on a database
    // failure ("CDbApiCurrency::Synchronize %d: %s\n" to the debugger output and the log),
    // after which nothing of it stays on the desktop.
    std::int32_t Synchronize(std::int32_t syncType);
    // Brings every non-empty slot (its symbol trimmed) into tblCurrency: a symbol no currency
    // has becomes the currency "<From Pilot>" (a rate outside 0-1000000 stored as 1.0) with a
    // handheld row of its own; otherwise the slot's currency (see above, else the first of that
    // symbol that no other slot holds) is linked to the slot and takes its rate, and when every
    // currency of the symbol is another slot's, the slot names the first of them and changes
    // nothing. The slot's desktop id is then that currency's. A slot that fails is reported
    // ("CDbApiCurrency::AddCurrenciesHHtoPC() %d: %s\n"), undone, left without a desktop
    // currency, and the next one follows.
    void AddCurrenciesHHtoPC();
    // The currencies whose handheld row is still marked deleted go (unlinked instead when
    // expenses use them), then their marks: 0 or -1.
    std::int32_t FlushMarkedForDelete();

private:
    void placeInOrder();
    void emptyDeletedSlots();
    void placeBySymbol();
    void addSlot(int slot);
    static void report(const char *label, const hvdb::CDaoException &e);
};

extern CDbApiCurrency g_dbApiCurrency;

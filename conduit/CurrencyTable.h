#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The handheld expense application's eight currencies, as the application information of
// "ExpenseDB-PEMRIK" holds them, with the desktop currency each slot stands for. One table for
// the conduit: read from the handheld, reconciled with the desktop's tblCurrency
// (CDbApiCurrency), written back, and read by the expense saves and exports of the same run.
//
// In the application information: slot i's symbol at 278 + 16 i (zero-terminated, at most 15
// characters), its rate at 406 + 8 i (a handheld double in the 10Doubles form); 470 bytes in
// all with the category block before them.
struct CurrencySlot {
    std::string symbol;                  // Windows-1252; empty: a free slot
    double rate = 0.0;                   // as the handheld holds it
    std::int32_t desktopId = 1246576928; // the desktop CurrencyId; the no-id value: none
};

class CCurrencyTable
{
public:
    static constexpr int kSlots = 8;
    static constexpr int kSymbolOffset = 278;
    static constexpr int kSymbolSize = 16;
    static constexpr int kRateOffset = 406;
    static constexpr std::size_t kAppInfoSize = 470;
    static constexpr std::int32_t kNoDesktopId = 1246576928;

    // Every slot free, rate 0, no desktop currency.
    void Clear();
    // The symbols and rates from an application information block of `size` bytes (a shorter
    // block reads as zero bytes beyond its end); every slot starts without a desktop currency,
    // which only the currency synchronisation gives it.
    void Read(const std::uint8_t *block, std::size_t size);
    // Into the block (nothing when it is shorter than kAppInfoSize): a free slot writes a single
    // zero byte and leaves the rest of its symbol bytes and its rate as they were; another slot
    // writes its symbol cut to 15 characters with its zero, and its rate.
    void Write(std::uint8_t *block, std::size_t size) const;

    CurrencySlot &operator[](int slot) { return m_slots[std::size_t(slot)]; }
    const CurrencySlot &operator[](int slot) const { return m_slots[std::size_t(slot)]; }
    // The slot's symbol; empty for a free slot or a slot number outside 0-7.
    std::string Symbol(int slot) const;
    // The slot's desktop CurrencyId; kNoDesktopId for none or a slot number outside 0-7.
    std::int32_t DesktopId(int slot) const;

private:
    std::array<CurrencySlot, kSlots> m_slots;
};

extern CCurrencyTable g_currencyTable;

/*
 * Moves the eight currency slots between the handheld's byte block and the shared g_currencyTable.
 * Read replaces every slot and drops its desktop link, so links must be set after it. Write
 * changes only symbol and rate bytes, so the caller's block should already hold the rest.
 */
#include "CurrencyTable.h"

#include "RecordConverter.h"

#include <algorithm>
#include <cstring>

CCurrencyTable g_currencyTable;

void CCurrencyTable::Clear()
{
    m_slots.fill(CurrencySlot());
}

void CCurrencyTable::Read(const std::uint8_t *block, std::size_t size)
{
    std::uint8_t info[kAppInfoSize] = {};
    // Copying into a zeroed buffer keeps the fixed offsets below in range for a short or null
    // block.
    if (block)
        std::memcpy(info, block, std::min(size, kAppInfoSize));
    for (int i = 0; i < kSlots; ++i) {
        // Slot 7's symbol starts at 278 + 112 = 390 and ends where the rates begin, at 406.
        const char *symbol = reinterpret_cast<const char *>(info + kSymbolOffset + kSymbolSize * i);
        m_slots[std::size_t(i)].symbol.assign(symbol, strnlen(symbol, kSymbolSize - 1));
        const std::uint8_t *rate = info + kRateOffset + 8 * i;
        CRecordConverter::ReadHHDouble(rate, m_slots[std::size_t(i)].rate);
        m_slots[std::size_t(i)].desktopId = kNoDesktopId;
    }
}

void CCurrencyTable::Write(std::uint8_t *block, std::size_t size) const
{
    if (!block || size < kAppInfoSize)
        return;
    for (int i = 0; i < kSlots; ++i) {
        const CurrencySlot &slot = m_slots[std::size_t(i)];
        std::uint8_t *symbol = block + kSymbolOffset + kSymbolSize * i;
        // Stops at an embedded zero too, so a symbol starting with one counts as a free slot.
        const std::size_t length = std::min<std::size_t>(
            strnlen(slot.symbol.c_str(), slot.symbol.size()), kSymbolSize - 1);
        std::memcpy(symbol, slot.symbol.data(), length);
        symbol[length] = 0;
        if (length == 0)
            continue;
        int offset = kRateOffset + 8 * i;
        CRecordConverter::WriteHHDouble(block, offset, slot.rate);
    }
}

std::string CCurrencyTable::Symbol(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_slots[std::size_t(slot)].symbol : std::string();
}

std::int32_t CCurrencyTable::DesktopId(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_slots[std::size_t(slot)].desktopId : kNoDesktopId;
}

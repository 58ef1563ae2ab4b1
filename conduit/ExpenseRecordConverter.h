#pragma once

#include "EntryRecordConverter.h"

#include <QByteArray>

#include <string>

namespace hvtable {
class CCategoryMgr;
}

// Converts between the local expense records and the handheld's records of "ExpenseDB-PEMRIK",
// keeps the currency table of its application information, and writes the expense export's
// lines and the QIF records.
//
// Handheld record, big-endian: the date word ((year - 1904) << 9 | month << 5 | day), the
// amount (a handheld double), flags u16 (kept whole; bits 2-5 the currency slot, the locked bit
// 0x0040 sent as LockAfterSync), presence u16 (0x0001 notes, 0x0002 expense type, 0x0004
// project, 0x0008 client, 0x0010 rate, 0x0020 odometers, 0x0200 paid-by, 0x0400 payee, 0x0800
// business purpose), the rate and the two odometers as handheld doubles when present, then the
// present texts zero-terminated in the order client, project, expense type, paid-by, payee,
// business purpose, notes. Towards the handheld the header carries private 0x10, archived 0x08,
// deleted 0x80 and 0x40 for an added or modified record.
class CExpenseRecordConverter : public CEntryRecordConverter
{
public:
    // Presence bits.
    enum : std::uint16_t {
        kHasNotes = 0x0001,
        kHasExpenseType = 0x0002,
        kHasProject = 0x0004,
        kHasClient = 0x0008,
        kHasRate = 0x0010,
        kHasOdometers = 0x0020,
        kHasPaidBy = 0x0200,
        kHasPayee = 0x0400,
        kHasPurpose = 0x0800,
    };
    // The last date the date word holds.
    static constexpr int kLastYear = 1904 + 127;

    using CEntryRecordConverter::CEntryRecordConverter;

    // Slot 0: 0; kTblFieldMissing when the record is not a bound expense record; -1 when its
    // date cannot be expressed in local time or lies outside the years 1904-2031 of the date
    // word (the record is not sent). Texts that would reach the buffer's last byte are cut to
    // end one byte before it.
    std::int32_t ToHandheld(CConduitRecord &record, HsRawRecord &d) override;
    // Slot 1: nothing past the record's size is read: a text without its zero ends there, a
    // double that does not fit counts as absent and ends the record. A deleted record without
    // data sets only the head. 0, or kTblFieldMissing.
    std::int32_t FromHandheld(CConduitRecord &record, const HsRawRecord &d) override;
    // Slot 2: the currency table (ReadCurrencyTable), then the category block (kNoAppInfoRead
    // without a block). Slot 3: the category block alone (kNoAppInfoWrite without a block).
    std::int32_t ReadAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories) override;
    std::int32_t WriteAppInfo(HsAppInfo &info, hvtable::CCategoryMgr &categories) override;
    // Slot 4, the expense database's own step on the application information: reads the
    // currency table, reconciles it with the desktop for the sync type (CDbApiCurrency) and,
    // when that succeeded, writes it back into the block, which reaches the handheld with the
    // categories. Always 0; the currency synchronisation's result is CurrencyResult().
    std::int32_t ExtraAppInfoStep(HsAppInfo &info, hvtable::CBaseTable *localTable,
                                  std::int32_t syncType, std::int32_t firstSync) override;
    // The last currency synchronisation's result: 0, or 4101 (reported).
    std::int32_t CurrencyResult() const { return m_currencyResult; }

    // Slot 9: the export's header line: 0.
    std::int32_t FormatHeader(std::string &line, char separator) override;
    // The export line of 17 columns, each followed by the separator, then a line feed; the
    // category's name in the given manager ("Unfiled" when it has none), the symbol of the
    // record's currency slot. 0, or kTblFieldMissing.
    std::int32_t FormatTextLine(CConduitRecord &record, const hvtable::CCategoryMgr &categories,
                                std::string &line, char separator) override;
    // The record's QIF lines in the layout of the desktop's QIF export (CR LF, Windows-1252):
    // the date "%m/%d/%y", minus the amount times the rate (unless the rate is the no-value
    // -1.0) as "%.2f" in the C locale, then payee, expense type and business purpose when not
    // empty. Empty for a record that is not a bound expense record.
    QByteArray FormatQifRecord(CConduitRecord &record);

    // The block's symbols and rates into the conduit's currency table (nothing without a
    // block); no slot has a desktop currency until the currency synchronisation gives it one.
    void ReadCurrencyTable(const HsAppInfo &info);
    // The currency table into the block (see CCurrencyTable::Write).
    void WriteCurrencyTable(HsAppInfo &info);

private:
    std::int32_t readTexts(CConduitRecord &record, const std::uint8_t *&pos,
                           const std::uint8_t *end, std::uint16_t presence);

    std::int32_t m_currencyResult = 0;
};

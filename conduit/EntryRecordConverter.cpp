/*
 * Converts the parts that time and expense records have in common between the handheld's buffers
 * and local records. Category ids and indexes map through a borrowed manager, which must outlive
 * its use here. Texts move a caller-held position forward, so fields have to be read and written
 * in their buffer order.
 */
#include "EntryRecordConverter.h"

#include "ConduitRecord.h"
#include "hvtable/CategoryMgr.h"
#include "hvtable/TableErrors.h"

#include <algorithm>
#include <cstring>

int CEntryRecordConverter::categoryIndex(std::int32_t categoryId) const
{
    const hvtable::CCategory *c = m_pCategories ? m_pCategories->FindById(categoryId) : nullptr;
    // Index 0 stands in for an unknown category as well as for a missing manager, so the two
    // cannot be told apart.
    return c ? c->GetIndex() : 0;
}

std::int32_t CEntryRecordConverter::categoryId(int index) const
{
    const hvtable::CCategory *c = m_pCategories ? m_pCategories->FindByIndex(index) : nullptr;
    return c ? c->GetId() : 0;
}

void CEntryRecordConverter::readHead(CConduitRecord &record, const HsRawRecord &d) const
{
    record.SetRecordId(std::int32_t(d.recordId));
    // Deleted is tested first, so a record that is both deleted and dirty counts as deleted.
    record.SetStatus(d.attributes & SYNC_REC_DELETED     ? hvtable::eStatusDeleted
                         : d.attributes & SYNC_REC_DIRTY ? hvtable::eStatusModified
                                                         : hvtable::eStatusNone);
    record.SetArchiveBit(d.attributes & SYNC_REC_ARCHIVED);
    record.SetPrivate(d.attributes & SYNC_REC_PRIVATE);
    record.SetCategoryId(categoryId(d.category));
}

std::int32_t CEntryRecordConverter::readNotes(const std::uint8_t *&pos, const std::uint8_t *end,
                                              std::string &text)
{
    ReadHHText(pos, end, text);
    if (const std::int32_t r = TextFromHH(text.c_str(), int(text.size())))
        return r;
    // Replaced only after the conversion succeeded; on an error the text stays as it was read.
    text = GetWorkBuffer();
    return 0;
}

bool CEntryRecordConverter::PutText(HsRawRecord &d, int &offset, const std::string &value,
                                    bool dropCR)
{
    // The zero may lie at the last byte but one at the latest.
    const int room = int(d.bufferSize) - 2 - offset;
    if (room < 0)
        return false;
    // The text also ends at a zero inside the string.
    const int length =
        int(std::min<std::size_t>(strnlen(value.c_str(), value.size()), std::size_t(room)));
    char *dest = reinterpret_cast<char *>(d.data + offset);
    if (dropCR) {
        offset += TextToHH(dest, value.c_str(), length);
    } else {
        std::memcpy(dest, value.data(), std::size_t(length));
        dest[length] = '\0';
        offset += length + 1;
    }
    return true;
}

std::int32_t CEntryRecordConverter::ReadCategoryBlock(HsAppInfo &info,
                                                      hvtable::CCategoryMgr &categories)
{
    if (!info.buffer)
        return kNoAppInfoRead;
    // The changed-name word is stored high byte first: bytes 0x80, 0x01 give 0x8001. The block
    // proper starts after these two bytes.
    const auto changed = std::uint16_t(info.buffer[0] << 8 | info.buffer[1]);
    return CategoriesFromAppInfo(info.buffer + 2, changed, categories);
}

std::int32_t CEntryRecordConverter::WriteCategoryBlock(HsAppInfo &info,
                                                       hvtable::CCategoryMgr &categories)
{
    if (!info.buffer)
        return kNoAppInfoWrite;
    info.buffer[0] = info.buffer[1] = 0;
    return CategoriesToAppInfo(info.buffer + 2, categories);
}

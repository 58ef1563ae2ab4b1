#pragma once

#include "RecordConverter.h"

#include <cstdio>
#include <string>

namespace hvtable {
class CBaseTable;
class CCategoryMgr;
} // namespace hvtable

// The converter base of the three databases, adding the text export and import lines.
class CHHRecordConverter : public CRecordConverter
{
public:
    static constexpr std::int32_t kEndOfFile = 16647;

    using CRecordConverter::CRecordConverter;
    ~CHHRecordConverter() override; // slot 6

    // Slot 7: the record's export line (its fields, each followed by the separator, then a
    // line feed) into `line`; 0 or a code. -1 here.
    virtual std::int32_t FormatTextLine(CConduitRecord &record,
                                        const hvtable::CCategoryMgr &categories, std::string &line,
                                        char separator);
    // Slot 8: a record from an export line; 0 or a code. -1 here.
    virtual std::int32_t ParseTextLine(CConduitRecord &record, hvtable::CBaseTable &table,
                                       const char *line, char separator);
    // Slot 9: the export's header line; 0 or a code. -1 here.
    virtual std::int32_t FormatHeader(std::string &line, char separator);
    // Slot 10: passes the next line of the file that is at least 5 characters long and does not
    // begin with ';' to ParseTextLine and returns its result; kEndOfFile at the end.
    virtual std::int32_t ReadTextFile(CConduitRecord &record, hvtable::CBaseTable &table,
                                      std::FILE *file, char separator);
};

/*
 * Supplies refusing defaults for the text formats and a file reader that hands lines to the
 * derived class's ParseTextLine.
 */
#include "HHRecordConverter.h"

#include <cstring>

CHHRecordConverter::~CHHRecordConverter() = default;

std::int32_t CHHRecordConverter::FormatTextLine(CConduitRecord &, const hvtable::CCategoryMgr &,
                                                std::string &, char)
{
    return -1;
}

std::int32_t CHHRecordConverter::ParseTextLine(CConduitRecord &, hvtable::CBaseTable &,
                                               const char *, char)
{
    return -1;
}

std::int32_t CHHRecordConverter::FormatHeader(std::string &, char)
{
    return -1;
}

std::int32_t CHHRecordConverter::ReadTextFile(CConduitRecord &record, hvtable::CBaseTable &table,
                                              std::FILE *file, char separator)
{
    char line[1499];
    while (std::fgets(line, sizeof line, file)) {
        // The length includes the line feed: "abc" counts 4 and is skipped, "abcd" counts 5 and is
        // parsed.
        if (std::strlen(line) < 5 || line[0] == ';')
            continue;
        // One record per call; callers repeat until kEndOfFile.
        return ParseTextLine(record, table, line, separator);
    }
    return kEndOfFile;
}

#pragma once

#include "hvtable/BaseRecord.h"

namespace hvtable {

class CBaseTable;

// Walks a table's rows in order, binding the record to each.
class CBaseIterator
{
public:
    CBaseIterator(CBaseTable &table, CBaseRecord &record) : m_table(table), m_record(record) {}
    // Binds to the first row; false (record unbound) for an empty table.
    bool First();
    // Binds to the next row; false (record unbound) past the last one.
    bool Next();

private:
    CBaseTable &m_table;
    CBaseRecord &m_record;
    int m_row = -1;
};

} // namespace hvtable

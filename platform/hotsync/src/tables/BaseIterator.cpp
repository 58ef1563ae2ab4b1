/*
 * Walks a table's rows in order by binding one record to each; Next() with a negative m_row starts
 * at the first row.
 */
#include "hvtable/BaseIterator.h"

#include "hvtable/BaseTable.h"

namespace hvtable {

bool CBaseIterator::First()
{
    m_row = 0;
    if (m_table.GetRecordCount() == 0) {
        m_record.Unbind();
        return false;
    }
    return m_record.BindToRow(m_row) == kTblOk;
}

bool CBaseIterator::Next()
{
    if (m_row < 0)
        return First();
    ++m_row;
    return m_record.BindToRow(m_row) == kTblOk;
}

} // namespace hvtable

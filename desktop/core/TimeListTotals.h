#pragma once

#include "core/TimeListFilter.h"

#include "hvdb/Value.h"

#include <QString>

// The count and hours total of the time overview's list: every entry of the selection, whether
// or not the grid has reached it, a running one counted up to `now`, one without both times
// counting no hours.
class CTimeListTotals
{
public:
    long m_nCount = 0;
    double m_dHours = 0.0;

    // Counts on the document's database in one statement. Throws hvdb::CDaoException.
    static CTimeListTotals Count(const TimeSelection &selection, const hvdb::OleDate &now);

    // String IDS_ITEMS_FOUND with the count.
    static QString CountText(long count);
    // String IDS_DECIMAL_HOURS, or IDS_TOTAL_HOURS_MINUTES with the whole hours and the
    // minutes past them (below 0.1 shown as 0).
    static QString HoursText(double hours, bool asDecimal);
};

#pragma once

#include "core/ListSelection.h"

#include <QString>

// The count and amount total of the expense overview's list: every entry of the selection,
// whether or not the grid has reached it. An amount counts multiplied by its entry's exchange
// rate when the entry has one above 0, else as it stands; an entry without an amount counts 0.
class CExpenseListTotals
{
public:
    long m_nCount = 0;
    double m_dTotal = 0.0;

    // Counts on the document's database in one statement over the list's FROM clause. Throws
    // hvdb::CDaoException.
    static CExpenseListTotals Count(const SelectionCondition &selection);

    // String IDS_ITEMS_FOUND with the count.
    static QString CountText(long count);
    // The total "%.2f" in the C run time's current locale.
    static QString TotalText(double total);
    // What one entry adds to the total: its amount, times its rate when that is above 0.
    static double Converted(double amount, double rate);
};

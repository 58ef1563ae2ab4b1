/*
 * Sets up an untitled property sheet without an Apply button.
 */
#include "ui/entry/ExpenseEntryPropSheet.h"

CExpenseEntryPropSheet::CExpenseEntryPropSheet() : CPropertySheet(QString(), nullptr)
{
    SetNoApplyNow(true);
}

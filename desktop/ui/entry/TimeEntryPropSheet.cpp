/*
 * Builds the sheet parentless and sets its no-Apply option before pages join.
 */
#include "ui/entry/TimeEntryPropSheet.h"

CTimeEntryPropSheet::CTimeEntryPropSheet() : CPropertySheet(QString(), nullptr)
{
    SetNoApplyNow(true);
}

#pragma once

#include "ui/framework/PropertySheet.h"

// The time entry dialog's sheet (Details and Notes), created with an empty caption and no parent
// and put into the dialog as a child; the Tab key moves into its pages.
class CTimeEntryPropSheet : public CPropertySheet
{
    Q_OBJECT
public:
    CTimeEntryPropSheet();
};

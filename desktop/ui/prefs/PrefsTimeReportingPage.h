#pragma once

#include "ui/framework/PropertyPage.h"

// Preferences, "Time Reporting" (template 160): durations as hours and minutes or as decimal
// hours, the rounding of time entries (0 to 10000 minutes, 0 for none) and their minimum time
// (0 to 100000 minutes). A number out of range or not a number is refused with the framework's
// message when the page is left or OK is pressed, and the page stays.
class CPrefsTimeReportingPage : public CPropertyPage
{
    Q_OBJECT
public:
    // Takes the program's current values.
    CPrefsTimeReportingPage();

    bool OnApply() override;

    int m_nShowTimeAs;  // 0 Hours:Minutes, 1 Decimals
    int m_nRoundUpTo;   // minutes
    int m_nMinimumTime; // minutes

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};

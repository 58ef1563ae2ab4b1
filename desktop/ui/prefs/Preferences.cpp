/*
 * Builds the preferences sheet anew on every call, so that each page's constructor picks up the
 * program's current values, shows it modally and returns the result of DoModal.
 */
#include "ui/prefs/Preferences.h"

#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/framework/PropertySheet.h"
#include "ui/prefs/PrefsAutoLogPage.h"
#include "ui/prefs/PrefsTermsPage.h"
#include "ui/prefs/PrefsTimeReportingPage.h"

int DoPreferencesSheet(QWidget *parent)
{
    CPropertySheet sheet(LoadString(IDS_PREFERENCES), parent);
    sheet.setObjectName(QStringLiteral("Preferences"));
    sheet.SetNoApplyNow(true);
    sheet.AddPage(new CPrefsTermsPage);
    sheet.AddPage(new CPrefsTimeReportingPage);
    sheet.AddPage(new CPrefsAutoLogPage);
    return sheet.DoModal();
}

// The program's ids keep their numbers: menus, accelerators and scripted runs name commands by
// number, the profile stores the last view's id, and tests and assistive tools find controls by
// the id in their objectName. Code and tests use the names; this table is where the numbers are
// checked.
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "ui/framework/FrameworkIds.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. The macro below fills the fields by position, and the first two are both
// int, so swapping their order would still compile and would only exchange the two sides in a
// failure message.
struct IdNumber {
    // The value the program's headers give the name. Many ids lie above 32767, so the type has to
    // be wider than 16 signed bits: 57664 would not fit.
    int id;
    // The number the id must have, written out as a literal in the table.
    int number;
    // The id's spelling, used only to label a failure.
    const char *name;
};
// Uses its first argument twice: once as a value and once, through #, as the text that was typed.
// HV_ID(IDV_CLIENTS, 102) becomes an IdNumber holding the id's value, 102 and "IDV_CLIENTS". The
// text cannot drift from the name being checked, and a name that is removed or misspelled stops
// the build instead of failing the test.
#define HV_ID(name, number)                                                                        \
    IdNumber                                                                                       \
    {                                                                                              \
        name, number, #name                                                                        \
    }

// Numbers need to be right, not unique, since several groups share them: 102 is both
// ID_VIEW_CLIENTS and IDV_CLIENTS, while 106 is ID_INDICATOR_TIME as well as IDV_EXPENSE_TYPES.
// Nor does a view's command always equal the view's own id: currencies use 108 for both, but
// expense entries have command 32779 and view 1007. A check for duplicates, or code that takes one
// for the other, would therefore be wrong.
TEST(IdNumbers, EveryNamedIdHasTheProgramsNumber)
{
    // An id is checked only if it has a row here, so a new one needs a row as well as its
    // definition. The second argument must stay a plain number; with a named constant there, a
    // change to that constant could move both sides together and go unnoticed. The order of the
    // rows has no effect on the result, and the groups are only for reading.
    const IdNumber ids[] = {
        // Commands of the menus, tool bar and views.
        HV_ID(ID_VIEW_CLIENTS, 102),
        HV_ID(ID_VIEW_PROJECTS, 103),
        HV_ID(ID_VIEW_ACTIVITIES, 104),
        HV_ID(ID_VIEW_VENDORS, 105),
        HV_ID(ID_VIEW_CURRENCIES, 108),
        HV_ID(ID_PRIVATE_REQUERY, 119),
        HV_ID(ID_PRIVATE_FILLUSERCOMBO, 122),
        HV_ID(ID_PRIVATE_UPDATETITLE, 123),
        HV_ID(ID_VIEW_TIME_ENTRIES, 1000),
        HV_ID(ID_EDIT_DELETE, 32771),
        HV_ID(ID_EDIT_OPEN, 32772),
        HV_ID(ID_EDIT_NEW, 32773),
        HV_ID(ID_APPLY_OR_PICK, 32776),
        HV_ID(ID_VIEW_EXPENSE_ENTRIES, 32779),
        HV_ID(ID_VIEW_EXPENSE_TYPES, 32783),
        HV_ID(ID_VIEW_ACCOUNTS, 32784),
        HV_ID(ID_FILE_NEW_CLIENT, 32790),
        HV_ID(ID_FILE_NEW_PROJECT, 32791),
        HV_ID(ID_FILE_NEW_ACTIVITY, 32792),
        HV_ID(ID_FILE_NEW_TIME_ENTRY, 32793),
        HV_ID(ID_FILE_NEW_EXPENSE_ENTRY, 32794),
        HV_ID(ID_FILE_NEW_CURRENCY, 32795),
        HV_ID(ID_FILE_NEW_EXPENSE_TYPE, 32796),
        HV_ID(ID_FILE_NEW_ACCOUNT, 32797),
        HV_ID(ID_FILE_NEW_SHORTCUT_PHRASE, 32798),
        HV_ID(ID_FILE_NEW_PAYEE, 32799),
        HV_ID(ID_TOOLS_OPTIONS, 32800),
        HV_ID(ID_HELP_HOMEPAGE, 32801),
        HV_ID(ID_HELP_TECH_SUPPORT, 32802),
        HV_ID(ID_HELP_TIME_ENTRIES, 32803),
        HV_ID(ID_HELP_EXPENSES, 32804),
        HV_ID(ID_HELP_CLIENTS, 32805),
        HV_ID(ID_HELP_PROJECTS, 32806),
        HV_ID(ID_HELP_ACTIVITIES, 32807),
        HV_ID(ID_HELP_EXPENSE_TYPES, 32808),
        HV_ID(ID_HELP_ACCOUNTS, 32809),
        HV_ID(ID_HELP_PAYEES, 32810),
        HV_ID(ID_HELP_CURRENCIES, 32811),
        HV_ID(ID_TOOLS_COMPACT_DATABASE, 32812),
        HV_ID(ID_TOOLS_REPAIR_DATABASE, 32813),
        HV_ID(ID_REPORTS_TIME_CROSSTAB, 32814),
        HV_ID(ID_REPORTS_TIME_LIST_BY_DAY, 32815),
        HV_ID(ID_REPORTS_EXPENSE_LIST_BY_DAY, 32816),
        HV_ID(ID_REPORTS_CLIENT_LIST_SIMPLE, 32819),
        HV_ID(ID_REPORTS_CLIENT_LIST_CONTACT_INFO, 32820),
        HV_ID(ID_REPORTS_BREAKDOWN_BY_ACTIVITY, 32821),
        HV_ID(ID_REPORTS_BREAKDOWN_BY_EXPENSE_TYPE, 32822),
        HV_ID(ID_FILE_PRINT_SETUP, 32823),
        HV_ID(ID_TOOLS_QB_READ_LIST, 32830),
        HV_ID(ID_TOOLS_QB_TIMER_EXPORT, 32831),
        HV_ID(ID_TOOLS_QIF_EXPORT, 32832),
        HV_ID(ID_TOOLS_TIMESLIPS_EXPORT, 32833),
        HV_ID(ID_VIEW_SHOW_PRIVATE, 32835),
        HV_ID(ID_VIEW_HIDE_PRIVATE, 32836),
        HV_ID(ID_SELECT_ALL, 32837),
        HV_ID(ID_REPORTS_TIME_BY_CLIENT, 32838),
        HV_ID(ID_REPORTS_EXPENSE_AUTOMOBILE_LOG, 32839),
        HV_ID(ID_REPORTS_COMBINED_LIST_BY_DAY, 32843),
        HV_ID(ID_REPORTS_TIME_BY_CLIENT_PROJECT, 32844),
        HV_ID(ID_REPORTS_EXPENSE_BY_TRIP, 32845),
        HV_ID(ID_REPORTS_EXPENSE_BY_TYPE, 32846),
        HV_ID(ID_REPORTS_EXPENSE_BY_ACCOUNT, 32847),
        HV_ID(ID_REPORTS_COMBINED_BY_CLIENT, 32848),
        HV_ID(ID_REPORTS_COMBINED_BY_CLIENT_PROJECT, 32849),
        HV_ID(ID_REPORTS_CLIENT_LIST_AVERY_5160, 32850),
        HV_ID(ID_REPORTS_CLIENT_LIST_AVERY_5266, 32852),
        HV_ID(ID_TOOLS_COPY_TO_EXCEL, 32853),
        HV_ID(ID_VIEW_ALL_RECORDS, 32859),
        HV_ID(ID_VIEW_HANDHELD_RECORDS, 32860),
        HV_ID(ID_VIEW_DESKTOP_RECORDS, 32861),
        HV_ID(ID_FILE_IMPORT, 32862),
        HV_ID(ID_FILE_CONFIGURE_USERS, 32883),
        HV_ID(ID_TOOLS_UPLOAD_DATA, 32884),
        HV_ID(ID_FILE_CONFIGURE_DATABASE_PATH, 32885),
        HV_ID(ID_FILE_NEW_AUTOLOG_ENTRY, 32886),
        HV_ID(ID_APP_ABOUT, 57664),
        HV_ID(ID_APP_EXIT, 57665),
        HV_ID(ID_HELP_FINDER, 57667),
        HV_ID(ID_HELP, 57670),
        HV_ID(ID_VIEW_TOOLBAR, 59392),
        HV_ID(ID_VIEW_STATUS_BAR, 59393),
        // The date presets.
        HV_ID(ID_DATE_TODAY, 32876),
        HV_ID(ID_DATE_TOMORROW, 32877),
        HV_ID(ID_DATE_YESTERDAY, 32878),
        HV_ID(ID_DATE_THIS_WEEK, 32879),
        HV_ID(ID_DATE_THIS_MONTH, 32880),
        HV_ID(ID_DATE_THIS_YEAR, 32881),
        HV_ID(ID_DATE_ALL, 32882),
        // Status-bar panes.
        HV_ID(ID_INDICATOR_TIME, 106),
        HV_ID(ID_INDICATOR_DATE, 107),
        // Views of the selection tree (stored as the last view).
        HV_ID(IDV_CLIENTS, 102),
        HV_ID(IDV_PROJECTS, 103),
        HV_ID(IDV_ACTIVITIES, 104),
        HV_ID(IDV_VENDORS, 105),
        HV_ID(IDV_EXPENSE_TYPES, 106),
        HV_ID(IDV_ACCOUNTS, 107),
        HV_ID(IDV_CURRENCIES, 108),
        HV_ID(IDV_TIME_ENTRIES, 1000),
        HV_ID(IDV_EXPENSE_ENTRIES, 1007),
        // Controls (their objectName).
        HV_ID(IDC_CONFIRM_TEXT, 1000),
        HV_ID(IDC_STOP_TIME, 1006),
        HV_ID(IDC_FILES, 1009),
        HV_ID(IDC_FIND, 1011),
        HV_ID(IDC_LIST_CTRL_L, 1022),
        HV_ID(IDC_DELETE, 1024),
        HV_ID(IDC_NEW, 1026),
        HV_ID(IDC_USER_NAME, 1040),
        HV_ID(IDC_SEARCH, 1051),
        HV_ID(IDC_MORE_LESS, 1054),
        HV_ID(IDC_ADD_TO_TIME, 1081),
        HV_ID(IDC_CREATE_NEW_ENTRY, 1082),
        HV_ID(IDC_STOP_TIME_RADIO, 1092),
        HV_ID(IDC_MODULE_LIST, 1097),
        HV_ID(IDC_MEMORY, 1098),
        HV_ID(IDC_DISK, 1099),
        HV_ID(IDC_SYSTEM, 1100),
        HV_ID(IDC_WAIT_MESSAGE, 1103),
        HV_ID(IDC_PROBLEM, 1104),
        HV_ID(IDC_SOLUTION, 1105),
        HV_ID(IDC_MINUTES, 1109),
        HV_ID(IDC_HOURS, 1110),
        HV_ID(IDC_START_TIME_RADIO, 1111),
        HV_ID(IDC_DURATION, 1113),
        HV_ID(IDC_START_TIME, 1114),
        HV_ID(IDC_NOW, 1120),
        HV_ID(IDC_NEW_USER, 1155),
        HV_ID(IDC_FULL_NAME, 1156),
        HV_ID(IDC_LOGON_NAME, 1157),
        HV_ID(IDC_DEVICE_NAME, 1158),
        HV_ID(IDC_USER_LIST, 1159),
        // Menu, tool bar and accelerator tables.
        HV_ID(IDR_MAINFRAME, 128),
        HV_ID(IDR_ENTRY_ACCEL, 129),
        HV_ID(IDR_LIST_ACCEL, 130),
        HV_ID(IDR_OVERVIEW_ACCEL, 131),
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists every id
    // that moved. The name in the message is needed because the number may not identify the row:
    // 1000 belongs to ID_VIEW_TIME_ENTRIES, IDV_TIME_ENTRIES and IDC_CONFIRM_TEXT.
    for (const IdNumber &i : ids)
        EXPECT_EQ(i.id, i.number) << i.name;
}

#undef HV_ID

} // namespace

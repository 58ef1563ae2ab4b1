#pragma once

// Command ids of the desktop program, the ids of the selection tree's views and of the status
// bar's panes. The numbers are the program's own; menus, tool bars, accelerators, posted
// commands and the stored last view all name them by these constants. The framework's standard
// commands (About, Exit, Help ...) are in ui/framework/FrameworkIds.h.
enum CommandId : int {
    // Private commands that parts of the program post to the main frame.
    ID_PRIVATE_REQUERY = 119,       // the right-hand view requeries
    ID_PRIVATE_FILLUSERCOMBO = 122, // CMainFrame::FillUserCombo
    ID_PRIVATE_UPDATETITLE = 123,   // CMainFrame::UpdateTitle
    ID_USER_COMBO = 184,            // the tool bar's user list (notification 1: selection)

    // File menu.
    ID_FILE_NEW_TIME_ENTRY = 32793,
    ID_FILE_NEW_EXPENSE_ENTRY = 32794,
    ID_FILE_NEW_AUTOLOG_ENTRY = 32886,
    ID_FILE_NEW_CLIENT = 32790,
    ID_FILE_NEW_PROJECT = 32791,
    ID_FILE_NEW_ACTIVITY = 32792,
    ID_FILE_NEW_EXPENSE_TYPE = 32796,
    ID_FILE_NEW_ACCOUNT = 32797,
    ID_FILE_NEW_PAYEE = 32799,
    ID_FILE_NEW_CURRENCY = 32795,
    ID_FILE_NEW_SHORTCUT_PHRASE = 32798,
    ID_FILE_IMPORT = 32862,
    ID_FILE_CONFIGURE_DATABASE_PATH = 32885,
    ID_FILE_CONFIGURE_USERS = 32883,
    ID_FILE_PRINT_SETUP = 32823,

    // View menu.
    ID_VIEW_TIME_ENTRIES = 1000,
    ID_VIEW_EXPENSE_ENTRIES = 32779,
    ID_VIEW_CLIENTS = 102,
    ID_VIEW_PROJECTS = 103,
    ID_VIEW_ACTIVITIES = 104,
    ID_VIEW_EXPENSE_TYPES = 32783,
    ID_VIEW_ACCOUNTS = 32784,
    ID_VIEW_VENDORS = 105,
    ID_VIEW_CURRENCIES = 108,
    ID_VIEW_ALL_RECORDS = 32859, // .. ID_VIEW_DESKTOP_RECORDS: record origin 0, 1, 2
    ID_VIEW_HANDHELD_RECORDS = 32860,
    ID_VIEW_DESKTOP_RECORDS = 32861,
    ID_VIEW_SHOW_PRIVATE = 32835,
    ID_VIEW_HIDE_PRIVATE = 32836,

    // Reports menu.
    ID_REPORTS_TIME_CROSSTAB = 32814,
    ID_REPORTS_TIME_LIST_BY_DAY = 32815,
    ID_REPORTS_TIME_BY_CLIENT = 32838,
    ID_REPORTS_TIME_BY_CLIENT_PROJECT = 32844,
    ID_REPORTS_EXPENSE_LIST_BY_DAY = 32816,
    ID_REPORTS_EXPENSE_AUTOMOBILE_LOG = 32839,
    ID_REPORTS_EXPENSE_BY_ACCOUNT = 32847,
    ID_REPORTS_EXPENSE_BY_TRIP = 32845,
    ID_REPORTS_EXPENSE_BY_TYPE = 32846,
    ID_REPORTS_COMBINED_LIST_BY_DAY = 32843,
    ID_REPORTS_COMBINED_BY_CLIENT = 32848,
    ID_REPORTS_COMBINED_BY_CLIENT_PROJECT = 32849,
    ID_REPORTS_CLIENT_LIST_SIMPLE = 32819,
    ID_REPORTS_CLIENT_LIST_CONTACT_INFO = 32820,
    ID_REPORTS_CLIENT_LIST_AVERY_5160 = 32850,
    ID_REPORTS_CLIENT_LIST_AVERY_5266 = 32852,
    ID_REPORTS_BREAKDOWN_BY_ACTIVITY = 32821,
    ID_REPORTS_BREAKDOWN_BY_EXPENSE_TYPE = 32822,

    // Tools menu.
    ID_TOOLS_COMPACT_DATABASE = 32812,
    ID_TOOLS_REPAIR_DATABASE = 32813,
    ID_TOOLS_COPY_TO_EXCEL = 32853,
    ID_TOOLS_QB_READ_LIST = 32830,
    ID_TOOLS_QB_TIMER_EXPORT = 32831,
    ID_TOOLS_QIF_EXPORT = 32832,
    ID_TOOLS_TIMESLIPS_EXPORT = 32833,
    ID_TOOLS_UPLOAD_DATA = 32884,
    ID_TOOLS_OPTIONS = 32800,

    // Help menu: the maker's pages and the help contexts 1 to 9 (ID_HELP_TIME_ENTRIES ..
    // ID_HELP_CURRENCIES, in this order).
    ID_HELP_HOMEPAGE = 32801,
    ID_HELP_TECH_SUPPORT = 32802,
    ID_HELP_TIME_ENTRIES = 32803,
    ID_HELP_EXPENSES = 32804,
    ID_HELP_CLIENTS = 32805,
    ID_HELP_PROJECTS = 32806,
    ID_HELP_ACTIVITIES = 32807,
    ID_HELP_EXPENSE_TYPES = 32808,
    ID_HELP_ACCOUNTS = 32809,
    ID_HELP_PAYEES = 32810,
    ID_HELP_CURRENCIES = 32811,

    // Commands of views, lists and entry dialogs.
    ID_EDIT_DELETE = 32771,
    ID_EDIT_OPEN = 32772,
    ID_EDIT_NEW = 32773,
    ID_TIMER_ON = 32774,
    ID_TIMER_OFF = 32775,
    ID_APPLY_OR_PICK = 32776, // F2
    ID_CLEAR_HANDHELD = 32780,
    ID_SET_HANDHELD = 32781,
    ID_SELECT_ALL = 32837,

    // The time entry dialog's Another... (button and context menu).
    ID_ANOTHER = 32866,

    // The date presets (menu 199, "_PopupDates_"), ID_DATE_TODAY .. ID_DATE_ALL in this order.
    ID_DATE_TODAY = 32876,
    ID_DATE_TOMORROW = 32877,
    ID_DATE_YESTERDAY = 32878,
    ID_DATE_THIS_WEEK = 32879,
    ID_DATE_THIS_MONTH = 32880,
    ID_DATE_THIS_YEAR = 32881,
    ID_DATE_ALL = 32882,

    // The status bar's clock panes.
    ID_INDICATOR_TIME = 106,
    ID_INDICATOR_DATE = 107,
};

// The views of the selection tree's nodes (the node's item data, stored as "Settings/LastView").
enum ViewId : int {
    IDV_TIME_ENTRIES = 1000,
    IDV_EXPENSE_ENTRIES = 1007,
    IDV_CLIENTS = 102,
    IDV_PROJECTS = 103,
    IDV_ACTIVITIES = 104,
    IDV_VENDORS = 105,
    IDV_EXPENSE_TYPES = 106,
    IDV_ACCOUNTS = 107,
    IDV_CURRENCIES = 108,
};

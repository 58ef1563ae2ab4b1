#pragma once

// Dialog templates, their control ids, the bitmaps and the accelerator tables of the desktop
// program. A control's id is its objectName and the id its notifications and commands carry.
// Controls of different templates may share a number; a name always means one control (or the
// same control of several templates). Add a dialog's ids under a heading of its own.
enum ControlId : int {
    // Controls several templates share.
    IDC_DELETE = 1024,      // Delete: the users dialog, the entry dialogs (Ctrl+D)
    IDC_MORE_LESS = 1054,   // the entry dialogs' More/Less button (Ctrl+M)
    IDC_LOGON_NAME = 1157,  // log-on name: the users and new-user dialogs
    IDC_DEVICE_NAME = 1158, // handheld (HotSync) user name: the users and new-user dialogs

    // The item lists' buttons (accelerator table 130).
    IDC_FIND = 1011,
    IDC_LIST_CTRL_L = 1022, // Ctrl+L: no item list handles it
    IDC_NEW = 1026,

    // The overviews' Search button (accelerator table 131).
    IDC_SEARCH = 1051,

    // About.
    IDD_ABOUTBOX = 100,
    IDC_FILES = 1009,
    IDC_MEMORY = 1098,
    IDC_DISK = 1099,
    IDC_SYSTEM = 1100,

    // Purge confirmation.
    IDD_PURGE_CONFIRM = 133,
    IDC_CONFIRM_TEXT = 1000,

    // Timer alert: its two buttons are also the dialog's end codes.
    IDD_TIMER_ALERT = 157,
    IDC_ADD_TO_TIME = 1081,
    IDC_CREATE_NEW_ENTRY = 1082,

    // The empty form of the right-hand pane.
    IDD_EMPTY_FORM = 164,

    // Modules.
    IDD_MODULES = 167,
    IDC_MODULE_LIST = 1097,

    // Error (problem and solution).
    IDD_ERROR = 180,
    IDC_PROBLEM = 1104,
    IDC_SOLUTION = 1105,

    // Select time.
    IDD_SELECT_TIME = 184,
    IDC_START_TIME_RADIO = 1111, // first of the radio group
    IDC_STOP_TIME_RADIO = 1092,
    IDC_START_TIME = 1114,
    IDC_STOP_TIME = 1006,
    IDC_DURATION = 1113,
    IDC_NOW = 1120,
    IDC_HOURS = 1110,
    IDC_MINUTES = 1109,

    // Wait.
    IDD_WAIT = 201,
    IDC_WAIT_MESSAGE = 1103,

    // Users.
    IDD_USERS = 202,
    IDC_NEW_USER = 1155,
    IDC_FULL_NAME = 1156,
    IDC_USER_LIST = 1159,

    // Login.
    IDD_LOGIN = 204,
    IDC_USER_NAME = 1040,

    // New user.
    IDD_NEW_USER = 2002,

    // ---- Look-up controls -------------------------------------------------------------------

    // Field-entry pick list (and the category list built on it). Its New button is IDC_NEW.
    IDD_F2_SELECT = 140,
    IDC_F2_LIST = 1067,
    IDC_F2_LETTER_TABS = 1076,
    IDC_F2_DELETE = 1027,
    IDC_F2_EDIT = 1053,
    IDC_F2_LOOKUP_TEXT = 1122,
    IDC_F2_CLEAR = 1140,
    IDC_F2_LOOKUP = 1121,

    // Edit category.
    IDD_EDIT_CATEGORY = 151,
    IDC_CATEGORY_NAME = 1044,
    IDC_CATEGORY_HANDHELD = 1021,

    // The calculator's keys, in this order: 0 .. 9, point, equals, plus, minus, times, divide,
    // clear, clear entry.
    IDC_CALC_0 = 8000, // .. IDC_CALC_0 + 9 for the digit 9
    IDC_CALC_POINT = 8010,
    IDC_CALC_EQUALS = 8011,
    IDC_CALC_PLUS = 8012,
    IDC_CALC_MINUS = 8013,
    IDC_CALC_TIMES = 8014,
    IDC_CALC_DIVIDE = 8015,
    IDC_CALC_CLEAR = 8016,
    IDC_CALC_CLEAR_ENTRY = 8017,

    // The calendar popup (template 129) with its month calendar control and the control's boxes.
    IDD_CALENDAR = 129,
    IDC_CALENDAR = 1001,
    IDC_CALENDAR_MONTH = 2001,
    IDC_CALENDAR_YEAR = 2002,

    // Data Uploading Assistant (upload to a master database).
    IDD_UPLOAD_ASSIST = 203,
    IDC_UP_BEGIN_DATE = 1069,
    IDC_UP_END_DATE = 1070,
    IDC_UP_DATE_PRESETS = 1149,
    IDC_UP_ACCESS = 1162,
    IDC_UP_ODBC = 1092,
    IDC_UP_PASSWORD = 1161,
    IDC_UP_LOGIN = 1040,
    IDC_UP_DSN = 1160,
    IDC_UP_ISAM_PATH = 1163,
    IDC_UP_DOWNLOAD_LISTS = 1082,
    IDC_UP_BROWSE = 1164,
    IDC_UP_TEST = 1167,

    // Commands inside the drop-down combo boxes and the calendar: the drop-down a combo box posts
    // to itself, and the calendar's notifications to its dialog (date changed, double click).
    ID_COMBO_DROPDOWN = 1025,
    ID_CALENDAR_CHANGED = 1524,
    ID_CALENDAR_DBLCLK = 1525,

    // ---- Expense overview (form 143); its Search button is IDC_SEARCH ------------------------

    IDD_EXPENSE_OVERVIEW = 143,
    IDC_EXPENSE_DATES_BUTTON = 1149,
    IDC_EXPENSE_BEGIN_DATE = 1069,
    IDC_EXPENSE_END_DATE = 1070,
    IDC_EXPENSE_FILTER_TRIP = 1079,
    IDC_EXPENSE_FILTER_CLIENT = 1045,
    IDC_EXPENSE_FILTER_CLIENT_CODE = 1046,
    IDC_EXPENSE_FILTER_ACCOUNT = 1153,
    IDC_EXPENSE_FILTER_PAYEE = 1154,
    IDC_EXPENSE_CLIENT_LABEL = 1150,
    IDC_EXPENSE_ACCOUNT_LABEL = 1151,
    IDC_EXPENSE_PAYEE_LABEL = 1152,
    IDC_EXPENSE_PURGE = 1015,
    IDC_EXPENSE_GRID = 1067, // the grid's placeholder, then the grid
    IDC_EXPENSE_ITEMS_FOUND = 1107,
    IDC_EXPENSE_TOTAL_LABEL = 1108,
    IDC_EXPENSE_TOTAL = 1072,

    // ---- Item lists, detail panes, client contacts, preferences ---------------------------

    // The item list form (template 103; the project list's 2003). Find and New are IDC_FIND and
    // IDC_NEW.
    IDD_ITEM_LIST = 103,
    IDD_PROJECT_LIST = 2003,
    IDC_LIST_LETTER_TABS = 1076,
    IDC_LIST_GRID = 1009, // the grid's placeholder
    IDC_LOOKUP_LABEL = 1136,
    IDC_LOOKUP_EDIT = 1010,
    IDC_PROJECT_LIST_CLIENT_LABEL = 1147,
    IDC_PROJECT_LIST_CLIENT = 1102,
    IDC_PROJECT_LIST_FILTER = 1082,

    // The detail panes (templates 146 to 150 and 156, shared by payees and accounts) and their
    // context menu (menu 147, submenu "ItemDialog").
    IDD_CLIENT_PANE = 146,
    IDD_PROJECT_PANE = 147,
    IDD_ACTIVITY_PANE = 148,
    IDD_CURRENCY_PANE = 149,
    IDD_EXPENSE_TYPE_PANE = 150,
    IDD_PAYEE_PANE = 156,
    IDR_ITEM_DIALOG_MENU = 147,
    IDC_PANE_APPLY = 1025,
    IDC_PANE_NAME = 1027,
    IDC_PANE_CODE = 1028,
    IDC_PANE_PRIVATE = 1020,
    IDC_PANE_HANDHELD = 1021,
    IDC_PANE_INACTIVE = 1029,
    IDC_CLIENT_RATE = 1133,
    IDC_CLIENT_PROJECTS = 1166,
    IDC_CLIENT_CONTACT_INFO = 1135,
    IDC_CLIENT_CONTACT_TEXT = 1032,
    IDC_PROJECT_CLIENT_NAME = 1102,
    IDC_PROJECT_CLIENT_CODE = 1103,
    IDC_CURRENCY_RATE = 1030,
    IDC_CURRENCY_AS_OF = 1080,
    IDC_CURRENCY_PER_UNIT = 1124,

    // Client contact information (page 139).
    IDD_CLIENT_ADDRESS = 139,
    IDC_CONTACT_ADDRESS = 1093,
    IDC_CONTACT_CITY = 1009,
    IDC_CONTACT_ZIP = 1010,
    IDC_CONTACT_COUNTRY = 1011,
    IDC_CONTACT_PHONE = 1012,
    IDC_CONTACT_STATE = 1013,
    IDC_CONTACT_FAX = 1014,
    IDC_CONTACT_EMAIL = 1015,
    IDC_CONTACT_WWW = 1016,

    // Preferences: Terminology (159), Time Reporting (160), Automobile log (106).
    IDD_PREFS_TERMS = 159,
    IDC_TERM_CLIENT = 1090,
    IDC_TERM_PROJECT = 1075,
    IDC_TERM_ACTIVITY = 1076,
    IDC_TERM_EXPENSE_TYPE = 1077,
    IDC_TERM_ACCOUNT = 1078,
    IDC_TERM_PAYEE = 1079,
    IDD_PREFS_TIME_REPORTING = 160,
    IDC_TIME_AS_HOURS = 1091, // first of the radio group
    IDC_TIME_AS_DECIMALS = 1092,
    IDC_ROUND_TIME = 1006,
    IDC_MINIMUM_TIME = 1007,
    IDD_PREFS_AUTOLOG = 106,
    IDC_AUTOLOG_EXPENSE_TYPE = 1144,
    IDC_AUTOLOG_CURRENCY = 1143,
    IDC_CLEAR_ODOMETER = 1145,

    // Exchange files: the QuickBooks and Timeslips export dialogs share their name edit.
    IDD_QUICKBOOKS_EXPORT = 194,
    IDD_TIMESLIPS_EXPORT = 2001,
    IDC_EXPORT_NAME = 1139,

    // ---- Reports ----------------------------------------------------------------------------

    // Report dates.
    IDD_REPORT_DATE = 165,
    IDC_REPORT_FROM = 1127,
    IDC_REPORT_TO = 1126,

    // Print Setup: the printer only, by name, with its status, type, location and comment.
    IDD_PRINT_SETUP = 1539,
    IDC_PRINTER_NAME = 1139,
    IDC_PRINTER_STATUS = 1099,
    IDC_PRINTER_TYPE = 1098,
    IDC_PRINTER_WHERE = 1101,
    IDC_PRINTER_COMMENT = 1100,
    // ---- Time overview (form 109); its Search button is IDC_SEARCH ---------------------------
    IDD_TIME_OVERVIEW = 109,
    IDC_DATES_BUTTON = 1149,
    IDC_BEGIN_DATE = 1069,
    IDC_END_DATE = 1070,
    IDC_FILTER_CATEGORY = 1050,
    IDC_FILTER_CLIENT = 1045,
    IDC_FILTER_CLIENT_CODE = 1046,
    IDC_FILTER_PROJECT = 1048,
    IDC_FILTER_ACTIVITY = 1049,
    IDC_CLIENT_LABEL = 1147,
    IDC_PROJECT_LABEL = 1146,
    IDC_ACTIVITY_LABEL = 1148,
    IDC_PURGE = 1015,
    IDC_TIME_GRID = 1067, // the grid's placeholder, then the grid
    IDC_ITEMS_FOUND = 1016,
    IDC_TOTAL_LABEL = 1107,
    IDC_TOTAL_HOURS = 1072,

    // ---- Entry dialogs ----------------------------------------------------------------------

    // Controls both entry dialogs share (time entry 153, expense entry 154), with IDC_DELETE and
    // IDC_MORE_LESS above.
    IDC_DIVIDER = 1055, // invisible: its top edge is the bottom of the collapsed dialog
    IDC_ENTRY_CLIENT_LABEL = 1050,
    IDC_ENTRY_PROJECT_LABEL = 1051,
    IDC_CLIENT_NAME = 1102,
    IDC_CLIENT_CODE = 1103,
    IDC_PROJECT_NAME = 1034,
    IDC_PROJECT_CODE = 1047,
    IDC_PRIVATE = 1062,
    IDC_HANDHELD = 1063,

    // Time entry.
    IDD_TIME_ENTRY = 153,
    IDC_ENTRY_DATE = 1012,
    IDC_TIMER_ON = 1023, // first of the radio group
    IDC_TIMER_OFF = 1026,
    IDC_ACTIVITY_NAME = 1035,
    IDC_ENTRY_USER = 1040,
    IDC_ACTIVITY_CODE = 1048,
    IDC_ENTRY_ACTIVITY_LABEL = 1052,
    IDC_TIME_LABEL = 1059, // "Time:", "Timing:" while the timer runs
    IDC_REFERENCE = 1080,
    IDC_DURATION_LIST = 1098,
    IDC_START_TIME_EDIT = 1099,
    IDC_END_TIME_EDIT = 1100,
    IDC_LAST_TIMER = 1104,
    IDC_RUNNING_TIME = 1105,
    IDC_SELECT_TIME = 1115,

    // Time entry details page.
    IDD_TIME_DETAILS = 134,
    IDC_INVOICE = 1041,
    IDC_TIME_CATEGORY = 1044,
    IDC_BILLING = 1045,
    IDC_FLAT_FEE = 1046,

    // Expense entry (template 154); its client and project pairs, Handheld, Private, Delete,
    // More/Less and the divider are the entry dialogs' shared ids above.
    IDD_EXPENSE_ENTRY = 154,
    IDC_EXPENSE_ENTRY_DATE = 1007,
    IDC_EXPENSE_AMOUNT = 1067,
    IDC_EXPENSE_RECEIPT = 1069,
    IDC_EXPENSE_REIMBURSABLE = 1070,
    IDC_EXPENSE_TYPE_NAME = 1071,
    IDC_EXPENSE_TYPE_CODE = 1072,
    IDC_ACCOUNT_NAME = 1073,
    IDC_ACCOUNT_CODE = 1074,
    IDC_PAYEE_NAME = 1076,
    IDC_PAYEE_CODE = 1077,
    IDC_EXPENSE_ENTRY_USER = 1078,
    IDC_EXPENSE_TRIP = 1079,
    IDC_EXPENSE_PURPOSE = 1080,
    IDC_EXPENSE_CURRENCY = 1089,
    IDC_ENTRY_EXPENSE_TYPE_LABEL = 1093,
    IDC_ENTRY_ACCOUNT_LABEL = 1094,
    IDC_ENTRY_PAYEE_LABEL = 1095,

    // Expense entry details page (template 145): odometers and the currency conversion.
    IDD_EXPENSE_DETAILS = 145,
    IDC_EXCHANGE_RATE = 1030,
    IDC_END_ODOMETER = 1075,
    IDC_BEGIN_ODOMETER = 1088,
    IDC_PER_UNIT = 1124,
    IDC_NET_DISTANCE = 1129,
    IDC_EQUIVALENT_LABEL = 1130,
    IDC_PER_UNIT_LABEL = 1131,
    IDC_CONVERSION_GROUP = 1132,

    // Notes, fields and links pages.
    IDD_NOTES_PAGE = 135,
    IDD_FIELDS_PAGE = 136,
    IDD_LINKS_PAGE = 137,
    IDC_LINKS_LIST = 1057,
    IDC_MEMO = 1058,
    IDC_FIELDS_LIST = 1079,

    // Make another related entry: its second button is also the dialog's end code.
    IDD_MAKE_ANOTHER = 195,
    IDC_AT_CURRENT_TIME = 1105,

    // Edit shortcut phrase (the phrase list is the pick list IDD_F2_SELECT).
    IDD_SHORTCUT_PHRASE = 158,
    IDC_PHRASE_SHORTCUT = 1006,
    IDC_PHRASE_HANDHELD = 1021,
    IDC_PHRASE_TEXT = 1083,
};

// Bitmaps.
enum BitmapId : int {
    IDB_SPLASH = 110,
    IDB_TREE_NODES = 170, // .. 178, one per node of the selection tree
    IDB_HANDHELD = 20012, // beside the detail panes' Handheld box
};

// Menus.
enum MenuId : int {
    IDR_DATES_MENU = 199, // the overviews' date presets ("_PopupDates_")
};

// Icons.
enum IconId : int {
    IDI_TIME_OVERVIEW = 186, // at the right end of the time overview's filter band
};

// Accelerator tables (CAcceleratorTable::Load).
enum AcceleratorId : int {
    IDR_ENTRY_ACCEL = 129,    // entry dialogs and their pages
    IDR_LIST_ACCEL = 130,     // item lists and their detail panes
    IDR_OVERVIEW_ACCEL = 131, // the time and expense overviews
};

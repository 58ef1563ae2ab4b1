#pragma once

// Dialog templates, controls, commands and strings of the configuration tool. Each page's
// controls carry these ids as their object names.

// Dialog results and commands.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    ID_HELP = 57670,
};

// Templates.
enum : int {
    IDD_ABOUT = 106,
    IDD_TEXT_FILES = 130,
    IDD_GENERAL = 132,
    IDD_QUICKEN = 133,
    IDD_MODULES = 167,
    IDD_MULTI_USER = 168,
};

// General page.
enum : int {
    IDC_DATABASE_PATH = 1017,
    IDC_INTEGRATE = 1021,
    IDC_MSACCESS_INTEGRATE = 1022,
};

// Multi-user page.
enum : int {
    IDC_MULTI_USER_MODE = 1015,
    IDC_BROWSE = 1018,
    IDC_LOOKUP_FILE = 1035,
};

// Text Files page.
enum : int {
    IDC_COL_NAME_HEADER = 1000,
    IDC_DATE_FORMAT = 1007,
    IDC_TIME_FORMAT = 1011,
    IDC_FIELD_DELIMITER = 1012,
    IDC_EXPORT_TEXT_FILES = 1015,
    IDC_TIMESTAMP_TEXT_FILES = 1016,
    IDC_EXPORT_COMMAND_LINE = 1017,
};

// Quicken page: the first button of each radio group stands for the group.
enum : int {
    IDC_QIF_INTEGRATE = 1026,
    IDC_QIF_SEPARATE_FILES = 1020,
    IDC_QIF_FILES_TO_INCLUDE = 1024,
    IDC_QIF_NEW_ONLY = 1025,
};

// About page.
enum : int {
    IDC_FILES = 1009,
    IDC_BACKWARDS_COMPATIBLE = 1015,
    IDC_MEMORY = 1098,
    IDC_WINDOWS_VERSION = 1100,
};

// Modules dialog.
enum : int {
    IDC_MODULE_LIST = 1097,
};

// Strings.
enum : int {
    IDS_SHEET_CAPTION = 102,
    IDS_REGISTRY_KEY = 103,
    IDS_MEMORY_KB = 112,
};

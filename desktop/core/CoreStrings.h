#pragma once

#include <QString>

// Ids of the string-table texts the data core shows or uses.
enum CoreStringId : int {
    IDS_OLE_INIT_FAILED = 100,
    IDS_TITLE = 109,
    IDS_MEMORY_KB = 112,
    IDS_DISK_FREE = 113,
    IDS_UNAVAILABLE = 114,
    IDS_LOAD_USER_PROBLEM = 141,
    IDS_LOAD_USER_SOLUTION = 142,
    IDS_CORE_SECTION = 157,
    IDS_INSTALL_DIR = 158,
    IDS_DATABASE_FILTER = 159,
    IDS_TEMPORARY_USER = 160,
    IDS_AUTOMATION_NAME = 162,
    IDS_NO_LOGIN_NAME = 183,
    IDS_DEFAULT_DB_PATH = 1021,
};

// The text of a string-table entry (the program's one table, desktop/resources/strings);
// empty when the id is not there.
QString LoadCoreString(int id);

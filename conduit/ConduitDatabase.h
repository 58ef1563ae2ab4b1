#pragma once

#include <QByteArray>

namespace hvdb {
class CDaoDatabase;
}

// The desktop database for the length of one run, and the conduit user.

// The open connection of the run; null when none is open.
extern hvdb::CDaoDatabase *g_pDatabase;

// Opens the file at DatabasePath shared and read-write: 0; 5 when no file is there (logged
// with the path); 6 when the engine refuses it (one log line per error).
int OpenDesktopDatabase();
// Closes and forgets the connection; nothing when none is open.
void CloseDesktopDatabase();
// Ends the database engine's use by the run (the connection goes).
void AfxDaoTerm();

// Finds, creates or claims the desktop user for the HotSync user name (Windows-1252) and
// reads its values into g_user: 0; -8 a database error while reading; -10 (multi-user mode)
// the user found by the log-on name belongs to another handheld; -11 the new user could not
// be created; -12 the user could not be claimed. Failures other than -10 are logged.
int ReadUserPrefs(const QByteArray &hhName);

#pragma once

#include "hvdb/DaoException.h"

#include <QString>

#include <exception>

// The database error report of an operation: `format` holds "%d" and "%s" for the engine's
// error code and description, as in "CTimeEntry::Update() %d: %s\n". The description is an
// argument, so a "%" inside it is shown as it stands.
QString DaoErrorText(const char *format, const hvdb::CDaoException &e);

// The text that reports an exception no operation caught: an engine error's description, any
// other exception's what() (in the local 8-bit encoding).
QString ExceptionText(const std::exception &e);

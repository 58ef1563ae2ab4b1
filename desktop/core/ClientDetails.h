#pragma once

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What the client pane shows besides the client's own columns. Engine failures throw
// hvdb::CDaoException.

// The client's contact text: empty without a contact row; otherwise a newline, the company name
// and a newline when there is one, then address, city, state or province, postal code, first
// phone, fax, e-mail and web address as "%s\n%s %s %s\n%s\n%s\n%s\n%s". Carriage returns of
// imported addresses are left out.
QString ClientContactText(hvdb::CDaoDatabase *db, std::int32_t clientId);

// The names of the client's projects, by name (NULL names left out).
QStringList ClientProjectNames(hvdb::CDaoDatabase *db, std::int32_t clientId);

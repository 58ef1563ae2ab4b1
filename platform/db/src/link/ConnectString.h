#pragma once

// Jet connect strings of linked master tables: ";DATABASE=<path>" for a database file of this
// program, "ODBC;DSN=...;UID=...;PWD=..." for an ODBC data source. Internal.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace hvdb::link {

struct ConnectString {
    enum Kind { File, Odbc };
    Kind kind = File;
    QString database; // File: the path
    // Odbc: the keywords after "ODBC;" in their order, values unquoted.
    std::vector<std::pair<QString, QString>> attributes;

    // The value of a keyword (letter case ignored); empty when absent.
    QString value(const QString &keyword) const;
    // What may be shown of the master: the path, or the data source name. Never a password.
    QString displayName() const;
    // The ODBC driver manager's connect string, values quoted where they need it.
    QString driverString() const;
};

// Reads a connect string: nullopt when it is neither form (a file form without a path, an
// ODBC form without DSN or DRIVER, or a brace left open).
std::optional<ConnectString> parseConnect(const QString &connect);

// An attribute value as the ODBC rules want it: unchanged when plain, else in braces with
// every "}" doubled.
QString quoteAttribute(const QString &value);

// Splits "a=1;b={x;y}" into its keyword/value pairs, braces removed; false on an open brace.
bool splitAttributes(const QString &text, std::vector<std::pair<QString, QString>> *out);

} // namespace hvdb::link

#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

// The QIF expense record that the desktop program's export and the conduit both write, and the
// names of the files they write it to. One rule set, two callers: each caller picks its records,
// its amounts and its letter rule; the layout is this file's.
namespace hvsys {

// One expense as the QIF record shows it.
struct QifExpense {
    QDate date;    // "D" + "%m/%d/%y"; an invalid date gives "D" alone
    double amount; // the booked amount (converted by the caller); "T" shows it negated, "%.2f"
    std::optional<QString> payee;    // "P" line, only when present (an empty text gives "P")
    std::optional<QString> category; // "L" line (the expense type), only when present
    std::optional<QString> memo;     // "M" line (the business purpose), only when present
};

// The record's bytes: the lines D, T, then P, L, M as present, then "^", each ended by CR LF,
// in Windows-1252. "T" is std::snprintf's "%.2f" of -amount, so its decimal separator follows
// the C run time's current locale (LC_NUMERIC), as the program's other amounts do. A carriage
// return or line feed inside a text becomes a space: one field stays one line.
QByteArray qifExpenseRecord(const QifExpense &expense);

// Which characters of an account name survive in its file name; all others become '_'.
enum class QifNameRule {
    // Letters and digits of Windows-1252 (A-Z, a-z, 0-9, the accented letters, ƒ Š Œ Ž š œ ž Ÿ
    // ª µ º): the desktop program's export.
    Cp1252LettersAndDigits,
    // Letters and digits of the C locale (ASCII only): the conduit's files.
    CLocaleLettersAndDigits,
};

// The file name for an account's records: the name with every other character replaced by
// '_', or "Unknown" for an empty name, followed by ".QIF". Never holds a '/'.
QString qifFileName(const QString &accountName, QifNameRule rule);

} // namespace hvsys

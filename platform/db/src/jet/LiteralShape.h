#pragma once

// INSERT ... VALUES texts that differ only in their literals: the programs write one such text
// per row. They share one translation and one prepared statement, the literals bound as
// parameters. Internal to the engine.

#include <QString>

#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace hvdb::jet {

struct LiteralShape {
    enum Kind { Number, String, Date };
    struct Literal {
        Kind kind;
        QString text;  // a number as written, a string's value
        double date{}; // a date's OLE value
    };
    // The text with every literal after VALUES replaced by a marker of its kind: equal keys
    // mean equal translations apart from the literals.
    QString key;
    std::vector<Literal> literals; // in text order: the i-th binds ":hvl<i>"

    // The shape of an INSERT ... VALUES text; nullopt for any other text, or one that does not
    // lex or holds an invalid date (the full translation reports those).
    static std::optional<LiteralShape> of(const QString &jetSql);

    // Binds literal i at SQLite parameter index indexes[i] with the type SQLite gives the
    // literal itself: integers that fit as integers, other numbers and dates as reals, strings
    // as text. Returns SQLite's result code.
    int bind(sqlite3_stmt *stmt, const std::vector<int> &indexes) const;
};

} // namespace hvdb::jet

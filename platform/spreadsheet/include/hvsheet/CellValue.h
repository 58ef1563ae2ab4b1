#pragma once

#include <QString>

namespace hvsheet {

// What a cell shows: nothing, a number (dates and times are day counts), a text, or an error
// value of a formula ("#VALUE!").
struct CellValue {
    enum Kind { Blank, Number, Text, Error };
    Kind kind = Blank;
    double number = 0;
    QString text; // Text: the text; Error: the error value

    static CellValue blank() { return {}; }
    static CellValue fromNumber(double n) { return {Number, n, {}}; }
    static CellValue fromText(const QString &t) { return {Text, 0, t}; }
    static CellValue error(const QString &e) { return {Error, 0, e}; }
    bool isBlank() const { return kind == Blank; }
    bool operator==(const CellValue &) const = default;
};

} // namespace hvsheet

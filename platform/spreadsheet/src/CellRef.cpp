/*
 * Translates between reference texts and 0-based cell rectangles. Parsing goes from
 * parseReference, which splits off the sheet name, to parseA1 or parseR1C1, which share parseRange
 * and combine and differ in how one end is read. Texts that do not fit give nullopt, not an
 * exception. The naming functions go the other way and write A1 notation.
 */
#include "hvsheet/CellRef.h"

namespace hvsheet {

namespace {

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads a positive decimal number at pos; 0 when there is none or it is too large.
int readNumber(const QString &s, qsizetype &pos)
{
    long long n = 0;
    const qsizetype start = pos;
    while (pos < s.size() && isDigit(s.at(pos))) {
        n = n * 10 + (s.at(pos).unicode() - u'0');
        // Tested after each digit, so a long run of digits stops here before it can overflow.
        // Returning 0 is unambiguous because valid numbers start at 1.
        if (n > kMaxRows)
            return 0;
        ++pos;
    }
    return pos == start ? 0 : int(n);
}

// Letters count in base 26 with A as 1 and no zero digit: "AB" is 1 * 26 + 2 = 28, which the
// caller turns into index 27.
int readColumnLetters(const QString &s, qsizetype &pos)
{
    long long n = 0;
    const qsizetype start = pos;
    while (pos < s.size() && isLetter(s.at(pos))) {
        n = n * 26 + (s.at(pos).toUpper().unicode() - u'A' + 1);
        if (n > kMaxColumns)
            return 0;
        ++pos;
    }
    return pos == start ? 0 : int(n);
}

// One end of an A1 range: a cell, a column or a row; -1 in the part that is absent.
struct A1Part {
    int row = -1;
    int col = -1;
};

// Reads an optional column and then an optional row, each with an optional '$' that is skipped.
// "$B$7" gives column 1 and row 6, "M" gives column 12 with the row left at -1.
std::optional<A1Part> parseA1Part(const QString &s)
{
    qsizetype pos = 0;
    A1Part p;
    if (pos < s.size() && s.at(pos) == u'$')
        ++pos;
    if (pos < s.size() && isLetter(s.at(pos))) {
        const int col = readColumnLetters(s, pos);
        if (col == 0)
            return std::nullopt;
        p.col = col - 1;
    }
    if (pos < s.size() && s.at(pos) == u'$')
        ++pos;
    if (pos < s.size()) {
        const int row = readNumber(s, pos);
        if (row == 0)
            return std::nullopt;
        p.row = row - 1;
    }
    if (pos != s.size() || (p.row < 0 && p.col < 0))
        return std::nullopt;
    return p;
}

std::optional<A1Part> parseR1C1Part(const QString &s)
{
    qsizetype pos = 0;
    A1Part p;
    if (pos < s.size() && (s.at(pos) == u'R' || s.at(pos) == u'r')) {
        ++pos;
        // The number is required: a bare "R" or a relative "R[1]" reads as 0 here and is refused.
        const int row = readNumber(s, pos);
        if (row == 0)
            return std::nullopt;
        p.row = row - 1;
    }
    if (pos < s.size() && (s.at(pos) == u'C' || s.at(pos) == u'c')) {
        ++pos;
        const int col = readNumber(s, pos);
        // readNumber limits its result to the row count, so columns need this check of their own.
        if (col == 0 || col > kMaxColumns)
            return std::nullopt;
        p.col = col - 1;
    }
    if (pos != s.size() || (p.row < 0 && p.col < 0))
        return std::nullopt;
    return p;
}

std::optional<RangeRef> combine(std::optional<A1Part> a, std::optional<A1Part> b)
{
    if (!a || !b)
        return std::nullopt;
    // Both ends must be of one kind: cells, whole columns or whole rows.
    if ((a->row < 0) != (b->row < 0) || (a->col < 0) != (b->col < 0))
        return std::nullopt;
    // The ends may come in either order: "C5:A2" gives rows 1 to 4 and columns 0 to 2. An absent
    // part spans the whole sheet in that direction, so "M:M" covers all rows of column 12.
    RangeRef r;
    r.firstRow = a->row < 0 ? 0 : std::min(a->row, b->row);
    r.lastRow = a->row < 0 ? kMaxRows - 1 : std::max(a->row, b->row);
    r.firstCol = a->col < 0 ? 0 : std::min(a->col, b->col);
    r.lastCol = a->col < 0 ? kMaxColumns - 1 : std::max(a->col, b->col);
    return r;
}

template<typename PartParser>
std::optional<RangeRef> parseRange(const QString &text, PartParser part)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(u':');
    if (colon < 0) {
        const auto p = part(t);
        // A single column or row needs both ends ("K:K"); a lone part must be a cell.
        if (!p || p->row < 0 || p->col < 0)
            return std::nullopt;
        return RangeRef::cell(p->row, p->col);
    }
    // Splitting at the first colon leaves a second one in the right-hand part, where the part
    // parser refuses it.
    return combine(part(t.left(colon)), part(t.mid(colon + 1)));
}

} // namespace

QString columnName(int col)
{
    QString name;
    // The inverse of readColumnLetters, last letter first. Taking 1 off before each division makes
    // up for the missing zero digit: index 27 starts as 28, gives 'B', then 1 gives 'A', so "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QString cellName(int row, int col)
{
    return columnName(col) + QString::number(row + 1);
}

QString rangeName(const RangeRef &range)
{
    const QString first = cellName(range.firstRow, range.firstCol);
    if (range.isSingleCell())
        return first;
    return first + u':' + cellName(range.lastRow, range.lastCol);
}

std::optional<RangeRef> parseA1(const QString &text)
{
    return parseRange(text, parseA1Part);
}

std::optional<RangeRef> parseR1C1(const QString &text)
{
    // R1C1 single rows or columns stand alone ("C13"); A1 needs "M:M" for the same.
    const QString t = text.trimmed();
    if (!t.contains(u':')) {
        const auto p = parseR1C1Part(t);
        if (!p)
            return std::nullopt;
        // Using the part as both ends lets combine widen a lone row or column: "C13" becomes the
        // whole of column 12, while "R2C3" stays one cell.
        return combine(p, p);
    }
    return parseRange(t, parseR1C1Part);
}

std::optional<SheetRange> parseReference(const QString &text)
{
    SheetRange result;
    QString rest = text.trimmed();
    // The last '!' is the separator, because a quoted sheet name may contain one itself.
    const qsizetype bang = rest.lastIndexOf(u'!');
    if (bang >= 0) {
        QString sheet = rest.left(bang);
        // Quotes around the name are dropped and doubled apostrophes inside become single, so
        // 'Q1''s' reads as Q1's.
        if (sheet.size() >= 2 && sheet.startsWith(u'\'') && sheet.endsWith(u'\''))
            sheet =
                sheet.mid(1, sheet.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        if (sheet.isEmpty())
            return std::nullopt;
        result.sheet = sheet;
        rest = rest.mid(bang + 1);
    }
    // A text that reads in both notations ("C13", "R4") is taken as A1.
    if (auto r = parseA1(rest)) {
        result.range = *r;
        return result;
    }
    // "R2C1:R7C13" arrives here because the A1 reader stops at the 'C' after "R2"; it gives rows 1
    // to 6 and columns 0 to 12.
    if (auto r = parseR1C1(rest)) {
        result.range = *r;
        return result;
    }
    return std::nullopt;
}

} // namespace hvsheet

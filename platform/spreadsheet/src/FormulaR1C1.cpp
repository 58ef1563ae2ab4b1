#include "FormulaR1C1.h"

#include "hvsheet/CellRef.h"
#include "hvsheet/SpreadsheetError.h"

#include <optional>

namespace hvsheet {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

struct Axis {
    bool present = false;
    bool absolute = false;
    int value = 0; // absolute: 1-based; relative: the offset
};

// One axis at pos: "R", "R5", "R[-3]" (or the same with C). Advances pos when it matched.
std::optional<Axis> readAxis(const QString &s, qsizetype &pos, QChar letter)
{
    if (pos >= s.size() || s.at(pos).toUpper() != letter)
        return Axis();
    qsizetype p = pos + 1;
    Axis a;
    a.present = true;
    if (p < s.size() && s.at(p) == u'[') {
        const qsizetype close = s.indexOf(u']', p);
        if (close < 0)
            return std::nullopt;
        bool ok = false;
        a.value = s.mid(p + 1, close - p - 1).toInt(&ok);
        if (!ok)
            return std::nullopt;
        p = close + 1;
    } else {
        qsizetype end = p;
        while (end < s.size() && s.at(end).isDigit())
            ++end;
        if (end > p) {
            a.absolute = true;
            a.value = s.mid(p, end - p).toInt();
            if (a.value <= 0)
                return std::nullopt;
        }
        p = end;
    }
    pos = p;
    return a;
}

int resolve(const Axis &a, int base)
{
    return !a.present ? base : a.absolute ? a.value - 1 : base + a.value;
}

// A reference "RxCy" at pos; its A1 form, or nullopt when the text there is no reference.
std::optional<QString> readReference(const QString &s, qsizetype &pos, int row, int col)
{
    qsizetype p = pos;
    const auto r = readAxis(s, p, u'R');
    if (!r || !r->present)
        return std::nullopt;
    const auto c = readAxis(s, p, u'C');
    if (!c || !c->present)
        return std::nullopt;
    // "RC" followed by a name character or '(' is a name or a function, not a reference.
    if (p < s.size() && (isNameChar(s.at(p)) || s.at(p) == u'('))
        return std::nullopt;
    const int targetRow = resolve(*r, row);
    const int targetCol = resolve(*c, col);
    if (targetRow < 0 || targetRow >= kMaxRows || targetCol < 0 || targetCol >= kMaxColumns)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Application-defined or object-defined error."));
    pos = p;
    return (c->absolute ? QStringLiteral("$") : QString()) + columnName(targetCol)
        + (r->absolute ? QStringLiteral("$") : QString()) + QString::number(targetRow + 1);
}

} // namespace

QString r1c1ToA1(const QString &formula, int row, int col)
{
    QString out;
    out.reserve(formula.size());
    qsizetype pos = 0;
    while (pos < formula.size()) {
        const QChar ch = formula.at(pos);
        if (ch == u'"') {
            const qsizetype start = pos++;
            while (pos < formula.size()) {
                if (formula.at(pos) == u'"') {
                    ++pos;
                    if (pos < formula.size() && formula.at(pos) == u'"') {
                        ++pos;
                        continue;
                    }
                    break;
                }
                ++pos;
            }
            out += QStringView(formula).mid(start, pos - start);
            continue;
        }
        const bool boundary = pos == 0 || !isNameChar(formula.at(pos - 1));
        if (boundary && (ch == u'R' || ch == u'r')) {
            if (const auto ref = readReference(formula, pos, row, col)) {
                out += *ref;
                continue;
            }
        }
        if (isNameChar(ch)) {
            // Copy the whole name, so that an R inside it is never taken for a reference.
            const qsizetype start = pos;
            while (pos < formula.size() && isNameChar(formula.at(pos)))
                ++pos;
            out += QStringView(formula).mid(start, pos - start);
            continue;
        }
        out += ch;
        ++pos;
    }
    return out;
}

} // namespace hvsheet

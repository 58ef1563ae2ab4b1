/*
 * Parses and computes a formula in one pass by recursive descent, without a syntax tree:
 * evaluate() starts at comparison(), and each level calls the next tighter-binding one, down to
 * primary(). The levels share the cursor m_pos over m_text. A reference stays a range in its
 * Operand until scalar() or eachNumber() reads the cells, so functions can tell a reference from a
 * value. Errors in values travel as ordinary CellValue errors, while malformed text is thrown as
 * Malformed and caught in evaluate().
 */
#include "FormulaEvaluator.h"

#include "hvsheet/Worksheet.h"

#include <QLocale>

#include <cmath>
#include <functional>
#include <optional>

namespace hvsheet {

namespace {

struct Malformed {};

const QString kValueError = QStringLiteral("#VALUE!");
const QString kNameError = QStringLiteral("#NAME?");
const QString kDivError = QStringLiteral("#DIV/0!");

// The $ counts as a name character so that an absolute reference such as $M$1 is scanned as one
// piece.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$';
}

// Truth values are plain numbers here, so TRUE+1 gives 2 and IF needs just a test against 0.
CellValue fromBool(bool b)
{
    return CellValue::fromNumber(b ? 1 : 0);
}

} // namespace

CellValue FormulaEvaluator::evaluate(const QString &formula)
{
    m_text = formula.startsWith(u'=') ? formula.mid(1) : formula;
    m_pos = 0;
    try {
        const Operand result = comparison();
        skipSpaces();
        // Text left over after a complete expression, as in "1 2", makes the whole formula
        // malformed.
        if (!atEnd())
            fail();
        const CellValue v = scalar(result);
        // A formula that shows an empty cell shows 0.
        return v.isBlank() ? CellValue::fromNumber(0) : v;
    } catch (const Malformed &) {
        return CellValue::error(kNameError);
    }
}

void FormulaEvaluator::fail() const
{
    throw Malformed();
}

void FormulaEvaluator::skipSpaces()
{
    while (!atEnd() && m_text.at(m_pos).isSpace())
        ++m_pos;
}

// Leading spaces are consumed even when c is not found; apart from that the cursor stays, so
// callers can try one operator after another.
bool FormulaEvaluator::accept(QChar c)
{
    skipSpaces();
    if (!atEnd() && m_text.at(m_pos) == c) {
        ++m_pos;
        return true;
    }
    return false;
}

// Reduces an operand to one value: a single-cell reference is read from the sheet, and a larger
// range gives #VALUE!, as in A1:A3+1.
CellValue FormulaEvaluator::scalar(const Operand &o) const
{
    if (!o.isRange)
        return o.value;
    if (!o.range.isSingleCell())
        return CellValue::error(kValueError);
    return m_sheet.value(o.range.firstRow, o.range.firstCol);
}

// Returns true with out set, or false with error set. Text is trimmed and must read wholly as a
// number, so " 12 " gives 12 and "12a" gives #VALUE!; an error value is passed on unchanged.
bool FormulaEvaluator::toNumber(const CellValue &v, double &out, CellValue &error)
{
    switch (v.kind) {
    case CellValue::Blank:
        out = 0;
        return true;
    case CellValue::Number:
        out = v.number;
        return true;
    case CellValue::Text: {
        bool ok = false;
        out = v.text.trimmed().toDouble(&ok);
        if (!ok)
            error = CellValue::error(kValueError);
        return ok;
    }
    case CellValue::Error:
        error = v;
        return false;
    }
    return false;
}

FormulaEvaluator::Operand FormulaEvaluator::comparison()
{
    Operand left = concatenation();
    skipSpaces();
    // Two-character operators come first: were < tried before <=, "1<=2" would match < and leave
    // "=2", which does not parse.
    static const QStringList ops = {QStringLiteral("<="), QStringLiteral(">="),
                                    QStringLiteral("<>"), QStringLiteral("<"),
                                    QStringLiteral(">"),  QStringLiteral("=")};
    for (const QString &op : ops) {
        if (!QStringView(m_text).mid(m_pos).startsWith(op))
            continue;
        m_pos += op.size();
        const CellValue a = scalar(left);
        const CellValue b = scalar(concatenation());
        if (a.kind == CellValue::Error)
            return {a};
        if (b.kind == CellValue::Error)
            return {b};
        int cmp = 0;
        if (a.kind == CellValue::Text || b.kind == CellValue::Text) {
            // Numbers sort before texts.
            if (a.kind != b.kind && !a.isBlank() && !b.isBlank())
                cmp = a.kind == CellValue::Text ? 1 : -1;
            else
                cmp = a.text.compare(b.text, Qt::CaseInsensitive);
        } else {
            cmp = a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
        }
        const bool r = op == u"<=" ? cmp <= 0
            : op == u">="          ? cmp >= 0
            : op == u"<>"          ? cmp != 0
            : op == u"<"           ? cmp < 0
            : op == u">"           ? cmp > 0
                                   : cmp == 0;
        return {fromBool(r)};
    }
    return left;
}

FormulaEvaluator::Operand FormulaEvaluator::concatenation()
{
    Operand left = additive();
    while (accept(u'&')) {
        const CellValue a = scalar(left);
        const CellValue b = scalar(additive());
        auto text = [](const CellValue &v) {
            return v.kind == CellValue::Number
                ? QString::number(v.number, 'g', QLocale::FloatingPointShortest)
                : v.text;
        };
        left = {a.kind == CellValue::Error       ? a
                    : b.kind == CellValue::Error ? b
                                                 : CellValue::fromText(text(a) + text(b))};
    }
    return left;
}

FormulaEvaluator::Operand FormulaEvaluator::additive()
{
    Operand left = term();
    // Looping here groups operators from the left: 10-3-2 is first 7, then 5.
    for (;;) {
        QChar op;
        if (accept(u'+'))
            op = u'+';
        else if (accept(u'-'))
            op = u'-';
        else
            return left;
        const CellValue a = scalar(left);
        const CellValue b = scalar(term());
        double x = 0, y = 0;
        CellValue error;
        // The right side is converted only when the left one succeeded, so of two errors the left
        // one is kept.
        if (!toNumber(a, x, error) || !toNumber(b, y, error))
            left = {error};
        else
            left = {CellValue::fromNumber(op == u'+' ? x + y : x - y)};
    }
}

FormulaEvaluator::Operand FormulaEvaluator::term()
{
    Operand left = unary();
    for (;;) {
        QChar op;
        if (accept(u'*'))
            op = u'*';
        else if (accept(u'/'))
            op = u'/';
        else
            return left;
        const CellValue a = scalar(left);
        const CellValue b = scalar(unary());
        double x = 0, y = 0;
        CellValue error;
        // Errors are checked before the divisor, since y means something only after both
        // conversions; a blank divisor converts to 0 and gives #DIV/0!.
        if (!toNumber(a, x, error) || !toNumber(b, y, error))
            left = {error};
        else if (op == u'/' && y == 0)
            left = {CellValue::error(kDivError)};
        else
            left = {CellValue::fromNumber(op == u'*' ? x * y : x / y)};
    }
}

FormulaEvaluator::Operand FormulaEvaluator::unary()
{
    if (accept(u'-')) {
        const CellValue v = scalar(unary());
        double x = 0;
        CellValue error;
        if (!toNumber(v, x, error))
            return {error};
        return {CellValue::fromNumber(-x)};
    }
    if (accept(u'+'))
        return unary();
    return power();
}

// Repeated powers group from the left: 2^3^2 is 8^2, giving 64.
FormulaEvaluator::Operand FormulaEvaluator::power()
{
    Operand left = primary();
    while (accept(u'^')) {
        const CellValue a = scalar(left);
        const CellValue b = scalar(primary());
        double x = 0, y = 0;
        CellValue error;
        if (!toNumber(a, x, error) || !toNumber(b, y, error))
            left = {error};
        else
            left = {CellValue::fromNumber(std::pow(x, y))};
    }
    return left;
}

FormulaEvaluator::Operand FormulaEvaluator::primary()
{
    skipSpaces();
    if (atEnd())
        fail();
    const QChar c = m_text.at(m_pos);
    if (c == u'(') {
        ++m_pos;
        // Starting over at the loosest level gives parentheses their effect; the operand comes
        // back as it is, so a range in parentheses remains a range.
        Operand inner = comparison();
        if (!accept(u')'))
            fail();
        return inner;
    }
    if (c == u'"')
        return stringLiteral();
    if (c.isDigit() || c == u'.')
        return numberLiteral();
    qsizetype end = m_pos;
    while (end < m_text.size() && isNameChar(m_text.at(end)))
        ++end;
    if (end == m_pos)
        fail();
    const QString name = m_text.mid(m_pos, end - m_pos);
    // Looks past spaces for a parenthesis to tell a function call from a reference; m_pos moves
    // only once the choice is made.
    qsizetype after = end;
    while (after < m_text.size() && m_text.at(after).isSpace())
        ++after;
    if (after < m_text.size() && m_text.at(after) == u'(') {
        m_pos = after + 1;
        return function(name.toUpper());
    }
    if (name.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
        m_pos = end;
        return {fromBool(true)};
    }
    if (name.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        m_pos = end;
        return {fromBool(false)};
    }
    // The cursor still stands at the start of the name, because reference() scans again with the
    // colon allowed, to take in both corners of M1:M14.
    return reference();
}

FormulaEvaluator::Operand FormulaEvaluator::stringLiteral()
{
    QString s;
    ++m_pos; // the opening quote
    for (;;) {
        if (atEnd())
            fail();
        const QChar ch = m_text.at(m_pos++);
        if (ch == u'"') {
            // A doubled quote stands for one quote inside the text, so "a""b" gives a"b; a single
            // one ends the literal.
            if (!atEnd() && m_text.at(m_pos) == u'"') {
                s += u'"';
                ++m_pos;
                continue;
            }
            return {CellValue::fromText(s)};
        }
        s += ch;
    }
}

FormulaEvaluator::Operand FormulaEvaluator::numberLiteral()
{
    qsizetype end = m_pos;
    // A sign belongs to the number only straight after E or e: 1E+5 is one literal, while 1+5 ends
    // at the plus. Testing i > m_pos before reading i - 1 keeps the look back inside the literal.
    auto exponentSign = [&](qsizetype i) {
        return (m_text.at(i) == u'+' || m_text.at(i) == u'-') && i > m_pos
            && (m_text.at(i - 1) == u'E' || m_text.at(i - 1) == u'e');
    };
    while (end < m_text.size()
           && (m_text.at(end).isDigit() || m_text.at(end) == u'.' || m_text.at(end) == u'E'
               || m_text.at(end) == u'e' || exponentSign(end)))
        ++end;
    bool ok = false;
    const double n = m_text.mid(m_pos, end - m_pos).toDouble(&ok);
    if (!ok)
        fail();
    m_pos = end;
    return {CellValue::fromNumber(n)};
}

FormulaEvaluator::Operand FormulaEvaluator::reference()
{
    qsizetype end = m_pos;
    while (end < m_text.size() && (isNameChar(m_text.at(end)) || m_text.at(end) == u':'))
        ++end;
    const auto ref = parseA1(m_text.mid(m_pos, end - m_pos));
    if (!ref)
        fail();
    m_pos = end;
    Operand o;
    o.isRange = true;
    o.range = *ref;
    return o;
}

// Hands numbers on as they are met and stops at the first error value, so a caller must drop what
// it has gathered when an error is returned. nullopt means the arguments were read to the end.
std::optional<CellValue> FormulaEvaluator::eachNumber(const std::vector<Operand> &args,
                                                      const std::function<void(double)> &each) const
{
    for (const Operand &a : args) {
        if (!a.isRange || a.range.isSingleCell()) {
            const CellValue v = scalar(a);
            if (v.kind == CellValue::Error)
                return v;
            // A number typed as an argument counts, a text typed there must read as one; in
            // a referenced cell only numbers count.
            if (v.kind == CellValue::Number || (!a.isRange && v.kind != CellValue::Blank)) {
                double x = 0;
                CellValue error;
                if (!toNumber(v, x, error))
                    return error;
                each(x);
            }
            continue;
        }
        // Clipping to the used cells keeps a reference far larger than the filled area from
        // visiting all its empty cells.
        const int lastRow = std::min(a.range.lastRow, m_sheet.usedRowCount() - 1);
        for (int r = a.range.firstRow; r <= lastRow; ++r) {
            const int lastCol = std::min(a.range.lastCol, m_sheet.usedColumnCount(r) - 1);
            for (int c = a.range.firstCol; c <= lastCol; ++c) {
                const CellValue v = m_sheet.value(r, c);
                if (v.kind == CellValue::Error)
                    return v;
                if (v.kind == CellValue::Number)
                    each(v.number);
            }
        }
    }
    return std::nullopt;
}

FormulaEvaluator::Operand FormulaEvaluator::function(const QString &name)
{
    std::vector<Operand> args;
    if (!accept(u')')) {
        do
            args.push_back(comparison());
        while (accept(u','));
        if (!accept(u')'))
            fail();
    }
    if (name == u"SUM" || name == u"MIN" || name == u"MAX") {
        double total = 0;
        // Tells the first number from the rest, so MIN of 5 and 3 starts at 5 and not at the
        // initial 0. With no numbers at all the result stays 0.
        bool any = false;
        const auto error = eachNumber(args, [&](double x) {
            if (name == u"SUM")
                total += x;
            else if (!any)
                total = x;
            else
                total = name == u"MIN" ? std::min(total, x) : std::max(total, x);
            any = true;
        });
        return {error ? *error : CellValue::fromNumber(total)};
    }
    if (name == u"IF") {
        if (args.size() < 2 || args.size() > 3)
            return {CellValue::error(kValueError)};
        double x = 0;
        CellValue error;
        if (!toNumber(scalar(args[0]), x, error))
            return {error};
        // Both branches have been parsed and computed by now, but an error value in the one not
        // taken goes unused. A two-argument IF gives 0 when the test fails.
        if (x != 0)
            return {scalar(args[1])};
        return {args.size() == 3 ? scalar(args[2]) : fromBool(false)};
    }
    if (name == u"ISBLANK") {
        if (args.size() != 1)
            return {CellValue::error(kValueError)};
        // Only a reference can count as blank; a range of several cells becomes #VALUE! in
        // scalar() and so gives 0.
        return {fromBool(scalar(args[0]).isBlank() && args[0].isRange)};
    }
    if (name == u"ROUND") {
        if (args.size() != 2)
            return {CellValue::error(kValueError)};
        double x = 0, digits = 0;
        CellValue error;
        if (!toNumber(scalar(args[0]), x, error) || !toNumber(scalar(args[1]), digits, error))
            return {error};
        // A negative digit count rounds left of the point: ROUND(1234,-2) scales by 0.01 to 12.34,
        // rounds to 12 and divides back to 1200. Halves go away from zero, as std::round does.
        const double f = std::pow(10.0, std::trunc(digits));
        return {CellValue::fromNumber(std::round(x * f) / f)};
    }
    // Reached only after the arguments were parsed, so the cursor is past the call and the rest of
    // the formula can still be read.
    return {CellValue::error(kNameError)};
}

} // namespace hvsheet

#pragma once

#include "hvsheet/CellRef.h"
#include "hvsheet/CellValue.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace hvsheet {

class Worksheet;

// Computes a formula in A1 notation ("=SUM(M1:M14)") over a worksheet's cells, as the
// application would show it: numbers, texts in quotes, cell and range references, + - * / ^ &,
// comparisons, and the functions SUM, IF, ISBLANK, MIN, MAX, ROUND. Empty cells count as 0,
// text in arithmetic gives #VALUE!, an unknown function #NAME?, a malformed formula #NAME?.
class FormulaEvaluator
{
public:
    explicit FormulaEvaluator(const Worksheet &sheet) : m_sheet(sheet) {}

    CellValue evaluate(const QString &formula);

private:
    struct Operand {
        Operand() = default;
        Operand(CellValue v) : value(std::move(v)) {} // NOLINT: a value is an operand
        CellValue value;
        bool isRange = false;
        RangeRef range;
    };

    Operand comparison();
    Operand concatenation();
    Operand additive();
    Operand term();
    Operand unary();
    Operand power();
    Operand primary();
    Operand function(const QString &name);
    Operand reference();
    Operand stringLiteral();
    Operand numberLiteral();
    // Calls each for every number of the arguments; an error value met on the way.
    std::optional<CellValue> eachNumber(const std::vector<Operand> &args,
                                        const std::function<void(double)> &each) const;

    CellValue scalar(const Operand &o) const;
    static bool toNumber(const CellValue &v, double &out, CellValue &error);
    void skipSpaces();
    bool accept(QChar c);
    bool atEnd() const { return m_pos >= m_text.size(); }
    [[noreturn]] void fail() const;

    const Worksheet &m_sheet;
    QString m_text;
    qsizetype m_pos = 0;
};

} // namespace hvsheet

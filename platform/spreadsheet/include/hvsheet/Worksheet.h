#pragma once

#include "hvsheet/CellRef.h"
#include "hvsheet/CellStyle.h"
#include "hvsheet/CellValue.h"
#include "hvsheet/Range.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace hvsheet {

// The width of a column that nobody sized, in characters.
inline constexpr double kDefaultColumnWidth = 8.43;

class PivotTable;
class Workbook;

// One worksheet in memory: cells with numbers, texts or formulas (kept in A1 notation, their
// values computed on demand), a format per cell, column widths, the selection and the pivot
// tables placed on it. Cells are 0-based; the calls named as the application names them take
// its 1-based or A1 forms. Calls outside the sheet throw SpreadsheetError 1004.
class Worksheet
{
public:
    enum class CellKind : std::uint8_t { Empty, Number, Text, Formula };

    Worksheet(Workbook *workbook, const QString &name);
    ~Worksheet();
    Worksheet(const Worksheet &) = delete;
    Worksheet &operator=(const Worksheet &) = delete;

    Workbook *workbook() const { return m_workbook; }
    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }

    // Contents. setText with an empty text empties the cell, as the application does.
    void setNumber(int row, int col, double value);
    void setText(int row, int col, const QString &text);
    // formula: A1 notation with its leading '=' ("=SUM(M1:M14)").
    void setFormula(int row, int col, const QString &formula);
    void clearContents(int row, int col);

    CellKind kind(int row, int col) const;
    // The cell's value; a formula's is computed (errors as error values, a circular reference
    // as 0).
    CellValue value(int row, int col) const;
    // A formula's text, a text cell's text, a number's shortest form; empty for an empty cell.
    QString formula(int row, int col) const;
    // Fast access for the writers: a text or formula cell's UTF-8 text, NUL-terminated, valid
    // until the sheet changes (empty for other cells); a number cell's number (0 for others).
    QByteArrayView textBytes(int row, int col) const;
    double number(int row, int col) const;

    const CellStyle &style(int row, int col) const;
    // Changes the format of every cell of the range through mutate (a whole-column or whole-row
    // range stops at the used rows or columns).
    void modifyStyle(const RangeRef &range, const std::function<void(CellStyle &)> &mutate);
    std::uint32_t styleId(int row, int col) const;
    const CellStyle &styleById(std::uint32_t id) const { return m_styles[id]; }

    // Rows and columns in use: one past the last cell that holds a value or a format.
    int usedRowCount() const { return int(m_rows.size()); }
    int usedColumnCount(int row) const;

    // Column widths in characters; -1 for a column left at the default.
    double columnWidth(int col) const;
    void setColumnWidth(int firstCol, int lastCol, double width);
    const std::map<int, double> &columnWidths() const { return m_widths; }

    RangeRef selection() const { return m_selection; }
    RangeRef activeCell() const { return m_activeCell; }
    void setSelection(const RangeRef &selection, const RangeRef &activeCell);

    // The application's calls on a worksheet.
    Range GetRange(const QString &a1) const;
    Range Cells(int row1, int col1) const;
    Range Columns(const QString &a1) const;
    // Creates a pivot table from a database range (sourceType xlDatabase) given as a
    // reference text ("Sheet1!R2C1:R7C13"), placed at tableDestination ("R10C1"). Throws 1004
    // when the source is not valid (another type, an unknown sheet, a heading row with an
    // empty heading) or the name is taken.
    PivotTable &PivotTableWizard(int sourceType, const QString &sourceData,
                                 const QString &tableDestination, const QString &tableName);
    // Throws 1004 when the sheet has no pivot table of that name.
    PivotTable &PivotTables(const QString &name) const;
    const std::vector<std::unique_ptr<PivotTable>> &pivotTables() const { return m_pivots; }

    // Throws 1004 for a cell outside the sheet.
    static void checkCell(int row, int col);

private:
    struct Cell {
        mutable double number = 0; // a formula's computed number while `computed` is current
        std::uint32_t style = 0;
        std::int32_t text = -1; // index into m_spans (text, or the formula's A1 text)
        CellKind kind = CellKind::Empty;
        mutable bool evaluating = false;    // its formula is being computed
        mutable std::uint32_t computed = 0; // the contents generation the number belongs to
    };

    Cell &cellAt(int row, int col);
    const Cell *findCell(int row, int col) const;
    void changed();
    CellValue evaluate(int row, int col) const;

    Workbook *m_workbook;
    QString m_name;
    std::vector<std::vector<Cell>> m_rows;
    // The texts, UTF-8, each followed by a NUL, in one block (a sheet holds a million of them).
    struct Span {
        std::size_t offset;
        qsizetype size;
    };
    std::vector<char> m_textData;
    std::vector<Span> m_spans;
    std::int32_t addText(const QString &text);
    QByteArrayView textOf(const Cell &c) const
    {
        const Span &s = m_spans[size_t(c.text)];
        return QByteArrayView(m_textData.data() + s.offset, s.size);
    }
    std::vector<CellStyle> m_styles;
    QHash<CellStyle, std::uint32_t> m_styleIds;
    std::map<int, double> m_widths;
    RangeRef m_selection;
    RangeRef m_activeCell;
    std::vector<std::unique_ptr<PivotTable>> m_pivots;
    // Computed formula values belong to one generation of the contents; every change starts a
    // new one. Numbers are kept in their cells, other results here.
    std::uint32_t m_generation = 1;
    mutable std::unordered_map<std::uint64_t, CellValue> m_computed;
};

} // namespace hvsheet

/*
 * Stores a sheet's cells in rows that grow on demand. A cell holds a kind, a number and ids into
 * two shared stores, one for texts and one for formats. Methods that change content create the
 * cell through cellAt() and end in changed(), which makes cached formula results stale; value()
 * computes them again when asked. Readers use findCell(), which creates nothing, so a missing cell
 * reads as empty with the default format. Rows and columns count from 0 inside, while Cells()
 * takes them from 1.
 */
#include "hvsheet/Worksheet.h"
#include "hvsheet/PivotTable.h"
#include "hvsheet/Range.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Workbook.h"

#include "FormulaEvaluator.h"

#include <QSet>

namespace hvsheet {

namespace {

// The column takes the low 20 bits and the row the bits above, so row 1, column 2 gives 1048578;
// keys are distinct while columns stay below 1048576.
std::uint64_t cellKey(int row, int col)
{
    return (std::uint64_t(std::uint32_t(row)) << 20) | std::uint32_t(col);
}

const CellStyle &defaultStyle()
{
    static const CellStyle style;
    return style;
}

[[noreturn]] void invalidReference()
{
    throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                           QStringLiteral("Reference isn't valid."));
}

} // namespace

Worksheet::Worksheet(Workbook *workbook, const QString &name)
    : m_workbook(workbook), m_name(name), m_selection(RangeRef::cell(0, 0)),
      m_activeCell(RangeRef::cell(0, 0))
{
    // The default format must get id 0, the id styleId() reports for a missing cell. The list and
    // the lookup map are filled together so that modifyStyle() can find it.
    m_styles.push_back(CellStyle());
    m_styleIds.insert(CellStyle(), 0);
}

Worksheet::~Worksheet() = default;

void Worksheet::checkCell(int row, int col)
{
    if (row < 0 || row >= kMaxRows || col < 0 || col >= kMaxColumns)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Application-defined or object-defined error."));
}

// Growing a row can move its cells, so do not keep the returned reference across further calls.
// Writing row 4, column 2 of an empty sheet makes five rows, with three cells in the last.
Worksheet::Cell &Worksheet::cellAt(int row, int col)
{
    checkCell(row, col);
    if (size_t(row) >= m_rows.size())
        m_rows.resize(size_t(row) + 1);
    std::vector<Cell> &cells = m_rows[size_t(row)];
    if (size_t(col) >= cells.size())
        cells.resize(size_t(col) + 1);
    return cells[size_t(col)];
}

const Worksheet::Cell *Worksheet::findCell(int row, int col) const
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return nullptr;
    const std::vector<Cell> &cells = m_rows[size_t(row)];
    if (col < 0 || size_t(col) >= cells.size())
        return nullptr;
    return &cells[size_t(col)];
}

// A cell remembers the generation in which its formula was last computed, so raising the counter
// makes all cached numbers stale at once without visiting a cell; results that are not numbers sit
// in m_computed and are dropped.
void Worksheet::changed()
{
    ++m_generation;
    if (!m_computed.empty())
        m_computed.clear();
}

void Worksheet::setNumber(int row, int col, double value)
{
    Cell &c = cellAt(row, col);
    c.kind = CellKind::Number;
    c.number = value;
    c.text = -1;
    changed();
}

void Worksheet::setText(int row, int col, const QString &text)
{
    if (text.isEmpty()) {
        clearContents(row, col);
        return;
    }
    Cell &c = cellAt(row, col);
    c.kind = CellKind::Text;
    c.number = 0;
    c.text = addText(text);
    changed();
}

void Worksheet::setFormula(int row, int col, const QString &formula)
{
    Cell &c = cellAt(row, col);
    c.kind = CellKind::Formula;
    c.number = 0;
    c.text = addText(formula);
    changed();
}

void Worksheet::clearContents(int row, int col)
{
    checkCell(row, col);
    // Leaving early keeps the sheet from growing and spares the cached formula results when there
    // is nothing to clear.
    if (const Cell *found = findCell(row, col); !found || found->kind == CellKind::Empty)
        return;
    Cell &c = cellAt(row, col);
    // The style is left alone, so the cell keeps its format.
    c.kind = CellKind::Empty;
    c.text = -1;
    c.number = 0;
    changed();
}

Worksheet::CellKind Worksheet::kind(int row, int col) const
{
    const Cell *c = findCell(row, col);
    return c ? c->kind : CellKind::Empty;
}

CellValue Worksheet::value(int row, int col) const
{
    const Cell *c = findCell(row, col);
    if (!c)
        return CellValue::blank();
    switch (c->kind) {
    case CellKind::Empty:
        return CellValue::blank();
    case CellKind::Number:
        return CellValue::fromNumber(c->number);
    case CellKind::Text:
        return CellValue::fromText(QString::fromUtf8(textOf(*c)));
    case CellKind::Formula:
        break;
    }
    return evaluate(row, col);
}

// Expects an existing formula cell, which value() has checked. A number result is kept in the cell
// itself under the current generation, other results in m_computed by position. The evaluator
// works on this same sheet, so a formula that refers to others can lead back here.
CellValue Worksheet::evaluate(int row, int col) const
{
    const Cell *c = findCell(row, col);
    if (c->computed == m_generation)
        return CellValue::fromNumber(c->number);
    const std::uint64_t key = cellKey(row, col);
    if (auto it = m_computed.find(key); it != m_computed.end())
        return it->second;
    // A formula that reaches itself again counts as 0, as the application shows a circular
    // reference.
    if (c->evaluating)
        return CellValue::fromNumber(0);
    // The flag must be set before the evaluator runs, so that an inner call for the same cell
    // stops: A1 holding =A1+1 reads itself as 0 and gives 1.
    c->evaluating = true;
    CellValue v = FormulaEvaluator(*this).evaluate(QString::fromUtf8(textOf(*c)));
    c->evaluating = false;
    if (v.kind == CellValue::Number) {
        c->number = v.number;
        c->computed = m_generation;
    } else {
        m_computed.emplace(key, v);
    }
    return v;
}

QString Worksheet::formula(int row, int col) const
{
    const Cell *c = findCell(row, col);
    if (!c)
        return QString();
    switch (c->kind) {
    case CellKind::Empty:
        return QString();
    case CellKind::Number:
        return QString::number(c->number, 'g', QLocale::FloatingPointShortest);
    case CellKind::Text:
    case CellKind::Formula:
        return QString::fromUtf8(textOf(*c));
    }
    return QString();
}

QByteArrayView Worksheet::textBytes(int row, int col) const
{
    const Cell *c = findCell(row, col);
    if (!c || (c->kind != CellKind::Text && c->kind != CellKind::Formula))
        return QByteArrayView("", 0);
    return textOf(*c);
}

// Stores the terminating NUL but leaves it out of the span, because writeText() needs a C string.
// A first text of ab takes three bytes and gets offset 0, size 2 and id 0. Offsets, unlike
// pointers, survive the growth of m_textData.
std::int32_t Worksheet::addText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::size_t offset = m_textData.size();
    m_textData.insert(m_textData.end(), utf8.constData(), utf8.constData() + utf8.size() + 1);
    m_spans.push_back({offset, utf8.size()});
    return std::int32_t(m_spans.size() - 1);
}

// Gives 0 for a formula, even one already computed; its result comes from value().
double Worksheet::number(int row, int col) const
{
    const Cell *c = findCell(row, col);
    return c && c->kind == CellKind::Number ? c->number : 0;
}

const CellStyle &Worksheet::style(int row, int col) const
{
    const Cell *c = findCell(row, col);
    return c ? m_styles[c->style] : defaultStyle();
}

std::uint32_t Worksheet::styleId(int row, int col) const
{
    const Cell *c = findCell(row, col);
    return c ? c->style : 0;
}

// Does not raise the generation, so cached formula results survive a format change. mutate runs
// once per distinct old format, not once per cell, so its effect must depend on the format alone.
void Worksheet::modifyStyle(const RangeRef &range, const std::function<void(CellStyle &)> &mutate)
{
    RangeRef r = range;
    // Whole columns are cut to the rows in use: three used rows mean rows 0 to 2, none means
    // lastRow -1 and no work. This comes first because the column count below scans only the
    // remaining rows.
    if (r.firstRow == 0 && r.lastRow == kMaxRows - 1)
        r.lastRow = usedRowCount() - 1;
    if (r.firstCol == 0 && r.lastCol == kMaxColumns - 1) {
        int cols = 0;
        for (int row = r.firstRow; row <= r.lastRow; ++row)
            cols = std::max(cols, usedColumnCount(row));
        r.lastCol = cols - 1;
    }
    // Most cells of a range share a few formats, and neighbours mostly the same one: each
    // format is changed once, and a run of equal formats is looked up once.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> changedIds;
    std::uint32_t lastOld = 0, lastNew = 0;
    bool haveLast = false;
    auto changed = [&](std::uint32_t old) {
        for (const auto &[from, to] : changedIds)
            if (from == old)
                return to;
        // Works on a copy, because other cells may share the old format. A result equal to a known
        // format reuses its id; otherwise the lookup yields the list's size, the id of the entry
        // then added.
        CellStyle s = m_styles[old];
        mutate(s);
        std::uint32_t id = m_styleIds.value(s, std::uint32_t(m_styles.size()));
        if (id == m_styles.size()) {
            m_styles.push_back(s);
            m_styleIds.insert(s, id);
        }
        changedIds.emplace_back(old, id);
        return id;
    };
    for (int row = r.firstRow; row <= r.lastRow; ++row) {
        for (int col = r.firstCol; col <= r.lastCol; ++col) {
            Cell &c = cellAt(row, col);
            if (!haveLast || c.style != lastOld) {
                lastOld = c.style;
                lastNew = changed(c.style);
                haveLast = true;
            }
            c.style = lastNew;
        }
    }
}

int Worksheet::usedColumnCount(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return 0;
    return int(m_rows[size_t(row)].size());
}

double Worksheet::columnWidth(int col) const
{
    const auto it = m_widths.find(col);
    // -1 marks a column without a width of its own, since 0 is a valid width.
    return it == m_widths.end() ? -1 : it->second;
}

void Worksheet::setColumnWidth(int firstCol, int lastCol, double width)
{
    if (width < 0 || width > 255)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Unable to set the ColumnWidth property of the "
                                              "Range class"));
    for (int col = firstCol; col <= lastCol; ++col)
        m_widths[col] = width;
}

void Worksheet::setSelection(const RangeRef &selection, const RangeRef &activeCell)
{
    m_selection = selection;
    m_activeCell = activeCell;
}

Range Worksheet::GetRange(const QString &a1) const
{
    const auto ref = parseA1(a1);
    if (!ref)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Method 'Range' of object '_Worksheet' failed"));
    return Range(const_cast<Worksheet *>(this), *ref);
}

Range Worksheet::Cells(int row1, int col1) const
{
    checkCell(row1 - 1, col1 - 1);
    return Range(const_cast<Worksheet *>(this), RangeRef::cell(row1 - 1, col1 - 1));
}

Range Worksheet::Columns(const QString &a1) const
{
    // B becomes B:B, which covers all rows of the column; a reference such as A1:B2 fails the row
    // check below.
    const QString text = a1.contains(u':') ? a1 : a1 + u':' + a1;
    const auto ref = parseA1(text);
    if (!ref || ref->firstRow != 0 || ref->lastRow != kMaxRows - 1)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Unable to get the Columns property of the "
                                              "Worksheet class"));
    return Range(const_cast<Worksheet *>(this), *ref);
}

PivotTable &Worksheet::PivotTableWizard(int sourceType, const QString &sourceData,
                                        const QString &tableDestination, const QString &tableName)
{
    if (sourceType != xlDatabase)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("PivotTableWizard method of Worksheet class failed"));
    const auto source = parseReference(sourceData);
    const auto destination = parseReference(tableDestination);
    if (!source || !destination)
        invalidReference();
    // A source without a sheet name means this sheet; any other name needs m_workbook to look it
    // up.
    Worksheet *sourceSheet = source->sheet.isEmpty() ? this
        : m_workbook                                 ? m_workbook->findSheet(source->sheet)
                                                     : nullptr;
    if (!sourceSheet)
        invalidReference();
    // With two tables present the default name is PivotTable3; it goes through the same duplicate
    // test as a given name.
    const QString name =
        tableName.isEmpty() ? QStringLiteral("PivotTable%1").arg(m_pivots.size() + 1) : tableName;
    for (const auto &p : m_pivots)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            throw SpreadsheetError(
                SpreadsheetError::kMethodFailed,
                QStringLiteral("A PivotTable report named '%1' already exists.").arg(name));
    const RangeRef dest = RangeRef::cell(destination->range.firstRow, destination->range.firstCol);
    m_pivots.push_back(std::make_unique<PivotTable>(this, name, sourceSheet, source->range, dest));
    // The table is held by unique_ptr, so the returned reference stays valid when m_pivots grows.
    return *m_pivots.back();
}

PivotTable &Worksheet::PivotTables(const QString &name) const
{
    for (const auto &p : m_pivots)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return *p;
    throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                           QStringLiteral("Unable to get the PivotTables property of the "
                                          "Worksheet class"));
}

} // namespace hvsheet

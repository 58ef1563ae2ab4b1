/*
 * Turns a pivot table's source records into a PivotLayout, a list of cells and axis lines kept as
 * data, without writing to a sheet. computePivotLayout() scans the records through one
 * FieldScanner per field, which gathers items and each record's item index; finish() then sorts
 * the items and renumbers those indexes. aggregate() reads the records again for the amounts and
 * adds them up under prefixes of row items, and layHeadings() and layRows() place labels and
 * totals. The order matters: lines come out sorted because the indexes were renumbered before
 * aggregate() uses them as keys.
 */
#include "PivotLayout.h"

#include "DisplayText.h"

#include "hvsheet/CellStyle.h"
#include "hvsheet/PivotTable.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Worksheet.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace hvsheet {

namespace {

// Both ends are inclusive, so an empty set has lastRow one less than firstRow; the defaults 0 and
// -1 give a count of 0.
struct Records {
    int firstRow = 0;
    int lastRow = -1;
    int count() const { return lastRow - firstRow + 1; }
};

Records recordsOf(const PivotTable &t)
{
    Records r;
    // The first source row holds the headings. The end is clipped to the used rows: a source of
    // rows 0 to 99 with 11 rows used gives records 1 to 10.
    r.firstRow = t.sourceRange().firstRow + 1;
    r.lastRow = std::min(t.sourceRange().lastRow, t.sourceSheet()->usedRowCount() - 1);
    if (r.lastRow < r.firstRow)
        r.lastRow = r.firstRow - 1;
    return r;
}

int kindRank(const CellValue &v)
{
    switch (v.kind) {
    case CellValue::Number:
        return 0;
    case CellValue::Text:
        return 1;
    case CellValue::Error:
        return 2;
    case CellValue::Blank:
        break;
    }
    return 3;
}

// The shown order of items: numbers and dates ascending, then texts ignoring case, blank last.
bool itemBefore(const CellValue &a, const CellValue &b)
{
    const int ra = kindRank(a), rb = kindRank(b);
    if (ra != rb)
        return ra < rb;
    if (a.kind == CellValue::Number)
        return a.number < b.number;
    const int ci = a.text.compare(b.text, Qt::CaseInsensitive);
    return ci != 0 ? ci < 0 : a.text < b.text;
}

// The distinct values of an axis field, and each record's item.
class ItemCollector
{
public:
    // Returns the item's index in first-met order, adding the item when it is new. slot points at
    // the index stored for the value, -1 meaning not seen yet, so writing through it updates the
    // map or m_blank.
    int indexOf(const CellValue &v)
    {
        int *slot = nullptr;
        switch (v.kind) {
        case CellValue::Number:
            slot = &m_numbers.try_emplace(v.number, -1).first->second;
            break;
        case CellValue::Text:
        case CellValue::Error: {
            // Items that differ only in letter case are one item, shown as first met.
            const QString key = QString::number(int(v.kind)) + v.text.toCaseFolded();
            // The key starts with the kind, so a text and an error value that read the same stay
            // two items.
            auto it = m_texts.find(key);
            if (it == m_texts.end())
                it = m_texts.insert(key, -1);
            slot = &it.value();
            break;
        }
        case CellValue::Blank:
            slot = &m_blank;
            break;
        }
        if (*slot < 0) {
            *slot = int(m_items.size());
            m_items.push_back(v);
        }
        return *slot;
    }

    // Sorts the items into their shown order; the old index → the new one.
    std::vector<int> sort(std::vector<CellValue> &sorted) const
    {
        std::vector<int> order(m_items.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return itemBefore(m_items[a], m_items[b]); });
        std::vector<int> newIndex(m_items.size());
        sorted.clear();
        // order maps position to old index and newIndex is its inverse: items met as c, a, b give
        // order 1, 2, 0 and newIndex 2, 0, 1, so c moves from 0 to 2.
        for (size_t pos = 0; pos < order.size(); ++pos) {
            newIndex[size_t(order[pos])] = int(pos);
            sorted.push_back(m_items[size_t(order[pos])]);
        }
        return newIndex;
    }

private:
    std::vector<CellValue> m_items;
    std::unordered_map<double, int> m_numbers;
    QHash<QString, int> m_texts;
    int m_blank = -1;
};

// Reads one field of the records, one at a time: the cache's flags and, on an axis, each
// record's item.
class FieldScanner
{
public:
    // recordItems is null for a field on no axis. The scanner keeps a reference and a pointer, so
    // the field and the vector must outlive it and stay where they are.
    FieldScanner(PivotCacheField &field, std::vector<int> *recordItems)
        : m_field(field), m_recordItems(recordItems)
    {}

    // Must be called once for each record, in record order, because an item's position in
    // recordItems is the record's number.
    void add(const Worksheet &sheet, int row, int col)
    {
        // Off the axes only the kinds matter: texts need not be read.
        const Worksheet::CellKind kind = sheet.kind(row, col);
        // A formula's kind does not tell whether its result is a number or a text, so its value is
        // read even off the axes.
        const CellValue v = m_recordItems || kind == Worksheet::CellKind::Formula
            ? sheet.value(row, col)
            : kind == Worksheet::CellKind::Number ? CellValue::fromNumber(sheet.number(row, col))
            : kind == Worksheet::CellKind::Text   ? CellValue{CellValue::Text, 0, {}}
                                                  : CellValue::blank();
        PivotCacheField &f = m_field;
        if (v.kind == CellValue::Blank) {
            f.hasBlank = true;
        } else if (v.kind != CellValue::Number) {
            f.hasText = true;
        } else {
            // Dates are numbers told apart by their cell's format, and the first number met lends
            // its format to the field.
            const QString &format = sheet.style(row, col).numberFormat;
            (isDateFormat(format) ? f.hasDate : f.hasNumber) = true;
            if (m_first)
                f.numberFormat = format;
            f.minValue = m_first ? v.number : std::min(f.minValue, v.number);
            f.maxValue = m_first ? v.number : std::max(f.maxValue, v.number);
            f.allIntegers = f.allIntegers && v.number == std::floor(v.number);
            m_first = false;
        }
        if (m_recordItems)
            m_recordItems->push_back(m_items.indexOf(v));
    }

    // Puts the items in their shown order.
    void finish()
    {
        if (!m_recordItems)
            return;
        const std::vector<int> newIndex = m_items.sort(m_field.items);
        for (int &i : *m_recordItems)
            i = newIndex[size_t(i)];
    }

private:
    PivotCacheField &m_field;
    std::vector<int> *m_recordItems;
    ItemCollector m_items;
    bool m_first = true;
};

// Totals of one row line (a prefix of row items) per column item, the grand total last.
struct LineTotals {
    std::vector<double> sums;
    // Set once a counted record reaches the column, which tells a true sum of 0 from a column with
    // nothing to show.
    std::vector<char> present;
};

// Vectors compare item by item with a prefix ahead of its extensions, so {} < {0} < {0,1} < {1},
// and the full-length keys come out in shown order.
struct Aggregate {
    std::map<std::vector<int>, LineTotals> lines; // by prefix of row items; {} is the grand line
};

} // namespace

bool pivotHasRecords(const PivotTable &table)
{
    return recordsOf(table).count() > 0;
}

// One row or column field is enough here, while computePivotLayout() asks for both.
bool pivotHasFields(const PivotTable &table)
{
    return !table.dataFields().empty()
        && (!table.rowFields().empty() || !table.columnFields().empty());
}

namespace {

Aggregate aggregate(const PivotTable &t, const Records &records,
                    const std::vector<std::vector<int>> &rowItems, const std::vector<int> &colItems,
                    int columnCount)
{
    const auto &data = t.dataFields().front();
    const int dataCol = t.sourceRange().firstCol + data.field;
    const size_t n = rowItems.size();
    Aggregate agg;
    std::vector<int> prefix;
    for (int i = 0; i < records.count(); ++i) {
        const CellValue v = t.sourceSheet()->value(records.firstRow + i, dataCol);
        // A count takes non-blank cells, texts included; a sum takes numbers only.
        const bool counts = data.count ? !v.isBlank() : v.kind == CellValue::Number;
        const double amount = data.count ? 1.0 : v.number;
        const int col = colItems[size_t(i)];
        // Each record goes to n + 1 lines, from the grand line to its full tuple. With row items 2
        // and 5 and column item 1 of 3, the lines {}, {2} and {2,5} grow at index 1 and at index
        // 3, the grand total.
        for (size_t len = 0; len <= n; ++len) {
            prefix.resize(len);
            for (size_t l = 0; l < len; ++l)
                prefix[l] = rowItems[l][size_t(i)];
            LineTotals &line = agg.lines[prefix];
            if (line.sums.empty()) {
                line.sums.assign(size_t(columnCount) + 1, 0.0);
                line.present.assign(size_t(columnCount) + 1, 0);
            }
            // Skipped only after the line was made, so a record without a usable amount still gets
            // its row.
            if (!counts)
                continue;
            for (size_t c : {size_t(col), size_t(columnCount)}) {
                line.sums[c] += amount;
                line.present[c] = 1;
            }
        }
    }
    return agg;
}

// format is written only for a number in a field that holds dates but no plain numbers; otherwise
// it keeps what the caller put there.
CellValue itemLabel(const PivotCacheField &field, int item, QString *format)
{
    const CellValue &v = field.items[size_t(item)];
    if (v.isBlank())
        return CellValue::fromText(QStringLiteral("(blank)"));
    if (v.kind == CellValue::Number && field.hasDate && !field.hasNumber)
        *format =
            isDateFormat(field.numberFormat) ? field.numberFormat : QStringLiteral("m/d/yyyy");
    return v;
}

QString itemText(const PivotCacheField &field, int item)
{
    QString format;
    const CellValue v = itemLabel(field, item, &format);
    return displayText(v, format);
}

void addCell(PivotLayout &l, int row, int col, const CellValue &v, const QString &format = {})
{
    l.cells.push_back({row, col, v, format});
}

void addTotals(PivotLayout &l, const PivotTable &t, const LineTotals &line, int row)
{
    const RangeRef d = t.destination();
    const int n = int(t.rowFields().size());
    const QString &format = t.dataFields().front().numberFormat;
    // The last entry of sums falls in the grand total column, just right of the column items.
    // Entries not present get no cell at all.
    for (size_t c = 0; c < line.sums.size(); ++c)
        if (line.present[c])
            addCell(l, row, d.firstCol + n + int(c), CellValue::fromNumber(line.sums[c]), format);
}

// The row lines: each data line, subtotals after an outer group ends, the grand total.
void layRows(PivotLayout &l, const PivotTable &t, const Aggregate &agg)
{
    const RangeRef d = t.destination();
    const size_t n = t.rowFields().size();
    std::vector<const std::vector<int> *> tuples;
    for (const auto &[key, totals] : agg.lines)
        if (key.size() == n)
            tuples.push_back(&key);
    int row = d.firstRow + 2;
    const std::vector<int> *previous = nullptr;
    for (size_t k = 0; k < tuples.size(); ++k, ++row) {
        const std::vector<int> &tuple = *tuples[k];
        size_t repeat = 0;
        // Counts the outer items shared with the previous data line, which are not written again;
        // stopping at n - 1 keeps the innermost item on each data line.
        while (previous && repeat + 1 < n && (*previous)[repeat] == tuple[repeat])
            ++repeat;
        PivotAxisLine line{PivotAxisLine::Data, int(repeat), {}};
        for (size_t lv = repeat; lv < n; ++lv) {
            line.items.push_back(tuple[lv]);
            QString format;
            const PivotCacheField &f = l.fields[size_t(t.rowFields()[lv])];
            addCell(l, row, d.firstCol + int(lv), itemLabel(f, tuple[lv], &format), format);
        }
        l.rowLines.push_back(line);
        addTotals(l, t, agg.lines.at(tuple), row);
        previous = &tuple;
        // Groups that end here, innermost first.
        size_t common = 0;
        // After the last tuple common stays 0, so all its open groups are closed.
        if (k + 1 < tuples.size())
            while (common < n && (*tuples[k + 1])[common] == tuple[common])
                ++common;
        // A group ends when the next tuple differs within its prefix. With {0,1,2} followed by
        // {0,2,0}, common is 1 and only {0,1} gets a subtotal; followed by {1,0,0}, first {0,1}
        // and then {0} do. A single row field gives none, and n must be at least 1 or n - 1 would
        // wrap around.
        for (size_t len = n - 1; len >= 1 && len > common; --len) {
            ++row;
            const std::vector<int> groupKey(tuple.begin(), tuple.begin() + long(len));
            const PivotCacheField &f = l.fields[size_t(t.rowFields()[len - 1])];
            l.rowLines.push_back({PivotAxisLine::Subtotal, int(len - 1), {tuple[len - 1]}});
            addCell(l, row, d.firstCol + int(len - 1),
                    CellValue::fromText(itemText(f, tuple[len - 1]) + QStringLiteral(" Total")));
            addTotals(l, t, agg.lines.at(groupKey), row);
        }
    }
    l.rowLines.push_back({PivotAxisLine::Grand, 0, {0}});
    addCell(l, row, d.firstCol, CellValue::fromText(QStringLiteral("Grand Total")));
    // The {} line is made by the first record aggregated, so this lookup needs at least one
    // record.
    addTotals(l, t, agg.lines.at({}), row);
}

// Fills the two heading rows above the lines. With two row fields and three column items, the
// items take column offsets 2 to 4 and the grand total 5, the same places addTotals() uses.
void layHeadings(PivotLayout &l, const PivotTable &t)
{
    const RangeRef d = t.destination();
    const int n = int(t.rowFields().size());
    const PivotCacheField &colField = l.fields[size_t(t.columnFields().front())];
    addCell(l, d.firstRow, d.firstCol, CellValue::fromText(t.dataFields().front().name));
    addCell(l, d.firstRow, d.firstCol + n, CellValue::fromText(colField.name));
    for (int lv = 0; lv < n; ++lv)
        addCell(l, d.firstRow + 1, d.firstCol + lv,
                CellValue::fromText(l.fields[size_t(t.rowFields()[size_t(lv)])].name));
    const int k = int(colField.items.size());
    for (int j = 0; j < k; ++j) {
        QString format;
        addCell(l, d.firstRow + 1, d.firstCol + n + j, itemLabel(colField, j, &format), format);
        l.columnLines.push_back({PivotAxisLine::Data, 0, {j}});
    }
    addCell(l, d.firstRow + 1, d.firstCol + n + k,
            CellValue::fromText(QStringLiteral("Grand Total")));
    l.columnLines.push_back({PivotAxisLine::Grand, 0, {0}});
}

} // namespace

PivotLayout computePivotLayout(const PivotTable &t)
{
    if (t.rowFields().empty() || t.columnFields().size() != 1 || t.dataFields().size() != 1)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("The pivot table '%1' needs one or more row fields, "
                                              "one column field and one data field.")
                                   .arg(t.Name()));
    PivotLayout l;
    const Records records = recordsOf(t);
    l.recordCount = std::max(0, records.count());
    const int n = int(t.rowFields().size());
    // Indexed by row field level, then by record; colItems holds one index per record.
    std::vector<std::vector<int>> rowItems(static_cast<size_t>(n));
    std::vector<int> colItems;
    const int fieldCount = int(t.fieldNames().size());
    // Sized once, before the scanners take references to its elements; growing it later would
    // leave them dangling.
    l.fields.resize(size_t(fieldCount));
    std::vector<FieldScanner> scanners;
    scanners.reserve(size_t(fieldCount));
    for (int f = 0; f < fieldCount; ++f) {
        PivotCacheField &field = l.fields[size_t(f)];
        field.name = t.fieldNames().at(f);
        std::vector<int> *items = nullptr;
        for (int lv = 0; lv < n; ++lv)
            if (t.rowFields()[size_t(lv)] == f)
                items = &rowItems[size_t(lv)];
        if (t.columnFields().front() == f)
            items = &colItems;
        field.onAxis = items != nullptr;
        scanners.emplace_back(field, items);
    }
    // Row by row: each row's cells lie together in memory.
    const int firstCol = t.sourceRange().firstCol;
    for (int row = records.firstRow; row <= records.lastRow; ++row)
        for (int f = 0; f < fieldCount; ++f)
            scanners[size_t(f)].add(*t.sourceSheet(), row, firstCol + f);
    for (int f = 0; f < fieldCount; ++f) {
        scanners[size_t(f)].finish();
        // A format set on the table replaces the one taken from the cells, and does so after
        // scanning, which would otherwise overwrite it.
        if (!t.itemNumberFormat(f).isEmpty())
            l.fields[size_t(f)].numberFormat = t.itemNumberFormat(f);
    }
    const int columnCount = int(l.fields[size_t(t.columnFields().front())].items.size());
    const Aggregate agg = aggregate(t, records, rowItems, colItems, columnCount);
    layHeadings(l, t);
    layRows(l, t, agg);
    const RangeRef d = t.destination();
    l.firstDataCol = n;
    // Two heading rows plus the lines: with firstRow 0 and 5 lines, the lines take rows 2 to 6,
    // and 0 + 1 + 5 is 6.
    l.location = {d.firstRow, d.firstCol, d.firstRow + 1 + int(l.rowLines.size()),
                  d.firstCol + n + columnCount};
    // The bottom right corner is the farthest cell of the block, so this one check stands for the
    // rest.
    Worksheet::checkCell(l.location.lastRow, l.location.lastCol);
    return l;
}

} // namespace hvsheet

// Crosstabs: one line per row key (with subtotals for a two-level row), one column per column
// key in ascending order, a total column and a total line. Columns that do not fit continue on
// following pages, each with the row headings again; the total column comes with the last.
#include "Formatter.h"
#include "LayoutSupport.h"

#include <algorithm>
#include <map>

namespace hvprint {

namespace {

struct Column {
    QVariant key;
    QString label;
};

// Sums for one line, one block or the whole table, keyed by index into m_columns. A column without
// a numeric value has no entry, which is how line() tells a blank cell from a sum of zero.
struct Cells {
    std::map<int, double> byColumn;
    double total = 0;
    void add(int col, double v)
    {
        byColumn[col] += v;
        total += v;
    }
};

// One second-level key inside its block. firstRow is the view row where it first appeared, from
// which its label is read; the same key in another block gets a Line of its own.
struct Line {
    int firstRow = 0;
    QVariant key;
    Cells cells;
};

// One first-level key with its lines and their subtotal. collect() adds a line right after
// creating a block, so a finished block is not empty.
struct Block {
    int firstRow = 0;
    QVariant key;
    std::vector<Line> lines;
    Cells cells;
};

// Order of the column keys: nulls first, numbers by size, the rest as text. 9 comes before 10 as
// numbers, but 10 before 9 as soon as either side is a string.
bool lessValue(const QVariant &a, const QVariant &b)
{
    double x = 0, y = 0;
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an && !bn;
    if (a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString && toNumber(a, x)
        && toNumber(b, y))
        return x < y;
    return a.toString() < b.toString();
}

// The constructor does all the summing; segments() only reads the sums and cuts them into column
// ranges. m_ctx points at this object's own m_view, so a copied or moved builder would still refer
// to the old object. The template and the evaluator are held by reference and must outlive the
// builder.
class CrosstabBuilder
{
public:
    CrosstabBuilder(const ReportTemplate &t, const ReportData &data, const ItemEvaluator &ev)
        : m_t(t), m_c(t.crosstab), m_view(RowView::all(data.main)), m_ev(ev)
    {
        m_ctx.view = &m_view;
        m_ctx.scopes = {Scope{QStringLiteral("report"), 0, m_view.size()}};
        collect();
    }

    std::vector<Segment> segments();

private:
    void collect();
    int columnIndex(const QVariant &key) const;
    double rowsX() const;
    BandInstance heading(int from, int to, bool last) const;
    BandInstance line(const QString &band, const QStringList &labels, const Cells &cells, int from,
                      int to, bool last, const QString &style) const;
    QString dimText(std::size_t dim, int row) const;
    BandInstance band(const Band &b, const QString &name) const;

    const ReportTemplate &m_t;
    const Crosstab &m_c;
    RowView m_view;
    const ItemEvaluator &m_ev;
    EvalContext m_ctx;
    std::vector<Column> m_columns;
    std::vector<Block> m_blocks;
    Cells m_total;
};

// Position of a key in m_columns, or -1, which tells collect() that the key is new. Sorting
// changes positions, so they serve as cell keys only afterwards.
int CrosstabBuilder::columnIndex(const QVariant &key) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (sameValue(m_columns[i].key, key))
            return static_cast<int>(i);
    }
    return -1;
}

// Two passes: the first finds the distinct columns, the second adds up the values. The sort must
// come in between because Cells stores column positions. For row key A, the values 5 in column x,
// 7 in y and 3 in x give cells of 8 and 7 and a total of 15.
void CrosstabBuilder::collect()
{
    const ResultSet &rs = *m_view.set;
    const int colKey = rs.column(m_c.columnKey), colLabel = rs.column(m_c.columnLabel);
    const int value = rs.column(m_c.value);
    const int key0 = rs.column(m_c.rows[0].key);
    const int key1 = m_c.rows.size() > 1 ? rs.column(m_c.rows[1].key) : -1;
    for (int i = 0; i < m_view.size(); ++i) {
        if (columnIndex(m_view.value(i, colKey)) < 0)
            m_columns.push_back({m_view.value(i, colKey), m_view.value(i, colLabel).toString()});
    }
    std::stable_sort(m_columns.begin(), m_columns.end(),
                     [](const Column &a, const Column &b) { return lessValue(a.key, b.key); });
    // Rows keep the order of their first appearance, which is the query's.
    for (int i = 0; i < m_view.size(); ++i) {
        const QVariant k0 = m_view.value(i, key0), k1 = m_view.value(i, key1);
        auto block = std::find_if(m_blocks.begin(), m_blocks.end(),
                                  [&](const Block &b) { return sameValue(b.key, k0); });
        if (block == m_blocks.end()) {
            m_blocks.push_back(Block{i, k0, {}, {}});
            // push_back may move the blocks in memory, so the iterator is taken anew.
            block = m_blocks.end() - 1;
        }
        auto line = std::find_if(block->lines.begin(), block->lines.end(),
                                 [&](const Line &l) { return sameValue(l.key, k1); });
        if (line == block->lines.end()) {
            block->lines.push_back(Line{i, k1, {}});
            line = block->lines.end() - 1;
        }
        double v = 0;
        // Checked only after the line exists: a row without a numeric value still gets its line
        // and column, just no cell.
        if (!toNumber(m_view.value(i, value), v))
            continue;
        const int col = columnIndex(m_view.value(i, colKey));
        line->cells.add(col, v);
        block->cells.add(col, v);
        m_total.add(col, v);
    }
}

double CrosstabBuilder::rowsX() const
{
    double x = 0;
    for (const CrosstabDimension &d : m_c.rows)
        x += d.width;
    return x;
}

QString CrosstabBuilder::dimText(std::size_t dim, int row) const
{
    EvalContext ctx = m_ctx;
    ctx.row = row;
    return m_ev.columnText(ctx, m_c.rows[dim].field, ValueFormat(), m_c.rows[dim].nullText);
}

// Headings for the columns from `from` up to but not including `to`. After the loops x is the left
// edge of the total column, and so also the right end of the rule when that column is absent.
BandInstance CrosstabBuilder::heading(int from, int to, bool last) const
{
    BandInstance inst;
    inst.band = QStringLiteral("crosstab_header");
    inst.height = m_c.rowHeight + 4;
    const auto add = [&](const QString &text, double x, double w, int align) {
        LaidOutItem it;
        it.band = inst.band;
        it.kind = QStringLiteral("text");
        it.text = text;
        it.rect = QRectF(x, 0, w, m_c.rowHeight);
        it.style = QStringLiteral("heading");
        it.align = align;
        inst.items.push_back(it);
    };
    double x = 0;
    for (const CrosstabDimension &d : m_c.rows) {
        add(d.heading, x, d.width - 4, 0x1);
        x += d.width;
    }
    for (int c = from; c < to; ++c, x += m_c.columnWidth)
        add(m_columns[static_cast<std::size_t>(c)].label, x, m_c.columnWidth - 2, 0x2);
    if (last)
        add(m_c.totalHeading, x, m_c.totalWidth - 2, 0x2);
    LaidOutItem rule;
    rule.band = inst.band;
    rule.kind = QStringLiteral("line");
    rule.rect = QRectF(0, m_c.rowHeight + 1, x + (last ? m_c.totalWidth : 0), 0.1);
    inst.items.push_back(rule);
    return inst;
}

// One printed line over the columns from `from` up to but not including `to`. The row total is
// taken from cells.total, so it covers the columns of the other ranges too.
BandInstance CrosstabBuilder::line(const QString &band, const QStringList &labels,
                                   const Cells &cells, int from, int to, bool last,
                                   const QString &style) const
{
    BandInstance inst;
    inst.band = band;
    inst.height = m_c.rowHeight;
    const auto add = [&](const QString &kind, const QString &field, const QString &text, double x,
                         double w, int align) {
        LaidOutItem it;
        it.band = band;
        it.kind = kind;
        it.field = field;
        it.text = text;
        it.rect = QRectF(x, 0, w, m_c.rowHeight);
        it.style = style;
        it.align = align;
        inst.items.push_back(it);
    };
    double x = 0;
    for (int d = 0; d < labels.size(); ++d) {
        const CrosstabDimension &dim = m_c.rows[static_cast<std::size_t>(d)];
        // A label alone (subtotal, total) may use the width of every row heading.
        const double w = labels.size() == 1 ? rowsX() : dim.width;
        if (!labels[d].isEmpty())
            add(labels.size() == 1 ? QStringLiteral("text") : QStringLiteral("field"),
                labels.size() == 1 ? QString() : dim.field, labels[d], x, w - 4, 0x1);
        x += dim.width;
    }
    // Set anew because a lone label moves x by one dimension only: with widths 40 and 30, x is 40
    // here but the cells begin at 70.
    x = rowsX();
    for (int c = from; c < to; ++c, x += m_c.columnWidth) {
        const auto v = cells.byColumn.find(c);
        if (v != cells.byColumn.end())
            add(QStringLiteral("cell"), m_columns[static_cast<std::size_t>(c)].label,
                formatValue(QVariant(v->second), m_c.format), x, m_c.columnWidth - 2, 0x2);
    }
    // A line without any numeric value gets a blank total, not a zero.
    if (last && !cells.byColumn.empty())
        add(QStringLiteral("row_total"), m_c.totalHeading,
            formatValue(QVariant(cells.total), m_c.format), x, m_c.totalWidth - 2, 0x2);
    return inst;
}

// Evaluates a report-level band on the first row, or on row -1 when there are no rows.
BandInstance CrosstabBuilder::band(const Band &b, const QString &name) const
{
    EvalContext ctx = m_ctx;
    ctx.row = m_view.size() > 0 ? 0 : -1;
    return m_ev.evaluate(b, name, ctx);
}

// One segment per range of columns, each repeating all blocks and lines. Seven columns with
// maxColumns 3 give the ranges 0-2, 3-5 and 6; the report header goes with the first, the total
// column and the report footer with the last.
std::vector<Segment> CrosstabBuilder::segments()
{
    std::vector<Segment> out;
    const int columns = static_cast<int>(m_columns.size());
    // The max gives an empty result one pass. There `from` and `to` are both 0, so first and last
    // both hold, and the header, no-data band and footer can all appear.
    for (int from = 0; from < std::max(columns, 1); from += m_c.maxColumns) {
        const int to = std::min(columns, from + m_c.maxColumns);
        const bool first = from == 0, last = to == columns;
        Segment seg;
        if (first && m_t.reportHeader.present)
            seg.body.push_back(band(m_t.reportHeader, QStringLiteral("report_header")));
        if (columns == 0) {
            if (m_t.noData.present)
                seg.body.push_back(band(m_t.noData, QStringLiteral("no_data")));
        } else {
            seg.top.push_back(heading(from, to, last));
        }
        for (const Block &b : m_blocks) {
            for (std::size_t l = 0; l < b.lines.size(); ++l) {
                QStringList labels{l == 0 ? dimText(0, b.firstRow) : QString()};
                if (m_c.rows.size() > 1)
                    labels << dimText(1, b.lines[l].firstRow);
                seg.body.push_back(line(QStringLiteral("crosstab_row"), labels, b.lines[l].cells,
                                        from, to, last, QStringLiteral("body")));
            }
            if (m_c.rows.size() > 1) {
                // back() is still the block's last line here, so this has to run before the
                // subtotal is pushed.
                seg.body.back().keepWithNext = true;
                EvalContext ctx = m_ctx;
                ctx.row = b.firstRow;
                BandInstance sub =
                    line(QStringLiteral("crosstab_subtotal"), {m_ev.expand(m_c.subtotalText, ctx)},
                         b.cells, from, to, last, QStringLiteral("total"));
                sub.height += 4;
                seg.body.push_back(std::move(sub));
            }
        }
        if (columns > 0) {
            BandInstance total = line(QStringLiteral("crosstab_total"), {m_c.totalText}, m_total,
                                      from, to, last, QStringLiteral("total"));
            LaidOutItem rule;
            rule.band = total.band;
            rule.kind = QStringLiteral("line");
            // Spans exactly the columns of this range: row headings of 70, three columns of 20 and
            // a total of 25 give 155, or 130 when the range is not the last.
            rule.rect = QRectF(
                0, 0, rowsX() + (to - from) * m_c.columnWidth + (last ? m_c.totalWidth : 0), 0.1);
            total.items.push_back(rule);
            seg.body.push_back(std::move(total));
        }
        if (last && m_t.reportFooter.present)
            seg.body.push_back(band(m_t.reportFooter, QStringLiteral("report_footer")));
        out.push_back(std::move(seg));
    }
    return out;
}

} // namespace

void layoutCrosstab(const ReportTemplate &t, const ReportData &data, const ItemEvaluator &ev,
                    const PageFrame &frame, LaidOutReport &out)
{
    paginate(frame, CrosstabBuilder(t, data, ev).segments(), out);
}

} // namespace hvprint

/*
 * Turns a workbook into an xlsx file with libxlsxwriter. writeXlsx() opens a Writer, which owns
 * the library's workbook, and runs writeSheet() for the sheets in order; that merges a sheet's
 * cells with the computed cells of its pivot tables and takes formats from Writer::format(). Rows
 * must go out in ascending order, since the library no longer holds earlier ones. Cell texts pass
 * through isCellText() or cellText() on their way, and a failure to create or close the file ends
 * in fail().
 */
#include "XlsxWriter.h"

#include "hvsheet/CellStyle.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Workbook.h"
#include "hvsheet/Worksheet.h"

#include <QFile>
#include <QHash>

#include <algorithm>

#include <xlsxwriter.h>

namespace hvsheet {

namespace {

constexpr int kMaxCellText = 32767;

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw SpreadsheetError(
        SpreadsheetError::kMethodFailed,
        QStringLiteral("Cannot save the workbook as '%1': %2").arg(path, reason));
}

// The weight matters only for dashed and continuous lines. xlMedium and xlThick both give the
// medium dash; an unlisted continuous weight gives a thin line, an unlisted style none.
uint8_t borderOf(const Edge &e)
{
    switch (e.lineStyle) {
    case xlDouble:
        return LXW_BORDER_DOUBLE;
    case xlDot:
        return LXW_BORDER_DOTTED;
    case xlDash:
        return e.weight == xlMedium || e.weight == xlThick ? LXW_BORDER_MEDIUM_DASHED
                                                           : LXW_BORDER_DASHED;
    case xlContinuous:
        switch (e.weight) {
        case xlHairline:
            return LXW_BORDER_HAIR;
        case xlMedium:
            return LXW_BORDER_MEDIUM;
        case xlThick:
            return LXW_BORDER_THICK;
        default:
            return LXW_BORDER_THIN;
        }
    default:
        return LXW_BORDER_NONE;
    }
}

// The workbook being written and the formats made so far.
class Writer
{
public:
    Writer(const QString &path) : m_path(path)
    {
        lxw_workbook_options options{};
        options.use_zip64 = LXW_TRUE;
        // Rows are written in order and streamed out: far less memory and time for large
        // sheets (texts are stored in their cells rather than in a shared table).
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_book)
            fail(path, QStringLiteral("the file cannot be created."));
    }
    ~Writer()
    {
        if (m_book)
            workbook_close(m_book); // only after a failure: the file is removed by the caller
    }

    void close()
    {
        const lxw_error e = workbook_close(m_book);
        // workbook_close() frees the workbook even when it reports an error, so the pointer is
        // cleared before fail() throws; otherwise the destructor would close it a second time.
        m_book = nullptr;
        if (e != LXW_NO_ERROR)
            fail(m_path, QString::fromUtf8(lxw_strerror(e)));
    }

    void setTitle(const QString &title)
    {
        if (title.isEmpty())
            return;
        m_title = title.toUtf8();
        lxw_doc_properties props{};
        props.title = m_title.data();
        workbook_set_properties(m_book, &props);
    }

    lxw_worksheet *addSheet(const QString &name)
    {
        lxw_worksheet *ws = workbook_add_worksheet(m_book, name.toUtf8().constData());
        // The library refuses names that are over 31 characters, contain characters such as / or
        // ?, or are already used in the workbook.
        if (!ws)
            fail(m_path, QStringLiteral("the sheet name '%1' is not valid.").arg(name));
        return ws;
    }

    lxw_format *format(const CellStyle &s);

private:
    QString m_path;
    lxw_workbook *m_book = nullptr;
    QByteArray m_title;
    QHash<CellStyle, lxw_format *> m_formats;
};

// Makes one library format per distinct style, shared by all sheets of the file and owned by the
// library's workbook. Null stands for the default style, and callers pass it on as no format.
lxw_format *Writer::format(const CellStyle &s)
{
    if (s == CellStyle())
        return nullptr;
    if (auto it = m_formats.constFind(s); it != m_formats.cend())
        return *it;
    lxw_format *f = workbook_add_format(m_book);
    if (!s.fontName.isEmpty())
        format_set_font_name(f, s.fontName.toUtf8().constData());
    if (s.fontSize > 0)
        format_set_font_size(f, s.fontSize);
    if (s.bold)
        format_set_bold(f);
    if (s.fontColor >= 0)
        format_set_font_color(f, lxw_color_t(s.fontColor));
    // A positive id selects a built-in number format, a negative one means the format code must be
    // written out as text, and 0 sets nothing.
    const int builtIn = builtInFormatId(s.numberFormat);
    if (builtIn > 0)
        format_set_num_format_index(f, uint8_t(builtIn));
    else if (builtIn < 0)
        format_set_num_format(f, s.numberFormat.toUtf8().constData());
    const std::pair<const Edge *, void (*)(lxw_format *, uint8_t)> edges[] = {
        {&s.left, format_set_left},
        {&s.top, format_set_top},
        {&s.right, format_set_right},
        {&s.bottom, format_set_bottom}};
    for (const auto &[edge, set] : edges)
        if (!edge->isNone())
            set(f, borderOf(*edge));
    // Colours are set only for edges that have a line; a negative colour leaves the library's
    // default.
    const std::pair<const Edge *, void (*)(lxw_format *, lxw_color_t)> colors[] = {
        {&s.left, format_set_left_color},
        {&s.top, format_set_top_color},
        {&s.right, format_set_right_color},
        {&s.bottom, format_set_bottom_color}};
    for (const auto &[edge, set] : colors)
        if (!edge->isNone() && edge->color >= 0)
            set(f, lxw_color_t(edge->color));
    if (s.pattern == xlPatternSolid && s.fillColor >= 0) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxw_color_t(s.fillColor));
    }
    m_formats.insert(s, f);
    return f;
}

// utf8 must be NUL-terminated.
void writeText(lxw_worksheet *ws, int row, int col, QByteArrayView utf8, lxw_format *f)
{
    // A stored text that needs no change goes out straight from the bytes it was given, without a
    // conversion or copy.
    if (isCellText(utf8)) {
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), utf8.data(), f);
        return;
    }
    worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col),
                           cellText(utf8.toByteArray()).constData(), f);
}

void writeValue(lxw_worksheet *ws, int row, int col, const CellValue &v, lxw_format *f)
{
    switch (v.kind) {
    case CellValue::Blank:
        if (f)
            worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), f);
        break;
    case CellValue::Number:
        worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), v.number, f);
        break;
    case CellValue::Text:
    case CellValue::Error:
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col),
                               cellText(v.text.toUtf8()).constData(), f);
        break;
    }
}

void writeCell(lxw_worksheet *ws, const Worksheet &sheet, int row, int col, lxw_format *f)
{
    switch (sheet.kind(row, col)) {
    case Worksheet::CellKind::Empty:
        if (f)
            worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(col), f);
        return;
    case Worksheet::CellKind::Number:
        worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(col), sheet.number(row, col), f);
        return;
    case Worksheet::CellKind::Text:
        writeText(ws, row, col, sheet.textBytes(row, col), f);
        return;
    case Worksheet::CellKind::Formula:
        break;
    }
    // The formula is stored together with its result, so a reader can show the value without
    // calculating. value() evaluates it now unless a current result is cached.
    const QByteArray formula = sheet.formula(row, col).toUtf8();
    const CellValue v = sheet.value(row, col);
    if (v.kind == CellValue::Number)
        worksheet_write_formula_num(ws, lxw_row_t(row), lxw_col_t(col), formula.constData(), f,
                                    v.number);
    else
        worksheet_write_formula_str(ws, lxw_row_t(row), lxw_col_t(col), formula.constData(), f,
                                    cellText(v.text.toUtf8()).constData());
}

// Cells go out row by row (the writer streams each finished row to disk), a pivot table's
// computed cells in their rows, in place of whatever the sheet holds there.
void writeSheet(Writer &w, const Worksheet &sheet, const std::vector<PivotPart> &pivots, int index)
{
    lxw_worksheet *ws = w.addSheet(sheet.Name());
    std::vector<const PivotOutputCell *> pivotCells;
    std::vector<RangeRef> pivotAreas;
    // The pointers collected here refer into pivots, which must stay unchanged while the sheet is
    // written.
    for (const PivotPart &p : pivots) {
        if (p.sheetIndex != index)
            continue;
        pivotAreas.push_back(p.layout.location);
        for (const PivotOutputCell &c : p.layout.cells)
            pivotCells.push_back(&c);
    }
    // The row loop walks these once with a single index, so they must be in row order. Cells of
    // two tables at one position keep the tables' order, and the later one is written last.
    std::stable_sort(pivotCells.begin(), pivotCells.end(), [](const auto *a, const auto *b) {
        return a->row != b->row ? a->row < b->row : a->col < b->col;
    });
    // Tests the whole area of a table, so sheet cells are left out even where the layout has no
    // cell of its own.
    auto inPivot = [&](int row, int col) {
        for (const RangeRef &a : pivotAreas)
            if (a.contains(row, col))
                return true;
        return false;
    };
    std::vector<lxw_format *> formats; // by the sheet's format id
    // A pivot table may reach below the sheet's cells: three used rows and a last pivot row of 9
    // give rows 0 to 9. With neither, lastRow is -1 and no row is written.
    const int lastRow =
        std::max(sheet.usedRowCount() - 1, pivotCells.empty() ? -1 : pivotCells.back()->row);
    size_t next = 0;
    for (int row = 0; row <= lastRow; ++row) {
        for (int col = 0; col < sheet.usedColumnCount(row); ++col) {
            if (!pivotAreas.empty() && inPivot(row, col))
                continue;
            const std::uint32_t id = sheet.styleId(row, col);
            // Null is a valid entry, the default format, so -1 marks an id not looked up yet. The
            // vector saves hashing the style again for each cell.
            if (id >= formats.size())
                formats.resize(id + 1, reinterpret_cast<lxw_format *>(-1));
            if (formats[id] == reinterpret_cast<lxw_format *>(-1))
                formats[id] = w.format(sheet.styleById(id));
            writeCell(ws, sheet, row, col, formats[id]);
        }
        // Pivot cells follow the sheet cells of their row; column order within a row is free, as
        // the library keeps the current row until a later one starts.
        for (; next < pivotCells.size() && pivotCells[next]->row == row; ++next) {
            const PivotOutputCell &c = *pivotCells[next];
            CellStyle s;
            s.numberFormat = c.numberFormat;
            writeValue(ws, c.row, c.col, c.value, w.format(s));
        }
    }
    for (const auto &[col, width] : sheet.columnWidths())
        worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), width, nullptr);
    const RangeRef sel = sheet.selection();
    worksheet_set_selection(ws, lxw_row_t(sel.firstRow), lxw_col_t(sel.firstCol),
                            lxw_row_t(sel.lastRow), lxw_col_t(sel.lastCol));
}

} // namespace

// Compares bytes, not characters, so it errs only towards false: 20,000 two-byte characters take
// 40,000 bytes and fail, yet cellText() then returns them whole.
bool isCellText(QByteArrayView utf8)
{
    if (utf8.size() > kMaxCellText)
        return false;
    for (const char ch : utf8)
        if (uchar(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
            return false;
    return true;
}

QByteArray cellText(const QByteArray &utf8)
{
    if (isCellText(utf8))
        return utf8;
    QByteArray out;
    out.reserve(std::min<qsizetype>(utf8.size(), kMaxCellText * 4));
    // Dropped control characters do not count. The limit is tested at a character's first byte, so
    // the 32,767th still gets its continuation bytes and no character is split.
    int chars = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const uchar ch = uchar(utf8.at(i));
        if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
            continue;
        // A character starts at every byte that is not a continuation byte.
        if ((ch & 0xC0) != 0x80 && ++chars > kMaxCellText)
            break;
        out.append(char(ch));
    }
    return out;
}

void writeXlsx(const Workbook &workbook, const QString &path, const std::vector<PivotPart> &pivots)
{
    Writer w(path);
    w.setTitle(workbook.Title());
    for (int i = 0; i < workbook.sheetCount(); ++i)
        writeSheet(w, workbook.sheet(i), pivots, i);
    // Closing here lets a write error reach the caller; the destructor would discard the library's
    // result.
    w.close();
}

} // namespace hvsheet

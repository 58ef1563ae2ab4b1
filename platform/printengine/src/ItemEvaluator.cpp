/*
 * Evaluates one template band for one row. evaluate passes each item except subreports to
 * evaluateItem, which chooses by kind: text goes through expand, fields and lines through
 * columnText, totals through aggregateText, percents and bars through ratio. All of them read
 * their input from the EvalContext, where ctx.row is a position in the RowView, not an index into
 * the result set, and the scopes are half-open ranges of such positions. The resulting rectangles
 * are relative to the band. The evaluator keeps references to the template and the data, so both
 * must outlive it.
 */
#include "Formatter.h"
#include "LayoutSupport.h"
#include "Styles.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hvprint {

// A position outside the view, such as row -1 of a page header, or a negative column gives a
// shared NULL. Otherwise the column must exist in the row, as its upper bound is left to the
// caller.
const QVariant &RowView::value(int pos, int column) const
{
    static const QVariant null;
    if (!set || pos < 0 || pos >= size() || column < 0)
        return null;
    // Goes through the view's own row list: with rows {4, 7}, position 1 reads row 7 of the set.
    return set->rows[static_cast<std::size_t>(rows[static_cast<std::size_t>(pos)])]
                    [static_cast<std::size_t>(column)];
}

RowView RowView::all(const ResultSet &set)
{
    RowView v;
    v.set = &set;
    v.rows.resize(set.rows.size());
    for (std::size_t i = 0; i < set.rows.size(); ++i)
        v.rows[i] = static_cast<int>(i);
    return v;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    const bool aText = a.typeId() == QMetaType::QString;
    const bool bText = b.typeId() == QMetaType::QString;
    // One text is enough to compare both sides as text, so the number 5 equals "5" but not "5.0".
    if (!aText && !bText)
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

namespace {

// LaidOutReport::dumpText compares against "line", "box" and "bar", so those names must change in
// both places together.
const char *kindName(ItemKind k)
{
    switch (k) {
    case ItemKind::Text:
        return "text";
    case ItemKind::Field:
        return "field";
    case ItemKind::Lines:
        return "lines";
    case ItemKind::Sum:
        return "sum";
    case ItemKind::Count:
        return "count";
    case ItemKind::Min:
        return "min";
    case ItemKind::Max:
        return "max";
    case ItemKind::Avg:
        return "avg";
    case ItemKind::Percent:
        return "percent";
    case ItemKind::Bar:
        return "bar";
    case ItemKind::Line:
        return "line";
    case ItemKind::Box:
        return "box";
    case ItemKind::Subreport:
        return "subreport";
    }
    return "";
}

QStringList textLines(const QString &text)
{
    QStringList out;
    // Splitting at the line feed leaves the carriage return of a "\r\n" at the end of the line, so
    // it is cut off. Blank lines are dropped: "A\r\n\r\nB" gives two lines. Lines that stay keep
    // their leading spaces.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            out << line;
    }
    return out;
}

} // namespace

ItemEvaluator::ItemEvaluator(const ReportTemplate &main, const ReportData &data,
                             const QDate &printDate)
    : m_main(main), m_data(data), m_printDate(printDate)
{}

QVariant ItemEvaluator::value(const EvalContext &ctx, const QString &column) const
{
    if (!ctx.view || !ctx.view->set)
        return {};
    return ctx.view->value(ctx.row, ctx.view->set->column(column));
}

QString ItemEvaluator::columnText(const EvalContext &ctx, const QString &column,
                                  const ValueFormat &f, const QString &nullText) const
{
    return formatValue(value(ctx, column), f, nullText);
}

QString ItemEvaluator::expand(const QString &text, const EvalContext &ctx) const
{
    return replaceTokens(text, [&](const QString &name, const QString &arg) -> QString {
        // Puts the token back as it was, because the number of pages is known only after paginate
        // has placed the bands.
        if (name == QLatin1String("page") || name == QLatin1String("pages"))
            return QLatin1Char('{') + name + QLatin1Char('}');
        if (name == QLatin1String("title"))
            return m_main.title;
        if (name == QLatin1String("printed"))
            return QLocale::c().toString(m_printDate, QStringLiteral("MM/dd/yyyy"));
        if (name == QLatin1String("param")) {
            for (const ParameterValue &p : m_data.parameters) {
                if (p.name == arg)
                    return QLocale::c().toString(p.date, QStringLiteral("MM/dd/yyyy"));
            }
            return {};
        }
        // Any other name is taken as a column, with the part after the colon as its format.
        ValueFormat f;
        parseFormatSpec(arg, f);
        return columnText(ctx, name, f, QString());
    });
}

// An empty name means the innermost scope, and a name that matches none falls back to the first
// one, the whole report. The pointer leads into ctx.scopes and is valid only as long as that
// vector is unchanged.
const Scope *ItemEvaluator::scopeFor(const EvalContext &ctx, const QString &name) const
{
    if (ctx.scopes.empty())
        return nullptr;
    if (name.isEmpty())
        return &ctx.scopes.back();
    for (const Scope &s : ctx.scopes) {
        if (s.name == name)
            return &s;
    }
    return &ctx.scopes.front();
}

QString ItemEvaluator::aggregateText(const ReportItem &item, const EvalContext &ctx) const
{
    const Scope *scope = scopeFor(ctx, item.scope);
    const int col = ctx.view && ctx.view->set ? ctx.view->set->column(item.field) : -1;
    // Starting from the two infinities lets the first number replace both lo and hi.
    double sum = 0, lo = std::numeric_limits<double>::infinity(), hi = -lo;
    int count = 0, rows = 0;
    for (int i = scope ? scope->begin : 0; scope && i < scope->end; ++i) {
        ++rows;
        double v = 0;
        if (col >= 0 && toNumber(ctx.view->value(i, col), v)) {
            sum += v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            ++count;
        } else if (col >= 0 && !ctx.view->value(i, col).isNull()) {
            ++count; // a text counts, even if it is no number
        }
    }
    double result = 0;
    switch (item.kind) {
    case ItemKind::Count:
        // Without a field this counts rows, with one only values that are not NULL: for 10, NULL
        // and "n/a" that is 3 or 2.
        return QString::number(item.field.isEmpty() ? rows : count);
    case ItemKind::Sum:
        result = sum;
        break;
    case ItemKind::Min:
    case ItemKind::Max:
    case ItemKind::Avg:
        // With nothing counted there is no smallest or largest value and the average would divide
        // by zero. A sum has no such case and shows 0.
        if (count == 0)
            return item.nullText;
        result = item.kind == ItemKind::Min ? lo : item.kind == ItemKind::Max ? hi : sum / count;
        break;
    default:
        return {};
    }
    return formatValue(QVariant(result), item.format);
}

// Percent and bar: the row's value (detail) or the enclosing group's sum, as a share of the sum
// over the item's scope (the report by default); a bar in the detail is scaled to the largest
// row instead, so that the longest bar fills its box.
void ItemEvaluator::ratio(const ReportItem &item, const EvalContext &ctx, double &share,
                          double &fraction) const
{
    // NaN stands for "no share" and is set first, so that each early return and a total of 0 leave
    // it in place; evaluateItem turns it into an empty text or an empty bar.
    share = fraction = std::numeric_limits<double>::quiet_NaN();
    if (!ctx.view || !ctx.view->set || ctx.scopes.empty())
        return;
    const int col = ctx.view->set->column(item.field);
    const auto sumOver = [&](const Scope &s) {
        double total = 0, v = 0;
        for (int i = s.begin; i < s.end; ++i) {
            if (toNumber(ctx.view->value(i, col), v))
                total += v;
        }
        return total;
    };
    double part = 0;
    if (ctx.detail)
        toNumber(ctx.view->value(ctx.row, col), part);
    else
        part = sumOver(ctx.scopes.back());
    // Unlike in scopeFor, an empty name means the whole report here, since a group measured
    // against itself would come out as 100%.
    const Scope *whole = item.scope.isEmpty() ? &ctx.scopes.front() : scopeFor(ctx, item.scope);
    const double total = sumOver(*whole);
    if (total != 0)
        share = part / total;
    double largest = 0, v = 0;
    for (int i = whole->begin; ctx.detail && i < whole->end; ++i) {
        if (toNumber(ctx.view->value(i, col), v))
            largest = std::max(largest, v);
    }
    if (!ctx.detail)
        largest = total;
    // For detail rows of 20, 50 and 30, the first has a share of 0.2 but a fraction of 0.4, as 50
    // fills the box. A negative part gives an empty bar.
    if (largest > 0)
        fraction = std::clamp(part / largest, 0.0, 1.0);
}

LaidOutItem ItemEvaluator::evaluateItem(const ReportItem &item, const EvalContext &ctx,
                                        double bandHeight) const
{
    LaidOutItem out;
    out.kind = QString::fromLatin1(kindName(item.kind));
    out.field = item.field;
    out.style = item.style;
    out.align = item.align;
    out.fill = item.fill;
    out.stroke = item.stroke;
    out.penWidth = item.penWidth;
    // An item without a height reaches down to the band's bottom edge: at y 4 in a band 20 high it
    // gets 16.
    out.rect = QRectF(item.x, item.y, item.w, item.h > 0 ? item.h : bandHeight - item.y);
    double share = 0;
    switch (item.kind) {
    case ItemKind::Text:
        out.text = expand(item.text, ctx);
        // A page token that expand left in the text marks the item as deferred, and paginate fills
        // it in from there.
        if (out.text.contains(QLatin1String("{page")))
            out.deferred = out.text;
        break;
    case ItemKind::Field:
        out.text = columnText(ctx, item.field, item.format, item.nullText);
        break;
    case ItemKind::Lines: {
        QStringList lines;
        for (const QString &f : item.fields)
            lines << textLines(columnText(ctx, f, item.format, QString()));
        if (lines.isEmpty() && !item.nullText.isEmpty())
            lines << item.nullText;
        out.field = item.fields.join(QLatin1Char(','));
        out.text = lines.join(QLatin1Char('\n'));
        out.lineHeight = item.lineHeight > 0 ? item.lineHeight : styleLineHeight(item.style);
        // Three lines of 12 points make the item 36 high; with no lines it still keeps the height
        // of one.
        if (item.grow)
            out.rect.setHeight(std::max(out.lineHeight, lines.size() * out.lineHeight));
        break;
    }
    case ItemKind::Percent: {
        double fraction = 0;
        ratio(item, ctx, share, fraction);
        // Without a number format, one decimal is shown, so a share of 0.256 reads "25.6%".
        const int decimals = item.format.kind == ValueFormat::Number ? item.format.decimals : 1;
        out.text =
            std::isnan(share) ? QString() : formatNumber(share * 100, decimals) + QLatin1Char('%');
        break;
    }
    case ItemKind::Bar:
        ratio(item, ctx, share, out.fraction);
        if (std::isnan(out.fraction))
            out.fraction = 0;
        break;
    case ItemKind::Line:
    case ItemKind::Box:
    case ItemKind::Subreport:
        break;
    default:
        out.text = aggregateText(item, ctx);
        break;
    }
    return out;
}

BandInstance ItemEvaluator::evaluate(const Band &band, const QString &bandName,
                                     const EvalContext &ctx) const
{
    BandInstance inst;
    inst.band = bandName;
    inst.height = band.height;
    for (const ReportItem &item : band.items) {
        // ListBuilder::emitBand adds subreports as bands of their own after this one.
        if (item.kind == ItemKind::Subreport)
            continue;
        LaidOutItem out = evaluateItem(item, ctx, band.height);
        out.band = bandName;
        // Only growing items stretch the band: one at y 10 with three lines of 12 points ends at
        // 46 and lifts a band of 20 to that height. Items without a height still use the
        // template's band height, whatever their order.
        if (item.kind == ItemKind::Lines && item.grow)
            inst.height = std::max(inst.height, out.rect.bottom());
        inst.items.push_back(std::move(out));
    }
    return inst;
}

} // namespace hvprint

// Lists: report header, groups with their headers and footers around the detail lines,
// subreports inside bands, report footer.
#include "LayoutSupport.h"

namespace hvprint {

namespace {

class ListBuilder
{
public:
    ListBuilder(const ReportTemplate &main, const ReportData &data, const ItemEvaluator &ev)
        : m_main(main), m_data(data), m_ev(ev)
    {}

    void emitReport(const ReportTemplate &t, const RowView &view, double x, const QString &prefix,
                    bool isMain, const std::vector<std::size_t> &repeat,
                    std::vector<BandInstance> &out);

private:
    struct Place {
        const ReportTemplate *t;
        double x;
        QString prefix;
        std::vector<std::size_t> repeat;
    };

    void emitBand(const Place &p, const Band &band, const QString &name, const EvalContext &ctx,
                  bool keepWithNext, bool newPage, std::vector<BandInstance> &out);
    RowView linkedRows(const Subreport &s, const EvalContext &parent) const;
    int groupEnd(const RowView &view, const std::vector<int> &keys, int begin, int level) const;

    const ReportTemplate &m_main;
    const ReportData &m_data;
    const ItemEvaluator &m_ev;
};

int ListBuilder::groupEnd(const RowView &view, const std::vector<int> &keys, int begin,
                          int level) const
{
    int end = begin + 1;
    for (; end < view.size(); ++end) {
        for (int g = 0; g <= level; ++g) {
            if (!sameValue(view.value(end, keys[static_cast<std::size_t>(g)]),
                           view.value(begin, keys[static_cast<std::size_t>(g)])))
                return end;
        }
    }
    return end;
}

RowView ListBuilder::linkedRows(const Subreport &s, const EvalContext &parent) const
{
    const int index = m_main.subreportIndex(s.name);
    const ResultSet &set = m_data.subreports[static_cast<std::size_t>(index)];
    std::vector<std::pair<int, QVariant>> want;
    for (const auto &[subColumn, mainColumn] : s.links)
        want.emplace_back(set.column(subColumn),
                          parent.view->value(parent.row, parent.view->set->column(mainColumn)));
    RowView view;
    view.set = &set;
    for (std::size_t r = 0; r < set.rows.size(); ++r) {
        bool match = true;
        for (const auto &[col, v] : want)
            match = match && sameValue(set.rows[r][static_cast<std::size_t>(col)], v);
        if (match)
            view.rows.push_back(static_cast<int>(r));
    }
    return view;
}

void ListBuilder::emitBand(const Place &p, const Band &band, const QString &name,
                           const EvalContext &ctx, bool keepWithNext, bool newPage,
                           std::vector<BandInstance> &out)
{
    if (!band.present)
        return;
    BandInstance inst = m_ev.evaluate(band, p.prefix + name, ctx);
    inst.x = p.x;
    inst.keepWithNext = keepWithNext;
    inst.newPageBefore = newPage;
    inst.repeat = p.repeat;
    const std::size_t at = out.size();
    out.push_back(std::move(inst));
    for (const ReportItem &item : band.items) {
        if (item.kind != ItemKind::Subreport)
            continue;
        const Subreport *s = p.t->findSubreport(item.subreport);
        const RowView rows = linkedRows(*s, ctx);
        if (rows.rows.empty() && s->suppressIfEmpty)
            continue;
        // The band stays with the subreport it holds.
        if (out.size() == at + 1)
            out[at].keepWithNext = true;
        emitReport(*s->report, rows, p.x + item.x, p.prefix + s->name + QLatin1Char('/'), false,
                   p.repeat, out);
    }
}

void ListBuilder::emitReport(const ReportTemplate &t, const RowView &view, double x,
                             const QString &prefix, bool isMain,
                             const std::vector<std::size_t> &repeat, std::vector<BandInstance> &out)
{
    const int n = view.size();
    const std::size_t groups = t.groups.size();
    Place place{&t, x, prefix, repeat};
    EvalContext ctx;
    ctx.view = &view;
    ctx.row = n > 0 ? 0 : -1;
    ctx.scopes = {Scope{QStringLiteral("report"), 0, n}};
    // A subreport's heading stays with its first line.
    emitBand(place, t.reportHeader, QStringLiteral("report_header"), ctx, !isMain, false, out);
    if (n == 0)
        emitBand(place, t.noData, QStringLiteral("no_data"), ctx, false, false, out);

    std::vector<int> keys;
    for (const Group &g : t.groups)
        keys.push_back(view.set->column(g.key));
    std::vector<std::size_t> repeatOf(groups, SIZE_MAX); // header instance shown again, by level
    const auto repeatUpTo = [&](std::size_t level) {
        std::vector<std::size_t> r = repeat;
        for (std::size_t g = 0; g < level && g < groups; ++g) {
            if (repeatOf[g] != SIZE_MAX)
                r.push_back(repeatOf[g]);
        }
        return r;
    };
    const auto closeGroups = [&](std::size_t from) {
        for (std::size_t g = ctx.scopes.size() - 1; g-- > from;) {
            EvalContext fc = ctx;
            fc.row = ctx.scopes[g + 1].begin;
            fc.detail = false;
            place.repeat = repeatUpTo(g + 1);
            emitBand(place, t.groups[g].footer, QStringLiteral("group_footer:") + t.groups[g].name,
                     fc, false, false, out);
            ctx.scopes.pop_back();
            repeatOf[g] = SIZE_MAX;
        }
    };
    for (int i = 0; i < n; ++i) {
        std::size_t level = 0;
        if (i > 0) {
            level = groups;
            for (std::size_t g = 0; g < groups; ++g) {
                if (!sameValue(view.value(i, keys[g]), view.value(i - 1, keys[g]))) {
                    level = g;
                    break;
                }
            }
            closeGroups(level);
        }
        for (std::size_t g = level; g < groups; ++g) {
            ctx.scopes.push_back(
                Scope{t.groups[g].name, i, groupEnd(view, keys, i, static_cast<int>(g))});
            EvalContext hc = ctx;
            hc.row = i;
            hc.detail = false;
            place.repeat = repeatUpTo(g);
            const std::size_t at = out.size();
            emitBand(place, t.groups[g].header, QStringLiteral("group_header:") + t.groups[g].name,
                     hc, true, t.groups[g].newPageBefore, out);
            if (t.groups[g].repeatHeader && out.size() > at && isMain)
                repeatOf[g] = at;
        }
        ctx.row = i;
        ctx.detail = true;
        place.repeat = repeatUpTo(groups);
        emitBand(place, t.detail, QStringLiteral("detail"), ctx, false, false, out);
        ctx.detail = false;
    }
    closeGroups(0);
    ctx.row = n > 0 ? 0 : -1;
    place.repeat = repeat;
    emitBand(place, t.reportFooter, QStringLiteral("report_footer"), ctx, false, false, out);
}

} // namespace

void layoutList(const ReportTemplate &t, const ReportData &data, const ItemEvaluator &ev,
                const PageFrame &frame, LaidOutReport &out)
{
    const RowView view = RowView::all(data.main);
    Segment seg;
    ListBuilder(t, data, ev).emitReport(t, view, 0, QString(), true, {}, seg.body);
    paginate(frame, {seg}, out);
}

} // namespace hvprint

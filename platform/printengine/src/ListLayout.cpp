// Lists: report header, groups with their headers and footers around the detail lines,
// subreports inside bands, report footer.
#include "LayoutSupport.h"

namespace hvprint {

namespace {

// Flattens a report into one list of bands in reading order. emitReport walks the rows and calls
// emitBand, which calls emitReport again for each subreport in the band. All levels append to the
// same vector, and the repeat lists hold positions in it, so bands may only be added at its end.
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
    // What the bands of one walk share: the template in which their subreports are looked up, the
    // left offset, the name prefix and the headers to show again.
    struct Place {
        const ReportTemplate *t;
        double x;
        QString prefix;
        std::vector<std::size_t> repeat;
    };

    struct Walk;

    void emitBand(const Place &p, const Band &band, const QString &name, const EvalContext &ctx,
                  bool keepWithNext, bool newPage, std::vector<BandInstance> &out);
    void openGroups(Walk &w, std::size_t from, int row, std::vector<BandInstance> &out);
    void closeGroups(Walk &w, std::size_t from, std::vector<BandInstance> &out);
    RowView linkedRows(const Subreport &s, const EvalContext &parent) const;
    int groupEnd(const RowView &view, const std::vector<int> &keys, int begin, int level) const;

    const ReportTemplate &m_main;
    const ReportData &m_data;
    const ItemEvaluator &m_ev;
};

// Returns the position after the group's last row. Outer keys are compared too, so for the keys
// (A,1), (A,1), (B,1) the inner group starting at 0 ends at 2. Only neighbouring rows are joined,
// so a key that comes back later starts a new group.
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
    // The result set is found through the main template, also for a subreport nested in another
    // one.
    const int index = m_main.subreportIndex(s.name);
    const ResultSet &set = m_data.subreports[static_cast<std::size_t>(index)];
    // The parent's values are read once, before the scan. With no links each row of the set
    // matches, and a NULL link value matches NULL.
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
    // An index rather than a reference, since the subreports append to the same vector and may
    // move its elements.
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
        // Offsets add up through the levels: an item at x 36 in a report placed at 20 starts its
        // subreport at 56.
        emitReport(*s->report, rows, p.x + item.x, p.prefix + s->name + QLatin1Char('/'), false,
                   p.repeat, out);
    }
}

// One walk over the rows of a report or subreport: which groups are open, and which of their
// headers show again above a band that starts a page.
struct ListBuilder::Walk {
    const ReportTemplate &t;
    const RowView &view;
    Place place;
    bool isMain;
    // scopes[0] is the report and scopes[g + 1] is the open group of level g; closeGroups and
    // openGroups keep this pairing.
    EvalContext ctx;
    std::vector<int> keys;
    std::vector<std::size_t> repeatOf; // by level: the header instance shown again, or none

    // Lists the headers outermost first, the order in which the paginator places them again.
    std::vector<std::size_t> repeatUpTo(std::size_t level) const
    {
        std::vector<std::size_t> r = place.repeat;
        for (std::size_t g = 0; g < level && g < repeatOf.size(); ++g) {
            if (repeatOf[g] != SIZE_MAX)
                r.push_back(repeatOf[g]);
        }
        return r;
    }
    // The first level whose key differs from the row before.
    std::size_t changedLevel(int row) const
    {
        // The first row opens all groups. Later, keys.size() means that no key changed, and
        // closeGroups and openGroups then do nothing.
        if (row == 0)
            return 0;
        for (std::size_t g = 0; g < keys.size(); ++g) {
            if (!sameValue(view.value(row, keys[g]), view.value(row - 1, keys[g])))
                return g;
        }
        return keys.size();
    }
};

void ListBuilder::closeGroups(Walk &w, std::size_t from, std::vector<BandInstance> &out)
{
    // Runs from the innermost open group out to `from`. The test comes before the decrement, so
    // the unsigned g stops properly at 0.
    for (std::size_t g = w.ctx.scopes.size() - 1; g-- > from;) {
        // Copied before the scope is popped, so the footer's innermost scope is the group it
        // closes. Its fields show the first row of that group.
        EvalContext fc = w.ctx;
        fc.row = w.ctx.scopes[g + 1].begin;
        fc.detail = false;
        Place p = w.place;
        p.repeat = w.repeatUpTo(g + 1);
        emitBand(p, w.t.groups[g].footer, QStringLiteral("group_footer:") + w.t.groups[g].name, fc,
                 false, false, out);
        w.ctx.scopes.pop_back();
        w.repeatOf[g] = SIZE_MAX;
    }
}

void ListBuilder::openGroups(Walk &w, std::size_t from, int row, std::vector<BandInstance> &out)
{
    for (std::size_t g = from; g < w.t.groups.size(); ++g) {
        const Group &group = w.t.groups[g];
        // The scope is pushed, with its end already found, before the header is evaluated, so a
        // header can show totals of the whole group.
        w.ctx.scopes.push_back(
            Scope{group.name, row, groupEnd(w.view, w.keys, row, static_cast<int>(g))});
        EvalContext hc = w.ctx;
        hc.row = row;
        hc.detail = false;
        Place p = w.place;
        // Takes outer levels only, since a header must not be repeated above itself.
        p.repeat = w.repeatUpTo(g);
        const std::size_t at = out.size();
        emitBand(p, group.header, QStringLiteral("group_header:") + group.name, hc, true,
                 group.newPageBefore, out);
        // An absent header adds no band and so leaves nothing to repeat. Only groups of the main
        // report repeat their headers.
        if (group.repeatHeader && out.size() > at && w.isMain)
            w.repeatOf[g] = at;
    }
}

void ListBuilder::emitReport(const ReportTemplate &t, const RowView &view, double x,
                             const QString &prefix, bool isMain,
                             const std::vector<std::size_t> &repeat, std::vector<BandInstance> &out)
{
    const int n = view.size();
    Walk w{t, view, Place{&t, x, prefix, repeat}, isMain, {}, {}, {}};
    w.ctx.view = &view;
    // The report header and footer show the first row's values, or NULL when there are no rows.
    w.ctx.row = n > 0 ? 0 : -1;
    w.ctx.scopes = {Scope{QStringLiteral("report"), 0, n}};
    for (const Group &g : t.groups)
        w.keys.push_back(view.set->column(g.key));
    w.repeatOf.assign(t.groups.size(), SIZE_MAX);

    // A subreport's heading stays with its first line.
    emitBand(w.place, t.reportHeader, QStringLiteral("report_header"), w.ctx, !isMain, false, out);
    if (n == 0)
        emitBand(w.place, t.noData, QStringLiteral("no_data"), w.ctx, false, false, out);
    for (int i = 0; i < n; ++i) {
        const std::size_t level = w.changedLevel(i);
        // Old groups close before new ones open, from the changed level inwards: a new outer key
        // also ends and restarts the inner groups, even if their own keys stay the same.
        if (i > 0)
            closeGroups(w, level, out);
        openGroups(w, level, i, out);
        EvalContext dc = w.ctx;
        dc.row = i;
        dc.detail = true;
        Place p = w.place;
        p.repeat = w.repeatUpTo(t.groups.size());
        emitBand(p, t.detail, QStringLiteral("detail"), dc, false, false, out);
    }
    // Closes the groups of the last row, which leaves only the report scope for the footer. With
    // no rows none are open.
    closeGroups(w, 0, out);
    emitBand(w.place, t.reportFooter, QStringLiteral("report_footer"), w.ctx, false, false, out);
}

} // namespace

void layoutList(const ReportTemplate &t, const ReportData &data, const ItemEvaluator &ev,
                const PageFrame &frame, LaidOutReport &out)
{
    const RowView view = RowView::all(data.main);
    Segment seg;
    // The body starts out empty, so the positions stored in the repeat lists are positions in
    // seg.body, as the paginator expects.
    ListBuilder(t, data, ev).emitReport(t, view, 0, QString(), true, {}, seg.body);
    paginate(frame, {seg}, out);
}

} // namespace hvprint

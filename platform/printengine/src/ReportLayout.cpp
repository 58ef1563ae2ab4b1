/*
 * Settles orientation and page size, then hands the report to the label, crosstab or list layout.
 * Page header and footer are evaluated once, over all main rows, and travel in the frame; label
 * sheets return before that and get neither.
 */
#include "ReportLayout.h"

#include "LayoutSupport.h"

#include "hvprint/PrintEngineApi.h"

namespace hvprint {

LaidOutReport layoutReport(const ReportTemplate &t, const ReportData &data,
                           const LayoutOptions &options)
{
    LaidOutReport out;
    out.title = t.title;
    out.paper = t.page.paper;
    out.landscape = options.orientationOverride == 0
        ? t.page.landscape
        : options.orientationOverride == DMORIENT_LANDSCAPE;
    const QSizeF paper = QPageSize(t.page.paper).size(QPageSize::Point);
    // Sizes are in points, 72 to the inch. A4 is 595 by 842, and landscape swaps it to 842 by 595.
    out.pageSize = out.landscape ? paper.transposed() : paper;

    const ItemEvaluator ev(t, data, options.printDate);
    if (t.kind == ReportTemplate::Kind::Labels) {
        layoutLabels(t, data, ev, out);
        return out;
    }
    PageFrame frame;
    frame.pageSize = out.pageSize;
    frame.margins = t.page.margins;
    EvalContext ctx;
    const RowView view = RowView::all(data.main);
    ctx.view = &view;
    ctx.scopes = {Scope{QStringLiteral("report"), 0, view.size()}};
    if (t.pageHeader.present)
        frame.header = ev.evaluate(t.pageHeader, QStringLiteral("page_header"), ctx);
    if (t.pageFooter.present)
        frame.footer = ev.evaluate(t.pageFooter, QStringLiteral("page_footer"), ctx);
    if (t.kind == ReportTemplate::Kind::Crosstab)
        layoutCrosstab(t, data, ev, frame, out);
    else
        layoutList(t, data, ev, frame, out);
    return out;
}

} // namespace hvprint

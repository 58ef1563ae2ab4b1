// Label sheets: one detail band per label, filling the sheet across (or down), a new sheet
// after the last label of a page.
#include "LayoutSupport.h"

namespace hvprint {

void layoutLabels(const ReportTemplate &t, const ReportData &data, const ItemEvaluator &ev,
                  LaidOutReport &out)
{
    const LabelSheet &sheet = t.labels;
    const RowView view = RowView::all(data.main);
    // Both counts must be positive, as the slot and its row and column are found by dividing by
    // them.
    const int perPage = sheet.across * sheet.down;
    EvalContext ctx;
    ctx.view = &view;
    ctx.detail = true;
    ctx.scopes = {Scope{QStringLiteral("report"), 0, view.size()}};
    // The copy takes the label's height, so items without a height of their own reach the label's
    // lower edge.
    Band label = t.detail;
    label.height = sheet.label.height();
    for (int i = 0; i < view.size(); ++i) {
        const int slot = i % perPage;
        if (slot == 0)
            out.pages.emplace_back();
        // With 3 across and 10 down, slot 4 is row 1, column 1 when filling across, and row 4,
        // column 0 when filling down.
        const int row = sheet.acrossFirst ? slot / sheet.across : slot % sheet.down;
        const int col = sheet.acrossFirst ? slot % sheet.across : slot / sheet.down;
        ctx.row = i;
        const QString name = QStringLiteral("label:%1,%2").arg(row + 1).arg(col + 1);
        BandInstance inst = ev.evaluate(label, name, ctx);
        const QPointF origin(sheet.origin.x() + col * sheet.pitch.width(),
                             sheet.origin.y() + row * sheet.pitch.height());
        for (LaidOutItem &it : inst.items) {
            // Nothing leaves its label.
            it.rect = it.rect.intersected(QRectF(QPointF(0, 0), sheet.label));
            // Moved only after clipping, because the clip rectangle is in the label's own
            // coordinates.
            it.rect.translate(origin);
            out.pages.back().items.push_back(std::move(it));
        }
    }
    if (out.pages.empty()) {
        out.pages.emplace_back();
        if (t.noData.present) {
            // Without rows there is still one page. Row -1 makes column values NULL, so the band
            // shows fixed text.
            ctx.row = -1;
            BandInstance inst = ev.evaluate(t.noData, QStringLiteral("no_data"), ctx);
            for (LaidOutItem &it : inst.items) {
                it.rect.translate(sheet.origin);
                out.pages.back().items.push_back(std::move(it));
            }
        }
    }
}

} // namespace hvprint

#pragma once

#include "LaidOutReport.h"
#include "ReportData.h"
#include "ReportTemplate.h"

#include <QDate>
#include <QMarginsF>
#include <QSizeF>

#include <vector>

namespace hvprint {

// The rows a report or a linked subreport shows: positions into a result set.
struct RowView {
    const ResultSet *set = nullptr;
    std::vector<int> rows;

    int size() const { return static_cast<int>(rows.size()); }
    const QVariant &value(int pos, int column) const;
    static RowView all(const ResultSet &set);
};

// NULL equals NULL; numbers compare as numbers, everything else as text.
bool sameValue(const QVariant &a, const QVariant &b);

// A range of rows an aggregate may run over.
struct Scope {
    QString name; // "report" or a group's name
    int begin = 0;
    int end = 0;
};

struct EvalContext {
    const RowView *view = nullptr;
    int row = -1; // the row fields show; -1: none (page header and footer)
    bool detail = false;
    std::vector<Scope> scopes; // the report first, then the enclosing groups
};

// A band evaluated for one place in the report: items relative to its top left corner.
struct BandInstance {
    QString band;
    double height = 0;
    double x = 0; // subreports: the subreport item's offset
    std::vector<LaidOutItem> items;
    bool newPageBefore = false;
    bool keepWithNext = false;
    std::vector<std::size_t> repeat; // instances shown again above this one when it starts a page
};

// Turns template items into laid-out items for a row and scope.
class ItemEvaluator
{
public:
    ItemEvaluator(const ReportTemplate &main, const ReportData &data, const QDate &printDate);

    // The band's items other than subreports; the band grows for growing line items.
    BandInstance evaluate(const Band &band, const QString &bandName, const EvalContext &ctx) const;
    // A text with its tokens replaced; {page} and {pages} stay for the paginator.
    QString expand(const QString &text, const EvalContext &ctx) const;
    QString columnText(const EvalContext &ctx, const QString &column, const ValueFormat &f,
                       const QString &nullText) const;

private:
    LaidOutItem evaluateItem(const ReportItem &item, const EvalContext &ctx,
                             double bandHeight) const;
    QString aggregateText(const ReportItem &item, const EvalContext &ctx) const;
    void ratio(const ReportItem &item, const EvalContext &ctx, double &share,
               double &fraction) const;
    const Scope *scopeFor(const EvalContext &ctx, const QString &name) const;
    QVariant value(const EvalContext &ctx, const QString &column) const;

    const ReportTemplate &m_main;
    const ReportData &m_data;
    QDate m_printDate;
};

struct Segment {
    std::vector<BandInstance> top; // repeated below the page header on each page
    std::vector<BandInstance> body;
};

struct PageFrame {
    QSizeF pageSize;
    QMarginsF margins;
    BandInstance header;
    BandInstance footer;
};

// Places segments on pages (each segment starts a page), fills in page numbers, and appends
// the pages to `out`.
void paginate(const PageFrame &frame, const std::vector<Segment> &segments, LaidOutReport &out);

// The layouts of the three kinds of report.
void layoutList(const ReportTemplate &t, const ReportData &data, const ItemEvaluator &ev,
                const PageFrame &frame, LaidOutReport &out);
void layoutLabels(const ReportTemplate &t, const ReportData &data, const ItemEvaluator &ev,
                  LaidOutReport &out);
void layoutCrosstab(const ReportTemplate &t, const ReportData &data, const ItemEvaluator &ev,
                    const PageFrame &frame, LaidOutReport &out);

} // namespace hvprint

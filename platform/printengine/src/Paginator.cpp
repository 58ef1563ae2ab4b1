/*
 * Flows the bands of each segment down the pages and starts a new page when the next band does not
 * fit. m_y is the current height on the page; place adds a band there and moves it down. Page
 * numbers are filled in at the end, when the total is known.
 */
#include "LayoutSupport.h"

#include <algorithm>

namespace hvprint {

namespace {

class Paginator
{
public:
    Paginator(const PageFrame &frame, LaidOutReport &out) : m_frame(frame), m_out(out)
    {
        m_bodyBottom = frame.pageSize.height() - frame.margins.bottom() - frame.footer.height;
    }

    void run(const Segment &seg)
    {
        newPage(seg);
        for (std::size_t i = 0; i < seg.body.size(); ++i) {
            const BandInstance &inst = seg.body[i];
            // On a page without body bands the break is skipped, so a first group leaves no blank
            // page.
            if (inst.newPageBefore && m_bodyStarted)
                newPage(seg);
            // A band too tall for any page is placed on a fresh one and runs over, instead of
            // asking for yet another page.
            if (m_y + needed(seg.body, i) > m_bodyBottom && m_bodyStarted) {
                newPage(seg);
                for (std::size_t r : inst.repeat) {
                    if (r < i)
                        place(seg.body[r]);
                }
            }
            place(inst);
            m_bodyStarted = true;
        }
    }

private:
    // The band and those it keeps with: a group header is never the last thing on a page.
    double needed(const std::vector<BandInstance> &body, std::size_t i) const
    {
        double h = body[i].height;
        // Follows the chain of kept bands: a header of 20 before a detail line of 12 needs 32.
        for (std::size_t j = i; body[j].keepWithNext && j + 1 < body.size(); ++j)
            h += body[j + 1].height;
        const double room = m_bodyBottom - m_bodyTop;
        // A chain taller than a page's body could never fit, so then only the band itself counts.
        return h > room ? body[i].height : h;
    }

    void newPage(const Segment &seg)
    {
        m_out.pages.emplace_back();
        m_y = m_frame.margins.top();
        place(m_frame.header);
        m_bodyTop = m_y;
        for (const BandInstance &t : seg.top)
            place(t);
        const double y = m_y;
        // The footer is placed by moving m_y to the body's lower edge for a moment.
        m_y = m_bodyBottom;
        place(m_frame.footer);
        m_y = y;
        m_bodyStarted = false;
    }

    void place(const BandInstance &inst)
    {
        auto &items = m_out.pages.back().items;
        // Copied, because headers, footers and repeated bands are placed more than once.
        for (LaidOutItem it : inst.items) {
            it.rect.translate(m_frame.margins.left() + inst.x, m_y);
            items.push_back(std::move(it));
        }
        m_y += inst.height;
    }

    const PageFrame &m_frame;
    LaidOutReport &m_out;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_bodyStarted = false;
};

} // namespace

void paginate(const PageFrame &frame, const std::vector<Segment> &segments, LaidOutReport &out)
{
    // Only pages added by this call are numbered and counted, starting from 1.
    const std::size_t first = out.pages.size();
    Paginator p(frame, out);
    for (const Segment &seg : segments)
        p.run(seg);
    const QString pages = QString::number(out.pages.size() - first);
    for (std::size_t n = first; n < out.pages.size(); ++n) {
        for (LaidOutItem &it : out.pages[n].items) {
            if (it.deferred.isEmpty())
                continue;
            it.text = it.deferred;
            it.text.replace(QLatin1String("{page}"), QString::number(n - first + 1));
            it.text.replace(QLatin1String("{pages}"), pages);
            it.deferred.clear();
        }
    }
}

} // namespace hvprint

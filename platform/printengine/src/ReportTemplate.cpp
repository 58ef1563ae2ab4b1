/*
 * Gives a report template's bands numeric section codes, turns a code back into its band, and
 * looks up subreports by name. The template parser walks the codes to check the items of the
 * bands.
 */
#include "ReportTemplate.h"

namespace hvprint {

std::vector<std::int16_t> ReportTemplate::sectionCodes() const
{
    // With two groups the order is report header, page header, group headers 0 and 1, detail,
    // group footers 1 and 0, page footer, report footer.
    std::vector<std::int16_t> codes{kSectionReportHeader, kSectionPageHeader};
    for (std::size_t g = 0; g < groups.size(); ++g)
        codes.push_back(static_cast<std::int16_t>(kSectionGroupHeader + g));
    codes.push_back(kSectionDetail);
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping
    // around.
    for (std::size_t g = groups.size(); g-- > 0;)
        codes.push_back(static_cast<std::int16_t>(kSectionGroupFooter + g));
    codes.push_back(kSectionPageFooter);
    codes.push_back(kSectionReportFooter);
    return codes;
}

const Band *ReportTemplate::section(std::int16_t code) const
{
    // The last three digits are the group's index and the rest is the kind of section. Sections
    // that exist once accept only index 0, and a group index past the end gives nullptr.
    const int g = code % 1000;
    switch (code - g) {
    case kSectionReportHeader:
        return g == 0 ? &reportHeader : nullptr;
    case kSectionPageHeader:
        return g == 0 ? &pageHeader : nullptr;
    case kSectionGroupHeader:
        return g < static_cast<int>(groups.size()) ? &groups[static_cast<std::size_t>(g)].header
                                                   : nullptr;
    case kSectionDetail:
        return g == 0 ? &detail : nullptr;
    case kSectionGroupFooter:
        return g < static_cast<int>(groups.size()) ? &groups[static_cast<std::size_t>(g)].footer
                                                   : nullptr;
    case kSectionPageFooter:
        return g == 0 ? &pageFooter : nullptr;
    case kSectionReportFooter:
        return g == 0 ? &reportFooter : nullptr;
    default:
        return nullptr;
    }
}

const Subreport *ReportTemplate::findSubreport(const QString &name) const
{
    // The pointer leads into the vector, so adding a subreport may invalidate it.
    const int i = subreportIndex(name);
    return i < 0 ? nullptr : &subreports[static_cast<std::size_t>(i)];
}

int ReportTemplate::subreportIndex(const QString &name) const
{
    for (std::size_t i = 0; i < subreports.size(); ++i) {
        // Case is ignored, so the parser also refuses two names that differ only in case.
        if (subreports[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace hvprint

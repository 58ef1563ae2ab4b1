/*
 * Holds a workbook's sheets, finds them by name and saves them. SaveAs() first computes the layout
 * of each pivot table that has something to show, then writes the cells with writeXlsx() and adds
 * the pivot tables to that file, so both steps work from the same layouts. The target path is
 * touched only by the final rename.
 */
#include "hvsheet/Workbook.h"
#include "hvsheet/PivotTable.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Worksheet.h"

#include "PivotWriter.h"
#include "XlsxWriter.h"

#include <QFile>

#include <cstdio>

namespace hvsheet {

Workbook::Workbook()
{
    addSheet(QStringLiteral("Sheet1"));
}

Workbook::~Workbook() = default;

Worksheet *Workbook::findSheet(const QString &name) const
{
    for (const auto &s : m_sheets)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

Worksheet &Workbook::addSheet(const QString &name)
{
    m_sheets.push_back(std::make_unique<Worksheet>(const_cast<Workbook *>(this), name));
    return *m_sheets.back();
}

void Workbook::SaveAs(const QString &path) const
{
    std::vector<PivotPart> parts;
    for (int i = 0; i < sheetCount(); ++i) {
        for (const auto &table : sheet(i).pivotTables()) {
            // A source of headings alone has nothing to show, and spreadsheet programs drop
            // such a table when they load it; a table without fields shows nothing either.
            if (pivotHasRecords(*table) && pivotHasFields(*table))
                parts.push_back({i, table.get(), computePivotLayout(*table)});
        }
    }
    // For report.xlsx the data goes to report.xlsx.part, so a failed write leaves an existing
    // report.xlsx as it was.
    const QString partial = path + QStringLiteral(".part");
    try {
        writeXlsx(*this, partial, parts);
        if (!parts.empty())
            addPivotTables(partial, parts);
    } catch (...) {
        // The Writer inside writeXlsx() has already closed its file during unwinding, so it can be
        // deleted here.
        QFile::remove(partial);
        throw;
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData())
        != 0) {
        QFile::remove(partial);
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Cannot save the workbook as '%1'.").arg(path));
    }
}

} // namespace hvsheet

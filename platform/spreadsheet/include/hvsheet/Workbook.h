#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace hvsheet {

class Worksheet;

// A workbook in memory: its worksheets ("Sheet1" first) and its title.
class Workbook
{
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    Worksheet &ActiveSheet() const { return *m_sheets.front(); }
    int sheetCount() const { return int(m_sheets.size()); }
    Worksheet &sheet(int index) const { return *m_sheets[size_t(index)]; }
    // The sheet of that name (letter case ignored), or null.
    Worksheet *findSheet(const QString &name) const;
    Worksheet &addSheet(const QString &name);

    // The document title, which spreadsheet programs show in their window title.
    void SetTitle(const QString &title) { m_title = title; }
    QString Title() const { return m_title; }

    // Writes the workbook as an .xlsx file: every cell with its format, formulas with their
    // computed values, column widths, the selection, and each pivot table as a pivot table
    // part with its computed cells (a table whose source has no records, or that has no data
    // field yet, is left out). The file appears whole or not at all. Throws SpreadsheetError
    // 1004 when it cannot be written or a pivot table has a shape the layout does not know.
    void SaveAs(const QString &path) const;

private:
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    QString m_title;
};

} // namespace hvsheet

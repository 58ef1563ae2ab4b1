#pragma once

#include "hvsheet/Range.h"

#include <QString>

#include <memory>
#include <vector>

namespace hvsheet {

class Workbook;
class Worksheet;

// A new instance of the spreadsheet application, in memory: its workbooks, caption and
// visibility, and the calls that act on the active sheet, its selection and its active cell.
// Nothing is shown until the caller saves a workbook and opens it (SpreadsheetViewer.h).
// Calls that need a workbook throw SpreadsheetError 1004 while there is none.
class Application
{
public:
    Application();
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    void SetVisible(bool visible) { m_visible = visible; }
    bool Visible() const { return m_visible; }
    // The window caption; it becomes the title of the application's workbooks.
    void SetCaption(const QString &caption);
    QString Caption() const { return m_caption; }

    // Workbooks.Add: a new workbook with "Sheet1", which becomes the active workbook.
    Workbook &WorkbooksAdd();
    int workbookCount() const { return int(m_workbooks.size()); }
    Workbook &ActiveWorkbook() const;
    Worksheet &ActiveSheet() const;

    // On the active sheet.
    Range GetRange(const QString &a1) const;
    Range Columns(const QString &a1) const;
    Range Selection() const;
    Range ActiveCell() const;

private:
    std::vector<std::unique_ptr<Workbook>> m_workbooks;
    bool m_visible = false;
    QString m_caption;
};

} // namespace hvsheet

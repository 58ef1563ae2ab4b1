/*
 * Keeps the open workbooks and passes calls on the active sheet, the selection and the active cell
 * to the workbook added last. That workbook's active sheet then answers. While no workbook has
 * been added, these calls throw SpreadsheetError 1004 from ActiveWorkbook, so WorkbooksAdd has to
 * come first.
 */
#include "hvsheet/Application.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Workbook.h"
#include "hvsheet/Worksheet.h"

namespace hvsheet {

Application::Application() = default;
Application::~Application() = default;

void Application::SetCaption(const QString &caption)
{
    m_caption = caption;
    for (const auto &wb : m_workbooks)
        wb->SetTitle(caption);
}

Workbook &Application::WorkbooksAdd()
{
    m_workbooks.push_back(std::make_unique<Workbook>());
    // A workbook added after SetCaption gets the caption as well, so the two calls may come in
    // either order.
    m_workbooks.back()->SetTitle(m_caption);
    return *m_workbooks.back();
}

Workbook &Application::ActiveWorkbook() const
{
    if (m_workbooks.empty())
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Object variable or With block variable not set"));
    return *m_workbooks.back();
}

Worksheet &Application::ActiveSheet() const
{
    return ActiveWorkbook().ActiveSheet();
}

Range Application::GetRange(const QString &a1) const
{
    return ActiveSheet().GetRange(a1);
}

Range Application::Columns(const QString &a1) const
{
    return ActiveSheet().Columns(a1);
}

Range Application::Selection() const
{
    Worksheet &s = ActiveSheet();
    return Range(&s, s.selection());
}

Range Application::ActiveCell() const
{
    Worksheet &s = ActiveSheet();
    return Range(&s, s.activeCell());
}

} // namespace hvsheet

// The expense overview's exports of its listed entries: QIF files, the Timeslips text file and
// Copy to Excel.
#include "ui/overviews/ExpenseOverview.h"

#include "core/CopyToExcel.h"
#include "core/ExpenseListFilter.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/QuickenExport.h"
#include "core/TimeslipsExport.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/dialogs/ExchangeDialogs.h"
#include "ui/overviews/OverviewFileDialog.h"

// A cancelled folder choice ends the command before the selection is built, so the exporter never
// runs.
void CExpenseOverview::OnQifExport()
{
    const std::optional<QString> folder =
        ChooseOverviewFolder(this, LoadString(IDS_QIF_FOLDER_TITLE));
    if (!folder)
        return;
    QuickenExportExpense(*folder, GetSelectionCondition());
}

void CExpenseOverview::OnTimeslipsExport()
{
    OverviewFileChoice choice;
    // ChooseOverviewFile() reads and writes the path under this value name, so the file picked
    // here is offered again next time; expense.txt serves until one is stored.
    choice.dataValue = QStringLiteral("TSExpenseExportFile");
    choice.defaultPath = QStringLiteral("expense.txt");
    choice.filter = QStringLiteral("Timeslips Export (*.txt) | *.txt||");
    choice.suffix = QStringLiteral("txt");
    const std::optional<QString> path = ChooseOverviewFile(this, choice);
    if (!path)
        return;
    CExchangeDialogs dialogs(this);
    TimeslipsExportExpense(*path, GetSelectionCondition(), dialogs);
}

void CExpenseOverview::OnCopyToExcel()
{
    if (!g_pDoc)
        return;
    // The query goes out as one piece of SQL text with no parameter list beside it, so it takes
    // literalWhere, where the typed texts stand as literals. Passing m_nSortCol gives the sheet
    // the column order of the list.
    CopyExpenseReportToExcel(
        g_pDoc->m_db.GetName(),
        CExpenseListFilter::ExcelSelect(GetSelectionCondition().literalWhere,
                                        CExpenseListFilter::OrderBy(m_nSortCol)));
}

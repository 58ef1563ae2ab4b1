// The time overview's exchange-file commands: the QuickBooks list import and time export, and
// the Timeslips time export. Each asks for its file (remembered under "Data"), then leaves the
// rest, and every report, to the importer or exporter. Cancel in the file dialog does nothing.
#include "ui/overviews/TimeOverview.h"

#include "core/QuickbooksExport.h"
#include "core/QuickbooksImport.h"
#include "core/SelectionCondition.h"
#include "core/TimeslipsExport.h"
#include "ui/dialogs/ExchangeDialogs.h"
#include "ui/dialogs/ExchangeFileDialog.h"

namespace {

const QString kIifFilter = QStringLiteral("QuickBooks IIF (*.iif)");
const QString kIifSuffix = QStringLiteral("iif");
const QString kTimeslipsFilter = QStringLiteral("Timeslips Export (*.txt)");
const QString kTimeslipsSuffix = QStringLiteral("txt");

} // namespace

SelectionCondition CTimeOverview::ExportCondition() const
{
    const TimeSelection s = GetSelectionCondition();
    return {s.where, s.params};
}

void CTimeOverview::OnQuickbooksImport()
{
    const std::optional<QString> path = ChooseExchangeFile(
        this, ExchangeFileMode::Open, QStringLiteral("IIFImportFile"), kIifFilter, kIifSuffix);
    if (!path)
        return;
    CExchangeDialogs dialogs(this);
    QuickbooksImportItemList(*path, dialogs);
}

void CTimeOverview::OnQuickbooksExport()
{
    const std::optional<QString> path = ChooseExchangeFile(
        this, ExchangeFileMode::Save, QStringLiteral("IIFExportFile"), kIifFilter, kIifSuffix);
    if (!path)
        return;
    CExchangeDialogs dialogs(this);
    QuickbooksExportTime(*path, ExportCondition(), dialogs);
}

void CTimeOverview::OnTimeslipsExport()
{
    const std::optional<QString> path =
        ChooseExchangeFile(this, ExchangeFileMode::Save, QStringLiteral("TSTimeExportFile"),
                           kTimeslipsFilter, kTimeslipsSuffix);
    if (!path)
        return;
    CExchangeDialogs dialogs(this);
    TimeslipsExportTime(*path, ExportCondition(), dialogs);
}

// The main frame's Reports menu and File > Print Setup: each report runs one template of the
// installation's "reports" folder over the open database and shows it in the engine's preview,
// waiting in a nested event loop until that window is gone. Reports started meanwhile share the
// one engine, counted in m_nReportEngineUses.
#include "ui/frame/MainFrame.h"

#include "core/DateHelpers.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/ReportEngine.h"
#include "core/ReportJob.h"
#include "core/TestSeam.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "ui/dialogs/PrintSetupDlg.h"
#include "ui/dialogs/PrinterCatalog.h"
#include "ui/dialogs/ReportDateDlg.h"

#include "hvprint/ReportWindowHandle.h"
#include "hvreg/Profile.h"

#include <cstring>
#include <memory>
#include <utility>

namespace {

// The reports other than Expense Entries > List By Day (which has a sequence of its own): the
// command, its template, and whether it asks for the date range.
struct ReportCommand {
    int id;
    const char *templateFile;
    bool dated;
};
const ReportCommand kReportCommands[] = {
    {ID_REPORTS_TIME_CROSSTAB, "Horavsum1.rpt", true},
    {ID_REPORTS_TIME_LIST_BY_DAY, "TimeEntries1.rpt", true},
    {ID_REPORTS_TIME_BY_CLIENT, "TimeEntriesByClient.rpt", true},
    {ID_REPORTS_TIME_BY_CLIENT_PROJECT, "TimeEntriesByClientProject.rpt", true},
    {ID_REPORTS_EXPENSE_AUTOMOBILE_LOG, "Odometer.rpt", true},
    {ID_REPORTS_EXPENSE_BY_ACCOUNT, "ExpensesByPayment.rpt", true},
    {ID_REPORTS_EXPENSE_BY_TRIP, "ExpensesByTrip.rpt", true},
    {ID_REPORTS_EXPENSE_BY_TYPE, "ExpensesByType.rpt", true},
    {ID_REPORTS_COMBINED_LIST_BY_DAY, "Integrated1.rpt", true},
    {ID_REPORTS_COMBINED_BY_CLIENT, "IntegratedByClient.rpt", true},
    {ID_REPORTS_COMBINED_BY_CLIENT_PROJECT, "IntegratedByClientProject.rpt", true},
    {ID_REPORTS_BREAKDOWN_BY_ACTIVITY, "ActivityBreakdown.rpt", true},
    {ID_REPORTS_BREAKDOWN_BY_EXPENSE_TYPE, "ExpenseTypeBreakdown.rpt", true},
    {ID_REPORTS_CLIENT_LIST_SIMPLE, "BasicClientList.rpt", false},
    {ID_REPORTS_CLIENT_LIST_CONTACT_INFO, "ClientListContactInfo.rpt", false},
    {ID_REPORTS_CLIENT_LIST_AVERY_5160, "ClientList5160.rpt", false},
    {ID_REPORTS_CLIENT_LIST_AVERY_5266, "ClientList5266.rpt", false},
};

const char kExpenseListByDay[] = "ExpenseEntries1.rpt";

// The preview: visible, maximised, system menu, sizing border, minimise and maximise boxes.
constexpr std::uint32_t kPreviewStyle = 0x110F0000;

// Points every table of one job at the database file. A path of 256 bytes or more goes in the
// long record, so that no path is cut.
void setJobTables(CReportJob *job, const QByteArray &path)
{
    if (path.size() < 256) {
        hvprint::TableLocation record;
        hvprint::prepare(record);
        for (short t = 0; t < job->GetTableCount(); ++t) {
            job->GetTableLocation(t, record);
            hvprint::copyText(record.location, sizeof record.location, path.constData());
            job->SetTableLocation(t, record);
        }
        return;
    }
    auto record = std::make_unique<hvprint::TableLocationEx>();
    hvprint::prepare(*record);
    for (short t = 0; t < job->GetTableCount(); ++t) {
        job->GetTableLocation(t, *record);
        hvprint::copyText(record->location, sizeof record->location, path.constData());
        job->SetTableLocation(t, *record);
    }
}

} // namespace

void CMainFrame::RegisterReportCommands()
{
    // No update handlers: every report and Print Setup is always enabled.
    for (const ReportCommand &r : kReportCommands) {
        const QString file = QString::fromLatin1(r.templateFile);
        if (r.dated)
            OnCommand(r.id, [this, file] { RunDatedReport(file); });
        else
            OnCommand(r.id, [this, file] { RunReport(file); });
    }
    OnCommand(ID_REPORTS_EXPENSE_LIST_BY_DAY, [this] { OnReportsExpenseListByDay(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

// ---- the shared engine ------------------------------------------------------------------

bool CMainFrame::AcquireReportEngine()
{
    if (m_nReportEngineUses < 0)
        return false;
    if (m_nReportEngineUses == 0) {
        m_pReportEngine = new CReportEngine(false, TestSeam::GetPrintEngine());
        m_pReportEngine->Open();
    }
    ++m_nReportEngineUses;
    return true;
}

void CMainFrame::ReleaseReportEngine()
{
    if (m_nReportEngineUses-- == 1) {
        m_pReportEngine->Close();
        delete m_pReportEngine;
        m_pReportEngine = nullptr;
    }
}

void CMainFrame::CloseReports()
{
    // Closing the engine deletes every open job, and each job its preview window, which ends
    // that window's wait. The waiting reports then find m_pReportEngine changed and delete
    // nothing; the count stays below zero so that nothing releases the engine again.
    const bool inUse = m_nReportEngineUses > 0;
    m_nReportEngineUses = -1;
    if (inUse) {
        CReportEngine *engine = std::exchange(m_pReportEngine, nullptr);
        engine->Close();
        delete engine;
    }
}

// ---- the report sequences ---------------------------------------------------------------

QString CMainFrame::GetReportTemplatePath(const QString &templateFile) const
{
    const QString installDir = hvreg::Profile::GetProfileString(
        LoadString(IDS_CORE_SECTION), LoadString(IDS_INSTALL_DIR), QStringLiteral("."));
    return installDir + QStringLiteral("/reports/") + templateFile;
}

CReportJob *CMainFrame::OpenReportJob(const QString &templateFile)
{
    const QString path = GetReportTemplatePath(templateFile);
    if (CReportJob *job = m_pReportEngine->OpenJob(path))
        return job;
    AfxMessageBox(AfxFormatString1(IDS_REPORT_TEMPLATE_MISSING, path), MB_OK);
    ReleaseReportEngine();
    return nullptr;
}

CReportJob *CMainFrame::OpenDatedReportJob(const QString &templateFile, QDate &from, QDate &to)
{
    if (!AcquireReportEngine())
        return nullptr;
    CReportEngine *engine = m_pReportEngine;
    CReportDateDlg dlg(this, GetDocument());
    const int answer = dlg.DoModal();
    if (m_pReportEngine != engine)
        return nullptr; // the frame closed its reports while the dialog was open
    if (answer != IDOK) {
        ReleaseReportEngine();
        return nullptr;
    }
    from = dlg.m_dtFrom.date();
    to = dlg.m_dtTo.date();
    return OpenReportJob(templateFile);
}

void CMainFrame::RunDatedReport(const QString &templateFile)
{
    QDate from, to;
    CReportJob *job = OpenDatedReportJob(templateFile, from, to);
    if (!job)
        return;
    job->JobCall107();
    SetReportTableLocations(job);
    SetReportDateParameters(job, from, to);
    PreviewReport(job, m_pReportEngine);
}

// The dated sequence with the table locations before the job call, and the kept printer
// settings turned to landscape (for good) and handed to the engine this once.
void CMainFrame::OnReportsExpenseListByDay()
{
    QDate from, to;
    CReportJob *job = OpenDatedReportJob(QString::fromLatin1(kExpenseListByDay), from, to);
    if (!job)
        return;
    SetReportTableLocations(job);
    job->JobCall107();
    SetReportDateParameters(job, from, to);
    if (m_bPrinterChosen) {
        m_bLandscapeOnce = true;
        if (!m_hPrinterDevMode)
            m_hPrinterDevMode.emplace();
        m_hPrinterDevMode->dmFields |= hvprint::DM_ORIENTATION;
        m_hPrinterDevMode->dmOrientation = hvprint::DMORIENT_LANDSCAPE;
    }
    PreviewReport(job, m_pReportEngine);
}

void CMainFrame::RunReport(const QString &templateFile)
{
    if (!AcquireReportEngine())
        return;
    CReportJob *job = OpenReportJob(templateFile);
    if (!job)
        return;
    SetReportTableLocations(job);
    job->JobCall107();
    PreviewReport(job, m_pReportEngine);
}

// Parameter fields 0 and 1 take From and To as day numbers (DateToJulianDay), 32-bit
// little-endian in the first four bytes of the current value.
void CMainFrame::SetReportDateParameters(CReportJob *job, const QDate &from, const QDate &to)
{
    hvprint::ParameterField a, b;
    hvprint::prepare(a);
    hvprint::prepare(b);
    job->GetParameter(0, a);
    job->GetParameter(1, b);
    const auto dayNumber = [](const QDate &d) {
        return static_cast<std::int32_t>(DateToJulianDay(d.year(), d.month(), d.day()));
    };
    a.currentValueSet = 1;
    hvprint::writeInt32LE(a.currentValue, dayNumber(from));
    job->SetParameter(0, a);
    b.currentValueSet = 1;
    hvprint::writeInt32LE(b.currentValue, dayNumber(to));
    job->SetParameter(1, b);
}

void CMainFrame::SetReportTableLocations(CReportJob *job)
{
    const CHoravantDoc *doc = GetDocument();
    const QByteArray path = (doc ? doc->m_strDBPath : QString()).toUtf8();
    setJobTables(job, path);
    // The first-level subreports; theirs are not visited.
    for (short s = 0; s < job->GetSectionCount(); ++s) {
        const short code = job->GetSectionCode(s);
        const short count = job->GetSubreportCount(code);
        for (short i = 0; i < count; ++i) {
            const hvprint::SubreportHandle subreport = job->GetNthSubreport(code, i);
            hvprint::SubreportInfo info;
            hvprint::prepare(info);
            if (!job->GetSubreportInfo(subreport, info))
                continue;
            const QString name =
                QString::fromUtf8(info.name, qsizetype(strnlen(info.name, sizeof info.name)));
            if (std::unique_ptr<CReportJob> sub{job->OpenSubreport(name)})
                setJobTables(sub.get(), path);
        }
    }
}

void CMainFrame::SelectReportPrinter(CReportJob *job)
{
    if (!m_bPrinterChosen)
        return;
    const hvprint::DevMode *devMode = nullptr;
    if (m_bLandscapeOnce && m_hPrinterDevMode) {
        devMode = &*m_hPrinterDevMode;
        m_bLandscapeOnce = false;
    }
    job->SelectPrinter(m_strPrinterDriver, m_strPrinterDevice, m_strPrinterPort, devMode);
}

void CMainFrame::PreviewReport(CReportJob *job, CReportEngine *engine)
{
    SelectReportPrinter(job);
    job->OutputToWindow(QStringLiteral("Print Preview"), hvprint::CW_USEDEFAULT,
                        hvprint::CW_USEDEFAULT, hvprint::CW_USEDEFAULT, hvprint::CW_USEDEFAULT,
                        kPreviewStyle, nullptr);
    job->SetJobFlag1007(1);
    job->Start();
    WaitForReportWindow(job);
    // Unless the frame closed the engine meanwhile (which deleted the job).
    if (m_pReportEngine == engine) {
        delete job;
        ReleaseReportEngine();
    }
}

void CMainFrame::WaitForReportWindow(CReportJob *job)
{
    hvprint::waitForWindow(job->GetWindowHandle());
}

// ---- Print Setup ------------------------------------------------------------------------

void CMainFrame::OnFilePrintSetup()
{
    std::vector<CPrinterInfo> printers = CPrinterCatalog::Available();
    if (printers.empty()) {
        // No print server or no printer: the choice stays as it was.
        AfxMessageBox(LoadString(IDS_NO_PRINTERS), MB_ICONEXCLAMATION);
        return;
    }
    CPrintSetupDlg dlg(std::move(printers), this);
    if (m_bPrinterChosen) {
        dlg.m_strDevice = m_strPrinterDevice;
        dlg.m_devMode = m_hPrinterDevMode;
    }
    if (dlg.DoModal() != IDOK)
        return;
    m_hPrinterDevMode = dlg.m_devMode ? *dlg.m_devMode : hvprint::DevMode{};
    m_bPrinterChosen = true;
    m_strPrinterDriver = dlg.m_strDriver;
    m_strPrinterPort = dlg.m_strPort;
    m_strPrinterDevice = dlg.m_strDevice;
}

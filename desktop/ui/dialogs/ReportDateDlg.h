#pragma once

#include "resources/ControlIds.h"
#include "ui/dialogs/ReportDateState.h"
#include "ui/framework/Dialog.h"

class CHoravantDoc;

// "Enter Start and End Dates for Report": the From and To dates of a dated report, two date
// fields that start at the document's filter range. OK with a field that holds no date says so
// and stays open; the document's range is never changed here.
class CReportDateDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_REPORT_DATE;

    // `pDoc` gives the starting range (nullptr: the program's document, g_pDoc).
    explicit CReportDateDlg(QWidget *pParentWnd = nullptr, CHoravantDoc *pDoc = nullptr);

    hvdb::OleDate m_dtFrom;
    hvdb::OleDate m_dtTo;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;

private:
    CHoravantDoc *m_pDoc;
    CReportDateState m_state;
};

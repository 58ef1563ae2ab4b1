#pragma once

#include "resources/ControlIds.h"
#include "ui/dialogs/ExportNameDlg.h"

// "Timeslips Export": the user's Timeslips nickname written into every exported line, kept in
// "Data"/"TimeslipsUser".
class CTimeslipsExportDlg : public CExportNameDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_TIMESLIPS_EXPORT;

    explicit CTimeslipsExportDlg(QWidget *pParentWnd = nullptr);
};

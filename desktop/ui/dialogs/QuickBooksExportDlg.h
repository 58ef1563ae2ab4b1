#pragma once

#include "resources/ControlIds.h"
#include "ui/dialogs/ExportNameDlg.h"

// "QuickBooks Export": the employee name under which QuickBooks books the exported time, kept
// in "Data"/"QuickBooksEmployee".
class CQuickBooksExportDlg : public CExportNameDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_QUICKBOOKS_EXPORT;

    explicit CQuickBooksExportDlg(QWidget *pParentWnd = nullptr);
};

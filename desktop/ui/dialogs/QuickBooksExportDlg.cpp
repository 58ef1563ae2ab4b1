/*
 * Supplies the title, prompt, field label and string id to CExportNameDlg, and adds no behaviour
 * of its own.
 */
#include "ui/dialogs/QuickBooksExportDlg.h"

#include "resources/StringTable.h"

CQuickBooksExportDlg::CQuickBooksExportDlg(QWidget *pParentWnd)
    : CExportNameDlg(IDD, QStringLiteral("QuickBooks Export"),
                     QStringLiteral("Please enter your employee name as used in QuickBooks Pro "
                                    "and select OK to begin export."),
                     QStringLiteral("Employee name"), IDS_QB_EMPLOYEE, pParentWnd)
{}

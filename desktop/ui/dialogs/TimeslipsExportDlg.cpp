/*
 * Sets up the general export-name dialog for Timeslips by handing its texts and ids to the base
 * class, adding no behaviour here.
 */
#include "ui/dialogs/TimeslipsExportDlg.h"

#include "resources/StringTable.h"

CTimeslipsExportDlg::CTimeslipsExportDlg(QWidget *pParentWnd)
    : CExportNameDlg(IDD, QStringLiteral("Timeslips Export"),
                     QStringLiteral("Please enter your User Nickname as used in Timeslips and "
                                    "select OK to begin export."),
                     QStringLiteral("User (Nickname 1)"), IDS_TIMESLIPS_USER, pParentWnd)
{}

/*
 * Builds the about box in code and fills its three readings when the dialog is initialised. The
 * constructor creates the memory, disk and system labels empty under control ids, and OnInitDialog
 * writes their texts through the same ids, so the two places must agree. The files button opens
 * the module list as a second modal dialog over this one.
 */
#include "ui/dialogs/AboutDlg.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/SystemInfo.h"
#include "ui/dialogs/ModulesDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(QStringLiteral("About Pemrik Horavant 97 v2.3"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AddStatic(QStringLiteral("Pemrik Horavant 97 Version 2.3")));
    layout->addWidget(AddStatic(QStringLiteral("Copyright (C) Pemrik Software")));

    auto *grid = new QGridLayout;
    grid->addWidget(AddStatic(QStringLiteral("Available memory:")), 0, 0);
    grid->addWidget(AddStatic(QString(), IDC_MEMORY), 0, 1);
    grid->addWidget(AddStatic(QStringLiteral("Free disk space:")), 1, 0);
    grid->addWidget(AddStatic(QString(), IDC_DISK), 1, 1);
    grid->addWidget(AddStatic(QString(), IDC_SYSTEM), 2, 0, 1, 2);
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AddButton(IDOK, QStringLiteral("OK"), true));
    buttons->addWidget(AddButton(IDC_FILES, QStringLiteral("&Files...")));
    layout->addLayout(buttons);

    OnCommand(IDC_FILES, [this] { OnFiles(); });
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_MEMORY, SystemInfo::memoryText());
    // Without an open document g_pDoc is null, so diskText gets an empty path rather than the
    // database's.
    SetDlgItemText(IDC_DISK, SystemInfo::diskText(g_pDoc ? g_pDoc->m_strDBPath : QString()));
    SetDlgItemText(IDC_SYSTEM, SystemInfo::systemText());
    return true;
}

void CAboutDlg::OnFiles()
{
    CModulesDlg dlg(this);
    dlg.DoModal();
}

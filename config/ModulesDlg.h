#pragma once

#include "ConfigIds.h"
#include "ModuleSearch.h"

#include <QDialog>

// "Modules Used By This Program": the tool's module list, in a list control with seven
// columns.
class CModulesDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_MODULES;

    CModulesDlg(bool bWin32s, QWidget *parent = nullptr);

    // The names listed and the folders searched (defaults: the tool's and this machine's).
    QStringList m_names;
    CModuleSearch::Folders m_folders;

    // Fills the list (OnInitDialog) and runs the dialog: IDOK.
    int DoModal();
    void OnInitDialog();
};

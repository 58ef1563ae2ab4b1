#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

// Help/About: the program's name and version, the memory, the free space on the database's
// file system and the system it runs on; "Files..." lists the modules in use.
class CAboutDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_ABOUTBOX;

    explicit CAboutDlg(QWidget *pParentWnd = nullptr);

protected:
    bool OnInitDialog() override;

private:
    void OnFiles();
};

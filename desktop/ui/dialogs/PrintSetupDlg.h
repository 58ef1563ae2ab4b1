#pragma once

#include "resources/ControlIds.h"
#include "ui/dialogs/PrintSetupState.h"
#include "ui/framework/Dialog.h"

#include "hvprint/PrintEngineApi.h"

#include <optional>

// "Print Setup": chooses the printer the reports use, by name, showing its status, type,
// location and comment. Paper and orientation are not offered; the settings passed in
// (m_devMode) come back unchanged with the choice. The caller fills m_strDevice with the printer
// chosen before (empty: none) and reads m_strDevice, m_strDriver, m_strPort and m_devMode after
// IDOK. Made with an empty printer list, OK gives no printer; the caller shows no such dialog.
class CPrintSetupDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PRINT_SETUP;

    explicit CPrintSetupDlg(std::vector<CPrinterInfo> printers, QWidget *pParentWnd = nullptr);

    QString m_strDriver; // the print system has no driver or port names: always empty
    QString m_strDevice;
    QString m_strPort;
    std::optional<hvprint::DevMode> m_devMode;

    void OnSelchangePrinter();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowPrinter();

    std::vector<CPrinterInfo> m_printers;
    std::optional<CPrintSetupState> m_state; // from m_strDevice at initialisation
};

#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

#include <cstdint>

// The users of the database: one user shown at a time, written back before another is shown
// and at OK; New and Delete act on the database at once.
class CUsersDialog : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_USERS;

    explicit CUsersDialog(QWidget *pParentWnd = nullptr);

    void FillList();
    // Loads the user at a list index into the fields.
    void OnSelchangeUserlist(int index);
    void SaveUser();
    void OnUserListSelChange();
    void OnNew();
    void OnDelete();

    QString m_strFullName;   // IDC_FULL_NAME
    QString m_strDeviceName; // IDC_DEVICE_NAME
    QString m_strLogonName;  // IDC_LOGON_NAME
    std::int32_t m_lUserId;  // the user shown; the no-id value while none

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;
    void OnOK() override;

private:
    // Whether the user is the one this session is logged on as: its row, or a row with its
    // log-on name (whose preferences the exit saves). The user chosen in the tool bar's list
    // is only whose entries are shown.
    bool IsLoggedOnUser(std::int32_t userId);
};

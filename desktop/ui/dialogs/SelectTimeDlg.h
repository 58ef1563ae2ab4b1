#pragma once

#include "resources/ControlIds.h"
#include "ui/dialogs/SelectTimeState.h"
#include "ui/framework/Dialog.h"

#include <optional>

// Picks a start and a stop time of one day with the mouse: an hour list, a five-minute list,
// a duration list and Now. The caller fills m_dtStart and m_dtEnd and reads them after IDOK.
class CSelectTimeDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_SELECT_TIME;

    explicit CSelectTimeDlg(QWidget *pParentWnd = nullptr);

    hvdb::OleDate m_dtEnd;
    hvdb::OleDate m_dtStart;
    int m_nRadio =
        CSelectTimeState::StartTime; // 0 Start Time, 1 Stop Time (IDC_START_TIME_RADIO group)

    void OnRadioChange();
    void OnSelchangeHour();
    void OnSelchangeMinute();
    void OnSelchangeDuration();
    void OnNow();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;
    void OnOK() override;

private:
    void ShowTimes();
    void ShowDuration();
    void SelectLists();

    std::optional<CSelectTimeState> m_state; // from the members at initialisation
};

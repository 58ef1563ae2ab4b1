#pragma once

#include "ui/grids/EntryGrid.h"

#include <cstdint>
#include <vector>

class CTimeCUGDataSource;
class CTimeGridOwner;

// The time overview's grid over CTimeCUGDataSource: the date and the reference are edited in
// their cells, the times and the three look-up columns through the dialogs their button cells
// open; a context menu (and the view's accelerators) offers New, Open..., Delete, Timer On and
// Off, Set and Clear Handheld. Odd rows are drawn in the alternate-row colour.
//
// Engine failures of its own work are reported ("CTimeGrid::<operation>() %d: %s\n", stop icon)
// and change nothing more; those of the source and of CTimeEntry as they report them.
class CTimeGrid : public CEntryGrid
{
    Q_OBJECT
public:
    explicit CTimeGrid(QWidget *parent = nullptr);
    ~CTimeGrid() override;

    void SetOwner(CTimeGridOwner *owner) { m_pOwner = owner; }
    void SetTimeSource(CTimeCUGDataSource *source) { m_pSource = source; }
    CTimeCUGDataSource *TimeSource() const { return m_pSource; }

    // The commands of the context menu, also sent by the view: ID_EDIT_NEW, ID_EDIT_OPEN,
    // ID_EDIT_DELETE, ID_TIMER_ON, ID_TIMER_OFF, ID_SET_HANDHELD, ID_CLEAR_HANDHELD.
    void RunCommand(int command) override;

protected:
    CEntryGridOwner *EntryOwner() const override;
    CDaoCUGDataSource *EntrySource() const override;
    void OnCellClick(int col, long row, int updn) override;
    void OnSideHeadingClick(long row, int updn, int keyFlags) override;
    int OnCellTypeEvent(int col, long row, long type, long event) override;
    int OnEditBegin(int col, long row) override;
    int OnEditorSetup(int col, long row, unsigned *styles) override;
    int OnPopupOpen(int col, long row, int section) override;

    void paintEvent(QPaintEvent *event) override;

private:
    void OnNew();
    void OnOpen();
    void OnTimer(bool on);
    void OnHandheld(bool on);
    void OnSelectTime(long row);
    void OnPickItem(int col, long row);
    // The Total cell's text as hours, as the grid shows it (H:MM or decimal).
    double ShownHours(long row);

    CTimeGridOwner *m_pOwner = nullptr;
    CTimeCUGDataSource *m_pSource = nullptr;
    bool m_bPainted = false;
};

#pragma once

#include "ui/framework/Dialog.h"

#include <QSize>

class CPropertySheet;

// The base of the time and expense entry dialogs: a dialog that shows either the upper part of
// its template, down to the top of its invisible divider (IDC_DIVIDER), or the whole of it. The
// More/Less button (IDC_MORE_LESS, Ctrl+M) switches between the two and stores the choice as
// "Settings"/"BigDetails" (1 expanded, 0 collapsed), which the next entry dialog of either kind
// applies when it initialises. Only the controls that lie inside the dialog's current size are
// enabled, so the hidden lower part takes no input and no focus.
//
// Keys go through accelerator table IDR_ENTRY_ACCEL first: Ctrl+D is IDC_DELETE, Ctrl+M
// IDC_MORE_LESS, F2 ID_APPLY_OR_PICK, which the focused look-up or shortcut edit receives.
//
// A derived dialog lays its controls out with a layout in its constructor and calls, when it
// initialises: FreezeLayout, PlaceSheet for its property sheet, then ApplyExpandState with
// StoredExpandState().
class CEntryDlg : public CDialog
{
    Q_OBJECT
public:
    CEntryDlg(int nTemplateID, QWidget *pParentWnd);
    ~CEntryDlg() override;

    // Shows the whole dialog (expanded) or its upper part. The first call measures both sizes
    // from the dialog's size and the divider's top edge.
    void ApplyExpandState(int nDividerID, bool bExpanded);
    // The More/Less command: inverts the state, applies it and stores it.
    void OnMoreLess();
    bool IsExpanded() const { return m_bExpanded; }
    QSize FullSize() const { return m_sizeFull; }
    QSize CollapsedSize() const { return m_sizeCollapsed; }

    // The stored state ("Settings"/"BigDetails"), collapsed when absent.
    static bool StoredExpandState();

    static QString MoreText();
    static QString LessText();

protected:
    // Gives every control the place the dialog's layout gives it at the layout's preferred size,
    // then removes the layout: from then on the controls keep their places whatever the
    // dialog's size, as a template's controls do, and the dialog can be cut at the divider.
    void FreezeLayout();
    // Puts a property sheet into the dialog as a child at x = 10 and y = the divider's top less
    // 5, of the given size (its preferred width or height where that is 0), and makes the
    // dialog's size hold it. The sheet's first 5 pixels stay empty, so that its tabs begin at
    // the divider.
    void PlaceSheet(CPropertySheet *pSheet, int nDividerID, QSize size = QSize(0, 0));

private:
    void EnableVisibleControls();

    QSize m_sizeFull;      // invalid until measured
    QSize m_sizeCollapsed; // invalid until measured
    bool m_bExpanded = false;
};

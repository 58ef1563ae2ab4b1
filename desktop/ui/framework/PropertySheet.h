#pragma once

#include "ui/framework/Dialog.h"

#include <QList>

class CPropertyPage;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;

// A property sheet: pages on tabs with OK, Cancel and Apply, run modally like a dialog or put
// inside another window as a child (CreateChild), where its commands go on to that window.
//
// Leaving a page runs its OnKillActive; a failure keeps it. OK runs the active page's
// OnKillActive, then OnApply of every page that has been initialised, then closes; Apply does
// the same without closing.
class CPropertySheet : public CDialog
{
    Q_OBJECT
public:
    explicit CPropertySheet(const QString &caption, QWidget *pParentWnd = nullptr);
    ~CPropertySheet() override;

    // PSH_NOAPPLYNOW: no Apply button.
    void SetNoApplyNow(bool bNoApply);
    void AddPage(CPropertyPage *pPage); // the sheet takes ownership
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage *GetPage(int i) const { return m_pages.value(i); }
    CPropertyPage *GetActivePage() const;
    int GetActiveIndex() const;
    bool SetActivePage(int i);

    // Puts the sheet into `parent` as a child widget, without its buttons.
    void CreateChild(QWidget *parent);

    // Applies the pages as OK does, without closing; false when a page refused.
    bool Apply();

    QTabWidget *Tabs() const { return m_pTabs; }
    QPushButton *ApplyButton() const { return m_pApply; }

    bool OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI = nullptr, bool bProbe = false) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class CPropertyPage;
    void PageModified();
    void OnTabChanged(int index);

    QTabWidget *m_pTabs;
    QDialogButtonBox *m_pButtons;
    QPushButton *m_pApply;
    QList<CPropertyPage *> m_pages;
    int m_nActive = -1;
    bool m_bChild = false;
};

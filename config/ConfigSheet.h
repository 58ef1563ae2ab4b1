#pragma once

#include <QDialog>
#include <QList>

class CConfigPage;
class QDialogButtonBox;
class QTabWidget;

// The tool's property sheet: pages on tabs with OK, Cancel and Help, and no Apply button.
// Enter presses OK, Escape Cancel, Ctrl+Tab and Ctrl+Shift+Tab move between the pages.
// A page shown first, or reached by the keys, puts the focus on its first control.
// Leaving a page runs its OnKillActive, and a failure keeps it; OK runs the active page's
// OnKillActive, then OnOK of every page that was shown.
class CConfigSheet : public QDialog
{
    Q_OBJECT
public:
    explicit CConfigSheet(const QString &caption, QWidget *parent = nullptr);
    ~CConfigSheet() override;

    void AddPage(CConfigPage *page); // the sheet takes ownership
    int GetPageCount() const { return int(m_pages.size()); }
    CConfigPage *GetPage(int i) const { return m_pages.value(i); }
    CConfigPage *GetActivePage() const { return m_pages.value(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    // False when the page left refused, or i is no page.
    bool SetActivePage(int i);

    // Runs the sheet modally: IDOK or IDCANCEL.
    int DoModal();

    QTabWidget *Tabs() const { return m_pTabs; }
    QDialogButtonBox *Buttons() const { return m_pButtons; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OnTabChanged(int index);
    void MovePage(int step);
    static void FocusFirstControl(CConfigPage *page);

    QTabWidget *m_pTabs;
    QDialogButtonBox *m_pButtons;
    QList<CConfigPage *> m_pages;
    int m_nActive = -1;
};

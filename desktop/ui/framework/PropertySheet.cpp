/*
 * Runs a set of pages behind a tab widget and keeps m_nActive as the page that really is active,
 * which can differ from the tab widget's index while a change is being decided. Tab changes arrive
 * in OnTabChanged, which asks the old page before it activates the new one. OK and Apply share one
 * path through the pages, and pages report changes back through PageModified. Commands and closing
 * keys take another route once CreateChild has made the sheet part of another window.
 */
#include "ui/framework/PropertySheet.h"

#include "ui/framework/PropertyPage.h"

#include "core/MessageBox.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertySheet::CPropertySheet(const QString &caption, QWidget *pParentWnd)
    : CDialog(0, pParentWnd), m_pTabs(new QTabWidget(this))
{
    setWindowTitle(caption);
    m_pApply = AddButton(ID_APPLY_NOW, QStringLiteral("&Apply"));
    m_pApply->setEnabled(false);
    m_pButtons = AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true),
                               AddButton(IDCANCEL, QStringLiteral("Cancel")), m_pApply});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs, 1);
    layout->addWidget(m_pButtons);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CPropertySheet::OnTabChanged);
    OnCommand(ID_APPLY_NOW, [this] { Apply(); });
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::SetNoApplyNow(bool bNoApply)
{
    m_pApply->setVisible(!bNoApply);
}

void CPropertySheet::AddPage(CPropertyPage *pPage)
{
    pPage->m_pSheet = this;
    m_pages.append(pPage);
    // Adding the first tab makes it current and would signal OnTabChanged, which would activate
    // the page while the sheet is still being filled. Blocked, m_nActive stays -1 until
    // OnInitDialog or an explicit change of tab.
    const QSignalBlocker blocker(m_pTabs);
    m_pTabs->addTab(pPage, pPage->Caption());
}

CPropertyPage *CPropertySheet::GetActivePage() const
{
    return m_pages.value(m_nActive);
}

int CPropertySheet::GetActiveIndex() const
{
    return m_nActive;
}

bool CPropertySheet::SetActivePage(int i)
{
    if (i < 0 || i >= m_pages.size())
        return false;
    m_pTabs->setCurrentIndex(i);
    // The signal has already run OnTabChanged by now, and the old page may have refused to be
    // left. Going from 0 to 2 with page 0 refusing leaves m_nActive at 0, so the answer is false.
    return m_nActive == i;
}

void CPropertySheet::CreateChild(QWidget *parent)
{
    m_bChild = true;
    // Setting a new parent hides the widget, hence the show() at the end.
    setParent(parent, Qt::Widget);
    m_pButtons->hide();
    layout()->setContentsMargins(0, 0, 0, 0);
    EnsureInitialized();
    show();
}

bool CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A tab chosen before this point has already set m_nActive and activated its page, which must
    // not happen twice.
    if (m_nActive < 0 && !m_pages.isEmpty()) {
        m_nActive = m_pTabs->currentIndex() < 0 ? 0 : m_pTabs->currentIndex();
        m_pages[m_nActive]->Activate();
    }
    return true;
}

void CPropertySheet::OnTabChanged(int index)
{
    if (index == m_nActive || index < 0)
        return;
    // The tab widget has already switched when the signal comes, so a refusal has to switch it
    // back. The blocker keeps that return from being signalled as another change.
    if (CPropertyPage *old = GetActivePage(); old && old->IsInitialized() && !old->OnKillActive()) {
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentIndex(m_nActive);
        return;
    }
    m_nActive = index;
    m_pages[index]->Activate();
}

bool CPropertySheet::Apply()
{
    // Only the active page is checked here, because the others were checked when the user left
    // them.
    if (CPropertyPage *active = GetActivePage();
        active && active->IsInitialized() && !active->OnKillActive())
        return false;
    for (int i = 0; i < m_pages.size(); ++i) {
        CPropertyPage *page = m_pages[i];
        // With three pages of which 0 and 2 were opened, page 1 is skipped. If page 2 then
        // refuses, page 0 has already applied its changes, and nothing takes them back.
        if (!page->IsInitialized())
            continue;
        if (!page->OnApply()) {
            // This is an ordinary change of tab, so the active page can still refuse to be left.
            SetActivePage(i);
            return false;
        }
    }
    m_pApply->setEnabled(false);
    return true;
}

void CPropertySheet::OnOK()
{
    if (Apply())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage *page : std::as_const(m_pages)) {
        if (page->IsInitialized())
            page->OnCancel();
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::PageModified()
{
    bool any = false;
    // All pages are asked, so that one page clearing its mark leaves Apply enabled while another
    // is still changed.
    for (CPropertyPage *page : std::as_const(m_pages))
        any |= page->IsModified();
    m_pApply->setEnabled(any);
}

bool CPropertySheet::OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    // Inside another window, OK and Cancel (Enter and Escape in a page) are that window's.
    const bool ownersCommand = m_bChild && (nID == IDOK || nID == IDCANCEL);
    if (!ownersCommand && DispatchOwn(nID, nCode, pCmdUI, bProbe))
        return true;
    if (m_bChild) {
        // A sheet inside another window hands its commands to the dialog around it, and no
        // further than that window.
        for (QWidget *w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (auto *owner = qobject_cast<CDialog *>(w))
                return owner->OnCmdMsg(nID, nCode, pCmdUI, bProbe);
        }
        // No dialog up to and including the enclosing window: the command counts as unhandled.
        return false;
    }
    return CDialog::OnCmdMsg(nID, nCode, pCmdUI, bProbe);
}

void CPropertySheet::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_bChild && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        event->ignore(); // the default button and Cancel of the window around the sheet
        return;
    }
    CDialog::keyPressEvent(event);
}

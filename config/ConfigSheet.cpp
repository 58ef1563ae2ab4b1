/*
 * Drives the pages through one index, m_nActive, which moves on only when the page being left
 * agrees. Tab clicks, the page keys and SetActivePage meet in OnTabChanged, which asks the old
 * page and then initializes the new one. If no page is active when the sheet is shown, showEvent
 * initializes the current one. On OK, accept asks the active page again before any page gets OnOK,
 * while Cancel goes to reject without asking.
 */
#include "ConfigSheet.h"

#include "ConfigIds.h"
#include "ConfigPage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

CConfigSheet::CConfigSheet(const QString &caption, QWidget *parent)
    : QDialog(parent), m_pTabs(new QTabWidget(this)), m_pButtons(new QDialogButtonBox(this))
{
    setWindowTitle(caption);
    setAccessibleName(caption);
    m_pTabs->setObjectName(QStringLiteral("tabs"));
    m_pTabs->setAccessibleName(QStringLiteral("Pages"));

    QPushButton *ok = m_pButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel =
        m_pButtons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *help = m_pButtons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    ok->setObjectName(QString::number(IDOK));
    cancel->setObjectName(QString::number(IDCANCEL));
    help->setObjectName(QString::number(ID_HELP));
    for (QPushButton *b : {ok, cancel, help})
        b->setAccessibleName(b->text());
    ok->setDefault(true);
    // The help file is not part of this system, so the help command has nothing to open.
    help->setEnabled(false);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CConfigSheet::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CConfigSheet::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs, 1);
    layout->addWidget(m_pButtons);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CConfigSheet::OnTabChanged);

    // Window-wide, so that the keys work wherever the focus is, as in any property sheet.
    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    auto *previous2 = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    connect(next, &QShortcut::activated, this, [this] { MovePage(1); });
    connect(previous, &QShortcut::activated, this, [this] { MovePage(-1); });
    connect(previous2, &QShortcut::activated, this, [this] { MovePage(-1); });
}

CConfigSheet::~CConfigSheet() = default;

void CConfigSheet::AddPage(CConfigPage *page)
{
    m_pages.append(page);
    // The first addTab makes its page current and would emit currentChanged; blocked, it leaves
    // m_nActive at -1 and the page uninitialized until it is needed.
    const QSignalBlocker blocker(m_pTabs);
    m_pTabs->addTab(page, page->Caption());
}

bool CConfigSheet::SetActivePage(int i)
{
    if (i < 0 || i >= m_pages.size())
        return false;
    m_pTabs->setCurrentIndex(i);
    // setCurrentIndex has run OnTabChanged by the time it returns, so m_nActive still holds the
    // old index if the old page refused.
    return m_nActive == i;
}

int CConfigSheet::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CConfigSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_nActive < 0 && !m_pages.isEmpty()) {
        m_nActive = qMax(0, m_pTabs->currentIndex());
        m_pages[m_nActive]->Initialize();
        FocusFirstControl(m_pages[m_nActive]);
    }
}

void CConfigSheet::OnTabChanged(int index)
{
    if (index == m_nActive || index < 0)
        return;
    // With m_nActive at -1 GetActivePage gives null, so the first activation asks no page.
    if (CConfigPage *old = GetActivePage()) {
        // The old page stays in view while it validates, and stays when it refuses.
        const QSignalBlocker blocker(m_pTabs);
        m_pTabs->setCurrentIndex(m_nActive);
        if (!old->OnKillActive())
            return;
        // The blocker silences only the tab widget's own signal, so the visible page still changes
        // but OnTabChanged is not entered again.
        m_pTabs->setCurrentIndex(index);
    }
    m_nActive = index;
    m_pages[index]->Initialize();
}

void CConfigSheet::MovePage(int step)
{
    if (m_pages.isEmpty())
        return;
    const int count = int(m_pages.size());
    // Adding count keeps the remainder from going negative: with three pages, stepping back from 0
    // gives (0 - 1 + 3) % 3 = 2, and stepping on from 2 gives 0.
    if (SetActivePage((m_nActive + step + count) % count))
        FocusFirstControl(GetActivePage());
}

void CConfigSheet::FocusFirstControl(CConfigPage *page)
{
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // page, and widgets outside it are passed over.
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(page)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CConfigSheet::accept()
{
    if (CConfigPage *active = GetActivePage(); active && !active->OnKillActive())
        return;
    // Pages never shown are skipped, because their controls were never filled from the members.
    for (CConfigPage *page : std::as_const(m_pages)) {
        if (page->IsInitialized())
            page->OnOK();
    }
    QDialog::accept();
}

/*
 * Turns a laid-out dialog into one with fixed control positions that can be cut at a divider by
 * resizing. The set-up order matters: the layout is frozen, the property sheet is placed below the
 * divider, and only then is the expand state applied, because its first application measures the
 * sizes that later ones reuse. The More/Less command flips the same member state and writes it to
 * the profile, from where StoredExpandState reads it.
 */
#include "ui/entry/EntryDlg.h"

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/framework/AcceleratorTable.h"
#include "ui/framework/PropertySheet.h"

#include "hvreg/Profile.h"

#include <QLayout>
#include <QTabWidget>

namespace {

const QString kBigDetails = QStringLiteral("BigDetails");

} // namespace

CEntryDlg::CEntryDlg(int nTemplateID, QWidget *pParentWnd) : CDialog(nTemplateID, pParentWnd)
{
    CAcceleratorTable::Attach(this, IDR_ENTRY_ACCEL, this);
    OnCommand(IDC_MORE_LESS, [this] { OnMoreLess(); });
    OnCommand(ID_APPLY_OR_PICK, [] { ForwardCommandToFocusedEdit(ID_APPLY_OR_PICK); });
}

CEntryDlg::~CEntryDlg() = default;

QString CEntryDlg::MoreText()
{
    return QStringLiteral("  &More >>");
}

QString CEntryDlg::LessText()
{
    return QStringLiteral("<< &Less");
}

bool CEntryDlg::StoredExpandState()
{
    return hvreg::Profile::GetProfileInt(LoadString(IDS_SETTINGS_SECTION), kBigDetails, 0) != 0;
}

void CEntryDlg::ApplyExpandState(int nDividerID, bool bExpanded)
{
    m_bExpanded = bExpanded;
    // Measured once, so the dialog must already have its full size. At 400 by 300 with the divider
    // at y = 180, the collapsed size is 400 by 180; without a divider both sizes are equal.
    if (!m_sizeFull.isValid()) {
        m_sizeFull = size();
        const QWidget *divider = GetDlgItem(nDividerID);
        m_sizeCollapsed = QSize(m_sizeFull.width(), divider ? divider->y() : m_sizeFull.height());
    }
    setFixedSize(bExpanded ? m_sizeFull : m_sizeCollapsed);
    SetDlgItemText(IDC_MORE_LESS, bExpanded ? LessText() : MoreText());
    EnableVisibleControls();
}

void CEntryDlg::EnableVisibleControls()
{
    const QRect client = rect();
    auto apply = [&client, this](QWidget *w) {
        // Mapped to the dialog because a sheet's tab control has the sheet as its parent. A
        // control cut by the edge still counts as inside.
        const QRect r(w->mapTo(this, QPoint(0, 0)), w->size());
        w->setEnabled(r.intersects(client));
    };
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            continue;
        apply(w);
        // A sheet's tab control is a control of its own: it lies below the divider even where
        // the sheet's empty top edge does not.
        if (auto *sheet = qobject_cast<CPropertySheet *>(w))
            apply(sheet->Tabs());
    }
}

void CEntryDlg::OnMoreLess()
{
    ApplyExpandState(IDC_DIVIDER, !m_bExpanded);
    hvreg::Profile::WriteProfileInt(LoadString(IDS_SETTINGS_SECTION), kBigDetails,
                                    m_bExpanded ? 1 : 0);
}

void CEntryDlg::FreezeLayout()
{
    QLayout *l = layout();
    if (!l)
        return;
    // Deleting a layout leaves its widgets where it last put them, so the geometry must be applied
    // first.
    l->activate();
    resize(l->sizeHint());
    l->setGeometry(QRect(QPoint(0, 0), size()));
    delete l;
}

void CEntryDlg::PlaceSheet(CPropertySheet *pSheet, int nDividerID, QSize size)
{
    pSheet->CreateChild(this);
    pSheet->layout()->setContentsMargins(0, 5, 0, 0);
    const QWidget *divider = GetDlgItem(nDividerID);
    const int top = (divider ? divider->y() : height()) - 5;
    const QSize hint = pSheet->sizeHint();
    pSheet->setGeometry(10, top, size.width() > 0 ? size.width() : hint.width(),
                        size.height() > 0 ? size.height() : hint.height());
    // The sheet's tabs take their place now, not at the first show: the expand state needs it.
    pSheet->layout()->activate();
    // QRect::right() is x + width - 1, so adding 11 leaves a 10 pixel margin: a 380 wide sheet at
    // x = 10 ends at 389 and needs a width of 400.
    resize(qMax(this->width(), pSheet->geometry().right() + 11), pSheet->geometry().bottom() + 11);
}

/*
 * Drives the edit cycle between a list's recordset and the pane's controls. The view hands over
 * the recordset with SetRecordset and then calls LoadFromRecord, which copies the record into
 * members and the members into the controls. OnApply goes the opposite way and lets a derived pane
 * add or refuse fields before the record is touched. The enabled state of the Apply button doubles
 * as the flag for unsaved changes, which the view reads through IsApplyEnabled. Menu entries send
 * command ids, which OnCmdMsg offers to the pane first and then to the view.
 */
#include "ui/lists/EmbeddedChildDlg.h"

#include "core/DaoErrorText.h"
#include "core/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/Resources.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/framework/AcceleratorTable.h"
#include "ui/framework/DataExchange.h"
#include "ui/lists/DialogUnits.h"
#include "ui/lists/ItemList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// The panes' template size and their place on the form, in dialog units.
constexpr int kPaneWidth = 159;
constexpr int kPaneHeight = 262;
constexpr int kPaneX = 205;
constexpr int kPaneY = 5;

// Commands from this id up are the view's when the pane does not handle them.
constexpr int kFirstCommandId = 0x8000;

} // namespace

CEmbeddedChildDlg::CEmbeddedChildDlg(int nTemplateID, std::int32_t tableId, CItemList *pView)
    : CDialog(nTemplateID, nullptr), m_pView(pView), m_lTableId(tableId)
{
    // Embedded in a form, the pane must not be a window of its own, as a dialog is by default.
    setWindowFlags(Qt::Widget);
    setAccessibleName(tr("Details"));
    resize(DialogUnitSize(font(), kPaneWidth, kPaneHeight));
    CAcceleratorTable::Attach(this, IDR_LIST_ACCEL, this);
    OnCommand(IDC_PANE_APPLY, [this] { OnApply(); });
    OnCommand(ID_APPLY_OR_PICK, [this] { OnApply(); });
    OnCommand(ID_PANE_CLEAR, [this] { ClearFields(); });
}

CEmbeddedChildDlg::~CEmbeddedChildDlg() = default;

void CEmbeddedChildDlg::CreatePane(QWidget *form)
{
    // A change of parent hides a widget, so the show() at the end is needed.
    setParent(form, Qt::Widget);
    // Only the corner is used; the size of 1 by 1 is a filler.
    move(DialogUnitRect(form->font(), kPaneX, kPaneY, 1, 1).topLeft());
    EnsureInitialized();
    show();
}

// ---- template building ----------------------------------------------------------------------

void CEmbeddedChildDlg::Place(QWidget *w, int x, int y, int cx, int cy)
{
    // Texts and one-line fields get the room their font needs; lists and blocks of text keep the
    // template's size.
    QRect r = DialogUnitRect(font(), x, y, cx, cy);
    // A label with a frame counts as a block of text, not a caption, and keeps its template width.
    const bool text = qobject_cast<QLabel *>(w) && !qobject_cast<QLabel *>(w)->frameWidth();
    if (text || qobject_cast<QAbstractButton *>(w))
        r.setWidth(qMax(r.width(), w->sizeHint().width()));
    if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
        || qobject_cast<QComboBox *>(w))
        r.setHeight(qMax(r.height(), w->sizeHint().height()));
    w->setGeometry(r);
}

QLabel *CEmbeddedChildDlg::AddLabel(const QString &text, int x, int y, int cx, QWidget *buddy)
{
    QLabel *label = AddStatic(text);
    Place(label, x, y, cx, 8);
    if (buddy)
        SetBuddy(label, buddy);
    return label;
}

void CEmbeddedChildDlg::WatchField(int nID)
{
    // Edit boxes report a change with EN_CHANGE, check boxes with a plain command; registering
    // both lets one call serve either kind.
    OnNotify(nID, EN_CHANGE, [this] { OnFieldChanged(); });
    OnCommand(nID, [this] { OnFieldChanged(); });
}

// Loading and clearing use m_pApply without a null check, so the constructor of a derived pane has
// to call this. Captions sit 10 units above their edits: a nameY of 20 puts the caption at 10.
void CEmbeddedChildDlg::BuildCommon(const CommonRows &rows)
{
    m_pNameEdit = AddEdit(IDC_PANE_NAME);
    Place(m_pNameEdit, 7, rows.nameY, 145, 11);
    AddLabel(QString::fromLatin1(rows.nameLabel), 7, rows.nameY - 10, 145, m_pNameEdit);
    QLineEdit *code = AddEdit(IDC_PANE_CODE);
    Place(code, 7, rows.codeY, rows.codeWidth, 12);
    AddLabel(QString::fromLatin1(rows.codeLabel), 7, rows.codeY - 10, rows.codeWidth, code);

    m_pPrivate = AddCheckBox(IDC_PANE_PRIVATE, tr("Private"));
    Place(m_pPrivate, 17, rows.privateY, 45, 10);
    QCheckBox *handheld = AddCheckBox(IDC_PANE_HANDHELD, tr("Handheld"));
    Place(handheld, 17, rows.handheldY, 45, 10);
    auto *bitmap = new QLabel(this);
    // Has to run before the pixmap path is looked up in the resources.
    hvres::initResources();
    bitmap->setPixmap(QPixmap(QStringLiteral(":/images/bitmap%1.png").arg(IDB_HANDHELD)));
    bitmap->setAccessibleName(tr("Handheld"));
    bitmap->adjustSize();
    // Uses the size adjustSize has just set, to centre the bitmap on the check box's height.
    bitmap->move(handheld->geometry().right() + 4,
                 handheld->geometry().center().y() - bitmap->height() / 2);

    m_pApply = AddButton(IDC_PANE_APPLY, tr("Apply"), true);
    Place(m_pApply, 97, 240, 55, 15);
    m_pApply->setEnabled(false);

    for (int id : {IDC_PANE_NAME, IDC_PANE_CODE, IDC_PANE_PRIVATE, IDC_PANE_HANDHELD})
        WatchField(id);
}

void CEmbeddedChildDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Check(pDX, IDC_PANE_HANDHELD, m_bHandheld);
    DDX_Check(pDX, IDC_PANE_PRIVATE, m_bPrivate);
    DDX_Text(pDX, IDC_PANE_CODE, m_strCode);
    DDX_Text(pDX, IDC_PANE_NAME, m_strName);
}

// ---- load, clear, apply ---------------------------------------------------------------------

void CEmbeddedChildDlg::SetRecordset(hvdb::CDaoRecordset *recordset)
{
    // Attaches only; the fields stay as they are until LoadFromRecord runs.
    m_record.Attach(recordset);
}

void CEmbeddedChildDlg::LoadFromRecord()
{
    try {
        m_record.KeepCurrent();
        m_strName = m_record.Field(QStringLiteral("Name")).toString();
        m_strCode = m_record.Field(QStringLiteral("Code")).toString();
        m_bHandheld = CItemRecord::IsOnHandheld(m_record.Field(QStringLiteral("SyncId"))) ? 1 : 0;
        m_bPrivate = m_record.Field(QStringLiteral("Private")).toBool() ? 1 : 0;
        LoadExtraFields();
    } catch (const hvdb::CDaoException &e) {
        // After an error the controls are still filled below, from whatever the members hold by
        // then.
        AfxReportException(e);
    }
    UpdateData(false);
    // Comes after UpdateData, because filling the controls can raise change notifications that
    // enable Apply.
    m_pApply->setEnabled(false);
}

void CEmbeddedChildDlg::ClearFields()
{
    // Detached first, so that change notifications raised while the controls are emptied find no
    // record and leave Apply alone.
    m_record.Detach();
    m_strName.clear();
    m_strCode.clear();
    m_bPrivate = 0;
    m_bHandheld = 0;
    UpdateData(false);
    m_pApply->setEnabled(false);
}

bool CEmbeddedChildDlg::IsApplyEnabled() const
{
    // The button is null until BuildCommon has run.
    return m_pApply && m_pApply->isEnabled();
}

void CEmbeddedChildDlg::OnFieldChanged()
{
    // Typing in an empty pane has no record to go to, so it does not count as a change.
    if (m_record.IsAttached())
        m_pApply->setEnabled(true);
}

std::int32_t CEmbeddedChildDlg::SyncIdFromHandheld(bool on)
{
    return m_record.SyncIdFromHandheld(on, m_lTableId);
}

bool CEmbeddedChildDlg::OnApply()
{
    // Comes before UpdateData, so that whatever it changes in the controls is read with the rest.
    BeforeApply();
    if (!UpdateData(true))
        return false;
    // Keys and the context menu get here without regard to the button's state, so the record is
    // checked again.
    if (!m_record.IsAttached() || m_record.AtBeginOrEnd())
        return false;
    // Trimmed before the test, so a name of blanks alone counts as empty.
    const QString name = m_strName.trimmed();
    const QString code = m_strCode.trimmed();
    if (name.isEmpty()) {
        AfxMessageBox(LoadString(IDS_NAME_REQUIRED), MB_ICONEXCLAMATION);
        m_pNameEdit->setFocus();
        return false;
    }
    // An empty code is stored as null, not as an empty text.
    CItemRecord::Fields fields{
        {QStringLiteral("Name"), hvdb::Value(name)},
        {QStringLiteral("Code"), code.isEmpty() ? hvdb::Value() : hvdb::Value(code)},
        {QStringLiteral("Private"), hvdb::Value(m_bPrivate != 0)},
    };
    // Runs before Store, so a refused value leaves the record untouched.
    if (!SaveExtraFields(fields))
        return false;
    bool stored = false;
    try {
        // The SyncId is passed as a callback, so it is worked out when Store asks for it; the call
        // is virtual, and a derived pane can replace the rule.
        m_record.Store([this] { return SyncIdFromHandheld(m_bHandheld != 0); }, fields);
        m_pApply->setEnabled(false);
        stored = true;
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CEmbeddedChildDlg::OnApply() %d: %s\n", e), MB_ICONSTOP);
    }
    // The rows are redrawn after a database error as well.
    if (m_pView)
        m_pView->RedrawSelectedRows();
    return stored;
}

void CEmbeddedChildDlg::paintEvent(QPaintEvent *event)
{
    CDialog::paintEvent(event);
    // The pane's border.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline is drawn one pixel beyond the given width and height, hence the -1 that
    // keeps it inside the pane.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- context menu and routing ---------------------------------------------------------------

void CEmbeddedChildDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    CDialog::mousePressEvent(event);
}

void CEmbeddedChildDlg::ShowContextMenu(const QPoint &globalPos)
{
    // popup() returns before the user has chosen, so the menu must outlive this call; it is
    // deleted when the next one is built.
    delete m_pMenu;
    m_pMenu = new QMenu(this);
    m_pMenu->setObjectName(QStringLiteral("ItemDialog"));
    const struct {
        int id;
        QString text;
    } items[] = {{ID_EDIT_NEW, tr("&New")},
                 {ID_EDIT_DELETE, tr("&Delete")},
                 {0, QString()},
                 {ID_APPLY_OR_PICK, tr("Apply")},
                 {ID_PANE_CLEAR, tr("Clear")}};
    for (const auto &item : items) {
        // Id 0 marks the separator.
        if (item.id == 0) {
            m_pMenu->addSeparator();
            continue;
        }
        // A copy for the lambda, which runs long after the loop has ended.
        const int id = item.id;
        QAction *action = m_pMenu->addAction(item.text);
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
    }
    m_pMenu->popup(globalPos);
}

bool CEmbeddedChildDlg::OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    if (DispatchOwn(nID, nCode, pCmdUI, bProbe))
        return true;
    // Control ids below 0x8000 stay in the pane, and so do notifications with other codes. New and
    // Delete have no handler in this class; the view has both.
    if (nID >= kFirstCommandId && m_pView && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI))
        return m_pView->OnCmdMsg(nID, nCode, pCmdUI, bProbe);
    return false;
}

/*
 * Turns typed text into the id of a list item, either by a look-up when the field loses the focus
 * or through the pick list. The id is kept together with m_strChosenText, the text it was chosen
 * for; comparing that with the current text decides whether leaving the field needs a new look-up.
 * Text changes are sorted into three kinds: the user's (m_bUserEdit), the field's own
 * (m_nInternal) and, by elimination, the owner's. Message boxes and the pick list run nested event
 * loops in which the field may be destroyed, so a QPointer is checked after them before members
 * are used.
 */
#include "ui/controls/PopupEditCtrl.h"

#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "ui/controls/ControlSupport.h"
#include "ui/controls/F2SelectDlg.h"

#include "core/DaoErrorText.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <utility>

using hvdb::kNoId;

namespace {

hvdb::CDaoDatabase *documentDatabase()
{
    return g_pDoc ? &g_pDoc->m_db : nullptr;
}

} // namespace

// m_pCodeEdit stays null for a single field, and that is what the tests for a pair rely on.
CPopupEditCtrl::CPopupEditCtrl(int nID, QWidget *parent)
    : QLineEdit(parent), m_pNameEdit(this), m_lEntryId(kNoId)
{
    SetControlId(this, nID);
    setAccessibleName(tr("Item")); // the owner's label replaces it (CDialog::SetBuddy)
    // QLineEdit emits textEdited before textChanged, so the flag is already set when OnTextChanged
    // asks who made the change. A plain setText emits only textChanged.
    connect(this, &QLineEdit::textEdited, this, [this] { m_bUserEdit = true; });
    connect(this, &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
    OnCommand(ID_APPLY_OR_PICK, [this] { OpenPickList(); });
}

CPopupEditCtrl::~CPopupEditCtrl() = default;

// Both fields store the same two pointers, so each also points to itself; this is why the code
// compares with `this` before it updates a partner.
void CPopupEditCtrl::MakePair(CPopupEditCtrl *name, CPopupEditCtrl *code)
{
    name->m_pNameEdit = name;
    name->m_pCodeEdit = code;
    code->m_pNameEdit = name;
    code->m_pCodeEdit = code;
}

void CPopupEditCtrl::SetEntryId(std::int32_t id)
{
    m_lEntryId = id;
    // If the owner sets the text only after the id, OnTextChanged records the new text as the
    // chosen one, so either order works.
    m_strChosenText = text();
}

void CPopupEditCtrl::SetItem(const QString &text, std::int32_t id)
{
    setText(text); // an owner's change: the text becomes the chosen one
    setCursorPosition(0);
    SetEntryId(id);
}

QString CPopupEditCtrl::FlatText() const
{
    return text().isEmpty() ? QStringLiteral("--") : text();
}

QString CPopupEditCtrl::PickListPattern() const
{
    return LikeLiteral(text()) + u'*';
}

void CPopupEditCtrl::OnTextChanged()
{
    // Reads and resets the flag in one step, before the early return, so that it describes one
    // change only and a later setText is not taken for typing.
    const bool user = std::exchange(m_bUserEdit, false);
    if (m_nInternal > 0)
        return;
    if (user)
        NotifyChange();
    else
        m_strChosenText = text(); // the owner loads a text
}

void CPopupEditCtrl::NotifyChange()
{
    emit entryChanged();
    // The entry id and the chosen text should be up to date before this call, because a handler
    // may read them at once.
    if (CCmdTarget *target = FindParentTarget(this))
        target->SendCommand(ControlId(this), EN_CHANGE);
}

bool CPopupEditCtrl::SetTextInternal(const QString &newText)
{
    if (text() == newText)
        return false;
    // While the counter is above zero OnTextChanged does nothing: the change is neither reported
    // as typing nor recorded as an owner's load. The caller updates the id and the chosen text and
    // notifies.
    ++m_nInternal;
    setText(newText);
    setCursorPosition(0);
    --m_nInternal;
    return true;
}

void CPopupEditCtrl::TakeItem(const QString &newText, std::int32_t id)
{
    // SetTextInternal has to stand on the left of ||, or a differing id would skip setting the
    // text. A new id under an unchanged text counts as a change as well.
    const bool changed = SetTextInternal(newText) || m_lEntryId != id;
    m_lEntryId = id;
    m_strChosenText = newText;
    if (changed)
        NotifyChange();
}

// ---- focus ------------------------------------------------------------------------------------

void CPopupEditCtrl::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    OnSetfocus();
}

void CPopupEditCtrl::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The window losing the activation (another program, a menu, a box) is no leaving of the
    // field: the focus comes back to it.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        // The text is not resolved here; the field is only drawn flat until the focus returns.
        m_bHasFocus = false;
        update();
        return;
    }
    OnKillfocus();
}

void CPopupEditCtrl::OnSetfocus()
{
    m_bHasFocus = true;
    update();
}

void CPopupEditCtrl::OnKillfocus()
{
    // Resolving can show a message box, and the field may be gone by the time it closes.
    QPointer<CPopupEditCtrl> self(this);
    ResolveText();
    if (!self)
        return;
    m_bHasFocus = false;
    update();
}

void CPopupEditCtrl::ResolveText()
{
    // The question below runs a nested event loop: a second focus change meanwhile must not
    // start a second look-up.
    if (m_bResolving)
        return;
    const QString current = text();
    if (current.isEmpty()) {
        // Comes before the tests of the settings, so an emptied field loses its id even where
        // look-ups on leaving are switched off or no query is set.
        m_lEntryId = kNoId;
        m_strChosenText.clear();
        if (m_pCodeEdit && m_pCodeEdit != this)
            m_pCodeEdit->TakeItem(QString(), kNoId);
        return;
    }
    if (!m_bResolveOnKillFocus || m_strQuery.isEmpty() || m_bPickListOpen)
        return;
    // Typing something else and then restoring the chosen text also ends here and keeps the id. A
    // text without an id is looked up even if it equals the chosen one.
    if (m_lEntryId != kNoId && current == m_strChosenText)
        return; // the item chosen for this text stays chosen
    m_bResolving = true;
    QPointer<CPopupEditCtrl> self(this);
    Lookup(current);
    if (self)
        m_bResolving = false;
}

CLookupQuery::Request CPopupEditCtrl::LookupRequest(const QString &pattern) const
{
    CLookupQuery::Request request{m_strQuery, m_strParamName, pattern, std::nullopt};
    // The filter field's id is passed on whatever it is, including kNoId; without a filter field
    // the request carries no FilterId.
    if (m_pFilterEdit)
        request.filterId = m_pFilterEdit->GetEntryId();
    return request;
}

void CPopupEditCtrl::Lookup(const QString &current)
{
    // "Acme" is looked up as "Acme*", so the first name that begins with it wins; with exact match
    // "EUR" stays "EUR".
    QString pattern = LikeLiteral(current);
    if (!m_bExactMatch)
        pattern += u'*';
    const CLookupQuery::Request request = LookupRequest(pattern);
    const bool pair = m_pNameEdit && m_pCodeEdit;
    std::optional<CLookupQuery::Row> row;
    try {
        row = CLookupQuery::FindFirst(documentDatabase(), request, m_strDisplayField, pair);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CPopupEditCtrl::OnKillfocus() %d: %s\n", e), MB_ICONSTOP);
        return;
    }
    if (row) {
        if (pair) {
            // The partner takes its half of the row through TakeItem and sends its own
            // notification if something changed. At that moment this field still holds its
            // previous text and id, so a handler that needs both fields should wait for this
            // field's notification below.
            for (CPopupEditCtrl *other : {m_pNameEdit, m_pCodeEdit}) {
                if (other != this)
                    other->TakeItem(other == m_pNameEdit ? row->text : row->code, row->entryId);
            }
            // Set silently, because the id and the chosen text have to follow before the single
            // NotifyChange.
            SetTextInternal(this == m_pNameEdit ? row->text : row->code);
        } else {
            SetTextInternal(row->text);
        }
        m_lEntryId = row->entryId;
        m_strChosenText = text();
        NotifyChange(); // also when the text stayed as typed: the id may be another
        return;
    }
    if (!m_bOfferToAdd)
        return;
    QPointer<CPopupEditCtrl> self(this);
    const int answer = AfxMessageBox(LoadString(IDS_UNFAMILIAR_ITEM), MB_YESNO | MB_ICONQUESTION);
    if (!self)
        return;
    if (answer == IDYES)
        AddNewItem(request);
    else
        Decline();
}

void CPopupEditCtrl::AddNewItem(const CLookupQuery::Request &request)
{
    // An unknown text typed into the code field still needs a name for the new item: it comes from
    // the name field, or from the placeholder string if that is blank. For a single field
    // m_pNameEdit is the field itself.
    QString name = m_pNameEdit ? m_pNameEdit->text() : QString();
    if (name.isEmpty())
        name = LoadString(IDS_EMPTY);
    CLookupQuery::Fields fields{{m_strDisplayField, hvdb::Value(name)}};
    if (m_pCodeEdit && !m_pCodeEdit->text().isEmpty())
        fields.emplace_back(QStringLiteral("Code"), hvdb::Value(m_pCodeEdit->text()));
    // Runs last, so an override finds the display column and any code already in the list.
    FillNewRecord(fields);
    std::int32_t id = kNoId;
    try {
        id = CLookupQuery::AddItem(documentDatabase(), request, fields);
    } catch (const hvdb::CDaoException &e) {
        AfxReportException(e);
        return;
    }
    // Reached only after the item was added, so a failure leaves the id alone. Recording the text
    // as chosen keeps the next leaving of the field from looking it up again.
    m_lEntryId = id;
    m_strChosenText = text();
    // When this is the code field the first test fails, and the name field receives the name and
    // the new id in the second branch.
    if (m_pCodeEdit && m_pCodeEdit != this)
        m_pCodeEdit->TakeItem(QString(), id);
    else if (m_pNameEdit && m_pNameEdit != this)
        m_pNameEdit->TakeItem(name, id);
    NotifyChange();
}

void CPopupEditCtrl::Decline()
{
    TakeItem(QString(), kNoId);
    if (m_pCodeEdit && m_pCodeEdit != this)
        m_pCodeEdit->TakeItem(QString(), kNoId);
}

void CPopupEditCtrl::FillNewRecord(CLookupQuery::Fields &) {}

// ---- pick list --------------------------------------------------------------------------------

void CPopupEditCtrl::OpenPickList()
{
    // Set before the dialog takes the focus: it makes ResolveText leave a typed text alone and
    // paintEvent keep the normal edit look while the list is up.
    m_bPickListOpen = true;
    QPointer<CPopupEditCtrl> self(this);
    CF2SelectDlg dlg(this);
    dlg.m_strQuery = m_strQuery;
    dlg.m_strDisplayField = m_strDisplayField;
    dlg.m_strParamName = m_strParamName;
    dlg.m_strPattern = PickListPattern();
    // An id of 0 reaches the dialog as "no filter parameter", unlike in LookupRequest, which
    // passes the value on.
    if (m_pFilterEdit)
        dlg.m_lFilterId = m_pFilterEdit->GetEntryId();
    const int result = dlg.DoModal();
    if (!self)
        return;
    if (result == IDOK) {
        ApplyChoice(dlg.m_strResult, dlg.m_lResultId);
        if (CCmdTarget *target = FindParentTarget(this))
            target->PostCommand(ID_PRIVATE_REQUERY);
    }
    m_bPickListOpen = false;
    update();
}

void CPopupEditCtrl::ApplyChoice(const QString &chosenText, std::int32_t id)
{
    // Whichever field of a pair opened the list, the chosen text belongs in the name field; the
    // list returns no code.
    if (m_pNameEdit && m_pCodeEdit) {
        m_pNameEdit->TakeItem(chosenText, id);
        if (m_pCodeEdit != m_pNameEdit)
            m_pCodeEdit->TakeItem(QString(), id);
    } else {
        TakeItem(chosenText, id);
    }
}

// ---- mouse, keys and painting -----------------------------------------------------------------

void CPopupEditCtrl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The press does not reach QLineEdit, so it moves neither the cursor nor the selection.
        event->accept();
        OpenPickList();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CPopupEditCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button has opened the pick list already; the menu key opens it too.
    event->accept();
    // A context menu event caused by the mouse follows a right press that was already handled, so
    // acting on it would open the list a second time.
    if (event->reason() == QContextMenuEvent::Keyboard)
        OpenPickList();
}

void CPopupEditCtrl::keyPressEvent(QKeyEvent *event)
{
    // F2 reaches the field itself where no accelerator table translates it.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        // Only the bare key counts; F2 with Shift, Ctrl or Alt goes on to QLineEdit.
        event->accept();
        OpenPickList();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CPopupEditCtrl::paintEvent(QPaintEvent *event)
{
    // The flat look below is only for a field that is neither being edited nor waiting for its
    // pick list.
    if (m_bHasFocus || m_bPickListOpen) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.fillRect(rect(),
               m_crBackground.isValid() ? m_crBackground : palette().color(QPalette::Button));
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0); // where the edit puts its text
    // A disabled field ignores m_crText, so that it still looks disabled.
    p.setPen(isEnabled() ? m_crText : palette().color(QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fontMetrics().elidedText(FlatText(), Qt::ElideRight, r.width()));
}

// ---- F2 routing -------------------------------------------------------------------------------

bool ForwardCommandToFocusedEdit(int nID)
{
    // May be null; the casts then yield null too and the answer is false.
    QWidget *focus = QApplication::focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        return combo->isEditable();
    // One-line and several-line edits alike (the notes page's field is one of the latter).
    if (!qobject_cast<QLineEdit *>(focus) && !qobject_cast<QPlainTextEdit *>(focus))
        return false;
    // A cross-cast, since QWidget and CCmdTarget are unrelated bases that meet only in the
    // concrete class. A plain edit gives null and receives nothing, yet the answer is still true,
    // so the caller does not route the command further.
    if (auto *target = dynamic_cast<CCmdTarget *>(focus))
        target->SendCommand(nID);
    return true;
}

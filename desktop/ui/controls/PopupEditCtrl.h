#pragma once

#include "ui/framework/CmdTarget.h"

#include "core/LookupQuery.h"

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <cstdint>

// The look-up edit: the field in which the user names a list item (client, project, activity,
// expense type, account, payee, currency, category) of a stored look-up query.
//
// Settings, made by the creator before the field is used: the query, its pattern parameter and
// display column, exact match, the two switches, the partner fields (MakePair) and the filter
// field. A single field is its own name edit (the constructor makes it so).
//
// Leaving the field (ResolveText):
// - an emptied text resets the entry id (and, in a pair, empties the code field and its id);
// - a text the user changed since the last choice is looked up with the text as a literal name
//   (its * ? # [ match themselves) followed by "*", or alone with exact match, and "FilterId" the
//   filter field's entry id: the first row found fills the text (in a pair both texts) and the
//   entry id(s); nothing found asks "Unfamiliar item. Add new?": Yes adds the item (display column
//   from the name field or "(Empty)", Code from the code field, FillNewRecord) and keeps its id, No
//   empties the field;
// - a text the user did not change keeps the item chosen for it (by the pick list, a look-up, or
//   the owner's SetItem / SetEntryId), so tabbing through a field never switches to another item
//   of the same name.
// A look-up the engine refuses shows "CPopupEditCtrl::OnKillfocus() %d: %s" and changes nothing;
// a failed addition is reported with the engine's description and adds nothing, and the text
// stays.
//
// The right mouse button, F2 (also through the accelerator command ID_APPLY_OR_PICK that
// ForwardCommandToFocusedEdit forwards) and the context-menu key open the pick list
// (CF2SelectDlg) on the text followed by "*"; a choice sets text and id (in a pair: the name, both
// ids, an empty code text) and posts ID_PRIVATE_REQUERY to the parent command target.
//
// Notifications: every change of text or id that the user or the field itself makes (typing, a
// look-up, a choice, an addition) sends EN_CHANGE with the control id to the nearest command
// target above the field (dialog, page or view) and emits entryChanged(); a successful look-up
// sends it even when the text stayed the same. Changes the owner makes (setText, data exchange,
// SetItem, SetEntryId) notify nothing.
//
// Unfocused, the field is drawn flat: the background colour, the text (or "--" when empty) in
// the text colour, with an ellipsis when it does not fit.
class CPopupEditCtrl : public QLineEdit, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CPopupEditCtrl(int nID, QWidget *parent = nullptr);
    ~CPopupEditCtrl() override;

    // Makes `name` and `code` a name/code pair: each knows the other, so that resolving either
    // fills both texts and both ids.
    static void MakePair(CPopupEditCtrl *name, CPopupEditCtrl *code);

    // The id of the item the text stands for; hvdb::kNoId for none.
    std::int32_t GetEntryId() const { return m_lEntryId; }
    // The owner's load of a record: the id of the item the current text stands for (or the
    // text about to be set). Notifies nothing.
    void SetEntryId(std::int32_t id);
    // The owner's load: text and id together. Notifies nothing.
    void SetItem(const QString &text, std::int32_t id);

    // Runs what leaving the field runs, now: for owners that read the id while the field still
    // has the focus (Enter on a default button). Failures as described above.
    void ResolveText();
    // Runs the pick list; see above.
    virtual void OpenPickList();
    bool IsPickListOpen() const { return m_bPickListOpen; }
    // What the field shows while it is drawn flat: its text, or "--" when it is empty.
    QString FlatText() const;

    // Settings.
    bool m_bResolveOnKillFocus = true;       // look the text up when the field loses the focus
    bool m_bOfferToAdd = true;               // ask to add an item when nothing matches
    CPopupEditCtrl *m_pCodeEdit = nullptr;   // the field showing the item's code (or none)
    CPopupEditCtrl *m_pNameEdit = nullptr;   // the field showing the item's name
    CPopupEditCtrl *m_pFilterEdit = nullptr; // its entry id is passed as "FilterId"
    QString m_strDisplayField = QStringLiteral("Name");   // the currency fields use "[Code]"
    QString m_strQuery;                                   // the stored query's name
    QString m_strParamName = QStringLiteral("[strLike]"); // code fields: "[strCode]", "strCode"
    bool m_bExactMatch = false; // the text alone is the pattern (currency fields)
    QColor m_crText = QColor(0, 64, 128);
    QColor m_crBackground; // invalid: the palette's button colour

signals:
    void entryChanged();

protected:
    // Adds the columns of an item added through "Add new?" beyond the display column and Code.
    virtual void FillNewRecord(CLookupQuery::Fields &fields);
    // Takes a pick-list choice (text and id), as OpenPickList does before it posts the requery.
    void ApplyChoice(const QString &text, std::int32_t id);
    // The literal pattern of the text followed by "*".
    QString PickListPattern() const;

    void OnSetfocus();
    void OnKillfocus();

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    bool m_bPickListOpen = false;

private:
    void OnTextChanged();
    void NotifyChange();
    // Sets the text as the field's own change (no owner load); true when it changed.
    bool SetTextInternal(const QString &text);
    // Gives the field an item as the field's own choice; notifies when the text changed.
    void TakeItem(const QString &text, std::int32_t id);
    CLookupQuery::Request LookupRequest(const QString &pattern) const;
    void Lookup(const QString &text);
    void AddNewItem(const CLookupQuery::Request &request);
    void Decline();

    std::int32_t m_lEntryId;
    QString m_strChosenText; // the text the entry id was chosen for
    bool m_bHasFocus = false;
    bool m_bResolving = false; // a look-up (and its question) is running
    bool m_bUserEdit = false;  // the text change under way comes from the user
    int m_nInternal = 0;       // the field itself is setting its text
};

// F2 routing of the dialogs and views: when the widget with the keyboard focus is an edit, it
// gets command nID (a look-up or shortcut edit acts on it, a plain edit ignores it) and the answer
// is true; an editable combo box takes the command and ignores it, as its edit does. Otherwise
// the answer is false and the caller lets the command route on.
bool ForwardCommandToFocusedEdit(int nID);

#pragma once

#include "ui/framework/Dialog.h"

#include "core/ItemRecord.h"

#include <QString>

#include <cstdint>

class CItemList;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The detail pane beside an item list's grid: a child dialog showing the list's current row with
// Name, Code, Private and Handheld (and the fields a list adds), stored with Apply.
//
// It is either detached (no record, fields empty, Apply disabled) or attached to the list's
// recordset with the bookmark of the record it shows. A change of a field enables Apply while a
// record is shown; a load, Apply and Clear disable it again. Apply (the button, Enter, F2, the
// context menu) stores the fields in one transaction: a database error is shown as
// "CEmbeddedChildDlg::OnApply() <code>: <description>", everything is rolled back, the fields are
// kept and Apply stays enabled. An empty name is refused with a message, so that no item drops
// out of its list. Escape does nothing. Commands it does not handle go on to the view when they
// are command ids (32768 and above).
class CEmbeddedChildDlg : public CDialog
{
    Q_OBJECT
public:
    // nTemplateID: the pane's template (146 ...); tableId: the list's tblSync table id.
    CEmbeddedChildDlg(int nTemplateID, std::int32_t tableId, CItemList *pView);
    ~CEmbeddedChildDlg() override;

    // Creates the pane as a child of the view's form at its template position.
    void CreatePane(QWidget *form);

    // The list's recordset (the data source's), or nullptr.
    void SetRecordset(hvdb::CDaoRecordset *recordset);
    bool HasRecord() const { return m_record.IsAttached(); }

    // Loads the record the recordset stands on and keeps its bookmark; Apply is disabled. A
    // database error is reported and the pane shows what it had filled.
    virtual void LoadFromRecord();
    // Detaches the recordset and empties the fields; Apply is disabled.
    virtual void ClearFields();
    // Stores the fields (see above); true when they were stored, false when nothing was stored
    // (no record, a value refused, a database error).
    virtual bool OnApply();
    bool IsApplyEnabled() const;
    // The SyncId to store for the Handheld box: CSyncRecordQuery::SetHH with the record's SyncId,
    // the box and the table id.
    virtual std::int32_t SyncIdFromHandheld(bool on);
    // A field changed: Apply is enabled while a record is shown.
    virtual void OnFieldChanged();

    CItemList *View() const { return m_pView; }
    std::int32_t TableId() const { return m_lTableId; }
    // The context menu ("ItemDialog": New, Delete, Apply, Clear) shown last, for tests.
    QMenu *ContextMenu() const { return m_pMenu; }

    bool OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI = nullptr, bool bProbe = false) override;

protected:
    // The list's own fields of the current record: read (may throw hvdb::CDaoException) and
    // written. SaveExtraFields may refuse a value (it shows why) by answering false.
    virtual void LoadExtraFields() {}
    virtual bool SaveExtraFields(CItemRecord::Fields &) { return true; }
    // Runs before Apply reads the controls (the project pane looks up typed client names).
    virtual void BeforeApply() {}

    void DoDataExchange(CDataExchange *pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Template building, in the pane's dialog units.
    void Place(QWidget *w, int x, int y, int cx, int cy);
    QLabel *AddLabel(const QString &text, int x, int y, int cx, QWidget *buddy = nullptr);
    // Name and Code with their labels, Private, Handheld (with the handheld bitmap beside it)
    // and Apply, at the template's rows.
    struct CommonRows {
        const char *nameLabel;
        int nameY;
        const char *codeLabel;
        int codeY;
        int codeWidth;
        int privateY;
        int handheldY;
    };
    void BuildCommon(const CommonRows &rows);
    // An edit or check box whose change counts as a field change.
    void WatchField(int nID);

    CItemRecord m_record;
    CItemList *m_pView;
    const std::int32_t m_lTableId;
    int m_bHandheld = 0;
    int m_bPrivate = 0;
    QString m_strCode;
    QString m_strName;
    QLineEdit *m_pNameEdit = nullptr;
    QPushButton *m_pApply = nullptr;
    QCheckBox *m_pPrivate = nullptr;

private:
    void ShowContextMenu(const QPoint &globalPos);

    QMenu *m_pMenu = nullptr;
};

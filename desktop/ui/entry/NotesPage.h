#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/PropertyPage.h"

#include <QString>

#include <memory>

class CMemoRecord;
class CShortcutMemoEdit;

// "Notes" (template 135), the entry dialogs' page of the entry's notes memo: one several-line
// field with shortcut phrases (CShortcutMemoEdit, 1058). The owner gives it a SELECT that returns
// the memo as "Memo" before the page is first shown; the page opens its own recordset on it when
// it initialises (the first time the tab is shown), shows the memo, and SaveMemo writes it back.
// A page never shown writes nothing. Keys go through accelerator table IDR_ENTRY_ACCEL; its
// commands (Delete, More/Less, F2) travel from the page to the sheet and on to the dialog.
class CNotesPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_NOTES_PAGE;

    CNotesPage();
    ~CNotesPage() override;

    // The owner's SELECT ("SELECT tblTime.Notes AS [Memo] FROM tblTime WHERE ...").
    void SetSQL(const QString &sql) { m_strSQL = sql; }
    QString SQL() const { return m_strSQL; }
    // The page now shows another entry: when it was initialised, it reopens its recordset on the
    // new SELECT and shows that memo (as OnInitDialog does, with its report on failure);
    // otherwise it only takes the SELECT.
    void Retarget(const QString &sql);

    // Writes the field's text into the memo when the page has a recordset (an empty text stores
    // an empty memo, not NULL). The engine's exceptions are not caught here: they pass on to the
    // owner's save.
    void SaveMemo();
    bool HasRecordset() const;

    CShortcutMemoEdit *MemoEdit() const { return m_pMemo; }

protected:
    bool OnInitDialog() override;

private:
    void OpenMemo();

    std::unique_ptr<CMemoRecord> m_pRecord;
    QString m_strSQL;
    CShortcutMemoEdit *m_pMemo;
};

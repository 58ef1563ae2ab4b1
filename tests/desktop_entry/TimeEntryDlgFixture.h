#pragma once

// The time entry dialog driven without its modal loop: constructed, initialised, its controls
// set as a user sets them and its commands sent.

#include "desktop_entry/EntryFixture.h"

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"
#include "ui/controls/CategoryEdit.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/entry/NotesPage.h"
#include "ui/entry/ShortcutMemoEdit.h"
#include "ui/entry/TimeDetailsPage.h"
#include "ui/entry/TimeEntryDlg.h"
#include "ui/entry/TimeEntryPropSheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace entrytest {

class TimeEntryDlgTest : public EntryFixture
{
protected:
    std::unique_ptr<CTimeEntryDlg> open(std::int32_t timeId)
    {
        auto dlg = std::make_unique<CTimeEntryDlg>();
        dlg->m_lTimeId = timeId;
        dlg->EnsureInitialized();
        return dlg;
    }
    static QString text(const CDialog &dlg, int id) { return dlg.GetDlgItemText(id); }
    // Sets a field's text as the owner does (no notification of a user edit).
    static void set(CDialog &dlg, int id, const QString &value) { dlg.SetDlgItemText(id, value); }
    // Types into an edit or an editable combo box, replacing its text.
    static void type(QWidget *w, const QString &value)
    {
        QLineEdit *edit = qobject_cast<QLineEdit *>(w);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, value);
    }
    static bool checked(const CDialog &dlg, int id)
    {
        return qobject_cast<QAbstractButton *>(dlg.GetDlgItem(id))->isChecked();
    }
    static void click(CDialog &dlg, int id)
    {
        auto *b = qobject_cast<QAbstractButton *>(dlg.GetDlgItem(id));
        ASSERT_NE(b, nullptr) << id;
        b->click();
    }
    // The dialog's end code: 0 while it has not ended.
    static int ended(const CDialog &dlg) { return dlg.result(); }
    static CPopupEditCtrl *lookup(const CDialog &dlg, int id)
    {
        return dlg.DlgItem<CPopupEditCtrl>(id);
    }
    // Chooses a billing item as the user does.
    static void chooseBilling(CTimeEntryDlg &dlg, int index)
    {
        QComboBox *billing = dlg.DetailsPage()->Billing();
        billing->setCurrentIndex(index);
        emit billing->activated(index);
    }
    static void showNotes(CTimeEntryDlg &dlg) { dlg.Sheet()->Tabs()->setCurrentIndex(1); }
};

} // namespace entrytest

/*
 * Shows one memo field from the database in a text edit and writes it back on request. Opening is
 * delayed until the page is initialised, and the record then stays open for SaveMemo. Whether a
 * record is held decides if saving does anything, so a page whose memo could not be read never
 * overwrites it.
 */
#include "ui/entry/NotesPage.h"

#include "ui/entry/ShortcutMemoEdit.h"
#include "ui/framework/AcceleratorTable.h"

#include "core/DaoErrorText.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MemoRecord.h"
#include "core/MessageBox.h"

#include <QVBoxLayout>

CNotesPage::CNotesPage()
    : CPropertyPage(IDD, QStringLiteral("Notes")), m_pMemo(new CShortcutMemoEdit(IDC_MEMO, this))
{
    m_pMemo->setAccessibleName(QStringLiteral("Notes"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pMemo);
    CAcceleratorTable::Attach(this, IDR_ENTRY_ACCEL, this);
}

CNotesPage::~CNotesPage() = default;

bool CNotesPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    OpenMemo();
    return true;
}

void CNotesPage::OpenMemo()
{
    // The old record goes first, so a failed open leaves none behind and a later save cannot write
    // to the previous entry.
    m_pRecord.reset();
    try {
        auto record = std::make_unique<CMemoRecord>(g_pDoc ? &g_pDoc->m_db : nullptr);
        record->Open(m_strSQL);
        m_pMemo->setPlainText(record->Text());
        // Kept only after both the open and the read succeeded.
        m_pRecord = std::move(record);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CNotesPage::OnInitDialog() %d: %s\n", e), MB_ICONSTOP);
    }
}

void CNotesPage::Retarget(const QString &sql)
{
    m_strSQL = sql;
    if (IsInitialized()) {
        // Emptied first, so that a failed open does not leave the previous entry's notes on show.
        m_pMemo->clear();
        OpenMemo();
    }
}

bool CNotesPage::HasRecordset() const
{
    return m_pRecord != nullptr;
}

void CNotesPage::SaveMemo()
{
    if (m_pRecord)
        m_pRecord->Save(m_pMemo->toPlainText());
}

/*
 * Asks for a typed word and turns it into the dialog's result. OnOK first reads the field into
 * m_strConfirm, then lets IsConfirmation decide between IDOK and IDCANCEL, so a caller need only
 * look at the result and not at the text.
 */
#include "ui/dialogs/PurgeConfirmDlg.h"

#include "resources/StringTable.h"
#include "ui/framework/DataExchange.h"

#include "core/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPurgeConfirmDlg::CPurgeConfirmDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(QStringLiteral("Purge Confirm"));
    QLabel *text = AddStatic(QStringLiteral("To purge all entries in the list type in \"Yes\" on "
                                            "the line below and tap OK. Undo is not available."));
    text->setWordWrap(true);
    text->setMinimumWidth(MapDialogSize(180, 0).width());
    QLineEdit *edit = AddEdit(IDC_CONFIRM_TEXT);
    text->setBuddy(edit);
    edit->setAccessibleName(QStringLiteral("Confirmation"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(edit);
    layout->addSpacing(8);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true),
                                    AddButton(IDCANCEL, QStringLiteral("Cancel"))}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool CPurgeConfirmDlg::IsConfirmation(const QString &typed)
{
    // Only the typed side is converted, so the resource string has to be in upper case to match.
    // Spaces aren't trimmed: a word typed with a trailing space doesn't confirm.
    return typed.toUpper() == LoadString(IDS_PURGE_CONFIRMATION);
}

void CPurgeConfirmDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_CONFIRM_TEXT, m_strConfirm);
}

void CPurgeConfirmDlg::OnOK()
{
    // This must come before the test below, which reads m_strConfirm. If the exchange fails, the
    // dialog stays open.
    if (!UpdateData(true))
        return;
    // One try only: a wrong word cancels the purge instead of asking again.
    EndDialog(IsConfirmation(m_strConfirm) ? IDOK : IDCANCEL);
}

/*
 * Builds a settings page with one wrapping check box and one file path field, and moves their
 * contents to and from the public members. The constructor creates the controls and lays them out,
 * and DoDataExchange pairs each control with its member. OnBrowse uses that pairing in both
 * directions: it saves the controls, changes the path member, then loads the controls again.
 */
#include "MultiUserPage.h"

#include "ConfigIds.h"
#include "DataExchange.h"
#include "DialogControls.h"
#include "WrapCheckBox.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CMultiUserPage::CMultiUserPage() : CConfigPage(IDD, QStringLiteral("Multi-user"))
{
    auto *check = new CWrapCheckBox(
        this, IDC_MULTI_USER_MODE,
        QStringLiteral("More than one PalmPilot will synchronize with the same PC database. "
                       "Time and expense entries will synchronize as before, but item lists "
                       "will always flow from PC (master) to handheld device (slave)."));
    // The wrapper goes into the layout, but the data exchange needs the real check box inside it,
    // so the member keeps that one.
    m_pMultiUserMode = check->Box();
    m_pLookupFile = NewEdit(this, IDC_LOOKUP_FILE, QString());
    QLabel *label =
        NewLabel(this, QStringLiteral("Database lookup table (optional)"), m_pLookupFile);
    QPushButton *browse = NewButton(this, IDC_BROWSE, QStringLiteral("Browse..."));
    auto *note = new QLabel(
        QStringLiteral("If you are using many PalmPilots assigned to different users with one "
                       "PC, enter or select your 'look-up table' above. You can use this "
                       "feature to sync different PalmPilots to different database files. "
                       "Read the manual to learn how to construct this table."),
        this);
    note->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(check);
    layout->addSpacing(12);
    auto *grid = new QGridLayout;
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(m_pLookupFile, 1, 0);
    grid->addWidget(browse, 1, 1);
    // Extra width goes to the path field; the button beside it keeps its own size.
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(note);
    layout->addStretch(1);
    connect(browse, &QPushButton::clicked, this, &CMultiUserPage::OnBrowse);
}

void CMultiUserPage::DoDataExchange(CDataExchange &dx)
{
    DDX_Check(dx, m_pMultiUserMode, m_nMultiUserMode);
    DDX_Text(dx, m_pLookupFile, m_strLookupFile);
    // The length check reads the member that DDX_Text fills, so it has to come after that call.
    DDV_MaxChars(dx, m_pLookupFile, m_strLookupFile, kMaxLookupChars);
}

void CMultiUserPage::OnBrowse()
{
    // The typed values are saved first because UpdateData(false) below reloads every control from
    // its member; without this, unsaved edits would be lost. When the exchange fails, no file
    // dialog opens.
    if (!UpdateData(true))
        return;
    // No owner window, an existing file, no default extension, "*.csv" to start with.
    QFileDialog dialog(nullptr, QStringLiteral("Open"), QString(),
                       QStringLiteral("Comma-delimited files (*.csv);;All files (*)"));
    dialog.setObjectName(QStringLiteral("browse"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    // On cancel the path member keeps the text just saved from the field.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_strLookupFile = dialog.selectedFiles().constFirst();
    UpdateData(false);
}

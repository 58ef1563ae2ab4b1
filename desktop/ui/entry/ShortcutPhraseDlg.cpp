/*
 * Builds a small modal form and ties its three controls to the dialog's public members. The
 * constructor creates each control under its id and lays it out, and DoDataExchange later finds it
 * by that same id, so an id changed in one place must change in the other. The exchange serves
 * both directions, filling the controls from the members and the members from the controls.
 */
#include "ui/entry/ShortcutPhraseDlg.h"

#include "ui/controls/ControlSupport.h"
#include "ui/framework/DataExchange.h"

#include "core/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CShortcutPhraseDlg::CShortcutPhraseDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(QStringLiteral("Edit Shortcut Phrase"));
    QLabel *phraseLabel = AddStatic(QStringLiteral("&Phrase (limit 255):"));
    auto *phrase = new QPlainTextEdit(this);
    SetControlId(phrase, IDC_PHRASE_TEXT);
    // Left alone, QPlainTextEdit takes Tab as text, and the keyboard could not move on to the
    // shortcut field.
    phrase->setTabChangesFocus(true);
    phrase->setFixedSize(MapDialogSize(181, 46));
    SetBuddy(phraseLabel, phrase);
    QLabel *shortcutLabel = AddStatic(QStringLiteral("&Shortcut (required):"));
    QLineEdit *shortcut = AddEdit(IDC_PHRASE_SHORTCUT);
    shortcut->setFixedWidth(MapDialogSize(83, 0).width());
    SetBuddy(shortcutLabel, shortcut);
    QCheckBox *handheld = AddCheckBox(IDC_PHRASE_HANDHELD, QStringLiteral("&Handheld"));
    handheld->setAccessibleName(QStringLiteral("Handheld"));
    QPushButton *ok = AddButton(IDOK, QStringLiteral("OK"), true);
    QPushButton *cancel = AddButton(IDCANCEL, QStringLiteral("Cancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(phraseLabel, 0, 0, 1, 3);
    grid->addWidget(phrase, 1, 0, 1, 3);
    grid->addWidget(shortcutLabel, 2, 0, 1, 3);
    grid->addWidget(shortcut, 3, 0);
    grid->addWidget(handheld, 3, 2, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setVerticalSpacing(4);
    grid->setRowMinimumHeight(4, MapDialogSize(0, 20).height());
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void CShortcutPhraseDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_PHRASE_TEXT, m_strPhrase);
    // Each length check follows the transfer of its own field, because it is given the member
    // which that transfer fills.
    DDV_MaxChars(pDX, IDC_PHRASE_TEXT, m_strPhrase, kMaxPhrase);
    DDX_Text(pDX, IDC_PHRASE_SHORTCUT, m_strShortcut);
    DDV_MaxChars(pDX, IDC_PHRASE_SHORTCUT, m_strShortcut, kMaxShortcut);
    DDX_Check(pDX, IDC_PHRASE_HANDHELD, m_bHandheld);
}

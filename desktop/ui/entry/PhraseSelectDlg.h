#pragma once

#include "ui/controls/F2SelectDlg.h"

// "Select Shortcut Phrase": the field-entry pick list over a dynaset of "qryGetPhrases" (every
// phrase, shown by its Text) with New, Edit and Delete, and without letter tabs, look-up box,
// Lookup and Clear, the list taking their room. New asks for a phrase (CShortcutPhraseDlg) and
// appends it; Edit changes the selected phrase in place (handheld mark first, then text and
// shortcut); Delete is the pick list's (the phrase's tblSync row marked deleted, table 34).
// Select returns the chosen phrase's EntryId and Text (m_lResultId, m_strResult). Engine
// failures in New and Edit are reported with the engine's description; what was written before
// the failure stays.
class CPhraseSelectDlg : public CF2SelectDlg
{
    Q_OBJECT
public:
    explicit CPhraseSelectDlg(QWidget *pParentWnd = nullptr);

protected:
    bool OnInitDialog() override;
    void OnNew();
    void OnEdit();
};

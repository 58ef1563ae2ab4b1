#pragma once

#include "ui/controls/F2SelectDlg.h"

// The category pick list: the field-entry pick list over a dynaset of "qryGetCategoriesTimeLike"
// or "qryGetCategoriesExpenseLike" with New, Edit and Delete enabled. New adds a category (name,
// code "T" or "E" by m_lTableId, a tblSync row when Handheld is ticked) and appends it to the
// list; Edit puts the selected category on the handheld or takes it off, renames it, and
// replaces its text in place. Delete is the pick list's. Engine failures in New and Edit are
// reported with the engine's description; what was written before the failure stays.
class CCategorySelectDlg : public CF2SelectDlg
{
    Q_OBJECT
public:
    explicit CCategorySelectDlg(QWidget *pParentWnd = nullptr);

protected:
    bool OnInitDialog() override;
    void OnNew();
    void OnEdit();
};

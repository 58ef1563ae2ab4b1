#pragma once

#include "ui/lists/EmbeddedChildDlg.h"

// The detail pane of the expense type list (template 150): Name, Code, Private and Handheld.
class CExpenseTypeChildDlg : public CEmbeddedChildDlg
{
    Q_OBJECT
public:
    explicit CExpenseTypeChildDlg(CItemList *pView);
};

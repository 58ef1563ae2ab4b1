#pragma once

#include "ui/lists/EmbeddedChildDlg.h"

// The detail pane of the paid-by account list (template 156, the payees'): Name, Code, Private and
// Handheld.
class CPaidByChildDlg : public CEmbeddedChildDlg
{
    Q_OBJECT
public:
    explicit CPaidByChildDlg(CItemList *pView);
};

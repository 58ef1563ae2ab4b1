#pragma once

#include "ui/lists/EmbeddedChildDlg.h"

// The detail pane of the payee list (template 156): Name, Code, Private and Handheld.
class CVendorChildDlg : public CEmbeddedChildDlg
{
    Q_OBJECT
public:
    explicit CVendorChildDlg(CItemList *pView);
};

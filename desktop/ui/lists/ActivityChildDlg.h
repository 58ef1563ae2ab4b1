#pragma once

#include "ui/lists/EmbeddedChildDlg.h"

// The detail pane of the activity list (template 148): Name, Code, Private and Handheld.
class CActivityChildDlg : public CEmbeddedChildDlg
{
    Q_OBJECT
public:
    explicit CActivityChildDlg(CItemList *pView);
};

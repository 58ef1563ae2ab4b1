#pragma once

#include "ui/framework/PropertySheet.h"

// The sheet around the client's contact page: a caption (the client's name) and a parent.
class CClientPropSheet : public CPropertySheet
{
    Q_OBJECT
public:
    CClientPropSheet(const QString &caption, QWidget *pParentWnd);
};

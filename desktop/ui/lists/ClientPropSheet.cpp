/*
 * Hands caption and parent to the base sheet and sets a fixed object name.
 */
#include "ui/lists/ClientPropSheet.h"

CClientPropSheet::CClientPropSheet(const QString &caption, QWidget *pParentWnd)
    : CPropertySheet(caption, pParentWnd)
{
    setObjectName(QStringLiteral("ClientPropSheet"));
}

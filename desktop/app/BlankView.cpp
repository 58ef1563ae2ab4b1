/*
 * Counts each requery command that reaches the blank view and writes the new total to the test
 * log.
 */
#include "BlankView.h"

#include "CommandIds.h"
#include "TestScript.h"

CBlankView::CBlankView(QWidget *parent) : CView(parent)
{
    setObjectName(QStringLiteral("BlankView"));
    OnCommand(ID_PRIVATE_REQUERY, [this] { OnRequery(); });
}

void CBlankView::OnRequery()
{
    ++m_nRequeries;
    TestScript::log(QStringLiteral("requery %1").arg(m_nRequeries));
}

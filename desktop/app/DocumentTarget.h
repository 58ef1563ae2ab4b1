#pragma once

#include "ui/framework/CmdTarget.h"

class CHoravantDoc;

// The document's place on the command route: its commands and their update handlers.
class CDocumentTarget : public CCmdTarget
{
public:
    explicit CDocumentTarget(CHoravantDoc *pDoc);
    ~CDocumentTarget() override;

private:
    CHoravantDoc *m_pDoc;
};

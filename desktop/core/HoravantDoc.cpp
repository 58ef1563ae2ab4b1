#include "HoravantDoc.h"

#include "Globals.h"

CHoravantDoc::CHoravantDoc()
{
    g_pDoc = this;
}

CHoravantDoc::~CHoravantDoc()
{
    g_pDoc = nullptr;
}

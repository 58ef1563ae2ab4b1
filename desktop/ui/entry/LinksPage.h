#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/PropertyPage.h"

// "Links" (template 137): a page with one list view, IDC_LINKS_LIST and no behaviour of its own;
// no sheet of the program adds it (CreateEntryPage makes it by its class name).
class CLinksPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_LINKS_PAGE;

    CLinksPage();
};

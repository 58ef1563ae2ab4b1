#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/PropertyPage.h"

// "Fields" (template 136): a page with one list view, IDC_FIELDS_LIST and no behaviour of its own;
// no sheet of the program adds it (CreateEntryPage makes it by its class name).
class CFieldsPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_FIELDS_PAGE;

    CFieldsPage();
};

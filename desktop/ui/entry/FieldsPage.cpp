/*
 * Builds a property page whose layout holds a single flat list without expand marks, so the list
 * resizes with the page.
 */
#include "ui/entry/FieldsPage.h"

#include "ui/controls/ControlSupport.h"

#include <QTreeWidget>
#include <QVBoxLayout>

CFieldsPage::CFieldsPage() : CPropertyPage(IDD, QStringLiteral("Fields"))
{
    auto *list = new QTreeWidget(this);
    SetControlId(list, IDC_FIELDS_LIST);
    list->setRootIsDecorated(false);
    list->setAccessibleName(QStringLiteral("Fields"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list);
}

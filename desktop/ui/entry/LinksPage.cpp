/*
 * Builds a property page holding one flat list, without expand marks, that its layout stretches
 * over the whole page.
 */
#include "ui/entry/LinksPage.h"

#include "ui/controls/ControlSupport.h"

#include <QTreeWidget>
#include <QVBoxLayout>

CLinksPage::CLinksPage() : CPropertyPage(IDD, QStringLiteral("Links"))
{
    auto *list = new QTreeWidget(this);
    SetControlId(list, IDC_LINKS_LIST);
    list->setRootIsDecorated(false);
    list->setAccessibleName(QStringLiteral("Links"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list);
}

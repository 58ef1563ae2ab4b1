#include "ui/dialogs/ModulesDlg.h"

#include "resources/StringTable.h"

#include "core/MessageBox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <ctime>

CModulesDlg::CModulesDlg(QWidget *pParentWnd)
    : CDialog(IDD, pParentWnd), m_names(CModuleTable::DesktopModuleNames()),
      m_folders(CModuleTable::DefaultSearchFolders())
{
    setWindowTitle(QStringLiteral("Modules Used By This Program"));
    auto *list = new QTreeWidget(this);
    list->setObjectName(QString::number(IDC_MODULE_LIST));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAccessibleName(QStringLiteral("Modules"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true)}));
    resize(900, 420);
}

QString CModulesDlg::FormatDate(const QDateTime &t)
{
    if (!t.isValid())
        return {};
    const std::time_t secs = t.toSecsSinceEpoch();
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[64];
    const size_t n = std::strftime(buf, sizeof buf, "%B %d, %Y", &tm);
    return QString::fromLocal8Bit(buf, qsizetype(n));
}

QStringList CModulesDlg::ColumnTexts(const CModuleTable::Record &r)
{
    return {r.name,
            r.found ? r.path : QStringLiteral("Not Found"),
            r.fileVersion,
            r.productVersion,
            r.found && r.size >= 0 ? CrtFormat("%d bytes", int(r.size)) : QString(),
            r.found ? FormatDate(r.created) : QString(),
            r.found ? FormatDate(r.modified) : QString()};
}

bool CModulesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto *list = findChild<QTreeWidget *>(QString::number(IDC_MODULE_LIST));
    static const struct {
        const char *title;
        int width;
    } kColumns[] = {{"Name", 100},
                    {"Path", 300},
                    {"File Version Info", 100},
                    {"Product Version Info", 120},
                    {"Filesize", 100},
                    {"Date Created", 150},
                    {"Date Last Modified", 150}};
    QStringList titles;
    for (const auto &c : kColumns)
        titles << QString::fromLatin1(c.title);
    list->setHeaderLabels(titles);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        list->setColumnWidth(i, kColumns[i].width);

    CModuleTable table;
    table.Search(m_names, m_folders);
    table.AddLoadedFrom({QCoreApplication::applicationDirPath(), CModuleTable::PluginFolder()});
    for (const CModuleTable::Record &r : table.records())
        new QTreeWidgetItem(list, ColumnTexts(r));
    return true;
}

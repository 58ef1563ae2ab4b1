/*
 * Shows the module search as a seven-column table with an OK button. The constructor only builds
 * the widgets and fixes the names and folders; the search itself runs in OnInitDialog, which
 * DoModal calls before the dialog appears. The list is not kept in a member but found again by its
 * object name, so the name set in the constructor and the one looked up must stay the same.
 */
#include "ModulesDlg.h"

#include "ConfigIds.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CModulesDlg::CModulesDlg(bool bWin32s, QWidget *parent)
    : QDialog(parent), m_names(CModuleSearch::ConfigModuleNames()),
      m_folders(CModuleSearch::DefaultFolders(bWin32s))
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Modules Used By This Program"));
    setAccessibleName(windowTitle());
    auto *list = new QTreeWidget(this);
    list->setObjectName(QString::number(IDC_MODULE_LIST));
    list->setAccessibleName(QStringLiteral("Modules"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(IDOK));
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    resize(900, 480);
}

int CModulesDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CModulesDlg::OnInitDialog()
{
    // Titles and least widths, in the order in which ColumnTexts returns its texts.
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
    auto *list = findChild<QTreeWidget *>(QString::number(IDC_MODULE_LIST));
    // DoModal may run more than once on the same dialog; without this the rows would pile up.
    list->clear();
    QStringList titles;
    for (const auto &c : kColumns)
        titles << QString::fromLatin1(c.title);
    list->setHeaderLabels(titles);
    CModuleSearch search;
    search.FillModuleList(m_names, m_folders);
    // Each item is appended to the list, which owns it, and holds its own texts, so the search
    // object may go when this method ends.
    for (const CModuleSearch::Record &r : search.records())
        new QTreeWidgetItem(list, CModuleSearch::ColumnTexts(r));

    // The widths are meant for the system's small dialog font: no column gets less than its
    // heading and its texts need, and the dialog shows every column when the screen allows.
    const QFontMetrics metrics = list->header()->fontMetrics();
    int total = 0;
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const int heading = metrics.horizontalAdvance(titles[i]) + 2 * metrics.averageCharWidth();
        // Done first so that columnWidth below reads the width the contents need. A column with a
        // least width of 100, a heading of 80 and contents of 140 ends at 140.
        list->resizeColumnToContents(i);
        list->setColumnWidth(i, std::max({kColumns[i].width, heading, list->columnWidth(i)}));
        total += list->columnWidth(i);
    }
    const QScreen *screen = this->screen();
    // The least widths add up to 1020, so the dialog asks for at least 1080. On a screen with 1024
    // available it gets 984, and the list scrolls sideways.
    const int available = screen ? screen->availableGeometry().width() - 40 : total + 60;
    resize(qMin(total + 60, available), height());
}

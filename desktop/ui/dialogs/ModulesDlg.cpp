/*
 * Shows a table of modules with their paths, versions, sizes and dates. OnInitDialog has a
 * CModuleTable do the search, turns each record into a row through ColumnTexts and then sizes the
 * columns and the dialog to fit. From then on an event filter on the list's viewport hands the
 * path column whatever width the others leave.
 */
#include "ui/dialogs/ModulesDlg.h"

#include "resources/StringTable.h"

#include "core/MessageBox.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <ctime>

// The names and folders are only defaults: they are read in OnInitDialog, so a caller can replace
// them between construction and DoModal.
CModulesDlg::CModulesDlg(QWidget *pParentWnd)
    : CDialog(IDD, pParentWnd), m_names(CModuleTable::DesktopModuleNames()),
      m_folders(CModuleTable::DefaultSearchFolders())
{
    setWindowTitle(QStringLiteral("Modules Used By This Program"));
    auto *list = new QTreeWidget(this);
    // The control id as object name is how OnInitDialog and eventFilter find the list again.
    list->setObjectName(QString::number(IDC_MODULE_LIST));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAccessibleName(QStringLiteral("Modules"));
    // A path too long for the screen keeps its start and its file name.
    list->setTextElideMode(Qt::ElideMiddle);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true)}));
    resize(900, 420);
}

void CModulesDlg::FitColumns(QTreeWidget *list)
{
    // Every column as wide as its heading and texts, the path column as wide as the rest of the
    // list leaves (FitPathColumn, at every resize), and the dialog as wide as all of them
    // need, within the screen.
    QHeaderView *header = list->header();
    // Otherwise the last column would take up the spare width meant for the path column.
    header->setStretchLastSection(false);
    int others = 0;
    for (int i = 0; i < list->columnCount(); ++i) {
        if (i == kPathColumn)
            continue;
        list->resizeColumnToContents(i);
        others += list->columnWidth(i);
    }
    const QAbstractItemView *view = list; // sizeHintForColumn is public there
    const int path =
        qMax(view->sizeHintForColumn(kPathColumn), header->sectionSizeHint(kPathColumn));
    list->setColumnWidth(kPathColumn, path);
    // Installed after the first measuring, so earlier resizes do not trigger FitPathColumn.
    // Installing it again for the same viewport does not make it run twice.
    list->viewport()->installEventFilter(this);

    // Sets aside room for the margins, the list's frame and a vertical scroll bar, so that the bar
    // does not cut into the columns when it appears.
    const QMargins margins = layout()->contentsMargins();
    const int chrome = margins.left() + margins.right() + 2 * list->frameWidth()
        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 4;
    int wanted = others + path + chrome;
    int height = 420;
    // The parent's screen is preferred, so the size fits where the dialog is likely to open.
    // Without any screen the wanted size is used unlimited.
    const QScreen *s = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect avail = s->availableGeometry();
        // On an available area 1000 wide and 400 high, the dialog gets at most 950 by 360.
        wanted = qMin(wanted, avail.width() * 19 / 20);
        height = qMin(height, avail.height() * 9 / 10);
    }
    resize(wanted, height);
}

// Gives the path column the remaining width. With a viewport of 900 and 640 taken by the others it
// gets 260; if the least width were 300, it would get 300 and the list would scroll by 40.
void CModulesDlg::FitPathColumn(QTreeWidget *list)
{
    int others = 0;
    for (int i = 0; i < list->columnCount(); ++i) {
        if (i != kPathColumn)
            others += list->columnWidth(i);
    }
    // On a screen too narrow for all columns the list scrolls sideways, the path still shown
    // as wide as its heading needs.
    const int least =
        qMax(list->header()->sectionSizeHint(kPathColumn), MapDialogSize(60, 0).width());
    list->setColumnWidth(kPathColumn, qMax(least, list->viewport()->width() - others));
}

bool CModulesDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on in either case, so the list still handles its own resize.
    if (event->type() == QEvent::Resize) {
        auto *list = findChild<QTreeWidget *>(QString::number(IDC_MODULE_LIST));
        if (list && watched == list->viewport())
            FitPathColumn(list);
    }
    return CDialog::eventFilter(watched, event);
}

// Formats the date in local time, with the month name from the C locale in force; an invalid date
// gives an empty text.
QString CModulesDlg::FormatDate(const QDateTime &t)
{
    if (!t.isValid())
        return {};
    const std::time_t secs = t.toSecsSinceEpoch();
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[64];
    // strftime returns 0 when the text does not fit the buffer, which also ends as an empty
    // string.
    const size_t n = std::strftime(buf, sizeof buf, "%B %d, %Y", &tm);
    return QString::fromLocal8Bit(buf, qsizetype(n));
}

// The order must match the headings in OnInitDialog, and the path must stay at kPathColumn. A
// module that was not found shows "Not Found" there and leaves size and dates blank.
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
    // Comes after Search so that plug-ins already listed by name are not added twice.
    table.AddLoadedFrom({QCoreApplication::applicationDirPath(), CModuleTable::PluginFolder()});
    for (const CModuleTable::Record &r : table.records())
        new QTreeWidgetItem(list, ColumnTexts(r));
    // Needs the rows in place, because the widths are measured from their texts.
    FitColumns(list);
    return true;
}

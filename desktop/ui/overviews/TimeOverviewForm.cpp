// The time overview's form: the filter band, the grid in place of its placeholder, the count and
// total statics below it, their layout, and the exchange between the controls and the members.
#include "ui/overviews/TimeOverview.h"

#include "core/CategoryRecord.h"
#include "core/Globals.h"
#include "core/ShortDate.h"
#include "core/TimeListTotals.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/CategoryEdit.h"
#include "ui/controls/ControlSupport.h"
#include "ui/controls/DateComboBox.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/grids/TimeCUGDataSource.h"
#include "ui/grids/TimeGrid.h"

#include "hvgrid/GridCell.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

// Margins of the form around the band and the grid, and the room below the grid for the
// count and total (the template's 30 to 40 pixels).
constexpr int kFormMargin = 6;
// LayOut keeps this strip free under the grid: the count and the total start 9 pixels below the
// grid and the total's label 10, so a smaller margin would cut them off at the lower edge.
constexpr int kGridBottomMargin = 34;
// Floor for the grid in LayOut, where a very low view would otherwise give a negative height.
constexpr int kMinGridHeight = 30;

// The column widths of the time grid, before they are scaled to its width.
constexpr int kColumnWidths[CTimeCUGDataSource::ColumnCount] = {65, 100, 90, 90, 90, 165, 40};
// Comes on top of the widths above, which add up to 640 before they are scaled.
constexpr int kSideHeadingWidth = 17;

// One entry of the Dates menu. The text is read as Latin-1, so other characters would come out
// wrong.
struct DatePreset {
    int command;
    const char *text;
};
// The menu shows the entries in this order.
const DatePreset kDatePresets[] = {
    {ID_DATE_TODAY, "Today"},
    {ID_DATE_TOMORROW, "Tommorrow"},
    {ID_DATE_YESTERDAY, "Yesterday"},
    {ID_DATE_THIS_WEEK, "This week"},
    {ID_DATE_THIS_MONTH, "This month"},
    {ID_DATE_THIS_YEAR, "This year"},
    {ID_DATE_ALL, "All"},
};

// Makes a label owned by parent. An nID of 0 means that the label gets no control id, as for "To"
// and "Category".
QLabel *addLabel(const QString &text, QWidget *buddy, QWidget *parent, int nID = 0)
{
    auto *label = new QLabel(text, parent);
    if (nID != 0)
        SetControlId(label, nID);
    // The field takes the label's text as its accessible name. This is a copy, so a later change
    // of the label must set the name again, as SetLabelTexts does.
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    return label;
}

} // namespace

// Makes the controls without placing those outside the band; LayOut does that. The grid is handed
// the raw pointer m_pDataSource holds at this moment, so the data source has to exist before this
// runs, and it stays the property of m_pDataSource.
void CTimeOverview::CreateControls()
{
    SetControlId(this, IDD);
    setAccessibleName(QStringLiteral("Time Entries"));
    m_pFilterBand = static_cast<QGroupBox *>(CreateFilterBand());

    // The grid's placeholder ("UG30 grid ctrl"), replaced by the grid at the initial update.
    auto *placeholder = new QWidget(this);
    SetControlId(placeholder, IDC_TIME_GRID);
    m_pGrid = new CTimeGrid(this);
    m_pGrid->setAccessibleName(QStringLiteral("Time entries"));
    m_pGrid->SetOwner(this);
    m_pGrid->SetTimeSource(m_pDataSource.get());

    // The three statics hold starting texts until ShowTotals puts in the real count and hours.
    m_pCountStatic = new QLabel(this);
    SetControlId(m_pCountStatic, IDC_ITEMS_FOUND);
    m_pCountStatic->setText(LoadString(IDS_ITEMS_FOUND));
    m_pTotalLabel = new QLabel(LoadString(IDS_TOTAL), this);
    SetControlId(m_pTotalLabel, IDC_TOTAL_LABEL);
    m_pTotalStatic = new QLabel(QStringLiteral("0.00"), this);
    SetControlId(m_pTotalStatic, IDC_TOTAL_HOURS);
    m_pTotalStatic->setAccessibleName(LoadString(IDS_TOTAL));
    m_pCountStatic->setAccessibleName(QStringLiteral("Entries found"));
}

// Creates the band's fields and sets up their lookups, then calls LayOutFilterBand. That call has
// to come last, because it uses the member pointers assigned here.
QWidget *CTimeOverview::CreateFilterBand()
{
    auto *band = new QGroupBox(QStringLiteral("Time Filter"), this);
    band->setAccessibleName(QStringLiteral("Time Filter"));

    m_pDatesButton = new QPushButton(QStringLiteral("Dates"), band);
    SetControlId(m_pDatesButton, IDC_DATES_BUTTON);
    m_pDatesMenu = new QMenu(QStringLiteral("_PopupDates_"), m_pDatesButton);
    SetControlId(m_pDatesMenu, IDR_DATES_MENU);
    // Each entry only sends its command id, which the lambda holds by value; no date is worked out
    // here.
    for (const DatePreset &p : kDatePresets) {
        QAction *action = m_pDatesMenu->addAction(QLatin1String(p.text));
        const int command = p.command;
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { SendCommand(command); });
    }

    m_pBeginDate = new CDateComboBox(IDC_BEGIN_DATE, band);
    m_pEndDate = new CDateComboBox(IDC_END_DATE, band);
    m_pCategory = new CCategoryEdit(IDC_FILTER_CATEGORY, band);
    m_pCategory->m_strQuery = QStringLiteral("qryGetCategoriesTimeLike");
    m_pCategory->m_lTableId = kTimeCategoryTableId;
    m_pClientName = new CPopupEditCtrl(IDC_FILTER_CLIENT, band);
    m_pClientName->m_strQuery = QStringLiteral("qryGetClientsLike");
    m_pClientCode = new CPopupEditCtrl(IDC_FILTER_CLIENT_CODE, band);
    m_pClientCode->m_strQuery = QStringLiteral("qryGetClientByCode");
    m_pClientCode->m_strParamName = QStringLiteral("[strCode]");
    CPopupEditCtrl::MakePair(m_pClientName, m_pClientCode);
    m_pProject = new CPopupEditCtrl(IDC_FILTER_PROJECT, band);
    m_pProject->m_strQuery = QStringLiteral("qryGetProjectPopup");
    // The project field refers to the client name field, so that one has to be created first.
    m_pProject->m_pFilterEdit = m_pClientName;
    m_pActivity = new CPopupEditCtrl(IDC_FILTER_ACTIVITY, band);
    m_pActivity->m_strQuery = QStringLiteral("qryGetActivitiesLike");
    // Name prefixes: the pick lists only help to type them.
    for (CPopupEditCtrl *edit : {m_pClientName, m_pClientCode, m_pProject})
        edit->m_bResolveOnKillFocus = false;

    m_pSearch = new QPushButton(QStringLiteral("Search"), band);
    SetControlId(m_pSearch, IDC_SEARCH);
    m_pSearch->setDefault(true);
    connect(m_pSearch, &QPushButton::clicked, this, [this] { SendCommand(IDC_SEARCH); });
    m_pPurge = new QPushButton(QStringLiteral("Purge..."), band);
    SetControlId(m_pPurge, IDC_PURGE);
    connect(m_pPurge, &QPushButton::clicked, this, [this] { SendCommand(IDC_PURGE); });

    LayOutFilterBand(band);
    return band;
}

// The band in two rows (dates and category; the three items) beside Search and Purge....
void CTimeOverview::LayOutFilterBand(QGroupBox *band)
{
    auto *icon = new QLabel(band);
    // Has to run before the pixmap is loaded: a path starting with ":/" names a Qt resource, and
    // the pixmap stays empty while that resource is not registered.
    hvres::initResources();
    icon->setPixmap(QPixmap(QStringLiteral(":/images/tree%1.png").arg(IDB_TREE_NODES)));
    icon->setAccessibleName(QStringLiteral("Time"));
    icon->setAlignment(Qt::AlignCenter);

    // These three labels are kept in members because their texts are the user's own terms, which
    // SetLabelTexts can put in again later.
    m_pClientLabel = addLabel(g_strAliasClient, m_pClientName, band, IDC_CLIENT_LABEL);
    m_pProjectLabel = addLabel(g_strAliasProject, m_pProject, band, IDC_PROJECT_LABEL);
    m_pActivityLabel = addLabel(g_strAliasActivity, m_pActivity, band, IDC_ACTIVITY_LABEL);
    // The code field and the first date have no label as buddy, so addLabel gives them no
    // accessible name and they get one here.
    m_pClientCode->setAccessibleName(QStringLiteral("Code"));
    m_pBeginDate->setAccessibleName(QStringLiteral("From"));

    // A date field holds a four-digit year and its drop-down arrow.
    const int dateWidth =
        m_pBeginDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"))
        + m_pBeginDate->sizeHint().height() + 16;
    // With both dates fixed in width, the category field, the only one with a stretch factor in
    // this row, takes up the rest.
    for (CDateComboBox *date : {m_pBeginDate, m_pEndDate})
        date->setFixedWidth(dateWidth);
    auto *dates = new QHBoxLayout;
    dates->addWidget(m_pDatesButton);
    dates->addSpacing(4);
    dates->addWidget(m_pBeginDate);
    dates->addSpacing(4);
    dates->addWidget(addLabel(QStringLiteral("To"), m_pEndDate, band));
    dates->addSpacing(4);
    dates->addWidget(m_pEndDate);
    dates->addSpacing(16);
    dates->addWidget(addLabel(QStringLiteral("Category"), m_pCategory, band));
    dates->addWidget(m_pCategory, 1);

    // The stretch factors 3, 1, 3 and 3 add up to 10, so the code field gets about a tenth of the
    // width the fields share and each of the others about three tenths.
    auto *items = new QHBoxLayout;
    items->addWidget(m_pClientLabel);
    items->addWidget(m_pClientName, 3);
    items->addWidget(new QLabel(QStringLiteral("["), band));
    items->addWidget(m_pClientCode, 1);
    items->addWidget(new QLabel(QStringLiteral("]"), band));
    items->addSpacing(8);
    items->addWidget(m_pProjectLabel);
    items->addWidget(m_pProject, 3);
    items->addSpacing(8);
    items->addWidget(m_pActivityLabel);
    items->addWidget(m_pActivity, 3);

    // Installs itself as the band's layout and takes over the two rows added below, so neither
    // needs deleting.
    auto *grid = new QGridLayout(band);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addLayout(dates, 0, 0);
    grid->addLayout(items, 1, 0);
    grid->addWidget(m_pSearch, 0, 1);
    grid->addWidget(m_pPurge, 1, 1);
    grid->addWidget(icon, 0, 2, 2, 1);
    // Only the column with the fields grows with the band; the buttons and the icon keep their
    // size.
    grid->setColumnStretch(0, 1);

    // Enter in a field of the band searches, as the form's default button would.
    const QList<QLineEdit *> edits = {m_pCategory,           m_pClientName,
                                      m_pClientCode,         m_pProject,
                                      m_pActivity,           m_pBeginDate->lineEdit(),
                                      m_pEndDate->lineEdit()};
    for (QLineEdit *edit : edits)
        connect(edit, &QLineEdit::returnPressed, this, [this] { SendCommand(IDC_SEARCH); });
}

// Puts the current terms into the labels and also into the accessible names, which would otherwise
// keep the old terms. The code field's name is fixed and is left alone.
void CTimeOverview::SetLabelTexts()
{
    m_pClientLabel->setText(g_strAliasClient);
    m_pProjectLabel->setText(g_strAliasProject);
    m_pActivityLabel->setText(g_strAliasActivity);
    m_pClientName->setAccessibleName(g_strAliasClient);
    m_pProject->setAccessibleName(g_strAliasProject);
    m_pActivity->setAccessibleName(g_strAliasActivity);
}

// The counterpart of ReadControlsIntoMembers. A date that is not set goes out as a null QDate.
// Only the category carries an id; the other items are set as bare text with kNoId, as the members
// hold no id for them.
void CTimeOverview::WriteMembersToControls()
{
    m_pBeginDate->SetDate(m_dtBeginDate.value_or(QDate()));
    m_pEndDate->SetDate(m_dtEndDate.value_or(QDate()));
    m_pClientName->SetItem(m_strClientName, hvdb::kNoId);
    m_pClientCode->SetItem(m_strClientCode, hvdb::kNoId);
    m_pProject->SetItem(m_strProject, hvdb::kNoId);
    m_pCategory->SetItem(m_strCategory, m_lCategoryId);
    m_pActivity->SetItem(m_strActivity, hvdb::kNoId);
}

// Returns false when either date cannot be read. Both dates go into locals first, so a good first
// date with a bad second one changes no member and the previous filter stays whole.
bool CTimeOverview::ReadControlsIntoMembers()
{
    // The fields that resolve their text do so now: Enter on Search leaves the focus where it is.
    m_pCategory->ResolveText();
    m_pActivity->ResolveText();
    QDate begin;
    QDate end;
    if (!m_pBeginDate->GetDate(begin) || !m_pEndDate->GetDate(end))
        return false;
    m_dtBeginDate = begin;
    m_dtEndDate = end;
    m_strClientName = m_pClientName->text();
    m_strClientCode = m_pClientCode->text();
    m_strProject = m_pProject->text();
    m_strCategory = m_pCategory->text();
    m_strActivity = m_pActivity->text();
    // Read after ResolveText above, so that the id goes with the text now in the field and not
    // with an earlier choice.
    m_lCategoryId = m_pCategory->GetEntryId();
    return true;
}

// Gives each column its width and default cell, then scales the widths. It reads m_nButtonTypeId,
// so the button cell type has to be known before this is called.
void CTimeOverview::SetUpColumns()
{
    m_pGrid->SetSH_Width(kSideHeadingWidth);
    GridCell cell;
    for (int col = 0; col < CTimeCUGDataSource::ColumnCount; ++col) {
        m_pGrid->SetColWidth(col, kColumnWidths[col]);
        // One cell object serves the whole loop. Starting again from the grid's default keeps the
        // settings of one column, such as read-only, from carrying over to the next.
        m_pGrid->GetGridDefault(&cell);
        switch (col) {
        case CTimeCUGDataSource::ColTime:
        case CTimeCUGDataSource::ColClient:
        case CTimeCUGDataSource::ColProject:
        case CTimeCUGDataSource::ColActivity:
            cell.SetCellType(m_nButtonTypeId);
            cell.SetReadOnly(true);
            cell.SetAlignment(GridCell::AlignLeft | GridCell::AlignVCenter);
            break;
        case CTimeCUGDataSource::ColReference:
            // Unlike the other columns handled here, this one is not made read-only; its text may
            // run over several lines, up to 255 characters.
            cell.SetCellTypeEx(GridCell::FlagTextMultiLine);
            cell.SetTextLimits(0, 255);
            break;
        case CTimeCUGDataSource::ColTotal:
            cell.SetAlignment(GridCell::AlignRight | GridCell::AlignVCenter);
            cell.SetReadOnly(true);
            break;
        // The columns not named above take the grid's default as it is.
        default:
            break;
        }
        m_pGrid->SetColDefault(col, &cell);
    }
    GridCell heading;
    // Row -1 is the heading row. The cell is fetched, changed and put back, so the heading keeps
    // its other settings while it lines up with the right-aligned numbers below.
    m_pGrid->GetCell(CTimeCUGDataSource::ColTotal, -1, &heading);
    heading.SetAlignment(GridCell::AlignRight | GridCell::AlignVCenter);
    m_pGrid->SetCell(CTimeCUGDataSource::ColTotal, -1, &heading);
    // Comes last because it scales the widths set in the loop, from the first column to the last.
    m_pGrid->FitToWindow(0, CTimeCUGDataSource::ColumnCount - 1);
}

void CTimeOverview::ShowTotals()
{
    m_pCountStatic->setText(CTimeListTotals::CountText(m_nCount));
    m_pTotalStatic->setText(CTimeListTotals::HoursText(m_dHours, g_bTimeAsDecimal));
    // The total is aligned to the right edge by its width, so a new text, such as "1250.00" after
    // "0.00", needs the labels placed again.
    LayOut();
}

void CTimeOverview::resizeEvent(QResizeEvent *event)
{
    CView::resizeEvent(event);
    LayOut();
}

// Places everything by hand from the view's current size; called on each resize and after the
// totals change.
void CTimeOverview::LayOut()
{
    // A resize can come before the controls exist. The band stands for all of them here, and
    // CreateControls assigns it first, so nothing may call for a layout until that method is done.
    if (!m_pFilterBand)
        return;
    const int w = width();
    const int bandHeight = m_pFilterBand->sizeHint().height();
    m_pFilterBand->setGeometry(kFormMargin, kFormMargin, std::max(0, w - 2 * kFormMargin),
                               bandHeight);
    // With a band 80 pixels high the grid starts at 6 + 80 + 6 = 92.
    m_nGridTop = kFormMargin + bandHeight + kFormMargin;
    m_nGridBottomMargin = kGridBottomMargin;
    // Continuing that example, a view 500 high leaves 500 - 92 - 34 = 374 for the grid. Below a
    // height of 156 the minimum of 30 applies, and the statics then move past the lower edge.
    const int gridHeight = std::max(kMinGridHeight, height() - m_nGridTop - m_nGridBottomMargin);
    m_pGrid->setGeometry(0, m_nGridTop, w, gridHeight);
    const int gridBottom = m_nGridTop + gridHeight;
    // The labels take the size of their present texts first, since the positions below are worked
    // out from their widths.
    for (QLabel *label : {m_pCountStatic, m_pTotalLabel, m_pTotalStatic})
        label->adjustSize();
    m_pCountStatic->move(10, gridBottom + 9);
    const int totalWidth = m_pTotalStatic->width();
    m_pTotalStatic->move(w - totalWidth - 2, gridBottom + 9);
    // The label keeps clear of the total when it is wider than the template's.
    const int labelX = std::min(w - totalWidth - 40, w - totalWidth - 8 - m_pTotalLabel->width());
    // In a view 600 wide with a total 30 wide, the total starts at 568. A label 28 wide goes to
    // min(530, 534) = 530; one 60 wide goes to min(530, 502) = 502 and ends 6 pixels before the
    // total. The second value wins once the label is wider than 32.
    m_pTotalLabel->move(labelX, gridBottom + 10);
}

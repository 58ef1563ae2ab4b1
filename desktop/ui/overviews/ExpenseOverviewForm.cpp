// The expense overview's form: the filter band, the grid in place of its placeholder, the count
// and total statics below it, their layout, and the exchange between the controls and the
// members.
#include "ui/overviews/ExpenseOverview.h"

#include "core/ExpenseListTotals.h"
#include "core/Globals.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/ControlSupport.h"
#include "ui/controls/DateComboBox.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/grids/ExpenseCUGDataSource.h"
#include "ui/grids/ExpenseGrid.h"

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
constexpr int kGridBottomMargin = 34;
// Floor for the grid's height in LayOut(), which would otherwise compute a negative height in a
// very short window.
constexpr int kMinGridHeight = 30;
// The expense node's image in the selection tree's strip.
constexpr int kExpenseNodeImage = 1;

// The column widths of the expense grid, before they are scaled to its width.
constexpr int kColumnWidths[CExpenseCUGDataSource::ColumnCount] = {70, 90, 90, 90, 170, 60};
constexpr int kSideHeadingWidth = 17;

// One entry of the "Dates" menu: the text shown and the command id sent when it is picked.
struct DatePreset {
    int command;
    const char *text;
};
// The menu lists the presets in the order of this table. A new entry also needs a handler for its
// command id.
const DatePreset kDatePresets[] = {
    {ID_DATE_TODAY, "Today"},
    {ID_DATE_TOMORROW, "Tommorrow"},
    {ID_DATE_YESTERDAY, "Yesterday"},
    {ID_DATE_THIS_WEEK, "This week"},
    {ID_DATE_THIS_MONTH, "This month"},
    {ID_DATE_THIS_YEAR, "This year"},
    {ID_DATE_ALL, "All"},
};

// Makes a label and ties it to the field it names. The buddy takes the label's text as its
// accessible name, so a field labelled here needs no separate call for that. An nID of 0 leaves
// the label without a control id, which suits fixed labels that are not looked up later.
QLabel *addLabel(const QString &text, QWidget *buddy, QWidget *parent, int nID = 0)
{
    auto *label = new QLabel(text, parent);
    if (nID != 0)
        SetControlId(label, nID);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    return label;
}

// A look-up edit of the band: a name prefix, which leaving the field does not resolve.
CPopupEditCtrl *filterEdit(int nID, const char *query, QWidget *parent)
{
    auto *edit = new CPopupEditCtrl(nID, parent);
    edit->m_strQuery = QLatin1String(query);
    edit->m_bResolveOnKillFocus = false;
    return edit;
}

} // namespace

// Builds the child controls once, before any list is queried. m_pDataSource must already exist,
// because the grid is handed its raw pointer here; ownership stays with the view's unique_ptr.
// Nothing is positioned in this method: LayOut() does that later from the view's actual size.
void CExpenseOverview::CreateControls()
{
    SetControlId(this, IDD);
    setAccessibleName(QStringLiteral("Expense Entries"));
    m_pFilterBand = CreateFilterBand();

    // The grid's placeholder ("UG30 grid ctrl"), replaced by the grid at the initial update.
    auto *placeholder = new QWidget(this);
    SetControlId(placeholder, IDC_EXPENSE_GRID);
    m_pGrid = new CExpenseGrid(this);
    m_pGrid->setAccessibleName(QStringLiteral("Expense entries"));
    m_pGrid->SetOwner(this);
    m_pGrid->SetExpenseSource(m_pDataSource.get());

    m_pCountStatic = new QLabel(this);
    SetControlId(m_pCountStatic, IDC_EXPENSE_ITEMS_FOUND);
    m_pCountStatic->setText(LoadString(IDS_ITEMS_FOUND));
    m_pCountStatic->setAccessibleName(QStringLiteral("Entries found"));
    m_pTotalLabel = new QLabel(LoadString(IDS_TOTAL), this);
    SetControlId(m_pTotalLabel, IDC_EXPENSE_TOTAL_LABEL);
    // Placeholder text until ShowTotals() first writes the real sum.
    m_pTotalStatic = new QLabel(QStringLiteral("$0.00"), this);
    SetControlId(m_pTotalStatic, IDC_EXPENSE_TOTAL);
    m_pTotalStatic->setAccessibleName(LoadString(IDS_TOTAL));
}

// Builds the group box with two rows of filter fields, the buttons and the node's icon. The
// controls are children of the band, so LayOut() only has to place the band and the inner layouts
// do the rest.
QGroupBox *CExpenseOverview::CreateFilterBand()
{
    auto *band = new QGroupBox(QStringLiteral("Expense Filter"), this);
    band->setAccessibleName(QStringLiteral("Expense Filter"));

    m_pDatesButton = new QPushButton(QStringLiteral("Dates"), band);
    SetControlId(m_pDatesButton, IDC_EXPENSE_DATES_BUTTON);
    // The menu is filled here but not yet attached to the button; that takes a setMenu() call
    // after this method.
    m_pDatesMenu = new QMenu(QStringLiteral("_PopupDates_"), m_pDatesButton);
    for (const DatePreset &p : kDatePresets) {
        QAction *action = m_pDatesMenu->addAction(QLatin1String(p.text));
        // The lambda runs long after the loop has ended, so it captures a copy of the id. It sends
        // the command instead of calling a handler, as the buttons below do, so menu and buttons
        // share the view's command dispatch.
        const int command = p.command;
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, command] { SendCommand(command); });
    }

    m_pBeginDate = new CDateComboBox(IDC_EXPENSE_BEGIN_DATE, band);
    m_pEndDate = new CDateComboBox(IDC_EXPENSE_END_DATE, band);
    m_pTrip = filterEdit(IDC_EXPENSE_FILTER_TRIP, "qryGetCategoriesExpenseLike", band);
    m_pClientName = filterEdit(IDC_EXPENSE_FILTER_CLIENT, "qryGetClientsLike", band);
    m_pClientCode = filterEdit(IDC_EXPENSE_FILTER_CLIENT_CODE, "qryGetClientByCode", band);
    // The look-up by code names its query parameter explicitly; the other four edits keep the name
    // the control starts with.
    m_pClientCode->m_strParamName = QStringLiteral("[strCode]");
    // Both edits must have been created before they can be paired.
    CPopupEditCtrl::MakePair(m_pClientName, m_pClientCode);
    m_pAccount = filterEdit(IDC_EXPENSE_FILTER_ACCOUNT, "qryGetPaidBysLike", band);
    m_pPayee = filterEdit(IDC_EXPENSE_FILTER_PAYEE, "qryGetVendorsLike", band);

    m_pSearch = new QPushButton(QStringLiteral("Search"), band);
    SetControlId(m_pSearch, IDC_SEARCH);
    m_pSearch->setDefault(true);
    connect(m_pSearch, &QPushButton::clicked, this, [this] { SendCommand(IDC_SEARCH); });
    m_pPurge = new QPushButton(QStringLiteral("Purge..."), band);
    SetControlId(m_pPurge, IDC_EXPENSE_PURGE);
    connect(m_pPurge, &QPushButton::clicked, this, [this] { SendCommand(IDC_EXPENSE_PURGE); });

    auto *icon = new QLabel(band);
    // The image resources have to be registered before a ":/images/" path is opened; without that
    // the pixmap would be null and the label blank.
    hvres::initResources();
    icon->setPixmap(
        QPixmap(QStringLiteral(":/images/tree%1.png").arg(IDB_TREE_NODES + kExpenseNodeImage)));
    icon->setAccessibleName(QStringLiteral("Expenses"));
    icon->setAlignment(Qt::AlignCenter);

    m_pClientLabel = addLabel(g_strAliasClient, m_pClientName, band, IDC_EXPENSE_CLIENT_LABEL);
    m_pAccountLabel = addLabel(g_strAliasPaidby, m_pAccount, band, IDC_EXPENSE_ACCOUNT_LABEL);
    m_pPayeeLabel = addLabel(g_strAliasPayee, m_pPayee, band, IDC_EXPENSE_PAYEE_LABEL);
    // These two fields have no label of their own from addLabel(): the code stands between plain
    // brackets and the begin date follows the "Dates" button. Their accessible names are therefore
    // set by hand.
    m_pClientCode->setAccessibleName(QStringLiteral("Code"));
    m_pBeginDate->setAccessibleName(QStringLiteral("From"));

    // First row. The stretch factors divide the spare width 1:1:2 among begin date, end date and
    // trip, while the button and the labels keep their natural size.
    auto *dates = new QHBoxLayout;
    dates->addWidget(m_pDatesButton);
    dates->addWidget(m_pBeginDate, 1);
    dates->addWidget(addLabel(QStringLiteral("To"), m_pEndDate, band));
    dates->addWidget(m_pEndDate, 1);
    dates->addSpacing(12);
    dates->addWidget(addLabel(QStringLiteral("Trip"), m_pTrip, band));
    dates->addWidget(m_pTrip, 2);

    // Second row, with spare width divided 3:1:3:3 among client name, code, account and payee. The
    // brackets are labels without a buddy, so they do not name the code field.
    auto *items = new QHBoxLayout;
    items->addWidget(m_pClientLabel);
    items->addWidget(m_pClientName, 3);
    items->addWidget(new QLabel(QStringLiteral("["), band));
    items->addWidget(m_pClientCode, 1);
    items->addWidget(new QLabel(QStringLiteral("]"), band));
    items->addSpacing(8);
    items->addWidget(m_pAccountLabel);
    items->addWidget(m_pAccount, 3);
    items->addSpacing(8);
    items->addWidget(m_pPayeeLabel);
    items->addWidget(m_pPayee, 3);

    // Column 0 holds the two rows of fields, column 1 the buttons and column 2 the icon, which
    // spans both rows. Only column 0 stretches, so a wider window lengthens the fields and leaves
    // the buttons as they are.
    auto *grid = new QGridLayout(band);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addLayout(dates, 0, 0);
    grid->addLayout(items, 1, 0);
    grid->addWidget(m_pSearch, 0, 1);
    grid->addWidget(m_pPurge, 1, 1);
    grid->addWidget(icon, 0, 2, 2, 1);
    grid->setColumnStretch(0, 1);

    // Enter in a field of the band searches, as the form's default button would.
    const QList<QLineEdit *> edits = {m_pTrip,
                                      m_pClientName,
                                      m_pClientCode,
                                      m_pAccount,
                                      m_pPayee,
                                      m_pBeginDate->lineEdit(),
                                      m_pEndDate->lineEdit()};
    for (QLineEdit *edit : edits)
        connect(edit, &QLineEdit::returnPressed, this, [this] { SendCommand(IDC_SEARCH); });
    return band;
}

// Reads the alias globals again, so labels made in CreateControls() catch up with a change made
// since. The accessible names are repeated here because addLabel() copied them only once, and
// changing a label's text does not update its buddy.
void CExpenseOverview::SetLabelTexts()
{
    m_pClientLabel->setText(g_strAliasClient);
    m_pAccountLabel->setText(g_strAliasPaidby);
    m_pPayeeLabel->setText(g_strAliasPayee);
    m_pClientName->setAccessibleName(g_strAliasClient);
    m_pAccount->setAccessibleName(g_strAliasPaidby);
    m_pPayee->setAccessibleName(g_strAliasPayee);
}

void CExpenseOverview::WriteMembersToControls()
{
    // An absent date goes to the control as a null QDate.
    m_pBeginDate->SetDate(m_dtBeginDate.value_or(QDate()));
    m_pEndDate->SetDate(m_dtEndDate.value_or(QDate()));
    // The filter holds only text, never a chosen record, so each edit is given its text with
    // kNoId.
    m_pTrip->SetItem(m_strTrip, hvdb::kNoId);
    m_pClientName->SetItem(m_strClientName, hvdb::kNoId);
    m_pClientCode->SetItem(m_strClientCode, hvdb::kNoId);
    m_pAccount->SetItem(m_strAccount, hvdb::kNoId);
    m_pPayee->SetItem(m_strPayee, hvdb::kNoId);
}

// Takes the whole band into the members; the list itself does not change until a selection is
// built from them. The texts are taken exactly as typed, without trimming.
void CExpenseOverview::ReadControlsIntoMembers()
{
    QDate begin;
    QDate end;
    // GetDate() fills its argument and tells whether there was a date, so the local is used only
    // on true. The two dates are independent: an unreadable begin date drops that bound and leaves
    // the end date in force.
    m_dtBeginDate = m_pBeginDate->GetDate(begin) ? std::optional<QDate>(begin) : std::nullopt;
    m_dtEndDate = m_pEndDate->GetDate(end) ? std::optional<QDate>(end) : std::nullopt;
    m_strTrip = m_pTrip->text();
    m_strClientName = m_pClientName->text();
    m_strClientCode = m_pClientCode->text();
    m_strAccount = m_pAccount->text();
    m_strPayee = m_pPayee->text();
}

// Gives each column its width and default cell, then fits the columns to the grid. m_nButtonTypeId
// starts at 0, so the button cell type has to be registered before this runs, or the three button
// columns would get type 0.
void CExpenseOverview::SetUpColumns()
{
    m_pGrid->SetSH_Width(kSideHeadingWidth);
    GridCell cell;
    for (int col = 0; col < CExpenseCUGDataSource::ColumnCount; ++col) {
        m_pGrid->SetColWidth(col, kColumnWidths[col]);
        // The same cell object serves every column, so it is reloaded from the grid default each
        // time; otherwise the read-only flag or alignment of one column would carry over to the
        // next.
        m_pGrid->GetGridDefault(&cell);
        switch (col) {
        case CExpenseCUGDataSource::ColExpenseType:
        case CExpenseCUGDataSource::ColAccount:
        case CExpenseCUGDataSource::ColPayee:
            // These three columns show a button cell whose text cannot be typed over.
            cell.SetCellType(m_nButtonTypeId);
            cell.SetReadOnly(true);
            cell.SetAlignment(GridCell::AlignLeft | GridCell::AlignVCenter);
            break;
        case CExpenseCUGDataSource::ColPurpose:
            cell.SetCellTypeEx(GridCell::FlagTextMultiLine);
            // Limits the text typed into a purpose to 255 characters.
            cell.SetTextLimits(0, 255);
            break;
        case CExpenseCUGDataSource::ColAmount:
            cell.SetAlignment(GridCell::AlignRight | GridCell::AlignVCenter);
            break;
        default:
            break;
        }
        m_pGrid->SetColDefault(col, &cell);
    }
    // Row -1 is the heading row. The heading cell is read, changed and written back, so only its
    // alignment differs and it lines up with the right-aligned amounts below.
    GridCell heading;
    m_pGrid->GetCell(CExpenseCUGDataSource::ColAmount, -1, &heading);
    heading.SetAlignment(GridCell::AlignRight | GridCell::AlignVCenter);
    m_pGrid->SetCell(CExpenseCUGDataSource::ColAmount, -1, &heading);
    // The listed widths add up to 570 and act as proportions: the 170 column gets about 30 percent
    // of the width whatever the grid's size.
    m_pGrid->FitToWindow(0, CExpenseCUGDataSource::ColumnCount - 1);
}

void CExpenseOverview::ShowTotals()
{
    m_pCountStatic->setText(CExpenseListTotals::CountText(m_nCount));
    m_pTotalStatic->setText(CExpenseListTotals::TotalText(m_dTotal));
    // New texts change the widths of the labels, and the total is placed from the right edge, so
    // the row has to be laid out again.
    LayOut();
}

void CExpenseOverview::resizeEvent(QResizeEvent *event)
{
    CView::resizeEvent(event);
    LayOut();
}

// Places the band, the grid and the labels by hand from the view's current size. It is called on
// each resize and after each change of the totals, and can be repeated at no cost beyond the
// moves.
void CExpenseOverview::LayOut()
{
    // A resize may arrive before the controls exist.
    if (!m_pFilterBand)
        return;
    const int w = width();
    const int bandHeight = m_pFilterBand->sizeHint().height();
    // The clamp keeps the width from going negative in a view narrower than the two margins, 12
    // pixels.
    m_pFilterBand->setGeometry(kFormMargin, kFormMargin, std::max(0, w - 2 * kFormMargin),
                               bandHeight);
    m_nGridTop = kFormMargin + bandHeight + kFormMargin;
    m_nGridBottomMargin = kGridBottomMargin;
    // With a band 80 high the grid starts at 6 + 80 + 6 = 92. A view 600 high leaves 600 - 92 - 34
    // = 474 for the grid, which ends at 566 with the labels just below. A view 100 high would give
    // -26, so the grid gets 30 and ends at 122, and the count and total fall outside the view.
    const int gridHeight = std::max(kMinGridHeight, height() - m_nGridTop - m_nGridBottomMargin);
    m_pGrid->setGeometry(0, m_nGridTop, w, gridHeight);
    const int gridBottom = m_nGridTop + gridHeight;
    // The sizes must follow the current texts before the widths are read below.
    for (QLabel *label : {m_pCountStatic, m_pTotalLabel, m_pTotalStatic})
        label->adjustSize();
    m_pCountStatic->move(10, gridBottom + 9);
    const int totalWidth = m_pTotalStatic->width();
    // Placed by its right edge, 2 pixels inside the view: in a view 800 wide, a total 50 wide
    // starts at 748 and ends at 798.
    m_pTotalStatic->move(w - totalWidth - 2, gridBottom + 9);
    // The label keeps clear of the total when it is wider than the template's.
    const int labelX = std::min(w - totalWidth - 40, w - totalWidth - 8 - m_pTotalLabel->width());
    // In that view a label 30 wide gets min(710, 712) = 710. One 60 wide gets min(710, 682) = 682
    // and ends at 742, 6 pixels before the total. The second term takes over once the label is
    // wider than 32.
    m_pTotalLabel->move(labelX, gridBottom + 10);
}

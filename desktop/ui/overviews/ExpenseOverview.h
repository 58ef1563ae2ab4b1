#pragma once

#include "core/ListSelection.h"
#include "resources/ControlIds.h"
#include "ui/framework/View.h"
#include "ui/grids/ExpenseGridOwner.h"

#include "hvgrid/GridButtonType.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class CDateComboBox;
class CExpenseCUGDataSource;
class CExpenseGrid;
class CPopupEditCtrl;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

// "Expense Entries": the right-hand view of the selection tree's "Expenses" node (form 143). A
// filter band (the date range with its "Dates" presets, trip, client name and code, account,
// payee: every text a name prefix), the expense grid over the entries it selects, the count and
// the amount total of those entries (each amount converted by its exchange rate), Search and
// Purge..., and the exports of the listed entries: QIF files, a Timeslips text file and Copy
// to Excel. It also starts automobile-log entries (ID_FILE_NEW_AUTOLOG_ENTRY).
//
// Search lists what the band holds; with a date field that is not a date the list has no date
// condition. The list shows the filter of the last Search (or preset, or ID_PRIVATE_REQUERY,
// which also reads the program-wide user, private and record-origin filters): texts typed
// since are not used until the next Search. Purge, Copy to Excel and the exports act on exactly
// that selection (GetSelectionCondition).
//
// Failures are reported where they happen: the list query by the data source (the grid stays
// empty), the totals and the purge as "CExpenseOverview::<operation>() %d: %s\n" with the stop
// icon, the exports by the exporters.
class CExpenseOverview : public CView, public CExpenseGridOwner
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_EXPENSE_OVERVIEW;

    explicit CExpenseOverview(QWidget *parent = nullptr);
    ~CExpenseOverview() override;

    void OnInitialUpdate() override;

    // The selection the grid shows: the condition of the last Search (or preset, or requery)
    // with the typed texts as parameters, and the same with them as literals; widened by the
    // expenses the grid wrote since (they stay listed until the next query).
    ListSelection GetSelectionCondition() const;

    // CExpenseGridOwner.
    void RefreshList(bool newQuery) override;
    void RecountTotals() override;
    void AddToCount(long n) override;
    void AddToTotal(double amount) override;
    void SortOnColumn(int col) override;
    int OpenExpenseEntry(std::int32_t expenseId, long row) override;

    CExpenseGrid *Grid() const { return m_pGrid; }
    CExpenseCUGDataSource *DataSource() const { return m_pDataSource.get(); }
    long Count() const { return m_nCount; }
    double Total() const { return m_dTotal; }
    int SortColumn() const { return m_nSortCol; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Form and layout (ExpenseOverviewForm.cpp).
    void CreateControls();
    QGroupBox *CreateFilterBand();
    void LayOut();
    void SetLabelTexts();
    void ShowTotals();
    // The members into the controls, and the controls into the members; a date that is not
    // a date reads as none.
    void WriteMembersToControls();
    void ReadControlsIntoMembers();
    void SetUpColumns();

    // Commands (ExpenseOverview.cpp and ExpenseOverviewExports.cpp).
    void RegisterCommands();
    void OnSearch();
    void OnPurge();
    void OnDatePreset(int command);
    void OnNewEntry(int command);
    void OnPrivateRequery();
    void OnQifExport();
    void OnTimeslipsExport();
    void OnCopyToExcel();
    void OnApplyOrPick();

    // The filter as last searched.
    std::optional<QDate> m_dtBeginDate;
    std::optional<QDate> m_dtEndDate;
    QString m_strClientName;
    QString m_strClientCode;
    QString m_strTrip;
    QString m_strAccount;
    QString m_strPayee;
    ListSelection m_selection; // built last: the list, the totals, the purge and the exports
    int m_nSortCol = 0;

    std::unique_ptr<CExpenseCUGDataSource> m_pDataSource;
    CExpenseGrid *m_pGrid = nullptr;
    int m_nDataSourceIndex = 0;
    long m_nCount = 0;
    double m_dTotal = 0.0;
    GridButtonType m_buttonType;
    int m_nButtonTypeId = 0;
    int m_nGridTop = 0;
    int m_nGridBottomMargin = 0;
    bool m_bInitialized = false;

    QGroupBox *m_pFilterBand = nullptr;
    QPushButton *m_pDatesButton = nullptr;
    QMenu *m_pDatesMenu = nullptr;
    CDateComboBox *m_pBeginDate = nullptr;
    CDateComboBox *m_pEndDate = nullptr;
    CPopupEditCtrl *m_pTrip = nullptr;
    CPopupEditCtrl *m_pClientName = nullptr;
    CPopupEditCtrl *m_pClientCode = nullptr;
    CPopupEditCtrl *m_pAccount = nullptr;
    CPopupEditCtrl *m_pPayee = nullptr;
    QLabel *m_pClientLabel = nullptr;
    QLabel *m_pAccountLabel = nullptr;
    QLabel *m_pPayeeLabel = nullptr;
    QPushButton *m_pSearch = nullptr;
    QPushButton *m_pPurge = nullptr;
    QLabel *m_pCountStatic = nullptr;
    QLabel *m_pTotalLabel = nullptr;
    QLabel *m_pTotalStatic = nullptr;
};

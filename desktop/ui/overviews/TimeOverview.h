#pragma once

#include "core/TimeListFilter.h"
#include "resources/ControlIds.h"
#include "ui/framework/View.h"
#include "ui/grids/TimeGridOwner.h"

#include "hvgrid/GridButtonType.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class CCategoryEdit;
class CDateComboBox;
class CPopupEditCtrl;
class CTimeCUGDataSource;
class CTimeGrid;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
struct SelectionCondition;

// "Time Entries": the right-hand view of the selection tree's "Time" node (form 109). A filter
// band (the date range with its "Dates" presets, category, client name and code, project,
// activity), the time grid over the entries it selects, the count and hours total of those
// entries, and Search and Purge....
//
// The list shows what the filter held at the last Search (or preset, or command
// ID_PRIVATE_REQUERY, which also reads the program-wide user, private and record-origin
// filters): typed texts changed since then are not used until the next Search. Purge, Copy to
// Excel and the exports act on exactly that selection (GetSelectionCondition).
//
// Failures are reported where they happen: the list query by the data source (the grid stays
// empty), the totals and the purge as "CTimeOverview::<operation>() %d: %s\n" with the stop icon.
class CTimeOverview : public CView, public CTimeGridOwner
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_TIME_OVERVIEW;

    explicit CTimeOverview(QWidget *parent = nullptr);
    ~CTimeOverview() override;

    void OnInitialUpdate() override;

    // The selection the grid shows: the condition of the last Search (or preset, or requery)
    // with the typed texts as parameters, and the same with them as literals; widened by the
    // entries the grid wrote since (they stay listed until the next query). The totals, Purge,
    // Copy to Excel and the exports all take it:
    //     const TimeSelection s = GetSelectionCondition();
    //     QuickbooksExportTime(path, {s.where, s.params}, host);
    TimeSelection GetSelectionCondition() const;

    // CTimeGridOwner.
    void RefreshList(bool newQuery) override;
    void RecountTotals() override;
    void AddToCount(long n) override;
    void AddToHours(double hours) override;
    void SortOnColumn(int col) override;
    // Opens an entry in the time entry dialog (CTimeEntryDlg::EditEntry) and answers as it
    // does: IDOK when anything was written, IDCANCEL when nothing changed, IDC_DELETE when the
    // user chose Delete (the grid then deletes the row).
    int OpenTimeEntry(std::int32_t timeId, long row) override;

    CTimeGrid *Grid() const { return m_pGrid; }
    CTimeCUGDataSource *DataSource() const { return m_pDataSource.get(); }
    long Count() const { return m_nCount; }
    double Hours() const { return m_dHours; }
    int SortColumn() const { return m_nSortCol; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Form and layout (TimeOverviewForm.cpp).
    void CreateControls();
    QWidget *CreateFilterBand();
    void LayOutFilterBand(QGroupBox *band);
    void LayOut();
    void SetLabelTexts();
    void ShowTotals();
    // The members into the controls, and the controls into the members (false, and nothing
    // read, when a date is not a date).
    void WriteMembersToControls();
    bool ReadControlsIntoMembers();
    void SetUpColumns();

    // Commands (TimeOverview.cpp).
    void RegisterCommands();
    void OnSearch();
    void OnPurge();
    void OnDatePreset(int command);
    void OnCopyToExcel();
    void OnApplyOrPick();
    CTimeListFilter CurrentFilter() const;

    // Exchange files (TimeOverviewExchange.cpp).
    void OnQuickbooksImport();
    void OnQuickbooksExport();
    void OnTimeslipsExport();
    SelectionCondition ExportCondition() const; // GetSelectionCondition() for the exporters

    // The filter as last searched.
    std::optional<QDate> m_dtBeginDate;
    std::optional<QDate> m_dtEndDate;
    QString m_strClientName;
    QString m_strClientCode;
    QString m_strProject;
    QString m_strCategory;
    QString m_strActivity;
    std::int32_t m_lCategoryId;
    TimeSelection m_selection; // built last: the list, the totals, the purge and the exports
    int m_nSortCol = 1;

    std::unique_ptr<CTimeCUGDataSource> m_pDataSource;
    CTimeGrid *m_pGrid = nullptr;
    int m_nDataSourceIndex = 0;
    long m_nCount = 0;
    double m_dHours = 0.0;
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
    CCategoryEdit *m_pCategory = nullptr;
    CPopupEditCtrl *m_pClientName = nullptr;
    CPopupEditCtrl *m_pClientCode = nullptr;
    CPopupEditCtrl *m_pProject = nullptr;
    CPopupEditCtrl *m_pActivity = nullptr;
    QLabel *m_pClientLabel = nullptr;
    QLabel *m_pProjectLabel = nullptr;
    QLabel *m_pActivityLabel = nullptr;
    QPushButton *m_pSearch = nullptr;
    QPushButton *m_pPurge = nullptr;
    QLabel *m_pCountStatic = nullptr;
    QLabel *m_pTotalLabel = nullptr;
    QLabel *m_pTotalStatic = nullptr;
};

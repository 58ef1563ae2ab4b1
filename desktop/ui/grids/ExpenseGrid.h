#pragma once

#include "ui/grids/EntryGrid.h"

#include <cstdint>
#include <vector>

class CExpenseCUGDataSource;
class CExpenseGridOwner;

// The expense overview's grid over CExpenseCUGDataSource: the date, the purpose (several lines)
// and the amount are edited in their cells, the expense type, account and payee through the
// pick lists their button cells open; a context menu (and the view's accelerators) offers New,
// New automobile log entry, Open..., Delete, Set and Clear Handheld. Odd rows are drawn in the
// alternate-row colour.
//
// Engine failures of its own work are reported ("CExpenseGrid::<operation>() %d: %s\n", stop
// icon) and change nothing more; those of the source and of CExpenseEntry as they report them.
class CExpenseGrid : public CEntryGrid
{
    Q_OBJECT
public:
    explicit CExpenseGrid(QWidget *parent = nullptr);
    ~CExpenseGrid() override;

    void SetOwner(CExpenseGridOwner *owner) { m_pOwner = owner; }
    // The source of the grid's rows; an amount stored in a cell makes the owner recount.
    void SetExpenseSource(CExpenseCUGDataSource *source);
    CExpenseCUGDataSource *ExpenseSource() const { return m_pSource; }

    // The commands of the context menu, also sent by the view: ID_EDIT_NEW,
    // ID_FILE_NEW_AUTOLOG_ENTRY, ID_EDIT_OPEN, ID_EDIT_DELETE, ID_SET_HANDHELD,
    // ID_CLEAR_HANDHELD.
    void RunCommand(int command) override;

protected:
    CEntryGridOwner *EntryOwner() const override;
    CDaoCUGDataSource *EntrySource() const override;
    void OnCellClick(int col, long row, int updn) override;
    void OnSideHeadingClick(long row, int updn, int keyFlags) override;
    int OnCellTypeEvent(int col, long row, long type, long event) override;
    int OnEditBegin(int col, long row) override;
    int OnEditorSetup(int col, long row, unsigned *styles) override;
    int OnPopupOpen(int col, long row, int section) override;

private:
    void OnNew(bool autoLog);
    void OnOpen();
    void OnHandheld(bool on);
    void OnPickItem(int col, long row);
    // What the row adds to the total: its Amount cell times its exchange rate above 0.
    double RowTotal(long row);

    CExpenseGridOwner *m_pOwner = nullptr;
    CExpenseCUGDataSource *m_pSource = nullptr;
};

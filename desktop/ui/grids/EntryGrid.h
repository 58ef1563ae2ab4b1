#pragma once

#include "hvgrid/GridControl.h"

#include <QColor>
#include <QFont>

#include <cstdint>
#include <vector>

class CDaoCUGDataSource;
class CEntryGridOwner;

// What the time and the expense grids of the overviews share: their look (font, headings, odd
// rows in the alternate-row colour), selection, the commands sent on to RunCommand (a double
// click opens, a popup item runs) and the deletion of the selected rows.
class CEntryGrid : public GridControl
{
    Q_OBJECT
public:
    CEntryGrid(QWidget *parent, const QColor &alternate);

    void SetAlternateRowColor(const QColor &color) { m_crAlternate = color; }
    QColor AlternateRowColor() const { return m_crAlternate; }

    // Runs a command of the context menu or the view; does nothing without a source.
    virtual void RunCommand(int command) = 0;
    // The rows the commands work on: those holding a selected cell, top to bottom, each once;
    // with nothing selected the current cell's row.
    std::vector<long> SelectedRows();
    void SelectAll();

protected:
    // The grid's owner and its rows' source; null when not set.
    virtual CEntryGridOwner *EntryOwner() const = 0;
    virtual CDaoCUGDataSource *EntrySource() const = 0;

    void OnGridSetup() override;
    void OnCellDoubleClick(int col, long row) override;
    void OnTopHeadingClick(int col, int updn) override;
    void OnCornerButtonClick(int updn) override;
    void OnCellFetched(int col, long row, GridCell *cell) override;
    void OnGridChar(int key, int processed) override;
    void OnPopupCommand(int col, long row, int section, int item) override;
    int OnGridDragEnter(const QMimeData *data) override;
    int OnGridDragOver(const QMimeData *data, int col, long row) override;
    int OnGridDrop(const QMimeData *data, int col, long row) override;

    // The first selected row and its entry id; false when there is none.
    bool FirstSelectedEntry(long *row, std::int32_t *entryId);
    // Deletes the selected rows, bottom to top; the owner recounts when any went.
    void OnDelete();

private:
    QFont m_font;
    QColor m_crAlternate;
};

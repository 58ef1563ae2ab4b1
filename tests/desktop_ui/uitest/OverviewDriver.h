#pragma once

#include <QList>
#include <QPoint>
#include <Qt>

class CView;
class GridControl;
class QString;
class QTableView;
class QWidget;

// For tests: driving an overview (a view with a filter band above a grid) the way a user does.
namespace hvuitest {

// Shows the view at 900 x 600, waits until it is exposed (a failed wait fails the test) and
// runs its initial update.
void ShowOverview(CView *view);

// The filter band: replaces the text of a date combo box or an edit (any other control, or none
// with that id, fails the test); the text of a date combo box, an edit or a label ("<no control
// N>" where there is none).
void SetFilterText(QWidget *view, int controlId, const QString &text);
QString FilterText(QWidget *view, int controlId);

// Sends a command to the view and processes the events it posts.
void SendViewCommand(CView *view, int id);

// The mouse on a grid: a left click on a cell (scrolled into sight first), a left click on a
// row's side heading.
void ClickGridCell(QTableView *grid, long row, int col);
void ClickSideHeading(QTableView *grid, long row, Qt::KeyboardModifiers modifiers = {});

// Right-clicks `target` (the grid's viewport or one of its headings) at `p`, closes the menu that
// opens, and returns the command ids the grid offered in it (0 for a separator).
QList<int> MenuAfterRightClick(GridControl *grid, QWidget *target, QPoint p);

// Replaces the text of an open in-cell editor (a line or plain text edit) by typing, the Delete
// key for "", and ends the edit with Enter.
void TypeIntoEditor(QWidget *editor, const QString &text);

} // namespace hvuitest

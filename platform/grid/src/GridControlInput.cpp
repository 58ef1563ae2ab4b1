// Mouse, keyboard, drag and drop and the popup menu, turned into the grid's notifications.
#include "hvgrid/GridButtonType.h"
#include "hvgrid/GridControl.h"

#include "GridDelegate.h"
#include "GridHeaderView.h"

#include <QAbstractButton>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// buttons() lists the buttons still held once the event has happened. A left press with Shift
// therefore gives the left-button and Shift flags, while its release gives Shift alone.
int keyFlags(const QMouseEvent *event)
{
    int flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= GridControl::KeyFlagLeftButton;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= GridControl::KeyFlagShift;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= GridControl::KeyFlagControl;
    return flags;
}

// eventFilter lets only these types through to the heading and corner handlers, which cast the
// event to QMouseEvent without a check. A type added here must be a QMouseEvent.
bool isMouseEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- the program's notifications: what the grid does when they are not overridden ----

void GridControl::OnCellClick(int, long, int) {}
void GridControl::OnCellRightClick(int, long, int) {}
void GridControl::OnCellDoubleClick(int, long) {}
void GridControl::OnTopHeadingClick(int, int) {}
void GridControl::OnSideHeadingClick(long, int, int) {}
void GridControl::OnCornerButtonClick(int) {}
// Runs inside FetchCell for each data cell read, which may be during a paint. Whatever it changes
// in the cell is what the reader gets, and an exception from it is held back by ReportLater.
void GridControl::OnCellFetched(int, long, GridCell *) {}
int GridControl::OnCellTypeEvent(int, long, long, long)
{
    return 0;
}
// An answer of 0 makes StartEdit give up before an editor exists; the default lets any editable
// text cell be edited.
int GridControl::OnEditBegin(int, long)
{
    return 1;
}
int GridControl::OnEditorSetup(int, long, unsigned *)
{
    return 1;
}
void GridControl::OnGridChar(int, int) {}
// RunPopup shows the menu only for an answer of exactly 1. An override can first rebuild the items
// for the section that was clicked.
int GridControl::OnPopupOpen(int, long, int)
{
    return 1;
}
void GridControl::OnPopupCommand(int, long, int, int) {}
// By default the dragged widths become the new proportions. An override that leaves this out lets
// the next resize put back any proportions remembered earlier for these columns.
void GridControl::OnColumnWidthDragged(int, int)
{
    RememberColumnProportions();
}
// The three drag notifications must answer 1 to accept, so a grid that overrides none of them
// takes no drops.
int GridControl::OnGridDragEnter(const QMimeData *)
{
    return 0;
}
int GridControl::OnGridDragOver(const QMimeData *, int, long)
{
    return 0;
}
int GridControl::OnGridDrop(const QMimeData *, int, long)
{
    return 0;
}
void GridControl::OnPastLastRow(long, long, long) {}

// ---- data cells ----

void GridControl::mousePressEvent(QMouseEvent *event)
{
    // The base class handler is not called, so the focus has to be set here.
    setFocus(Qt::MouseFocusReason);
    CellEvent(event, 1);
}

void GridControl::mouseReleaseEvent(QMouseEvent *event)
{
    CellEvent(event, 0);
}

// A press makes the cell current and is reported; then a check box toggles and a button cell
// goes down. The release is reported, and a button cell that went down reports its click.
void GridControl::CellEvent(QMouseEvent *event, int updn)
{
    event->accept();
    const QModelIndex index = indexAt(event->position().toPoint());
    // Empty space beyond the cells is reported as -1, -1.
    const int col = index.isValid() ? index.column() : -1;
    const long row = index.isValid() ? index.row() : -1;
    if (event->button() == Qt::RightButton) {
        if (index.isValid()) {
            if (updn)
                MoveCurrent(col, row);
            OnCellRightClick(col, row, updn);
        }
        // The menu opens on the release, and also over empty space, where column and row are both
        // -1.
        if (!updn)
            RunPopup(col, row, SectionCells, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // This has to be worked out before the block below clears the pressed cell. A click counts
    // only if the button is released over the cell it went down on.
    const bool wasDown = m_buttonDown && m_pressedCol == col && m_pressedRow == row;
    // Any left release ends the pressed state, even outside the cells. The state is cleared before
    // the redraw, so that IsButtonPressed already answers false when the cell is drawn.
    if (!updn && m_buttonDown) {
        const int pressedCol = m_pressedCol;
        const long pressedRow = m_pressedRow;
        m_buttonDown = false;
        m_pressedCol = -1;
        m_pressedRow = -1;
        RedrawCell(pressedCol, pressedRow);
    }
    if (!index.isValid())
        return;
    if (updn) {
        MoveCurrent(col, row);
        OnCellClick(col, row, 1);
        // The cell is fetched after OnCellClick, so a type or read-only flag changed by the
        // program there already applies to this press.
        const GridCell cell = FetchCell(col, row);
        if (cell.GetCellType() == GridCell::TypeCheckBox && !cell.GetReadOnly()) {
            ToggleCheckBox(col, row);
        } else if (cell.GetCellType() >= GridCell::TypeButton) {
            m_buttonDown = true;
            m_buttonInside = true;
            m_pressedCol = col;
            m_pressedRow = row;
            RedrawCell(col, row);
        }
        return;
    }
    OnCellClick(col, row, 0);
    if (wasDown) {
        // The type is read again, since OnCellClick or the source may have changed it between
        // press and release.
        const int type = FetchCell(col, row).GetCellType();
        if (type >= GridCell::TypeButton)
            OnCellTypeEvent(col, row, type, GridButtonType::EventClick);
    }
}

// Qt sends this event in place of the second press. It does not go through CellEvent, so a second
// quick press neither toggles a check box nor pushes a button cell down. The release that follows
// is still reported as a normal one.
void GridControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    if (event->button() == Qt::LeftButton)
        OnCellDoubleClick(index.column(), index.row());
    else if (event->button() == Qt::RightButton)
        OnCellRightClick(index.column(), index.row(), 1);
}

void GridControl::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_buttonDown)
        return;
    // A pressed button cell looks pressed only while the mouse is over it.
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool inside =
        index.isValid() && index.column() == m_pressedCol && index.row() == m_pressedRow;
    // Redrawing only when the mouse crosses the cell's border avoids a repaint for each move.
    if (inside != m_buttonInside) {
        m_buttonInside = inside;
        RedrawCell(m_pressedCol, m_pressedRow);
    }
}

bool GridControl::IsButtonPressed(int col, long row) const
{
    return m_buttonDown && m_buttonInside && col == m_pressedCol && row == m_pressedRow;
}

// ---- keyboard ----

void GridControl::keyPressEvent(QKeyEvent *event)
{
    // Copy and paste are tested first, then navigation, and only what is left can be typed text.
    // An override of OnGridChar therefore never sees a key that moves the current cell.
    if (event->matches(QKeySequence::Copy)) {
        CopySelected();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    if (HandleNavigationKey(event)) {
        event->accept();
        return;
    }
    const QString text = event->text();
    // Shift is left out of the mask, so capitals count as typed text while Ctrl, Alt and Meta
    // combinations do not.
    const auto mods =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!text.isEmpty() && !mods && text.at(0).isPrint()) {
        // The character is passed as a code point, the same form that StartEdit takes as its key,
        // so an override can hand it straight on to open the editor with it.
        OnGridChar(int(text.toUcs4().value(0)), 0);
        event->accept();
        return;
    }
    // Keys with no printable text, such as Enter, which gives "\r", are left for the parent
    // widget.
    event->ignore();
}

// Arrows, PgUp/PgDn, Home/End and Ctrl+Home/End move the current cell; a move past the last
// row goes through the past-last-row protocol.
bool GridControl::HandleNavigationKey(QKeyEvent *event)
{
    if (GetNumberCols() == 0 || GetNumberRows() == 0)
        return false;
    // With no current cell the move starts from column 0 and row 0, so Down goes to row 1.
    const int col = qMax(0, GetCurrentCol());
    const long row = qMax(0L, GetCurrentRow());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A page is the number of default-height rows that fit the viewport, at least 1: a height of
    // 200 with rows of 18 gives 11.
    const long page = qMax(1, viewport()->height() / qMax(1, m_sideHeading->defaultSectionSize()));
    const long last = GetNumberRows() - 1;
    switch (event->key()) {
    case Qt::Key_Up:
        GotoCell(col, qMax(0L, row - 1));
        return true;
    case Qt::Key_Down:
        // The target is not limited to the last row, so that GotoCell can ask the source for more.
        // If none come, the current cell stays put and the key still counts as handled.
        GotoCell(col, row + 1);
        return true;
    case Qt::Key_Left:
        GotoCell(qMax(0, col - 1), row);
        return true;
    case Qt::Key_Right:
        GotoCell(qMin(GetNumberCols() - 1, col + 1), row);
        return true;
    case Qt::Key_PageUp:
        GotoCell(col, qMax(0L, row - page));
        return true;
    case Qt::Key_PageDown:
        // A failed move may still have added rows, so the count is read again. From row 95 of 100
        // with a page of 11 the target is 106; if the source finds only 3 more rows, the cell goes
        // to row 102.
        if (GotoCell(col, row + page) != 0)
            GotoCell(col, GetNumberRows() - 1);
        return true;
    case Qt::Key_Home:
        GotoCell(ctrl ? col : 0, ctrl ? 0 : row);
        return true;
    case Qt::Key_End:
        if (ctrl) {
            // All rows are fetched first, and the end is then taken from the new count; last was
            // computed before the fetch.
            FetchAllRows();
            GotoCell(col, GetNumberRows() - 1);
        } else {
            GotoCell(GetNumberCols() - 1, qMin(row, last));
        }
        return true;
    default:
        return false;
    }
}

// ---- headings and the corner ----

bool GridControl::eventFilter(QObject *watched, QEvent *event)
{
    if (isMouseEvent(event)) {
        if (watched == m_topHeading->viewport())
            return TopHeadingEvent(event);
        if (watched == m_sideHeading->viewport())
            return SideHeadingEvent(event);
        if (watched == m_corner)
            return CornerEvent(event);
    }
    return QTableView::eventFilter(watched, event);
}

// True within the style's grip margin of a column's right edge. With widths 100 and 80 and a
// margin of 4, x from 96 to 104 and from 176 to 184 count. The positions are viewport positions,
// so scrolling is already included.
bool GridControl::AtColumnGrip(int x) const
{
    const int grip =
        m_topHeading->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, m_topHeading);
    for (int col = 0; col < GetNumberCols(); ++col) {
        const int edge = m_topHeading->sectionViewportPosition(col) + GetColWidth(col);
        if (qAbs(x - edge) <= grip)
            return true;
    }
    return false;
}

// Left press and release report OnTopHeadingClick, except at a column's edge, where the user
// drags the column's width; the right release opens the top heading's menu.
bool GridControl::TopHeadingEvent(QEvent *event)
{
    auto *me = static_cast<QMouseEvent *>(event);
    const int x = int(me->position().x());
    const int col = m_topHeading->logicalIndexAt(x);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (me->button() == Qt::LeftButton) {
            if (AtColumnGrip(x)) {
                m_thResizing = true;
                // Reset to -1 so that a press on an edge without any movement reports no new
                // width; the sectionResized handler sets it during the drag.
                m_thResizedCol = -1;
                return false; // the heading drags the width
            }
            m_thPressCol = col;
            if (col >= 0)
                OnTopHeadingClick(col, 1);
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (me->button() == Qt::LeftButton) {
            if (m_thResizing) {
                m_thResizing = false;
                if (m_thResizedCol >= 0)
                    OnColumnWidthDragged(m_thResizedCol, GetColWidth(m_thResizedCol));
                m_thResizedCol = -1;
                // The heading saw the press, so it must see the release too, or it would go on
                // dragging.
                return false;
            }
            // The press must have begun on a column, and not at an edge. The column reported is
            // the one under the mouse now, which may differ from the pressed one.
            if (m_thPressCol >= 0 && col >= 0)
                OnTopHeadingClick(col, 0);
            m_thPressCol = -1;
        } else if (me->button() == Qt::RightButton) {
            RunPopup(col, -1, SectionTopHeading, me->globalPosition().toPoint());
        }
        return true;
    default:
        // Moves with the left button held are swallowed, except while a width is dragged. Other
        // moves reach the heading, which can then show its resize cursor at an edge.
        return !m_thResizing && (me->buttons() & Qt::LeftButton);
    }
}

// The side heading selects nothing by itself: its presses and releases are the program's.
bool GridControl::SideHeadingEvent(QEvent *event)
{
    auto *me = static_cast<QMouseEvent *>(event);
    // The result is -1 below the last row. No click is reported there, but the menu still opens
    // with row -1.
    const long row = m_sideHeading->logicalIndexAt(int(me->position().y()));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (me->button() == Qt::LeftButton && row >= 0)
            OnSideHeadingClick(row, 1, keyFlags(me));
        return true;
    case QEvent::MouseButtonRelease:
        if (me->button() == Qt::LeftButton && row >= 0)
            OnSideHeadingClick(row, 0, keyFlags(me));
        else if (me->button() == Qt::RightButton)
            RunPopup(-1, row, SectionSideHeading, me->globalPosition().toPoint());
        return true;
    default:
        return true;
    }
}

bool GridControl::CornerEvent(QEvent *event)
{
    auto *me = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (me->button() == Qt::LeftButton)
            OnCornerButtonClick(1);
        // Returning true keeps the event from the button itself, so it reacts only through
        // OnCornerButtonClick and the menu.
        return true;
    case QEvent::MouseButtonRelease:
        if (me->button() == Qt::LeftButton)
            OnCornerButtonClick(0);
        else if (me->button() == Qt::RightButton)
            RunPopup(-1, -1, SectionCorner, me->globalPosition().toPoint());
        return true;
    default:
        return true;
    }
}

// ---- popup menu ----

void GridControl::EnableMenu(bool enable)
{
    // While the menu is off, RunPopup returns at once: an open edit is not ended and OnPopupOpen
    // is not called.
    m_menuEnabled = enable;
}

void GridControl::EmptyMenu()
{
    m_menu.clear();
}

// Give items a non-zero id. ExecPopupMenu returns 0 when the menu is dismissed, so an item with id
// 0 would never reach OnPopupCommand.
void GridControl::AddMenuItem(int id, const QString &text)
{
    m_menu.append(GridMenuItem{id, text, false});
}

void GridControl::AddMenuSeparator()
{
    m_menu.append(GridMenuItem{0, QString(), true});
}

// OnPopupOpen may rebuild the menu; it is shown as it then stands (for the corner, whatever
// was built last), and the chosen item goes to OnPopupCommand.
void GridControl::RunPopup(int col, long row, int section, const QPoint &globalPos)
{
    if (!m_menuEnabled)
        return;
    // The edit is committed before OnPopupOpen, so the program builds its menu from the stored
    // value.
    if (IsEditing())
        m_delegate->FinishEditing(true);
    if (OnPopupOpen(col, row, section) != 1)
        return;
    // Tested after OnPopupOpen, which may have refilled the menu. A menu that is empty or holds
    // only separators is not shown.
    const bool any = std::any_of(m_menu.cbegin(), m_menu.cend(),
                                 [](const GridMenuItem &item) { return !item.separator; });
    if (!any)
        return;
    const int id = ExecPopupMenu(globalPos);
    if (id != 0)
        OnPopupCommand(col, row, section, id);
}

int GridControl::ExecPopupMenu(const QPoint &globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("gridMenu"));
    menu.setAccessibleName(QStringLiteral("Grid menu"));
    for (const GridMenuItem &item : std::as_const(m_menu)) {
        if (item.separator)
            menu.addSeparator();
        else
            menu.addAction(item.text)->setData(item.id);
    }
    // exec waits until the menu closes and returns null if nothing was chosen. The action belongs
    // to the local menu, so its id is read out before returning.
    const QAction *chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

// ---- drag and drop ----

int GridControl::StartDragDrop()
{
    const QString text = GetSelectionText();
    if (text.isEmpty())
        return 1;
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setText(text);
    drag->setMimeData(mime);
    // Only copying is offered, so the source cells stay as they are. The result of exec is not
    // examined: the method returns 0 even if the drag is cancelled, and 1 only when there is no
    // text to drag. Qt deletes the drag object, which owns the mime data.
    drag->exec(Qt::CopyAction);
    return 0;
}

void GridControl::dragEnterEvent(QDragEnterEvent *event)
{
    // The text test comes first, so the program is not asked about data without text.
    if (event->mimeData()->hasText() && OnGridDragEnter(event->mimeData()) == 1)
        event->acceptProposedAction();
    else
        event->ignore();
}

void GridControl::dragMoveEvent(QDragMoveEvent *event)
{
    // The position is checked again on each move, since the program may take text on some cells
    // and refuse it on others. Empty space is refused without asking.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->mimeData()->hasText()
        && OnGridDragOver(event->mimeData(), index.column(), index.row()) == 1)
        event->acceptProposedAction();
    else
        event->ignore();
}

void GridControl::dropEvent(QDropEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // OnGridDrop has the last word: the text is pasted only for an answer of 1, and otherwise the
    // drop is ignored and no cell is written here.
    if (!index.isValid() || !event->mimeData()->hasText()
        || OnGridDrop(event->mimeData(), index.column(), index.row()) != 1) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    PasteText(index.column(), index.row(), event->mimeData()->text());
}

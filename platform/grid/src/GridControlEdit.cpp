// In-cell editing and the writes it ends in.
#include "hvgrid/GridControl.h"

#include "GridDelegate.h"

#include <QLineEdit>

int GridControl::StartEdit()
{
    return StartEdit(0);
}

// Editing asks, in this order: the cell (a read-only cell and a cell that is not text are not
// edited), OnEditBegin, OnEditorSetup. The editor then opens with the cell's text, or with the
// typed key as its whole text and the cursor after it.
int GridControl::StartEdit(int key)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return 1;
    if (IsEditing())
        m_delegate->FinishEditing(true);
    const int col = index.column();
    const long row = index.row();
    const GridCell cell = FetchCell(col, row);
    if (cell.GetReadOnly() || cell.GetCellType() != GridCell::TypeText)
        return 1;
    m_editLimit = cell.GetTextLimitMax();
    m_editStyles = EditAutoHScroll;
    if (OnEditBegin(col, row) == 0)
        return 1;
    if (OnEditorSetup(col, row, &m_editStyles) == 0)
        return 1;
    if (key > 0) {
        const char32_t ch = char32_t(key);
        m_editText = QString::fromUcs4(&ch, 1);
    } else {
        m_editText = cell.GetText();
    }
    m_editTextPending = true;
    scrollTo(index);
    m_startingEdit = true;
    const bool opened = QTableView::edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    m_startingEdit = false;
    m_editTextPending = false;
    QWidget *editor = m_delegate->Editor();
    if (!opened || !editor)
        return 1;
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && key > 0) {
        line->deselect();
        line->end(false);
    }
    editor->setFocus(Qt::OtherFocusReason);
    return 0;
}

void GridControl::SetEditLimit(int maxChars)
{
    m_editLimit = qMax(0, maxChars);
}

bool GridControl::IsEditing() const
{
    return m_delegate->Editor() != nullptr;
}

bool GridControl::TakePendingEditText(QString *text)
{
    if (!m_editTextPending)
        return false;
    *text = m_editText;
    m_editTextPending = false;
    return true;
}

bool GridControl::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The view opens no editor by itself: editing starts only through StartEdit.
    if (!m_startingEdit)
        return false;
    return QTableView::edit(index, trigger, event);
}

// Every finished edit is written, changed or not: the source decides what to store.
void GridControl::EndEdit(bool commit)
{
    if (m_delegate && IsEditing())
        m_delegate->FinishEditing(commit);
}

int GridControl::CommitEdit(int col, long row, const QString &text)
{
    if (!ValidCell(col, row))
        return 1;
    GridCell cell = FetchCell(col, row);
    cell.SetText(text);
    return SetCell(col, row, &cell);
}

int GridControl::ToggleCheckBox(int col, long row)
{
    if (!ValidCell(col, row))
        return 1;
    GridCell cell = FetchCell(col, row);
    cell.SetNumber(cell.GetNumber() != 0 ? 0 : 1);
    return SetCell(col, row, &cell);
}

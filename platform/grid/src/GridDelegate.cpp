/*
 * Paints cells from the grid's cached GridCell data and runs the in-cell editor from opening to
 * commit. createEditor builds the widget from the grid's pending styles and limit and records it
 * in m_editor and m_editIndex; setEditorData then fills it once. The ending keys, a focus change
 * and FinishEditing all lead to Finish, which closes the editor before it passes the text to the
 * grid's CommitEdit. A non-null m_editor marks an open edit, and Finish ignores other widgets.
 */
#include "GridDelegate.h"

#include "hvgrid/GridCell.h"
#include "hvgrid/GridControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <qdrawutil.h>

namespace {

// Pixels kept free to the left and right of a cell's content.
constexpr int kTextMargin = 3;

} // namespace

GridDelegate::GridDelegate(GridControl *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const GridCell &cell = m_grid->CachedCell(index.column(), index.row());
    const bool selected = option.state & QStyle::State_Selected;
    const QRect r = option.rect;
    painter->save();

    QColor back =
        cell.GetBackColor().isValid() ? cell.GetBackColor() : option.palette.color(QPalette::Base);
    // The selection colour replaces even a background set on the cell itself.
    if (selected)
        back = option.palette.color(QPalette::Highlight);
    painter->fillRect(r, back);

    switch (cell.GetCellType()) {
    case GridCell::TypeText:
        PaintText(painter, option, cell, r, selected);
        break;
    case GridCell::TypeCheckBox:
        PaintCheckBox(painter, option, cell);
        break;
    // Types other than text and check box are painted as buttons.
    default:
        // A selected button keeps a frame of the selection colour around it.
        PaintButton(painter, option, cell, m_grid->IsButtonPressed(index.column(), index.row()),
                    selected ? 2 : 0);
        break;
    }

    // Each cell draws just its right and bottom edges, so neighbours do not double the line
    // between them.
    painter->setPen(cell.GetBorderColor());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // The current cell gets two nested one-pixel frames, drawn last so that they cover the cell's
    // borders. drawRect with such a pen reaches one pixel past the given width and height, hence
    // the -1.
    if (index == m_grid->currentIndex()) {
        QPen pen(option.palette.color(QPalette::WindowText));
        pen.setWidth(1);
        painter->setPen(pen);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

void GridDelegate::PaintText(QPainter *painter, const QStyleOptionViewItem &option,
                             const GridCell &cell, const QRect &rect, bool selected) const
{
    QString text = cell.GetText();
    int flags = int(cell.QtAlignment());
    if (cell.GetCellTypeEx() & GridCell::FlagTextMultiLine) {
        flags |= Qt::TextWordWrap;
    } else {
        // A single-line cell shows its line ends as spaces. The pair is replaced first, so \r\n
        // gives one space and not two.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(u'\n', u' ').replace(u'\r', u' ');
        flags |= Qt::TextSingleLine;
    }
    painter->setFont(cell.HasFont() ? cell.GetFont() : option.font);
    QColor color =
        cell.GetTextColor().isValid() ? cell.GetTextColor() : option.palette.color(QPalette::Text);
    // A text colour set on the cell is kept when it is selected; only the palette's default gives
    // way to the highlight colour.
    if (selected && !cell.GetTextColor().isValid())
        color = option.palette.color(QPalette::HighlightedText);
    painter->setPen(color);
    const QRect textRect = rect.adjusted(kTextMargin, 0, -kTextMargin, -1);
    // Clipping keeps long text from running into the next cell.
    painter->setClipRect(rect);
    painter->drawText(textRect, flags, text);
    painter->setClipping(false);
}

void GridDelegate::PaintCheckBox(QPainter *painter, const QStyleOptionViewItem &option,
                                 const GridCell &cell) const
{
    QStyle *style = m_grid->style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_grid);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, m_grid);
    // The box shrinks to fit a low row with two pixels free above and below: an 18 pixel indicator
    // in a row 16 high becomes 12.
    const int side = qMin(qMin(w, h), option.rect.height() - 4);
    QRect box(0, 0, side, side);
    const Qt::Alignment a = cell.QtAlignment();
    // The fixed direction keeps left and right alignment from being mirrored in right-to-left
    // layouts.
    box = QStyle::alignedRect(Qt::LeftToRight, a, box.size(),
                              option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0));
    QStyleOptionButton opt;
    opt.rect = box;
    opt.palette = option.palette;
    opt.state =
        QStyle::State_Enabled | (cell.GetNumber() != 0 ? QStyle::State_On : QStyle::State_Off);
    if (cell.GetReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, painter, m_grid);
    if (cell.GetCellTypeEx() & GridCell::FlagCheckBox3DRecess)
        qDrawShadePanel(painter, box.adjusted(-1, -1, 1, 1), option.palette, true, 1);
}

void GridDelegate::PaintButton(QPainter *painter, const QStyleOptionViewItem &option,
                               const GridCell &cell, bool pressed, int inset) const
{
    QStyle *style = m_grid->style();
    QStyleOptionButton opt;
    // The extra pixel at the right and bottom leaves room for the border lines that paint draws
    // afterwards.
    opt.rect = option.rect.adjusted(inset, inset, -1 - inset, -1 - inset);
    opt.palette = option.palette;
    opt.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    style->drawControl(QStyle::CE_PushButtonBevel, &opt, painter, m_grid);
    QRect textRect = opt.rect.adjusted(kTextMargin + 1, 0, -kTextMargin, 0);
    // The caption shifts with the sunken bevel, so the button seems to move when pressed.
    if (pressed)
        textRect.translate(1, 1);
    painter->setFont(cell.HasFont() ? cell.GetFont() : option.font);
    painter->setPen(cell.GetTextColor().isValid() ? cell.GetTextColor()
                                                  : option.palette.color(QPalette::ButtonText));
    painter->setClipRect(opt.rect);
    painter->drawText(textRect, int(cell.QtAlignment()) | Qt::TextSingleLine, cell.GetText());
    painter->setClipping(false);
}

// Called by the view to open an edit. The styles and the text limit are read from the grid, since
// the view's call has no argument for them.
QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    Q_UNUSED(option);
    const unsigned styles = m_grid->PendingEditStyles();
    const int limit = m_grid->PendingEditLimit();
    QWidget *editor = nullptr;
    if (styles & GridControl::EditMultiLine) {
        auto *text = new QPlainTextEdit(parent);
        text->setFrameShape(QFrame::NoFrame);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text->setLineWrapMode((styles & GridControl::EditAutoHScroll)
                                  ? QPlainTextEdit::NoWrap
                                  : QPlainTextEdit::WidgetWidth);
        text->document()->setDocumentMargin(1);
        text->setTabChangesFocus(true);
        if (limit > 0) {
            // QPlainTextEdit has no length limit of its own, so text that grows too long is cut
            // after each change. With limit 5, "abcdefg" becomes "abcde" and a cursor at 7 moves
            // to 5.
            connect(text, &QPlainTextEdit::textChanged, text, [text, limit] {
                const QString t = text->toPlainText();
                if (t.size() <= limit)
                    return;
                QTextCursor cursor = text->textCursor();
                const int pos = qMin(int(cursor.position()), limit);
                // Without the block, setPlainText would emit textChanged and run this handler
                // again from inside itself.
                QSignalBlocker block(text);
                text->setPlainText(t.left(limit));
                cursor = text->textCursor();
                cursor.setPosition(pos);
                text->setTextCursor(cursor);
            });
        }
        editor = text;
    } else {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        if (limit > 0)
            line->setMaxLength(limit);
        editor = line;
    }
    editor->setObjectName(QStringLiteral("gridEditor"));
    editor->setAccessibleName(QStringLiteral("Cell editor"));
    editor->setFont(m_grid->CachedCell(index.column(), index.row()).HasFont()
                        ? m_grid->CachedCell(index.column(), index.row()).GetFont()
                        : m_grid->font());
    // These mark the open edit for Finish and eventFilter. The persistent index follows the cell
    // when rows are inserted or removed, and turns invalid if its row goes.
    m_editor = editor;
    m_editIndex = index;
    return editor;
}

// The view may call this again when the cell's data changes during an edit. The pending text can
// be taken once, so later calls leave what the user has typed.
void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &) const
{
    QString text;
    if (!m_grid->TakePendingEditText(&text))
        return; // set once, when the editor opens
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        plain->setPlainText(text);
        // setPlainText leaves the cursor at the start, so it is moved behind the text.
        plain->moveCursor(QTextCursor::End);
    }
}

// The view's own commit path, which reaches the grid's CommitEdit through the model. Finish does
// not use it: it calls CommitEdit directly.
void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    model->setData(index, EditorText(editor), Qt::EditRole);
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &) const
{
    // Leaves the cell's right and bottom border lines visible beside the editor.
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

QString GridDelegate::EditorText(const QWidget *editor)
{
    if (auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(editor))
        return plain->toPlainText();
    return QString();
}

void GridDelegate::FinishEditing(bool commit)
{
    if (m_editor)
        Finish(m_editor, commit);
}

// Ends the open edit exactly once. Closing the editor can take its focus away, which leads back
// here through eventFilter; m_finishing and the cleared m_editor turn that call away.
void GridDelegate::Finish(QWidget *editor, bool commit)
{
    if (m_finishing || editor != m_editor)
        return;
    m_finishing = true;
    // Text and index are copied before the editor closes, since both are out of reach afterwards.
    const QString text = EditorText(editor);
    const QPersistentModelIndex index = m_editIndex;
    m_editor = nullptr;
    m_editIndex = QPersistentModelIndex();
    // The editor goes first, so that whatever the source shows while storing the text (a
    // message box) cannot end the same edit a second time.
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_finishing = false;
    // An invalid index means the edited cell has been removed, so its text is dropped.
    if (commit && index.isValid())
        m_grid->CommitEdit(index.column(), index.row(), text);
}

// Sees the editor's events before the editor does. Returning true consumes a key; returning false
// lets the editor handle it without the base class's own key and focus rules.
bool GridDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(watched);
    if (!editor || editor != m_editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Ctrl or Shift with Enter adds a line in the multi-line editor. In the line editor
            // the modifiers make no difference, and Enter ends the edit.
            if (auto *plain = qobject_cast<QPlainTextEdit *>(editor);
                plain && (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
                plain->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            Finish(editor, true);
            return true;
        // Tab stores the text and is consumed, so it does not also move to another cell.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            Finish(editor, true);
            return true;
        case Qt::Key_Escape:
            Finish(editor, false);
            return true;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A popup such as the editor's context menu takes the focus only for a while, so the edit
        // stays open.
        if (QApplication::activePopupWidget())
            return false;
        // Climbs from the newly focused widget through its parents; meeting the editor means the
        // focus is still within it. With no focused widget the loop ends at once and the text is
        // stored.
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (w == editor)
                return false; // focus moved inside the editor
        }
        Finish(editor, true);
        return false;
    }
    return false;
}

#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class GridCell;
class GridControl;

// Draws the grid's cells (text, number, check box, push button, borders, the current cell) and
// makes the in-cell editor: a line editor, or a multi-line one when the program asked for it.
// The editor's text goes to the grid when Enter, Tab or a focus change ends the edit; Escape
// drops it.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridDelegate(GridControl *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    // Ends the open edit, if any: its text goes to the grid when commit is true.
    void FinishEditing(bool commit);
    QWidget *Editor() const { return m_editor; }

    static QString EditorText(const QWidget *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Finish(QWidget *editor, bool commit);
    void PaintCheckBox(QPainter *painter, const QStyleOptionViewItem &option,
                       const GridCell &cell) const;
    void PaintButton(QPainter *painter, const QStyleOptionViewItem &option, const GridCell &cell,
                     bool pressed, int inset) const;
    void PaintText(QPainter *painter, const QStyleOptionViewItem &option, const GridCell &cell,
                   const QRect &rect, bool selected) const;

    GridControl *m_grid;
    mutable QPointer<QWidget> m_editor;
    mutable QPersistentModelIndex m_editIndex;
    bool m_finishing = false;
};

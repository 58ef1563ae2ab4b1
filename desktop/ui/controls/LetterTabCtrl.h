#pragma once

#include <QStringList>
#include <QWidget>

// Letter tabs: a column of tabs drawn as push buttons stacked from top to bottom, one of them
// (or none) pressed, as the item lists and the pick list filter names by their first letter.
// It has no behaviour beyond the choice: selChanged is emitted when the user picks a tab, with
// the mouse or with Up, Down, Home and End while it has the focus, never for SetCurSel or
// InsertItem. The tabs share the height the control is given.
class CLetterTabCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CLetterTabCtrl(int nID, QWidget *parent = nullptr);

    // Inserts a tab before `index` (at the end when out of range); returns its index.
    int InsertItem(int index, const QString &text);
    int GetItemCount() const { return int(m_items.size()); }
    // The text of a tab; empty for an index out of range.
    QString GetItemText(int index) const { return m_items.value(index); }
    // The pressed tab, -1 for none.
    int GetCurSel() const { return m_current; }
    // Presses a tab (-1 or an index out of range: none) without notifying.
    void SetCurSel(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void selChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect ItemRect(int index) const;
    int ItemAt(const QPoint &pos) const;
    QSize ItemSize() const;
    void Choose(int index);

    QStringList m_items;
    int m_current = -1;
    int m_hover = -1;
};

/*
 * Draws a vertical strip of push-button-like tabs and tracks which one is pressed and which one is
 * under the mouse. Mouse and keyboard input both end in Choose, which filters out choices that
 * change nothing, presses the tab through SetCurSel and then emits selChanged. Painting and hit
 * testing both take their geometry from ItemRect, so a click lands on the tab that is drawn there.
 */
#include "ui/controls/LetterTabCtrl.h"

#include "ui/controls/ControlSupport.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

CLetterTabCtrl::CLetterTabCtrl(int nID, QWidget *parent) : QWidget(parent)
{
    SetControlId(this, nID);
    setAccessibleName(tr("Letter tabs"));
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt deliver the hover events that event() uses to follow the mouse.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

int CLetterTabCtrl::InsertItem(int index, const QString &text)
{
    if (index < 0 || index > m_items.size())
        index = int(m_items.size());
    m_items.insert(index, text);
    // Keeps the same tab pressed when one is inserted at or before it: with tab 2 pressed, an
    // insertion at 1 makes it 3. A value of -1 is below any valid index and stays.
    if (m_current >= index)
        ++m_current;
    updateGeometry();
    update();
    return index;
}

void CLetterTabCtrl::SetCurSel(int index)
{
    m_current = index >= 0 && index < m_items.size() ? index : -1;
    setAccessibleDescription(GetItemText(m_current));
    update();
}

void CLetterTabCtrl::Choose(int index)
{
    // Absorbs clicks outside the tabs (-1), a click on the pressed tab, arrow presses at either
    // end, and keys in an empty strip, where `last` is -1.
    if (index < 0 || index >= m_items.size() || index == m_current)
        return;
    SetCurSel(index);
    emit selChanged(index);
}

QSize CLetterTabCtrl::ItemSize() const
{
    const QFontMetrics fm(font());
    // Two wide capitals set the least width, so an empty strip still has a usable size.
    int textWidth = fm.horizontalAdvance(QStringLiteral("MM"));
    for (const QString &t : m_items)
        textWidth = qMax(textWidth, fm.horizontalAdvance(t));
    return {textWidth + 12, fm.height() + 6};
}

QSize CLetterTabCtrl::sizeHint() const
{
    const QSize item = ItemSize();
    return {item.width(), item.height() * int(qMax<qsizetype>(m_items.size(), 1))};
}

QSize CLetterTabCtrl::minimumSizeHint() const
{
    return sizeHint();
}

QRect CLetterTabCtrl::ItemRect(int index) const
{
    const int n = int(m_items.size());
    if (n == 0)
        return {};
    // Spread the height over the tabs, the remainder to the first ones.
    const int base = height() / n;
    // With a height of 200 and 13 tabs, base is 15 and extra is 5: tabs 0 to 4 are 16 high, tab 5
    // starts at 5 * 15 + 5 = 80, and the last one ends exactly at 200.
    const int extra = height() % n;
    const int top = index * base + qMin(index, extra);
    return {0, top, width(), base + (index < extra ? 1 : 0)};
}

int CLetterTabCtrl::ItemAt(const QPoint &pos) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (ItemRect(i).contains(pos))
            return i;
    }
    return -1;
}

void CLetterTabCtrl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int i = 0; i < m_items.size(); ++i) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = ItemRect(i);
        opt.text = m_items[i];
        // initFrom copies the state of the whole widget; without this reset every tab would look
        // focused or hovered whenever the strip is.
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (i == m_current)
            opt.state |= QStyle::State_Sunken | QStyle::State_On;
        else
            opt.state |= QStyle::State_Raised;
        if (i == m_hover && isEnabled())
            opt.state |= QStyle::State_MouseOver;
        // The focus is shown on the pressed tab, or on the first while none is pressed.
        if (hasFocus() && i == qMax(m_current, 0))
            opt.state |= QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
    }
}

void CLetterTabCtrl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    Choose(ItemAt(event->position().toPoint()));
}

void CLetterTabCtrl::keyPressEvent(QKeyEvent *event)
{
    const int last = int(m_items.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Up:
        // With none pressed, Up and Down both choose the first tab.
        Choose(m_current < 0 ? 0 : qMax(m_current - 1, 0));
        break;
    case Qt::Key_Down:
        Choose(m_current < 0 ? 0 : qMin(m_current + 1, last));
        break;
    case Qt::Key_Home:
        Choose(0);
        break;
    case Qt::Key_End:
        Choose(last);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool CLetterTabCtrl::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter: {
        const int hover = ItemAt(static_cast<QHoverEvent *>(event)->position().toPoint());
        // Repaints only when the mouse crosses into another tab, not on every move.
        if (hover != m_hover) {
            m_hover = hover;
            update();
        }
        break;
    }
    case QEvent::HoverLeave:
        m_hover = -1;
        update();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    default:
        break;
    }
    // The base class still has to see the event, since it dispatches to the paint, mouse and key
    // handlers.
    return QWidget::event(event);
}

/*
 * Shows a calculator below a combo box and writes the result into that box. Clicked buttons and
 * typed characters are both reduced to one key character, which Apply passes to m_state. The
 * outcome it returns decides whether to beep, repaint the display, or hand over the result and
 * close. Layout and painting share the cell size m_w by m_h, which the constructor derives from
 * the owner's font.
 */
#include "ui/controls/CalcPopupWnd.h"

#include "resources/ControlIds.h"
#include "ui/controls/ControlSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

struct Key {
    int id;
    const char *text;
    const char *name; // accessible name
    char key;
    int column; // 0 .. 4
    int row;    // 1 .. 4 (row 0 is the display)
};

// The keypad: 1 2 3 + C / 4 5 6 - CE / 7 8 9 * / 0 . = /.
const Key kKeys[] = {
    {IDC_CALC_0 + 1, "&1", "1", '1', 0, 1},
    {IDC_CALC_0 + 2, "&2", "2", '2', 1, 1},
    {IDC_CALC_0 + 3, "&3", "3", '3', 2, 1},
    {IDC_CALC_PLUS, "&+", "Plus", '+', 3, 1},
    {IDC_CALC_CLEAR, "&C", "Clear", 'C', 4, 1},
    {IDC_CALC_0 + 4, "&4", "4", '4', 0, 2},
    {IDC_CALC_0 + 5, "&5", "5", '5', 1, 2},
    {IDC_CALC_0 + 6, "&6", "6", '6', 2, 2},
    {IDC_CALC_MINUS, "&-", "Minus", '-', 3, 2},
    {IDC_CALC_CLEAR_ENTRY, "C&E", "Clear entry", 'E', 4, 2},
    {IDC_CALC_0 + 7, "&7", "7", '7', 0, 3},
    {IDC_CALC_0 + 8, "&8", "8", '8', 1, 3},
    {IDC_CALC_0 + 9, "&9", "9", '9', 2, 3},
    {IDC_CALC_TIMES, "&*", "Times", '*', 3, 3},
    {IDC_CALC_0, "&0", "0", '0', 0, 4},
    {IDC_CALC_POINT, "&.", "Point", '.', 1, 4},
    {IDC_CALC_EQUALS, "&=", "Equals", '=', 2, 4},
    {IDC_CALC_DIVIDE, "&/", "Divide", '/', 3, 4},
};

// Returns 0 for an id that is not on the keypad, which PressKey takes as nothing to do.
char keyOfId(int nID)
{
    for (const Key &k : kKeys) {
        if (k.id == nID)
            return k.key;
    }
    return 0;
}

// The calculator key of a typed character, 0 for none.
char keyOfText(const QString &text)
{
    if (text.size() != 1)
        return 0;
    // A character outside Latin-1 becomes 0 here, matches none of the tests and so counts as no
    // key.
    const char c = text.at(0).toLatin1();
    if ((c >= '0' && c <= '9') || QByteArrayView("+-*/.=").contains(c))
        return c;
    if (c == 'c' || c == 'C')
        return 'C';
    if (c == 'e' || c == 'E')
        return 'E';
    return 0;
}

} // namespace

CCalcPopupWnd *CCalcPopupWnd::CreatePopup(QComboBox *owner)
{
    // The popup has no parent and deletes itself on closing, so a caller that keeps the pointer
    // needs a guarded one.
    auto *popup = new CCalcPopupWnd(owner);
    PlacePopupBelow(popup, owner);
    popup->show();
    popup->activateWindow();
    popup->setFocus(Qt::PopupFocusReason);
    return popup;
}

CCalcPopupWnd::CCalcPopupWnd(QComboBox *owner) : QWidget(nullptr, Qt::Popup), m_owner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("calculator"));
    setAccessibleName(tr("Calculator"));
    setFocusPolicy(Qt::StrongFocus);
    setFont(owner->font());
    // Keys large enough for their texts and the display for a result of twelve characters.
    const QFontMetrics fm(font());
    m_h = fm.height() + 12;
    // The widest of three needs wins. With a font height of 16, a "CE" of 16 and a digit of 8
    // pixels, m_h is 28 and the candidates are 37, 34 and 23, so m_w is 37 and the window 188 by
    // 143.
    m_w = std::max({m_h * 4 / 3, fm.horizontalAdvance(QStringLiteral("CE")) + 18,
                    (fm.horizontalAdvance(QStringLiteral("0")) * 13 + 12) / 5});
    setFixedSize(5 * m_w + 3, 5 * m_h + 3);
    for (const Key &k : kKeys) {
        auto *b = new QPushButton(QString::fromLatin1(k.text), this);
        SetControlId(b, k.id);
        b->setAccessibleName(tr(k.name));
        b->setFocusPolicy(Qt::NoFocus); // the calculator keeps the keyboard
        b->setAutoDefault(false);
        // The offset of 1 keeps the keys off the outline. In cells of 37 by 28, the 5 key (column
        // 1, row 2) starts at 38, 57.
        b->setGeometry(1 + k.column * m_w, 1 + k.row * m_h, m_w, m_h);
        connect(b, &QPushButton::clicked, this, [this, id = k.id] { PressKey(id); });
    }
}

void CCalcPopupWnd::PressKey(int nID)
{
    if (const char key = keyOfId(nID))
        Apply(key);
}

void CCalcPopupWnd::Apply(char key)
{
    const CCalcState::Outcome outcome = m_state.Key(key);
    if (outcome.beep) {
        QApplication::beep();
        emit beeped();
    }
    if (outcome.redraw)
        update(DisplayRect());
    if (outcome.finished) {
        // Without an owner the result is dropped, but the calculator still closes.
        if (m_owner) {
            // A box that is not editable can only switch to an item with this text; setEditText
            // would have no effect on it.
            if (m_owner->isEditable())
                m_owner->setEditText(m_state.Result());
            else
                m_owner->setCurrentText(m_state.Result());
        }
        close();
    }
}

void CCalcPopupWnd::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves the owner's text as it was, since only a finished outcome writes it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    char key = keyOfText(event->text());
    // The text of these two keys is a control character that keyOfText does not know, so they are
    // mapped to Equals by key code.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = '=';
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    Apply(key);
}

QRect CCalcPopupWnd::DisplayRect() const
{
    // Apply repaints just this rectangle, so the display must be drawn inside it.
    return {1, 1, 5 * m_w, m_h};
}

void CCalcPopupWnd::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(Qt::black);
    // The outline is drawn one pixel beyond a rectangle's width and height, so the size is reduced
    // to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The display: a sunken field with the entry (or the last result) on the right.
    const QRect display = DisplayRect().adjusted(2, 2, -2, -2);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = display;
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    p.fillRect(display, pal.color(QPalette::Button));
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
    p.setPen(pal.color(QPalette::Text));
    p.drawText(display.adjusted(4, 0, -4, 0),
               Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_state.Display());
}
